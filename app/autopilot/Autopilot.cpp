#include "app/autopilot/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/Controller.h"
#include "app/autopilot/ScreenReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Game.h"
#include "game/Obstacle.h"
#include "game/Player.h"
#include "game/RewardCoin.h"
#include "game/RoadGeometry.h"
#include "ui/ButtonBase.h"
#include "ui/DialogView.h"
#include "ui/dialogs/DialogGameOver.h"
#include "ui/dialogs/DialogLevelEnd.h"
#include "ui/dialogs/DialogShop.h"
#include "ui/dialogs/Tutorial.h"
#include "ui/hud/Speedometer.h"
#include "ui/hud/UI.h"

namespace Morvane::Gapdrive {

namespace {

// Frames between two taps: a dialog needs a moment to answer the first one.
constexpr int TAP_COOLDOWN_FRAMES = 20;
// Frames a dialog is looked at before its button is pressed: half a second, as a player reads.
constexpr int REACTION_FRAMES = 30;
// Most the car is steered sideways in one frame, in world units, and the most the speed is
// changed in one frame as a fraction of the speedometer: a thumb's pace, not a teleport.
constexpr float MAX_SIDE_STEP = 0.12f;
constexpr float MAX_SPEED_STEP = 0.06f;
// Differences smaller than these are left alone.
constexpr float SIDE_TOLERANCE = 0.03f;
constexpr float SPEED_TOLERANCE = 0.02f;
// Where the car stops steering: the game clamps it at the road's limit, and a car this close to
// it may be pinned there, so its moves say nothing of the steering's gain.
constexpr float ROAD_LIMIT = Road::CAR_MAX_X - 0.01f;
// A move under this share of what the drag should have done was held up by another body.
constexpr float HELD_FRACTION = 0.25f;

engine::Button* ButtonOf(const engine::Ref<Morvane::Utils::ButtonBase>& button) {
  return button ? button->Button() : nullptr;
}

// What a ray met, as a player tells a car from a barrier or a coin by looking. Anything else
// solid on the road is treated like a car: touched fast it ends the run.
RoadScanner::Thing Classify(const engine::Node& hit) {
  if (hit.GetComponentInParent<Obstacle>()) return RoadScanner::Thing::OBSTACLE;
  if (hit.GetComponentInParent<RewardCoin>()) return RoadScanner::Thing::COIN;
  return RoadScanner::Thing::VEHICLE;
}

}  // namespace

Autopilot::Autopilot()
    : scanner_(Classify),
      // A first guess of the controls, corrected by the first drags: one screen width sideways
      // moves the car 1.75 units, one fifth of the screen height spans the speedometer.
      steering_(1.75f / 540.0f, 30.0f),
      accelerator_(5.0f / 960.0f, 30.0f) {}

void Autopilot::SetDragArea() {
  const auto& device = engine::Engine::Instance().GetDevice();
  const glm::vec2 size(static_cast<float>(device.width), static_cast<float>(device.height));
  // The middle of the screen: clear of the HUD's buttons along the top and the edges.
  finger_.SetDragArea(size * glm::vec2(0.1f, 0.2f), size * glm::vec2(0.9f, 0.65f));
}

void Autopilot::BeforeFrame() {
  if (!engine::Engine::HasInstance()) return;
  SetDragArea();
  finger_.BeginFrame();
  if (tapCooldown_ > 0) --tapCooldown_;
  const glm::vec2 before = finger_.Position();
  const bool wasDown = finger_.IsDown();

  if (!AnswerDialogs()) {
    const Player* player = Game::Player();
    if (player && Game::Instance() && player->GetNode()->ActiveInHierarchy()) {
      Drive(*player);
    } else {
      finger_.Lift();
    }
  }

  lastDrag_ = glm::vec2(0.0f);
  for (const FingerEvent& e : finger_.TakeEvents()) {
    switch (e.kind) {
      case FingerEvent::Kind::DOWN: engine::Input::PointerDown(0, e.position); break;
      case FingerEvent::Kind::MOVE: engine::Input::PointerMove(0, e.position); break;
      case FingerEvent::Kind::UP: engine::Input::PointerUp(0, e.position); break;
    }
  }
  // Only a move of a finger that was already down steers; a press only sets the start.
  if (wasDown && finger_.IsDown()) lastDrag_ = finger_.Position() - before;
}

void Autopilot::TapOnce(glm::vec2 point) {
  if (tapCooldown_ > 0 || finger_.Busy()) {
    finger_.Lift();
    return;
  }
  finger_.Tap(point);
  tapCooldown_ = TAP_COOLDOWN_FRAMES;
}

bool Autopilot::AnswerDialogs() {
  Morvane::DialogView* view = Morvane::DialogView::Instance();
  if (!view) return false;
  const auto& dialogs = view->ActiveDialogs();
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
    Morvane::DialogBase* dialog = it->Get();
    if (!dialog || dialog->IsDestroyed()) continue;
    if (lookingAt_.Changed(DialogIdentity(*dialog))) lookedFrames_ = 0;
    if (dialog->State() != DialogState::OPEN || ++lookedFrames_ < REACTION_FRAMES) {
      // Still animating, or just read: wait for it, as a player would.
      finger_.Lift();
      return true;
    }
    if (auto* start = dynamic_cast<Tutorial*>(dialog)) {
      if (const auto shopButton = shop_.OpenPress(*start)) {
        TapOnce(*shopButton);
        return true;
      }
      // A press anywhere on the start screen drives off; keep clear of its buttons.
      const auto& device = engine::Engine::Instance().GetDevice();
      const glm::vec2 size(static_cast<float>(device.width), static_cast<float>(device.height));
      const std::array<glm::vec2, 4> candidates{size * glm::vec2(0.5f, 0.45f), size * glm::vec2(0.5f, 0.6f),
                                                size * glm::vec2(0.3f, 0.5f), size * glm::vec2(0.7f, 0.5f)};
      for (const glm::vec2& point : candidates) {
        bool onButton = false;
        for (const auto* button : {start->removeAdsButton.Get(), start->carCollectionButton.Get(), start->settingsButton.Get()}) {
          if (!button || !button->GetNode()->ActiveInHierarchy()) continue;
          if (const auto* rect = button->GetNode()->GetComponent<engine::RectTransform>()) {
            onButton = onButton || ScreenReader::ScreenRect(*rect).Contains(point);
          }
        }
        if (!onButton) {
          TapOnce(glm::round(point));
          return true;
        }
      }
      finger_.Lift();
      return true;
    }
    std::optional<glm::vec2> press;
    if (auto* over = dynamic_cast<DialogGameOver*>(dialog)) press = ScreenReader::PressPoint(ButtonOf(over->buttonRestart));
    if (auto* end = dynamic_cast<DialogLevelEnd*>(dialog)) press = ScreenReader::PressPoint(ButtonOf(end->ButtonClaim));
    if (auto* shop = dynamic_cast<DialogShop*>(dialog)) press = shop_.ShopPress(*shop);
    if (press) {
      TapOnce(*press);
    } else {
      finger_.Lift();
    }
    return true;
  }

