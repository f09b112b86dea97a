/*
 * Times one finger resting in the top-right corner: each call finds the finger being followed or
 * adopts a newly pressed one, and lifting it or leaving the corner resets the hold.
 */
#include "app/DebugGesture.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"

namespace Morvane::Gapdrive {

namespace {

// On a 1080 by 1920 screen the side is 129.6, so x must reach 950.4 and y 1790.4.
bool InCorner(glm::vec2 position) {
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  const float side = std::min(width, height) * DebugGesture::CORNER_FRACTION;
  // Positions count from the lower left.
  return position.x >= width - side && position.y >= height - side;
}

}  // namespace

bool DebugGesture::Step(float seconds) {
  const engine::Touch* followed = nullptr;
  engine::Touch touch;
  for (int i = 0; i < engine::Input::TouchCount(); ++i) {
    touch = engine::Input::GetTouch(i);
    const bool down = touch.phase != engine::TouchPhase::ENDED && touch.phase != engine::TouchPhase::CANCELED;
    // Only a touch in its first phase is adopted, so a finger sliding into the corner never starts
    // a hold.
    if (down && (touch.fingerId == finger_ || (finger_ < 0 && touch.phase == engine::TouchPhase::BEGAN))) {
      followed = &touch;
      break;
    }
  }
  if (!followed || !InCorner(followed->position)) {
    finger_ = -1;
    held_ = 0.0f;
    done_ = false;
    return false;
  }
  if (finger_ < 0) {
    finger_ = followed->fingerId;
    held_ = 0.0f;
    return false;
  }
  held_ += seconds;
  if (done_ || held_ < HOLD_SECONDS) return false;
  done_ = true;
  return true;
}

}  // namespace Morvane::Gapdrive
