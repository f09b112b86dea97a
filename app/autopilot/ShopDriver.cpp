/*
 * Picks the autopilot's next press around a car shop visit from what the screen shows. OpenPress
 * on the start screen and ShopPress in the shop share the state of the visit: the first ShopPress
 * call begins it and the next OpenPress call ends it.
 */
#include "app/autopilot/ShopDriver.h"

#include "app/Controller.h"
#include "app/autopilot/ScreenReader.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "model/ControllerModel.h"
#include "model/Resource.h"
#include "ui/ButtonBase.h"
#include "ui/dialogs/DialogShop.h"
#include "ui/dialogs/Tutorial.h"

namespace Morvane::Gapdrive {

namespace {

std::optional<long long> Coins() {
  const ControllerModel* model = Controller::Model();
  const Resource* coins = model ? model->ResCoins() : nullptr;
  if (!coins) return std::nullopt;
  return static_cast<long long>(coins->amount);
}

std::optional<glm::vec2> PressPointOf(const engine::Ref<Morvane::Utils::ButtonBase>& button) {
  return ScreenReader::PressPoint(button ? button->Button() : nullptr);
}

}  // namespace

std::optional<glm::vec2> ShopDriver::OpenPress(const Tutorial& start) {
  visiting_ = false;
  if (!start.counter || !ScreenReader::IsShown(start.counter->GetNode())) return std::nullopt;
  // An unset value must not match: without a model Coins() is empty too, and two empty optionals
  // compare equal.
  if (fruitlessCoins_ && fruitlessCoins_ == Coins()) return std::nullopt;
  return PressPointOf(start.carCollectionButton);
}

std::optional<glm::vec2> ShopDriver::ShopPress(const DialogShop& shop) {
  if (!visiting_) {
    visiting_ = true;
    boughtThisVisit_ = false;
    watchFrames_ = 0;
  }
  if (shop.RouletteRunning()) {
    // Seeing the roulette run is what counts as a purchase; returning a buy press does not.
    boughtThisVisit_ = true;
    watchFrames_ = WATCH_FRAMES;
    return std::nullopt;
  }
  if (watchFrames_ > 0) {
    --watchFrames_;
    return std::nullopt;
  }
  if (auto buy = PressPointOf(shop.ButtonBuy)) return buy;
  if (!boughtThisVisit_) fruitlessCoins_ = Coins();
  return PressPointOf(shop.ButtonExit);
}

}  // namespace Morvane::Gapdrive
