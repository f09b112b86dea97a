/*
 * Runs a fixed set of labels through a pop, a rise and a fade. Show claims a slot and places its
 * label at once; OnUpdate then ages each showing slot and places it again until its time is up.
 * Scale, alpha and height all derive from the slot's timer, so restarting a slot only means
 * resetting that timer.
 */
#include "ui/hud/NearMissPopup.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "ui/CanvasExtensions.h"

namespace Morvane::Gapdrive {

float NearMissPopup::ScaleAt(float seconds) {
  if (seconds <= 0.0f) return 0.0f;
  if (seconds < POP_SECONDS) {
    // Out past full size, then back: a back-out ease, peaking near 1.19 at 0.52 of the pop.
    const float u = seconds / POP_SECONDS - 1.0f;
    constexpr float BACK = 2.5f;
    // At 0 s u is -1 and the sum is 1 - 3.5 + 2.5 = 0; at 0.09 s u is -0.5, giving 1.1875; at 0.18
    // s it is 1. The curve thus meets both constant branches without a jump.
    return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
  }
  return 1.0f;
}

float NearMissPopup::AlphaAt(float seconds) {
  // Fully shown for the first half, then fading out.
  const float fadeFrom = SECONDS * 0.5f;
  if (seconds >= SECONDS) return 0.0f;
  if (seconds <= fadeFrom) return 1.0f;
  // At 0.6 s this gives 1 - 0.2 / 0.4 = 0.5.
  return 1.0f - (seconds - fadeFrom) / (SECONDS - fadeFrom);
}

void NearMissPopup::OnCreate() {
  for (const auto& label : labels) {
    if (!label) continue;
    shadowAlpha_ = label->effectColor.a;
    label->GetNode()->SetActive(false);
  }
}

void NearMissPopup::Show(glm::vec3 worldPoint) {
  size_t pick = 0;
  for (size_t i = 0; i < SLOTS; ++i) {
    if (!slots_[i].showing) {
      pick = i;
      break;
    }
    // With no slot free, the largest timer wins: timers 0.1, 0.5 and 0.3 give slot 1.
    if (slots_[i].timer > slots_[pick].timer) pick = i;
  }
  Slot& slot = slots_[pick];
  slot.start = worldPoint;
  slot.timer = 0.0f;
  slot.showing = true;
  slot.shownFrame = engine::Time::FrameCount();
  if (engine::Text* label = labels[pick].Get()) {
    label->GetNode()->SetActive(true);
    // The newest on top of the others.
    label->GetNode()->SetAsLastSibling();
  }
  // Placed now, so a reused label does not appear for a frame with its old position and scale.
  Place(pick);
}

size_t NearMissPopup::Showing() const {
  return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.showing; }));
}

void NearMissPopup::Place(size_t index) {
  const Slot& slot = slots_[index];
  engine::Text* label = labels[index].Get();
  if (!label) return;
  engine::Node* node = label->GetNode();
  // Starts again from the stored point each time, so the rise below does not add up over frames.
  node->SetPosition(slot.start);
  // Rise in the label's own units: up the canvas whatever its scale.
  node->localPosition.y += RISE * std::min(slot.timer / SECONDS, 1.0f);
  node->localScale = glm::vec3(ScaleAt(slot.timer));
  const float alpha = AlphaAt(slot.timer);
  Morvane::Utils::CanvasExtensions::SetAlpha(label, alpha);
  label->effectColor.a = shadowAlpha_ * alpha;
}

void NearMissPopup::OnUpdate() {
  const uint64_t frame = engine::Time::FrameCount();
  const float dt = engine::Time::DeltaTime();
  for (size_t i = 0; i < SLOTS; ++i) {
    Slot& slot = slots_[i];
    // A label shown this frame starts ageing on the next one.
    if (!slot.showing || slot.shownFrame == frame) continue;
    slot.timer += dt;
    if (slot.timer >= SECONDS) {
      slot.showing = false;
      if (engine::Text* label = labels[i].Get()) label->GetNode()->SetActive(false);
      continue;
    }
    Place(i);
  }
}

void NearMissPopup::Clear() {
  for (size_t i = 0; i < SLOTS; ++i) {
    slots_[i].showing = false;
    if (engine::Text* label = labels[i].Get()) label->GetNode()->SetActive(false);
  }
}

}  // namespace Morvane::Gapdrive