  // The pause menu covers the road while paused: a press on it resumes.
  const UI* hud = engine::Engine::Instance().FindObjectOfType<UI>();
  if (hud && ScreenReader::IsShown(hud->menu.Get())) {
    if (const auto* rect = hud->menu->GetComponent<engine::RectTransform>()) {
      TapOnce(glm::round(ScreenReader::ScreenRect(*rect).Center()));
      return true;
    }
  }
  return false;
}

void Autopilot::Learn(const Player& player) {
  const float x = player.Position().x;
  // A car held at another's side moved less than the drag asked: that says nothing of the
  // controls, and learning from it would shrink the gain until every drag asked is wider than
  // the screen.
  const bool held = lastX_ && std::abs(x - *lastX_) < std::abs(lastDrag_.x) * steering_.Gain() * HELD_FRACTION;
  if (lastX_ && std::abs(x) < ROAD_LIMIT && !held) steering_.Observe(lastDrag_.x, x - *lastX_);
  lastX_ = x;
}

void Autopilot::Drive(const Player& player) {
  if (level_.Changed(LevelIdentity(*Game::Instance()))) {
    // A new level: what was seen of the old road means nothing now.
    scanner_.Reset();
    heading_ = 1;
    lastX_.reset();
    lastSpeed_.reset();
  }
  Learn(player);

  std::optional<float> speed;
  const UI* hud = engine::Engine::Instance().FindObjectOfType<UI>();
  if (hud && hud->speedometer && hud->speedometer->progressBar) speed = hud->speedometer->progressBar->FillAmount();
  if (speed && lastSpeed_ && *speed > 0.001f && *speed < 0.999f) accelerator_.Observe(lastDrag_.y, *speed - *lastSpeed_);
  lastSpeed_ = speed;

  const RoadSight sight = scanner_.Look(*player.GetNode(), engine::Time::DeltaTime());
  const DrivePlan plan = planner_.Plan(sight, heading_);
  heading_ = plan.lane;

  glm::vec2 drag(0.0f);
  const float side = Road::LANE_X[static_cast<size_t>(plan.lane)] - sight.carX;
  if (std::abs(side) > SIDE_TOLERANCE) drag.x = steering_.Pixels(std::clamp(side, -MAX_SIDE_STEP, MAX_SIDE_STEP));
  if (speed) {
    const float change = plan.speed - *speed;
    if (std::abs(change) > SPEED_TOLERANCE) drag.y = accelerator_.Pixels(std::clamp(change, -MAX_SPEED_STEP, MAX_SPEED_STEP));
  }
  finger_.Drag(drag);
}

}  // namespace Morvane::Gapdrive
