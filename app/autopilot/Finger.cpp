/*
 * Turns drags and taps into queued touch events, with a tap spread over several frames. With the
 * finger held, Tap queues UP, the next BeginFrame queues DOWN, and the one after queues UP and
 * sets settling_. Gestures are accepted again from the following BeginFrame.
 */
#include "app/autopilot/Finger.h"

#include <cmath>

#include <glm/common.hpp>

namespace Morvane::Gapdrive {

namespace {
// More than a frame's events: a release and a press, or a move.
constexpr size_t EVENTS_ROOM = 8;
}  // namespace

Finger::Finger() {
  events_.reserve(EVENTS_ROOM);
  taken_.reserve(EVENTS_ROOM);
}

void Finger::SetDragArea(glm::vec2 min, glm::vec2 max) {
  areaMin_ = glm::round(min);
  areaMax_ = glm::round(glm::max(min, max));
}

void Finger::Press(glm::vec2 point) {
  position_ = glm::round(point);
  carry_ = glm::vec2(0.0f);
  down_ = true;
  events_.push_back({FingerEvent::Kind::DOWN, position_});
}

void Finger::Release() {
  if (!down_) return;
  down_ = false;
  events_.push_back({FingerEvent::Kind::UP, position_});
}

glm::vec2 Finger::Grip(glm::vec2 delta) const {
  // Press where the asked movement has the most room: opposite the direction of travel.
  glm::vec2 point = (areaMin_ + areaMax_) * 0.5f;
  const glm::vec2 inset = (areaMax_ - areaMin_) * 0.1f;
  for (int axis = 0; axis < 2; ++axis) {
    // With an area from 100 to 900 and a positive delta, the press lands at 180, leaving 720
    // pixels to travel. An axis without movement stays centred.
    if (delta[axis] > 0.0f) point[axis] = areaMin_[axis] + inset[axis];
    if (delta[axis] < 0.0f) point[axis] = areaMax_[axis] - inset[axis];
  }
  return point;
}

void Finger::Drag(glm::vec2 delta) {
  if (Busy()) return;
  if (!down_) {
    Press(Grip(delta));
    return;
  }
  // At 0.4 pixels a frame, the first frame moves 0 and carries 0.4; the second wants 0.8, moves 1
  // and carries -0.2, so rounding loses nothing over time.
  const glm::vec2 wanted = delta + carry_;
  const glm::vec2 step = glm::round(wanted);
  const glm::vec2 next = position_ + step;
  if (next.x < areaMin_.x || next.x > areaMax_.x || next.y < areaMin_.y || next.y > areaMax_.y) {
    Release();
    return;
  }
  carry_ = wanted - step;
  if (step == glm::vec2(0.0f)) return;
  position_ = next;
  events_.push_back({FingerEvent::Kind::MOVE, position_});
}

void Finger::Tap(glm::vec2 point) {
  if (Busy()) return;
  tapPoint_ = point;
  if (down_) {
    Release();
    tapPending_ = true;
    return;
  }
  Press(tapPoint_);
  tapHeld_ = true;
}

void Finger::Lift() {
  if (Busy()) return;
  Release();
}

void Finger::BeginFrame() {
  settling_ = false;
  if (tapHeld_) {
    tapHeld_ = false;
    Release();
    // Keeps Busy() true for the frame of the release, so no gesture can press again in that same
    // frame.
    settling_ = true;
  } else if (tapPending_) {
    tapPending_ = false;
    Press(tapPoint_);
    tapHeld_ = true;
  }
}

const std::vector<FingerEvent>& Finger::TakeEvents() {
  taken_.clear();
  taken_.swap(events_);
  return taken_;
}

}  // namespace Morvane::Gapdrive
