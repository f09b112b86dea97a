#pragma once
// The autopilot's visits to the car shop, as a player makes them: whenever the start screen's
// badge says a car is affordable it opens the shop, buys with the buy button, watches the
// roulette land, buys again while the coins allow, and leaves with the exit button.

#include <optional>

#include <glm/vec2.hpp>

namespace Morvane::Gapdrive {

class DialogShop;
class Tutorial;

class ShopDriver {
 public:
  /// Frames the driver watches a car that has just been revealed before its next press.
  static constexpr int WATCH_FRAMES = 45;

  /// On the start screen: the car collection button's press point while its badge shows and
  /// the button can be pressed; nothing otherwise. A shop left without a purchase is not opened
  /// again until the coins change, so a badge the shop cannot honour never traps the driver.
  /// Call every frame the start screen is on top: it also ends the last visit.
  std::optional<glm::vec2> OpenPress(const Tutorial& start);
  /// In the open shop, once a frame: nothing while the roulette runs and for WATCH_FRAMES after
  /// it; then the buy button while it takes presses, else the exit button.
  std::optional<glm::vec2> ShopPress(const DialogShop& shop);

 private:
  bool visiting_ = false;
  bool boughtThisVisit_ = false;
  int watchFrames_ = 0;
  std::optional<long long> fruitlessCoins_;  // coins when a shop was last left empty-handed
};

}  // namespace Morvane::Gapdrive
