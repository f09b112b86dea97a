#pragma once
// "NEAR MISS!" by the player's car at every close pass of a traffic car: the label pops up,
// rises a little and fades. A few labels are made with the HUD and reused, the oldest when all
// are showing, so a near miss costs no allocation.

#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace Morvane::Gapdrive {

class NearMissPopup : public engine::Component {
 public:
  static constexpr size_t SLOTS = 3;
  /// Seconds (game time) a label shows.
  static constexpr float SECONDS = 0.8f;
  /// Seconds of the pop at the start, in which the label grows out past its size (by about a
  /// fifth) and settles back.
  static constexpr float POP_SECONDS = 0.18f;
  /// Canvas units the label rises over its life.
  static constexpr float RISE = 60.0f;

  /// Set in the template: the labels, inactive until shown.
  std::array<engine::Ref<engine::Text>, SLOTS> labels;

  /// Shows a label at `worldPoint` (a point of the HUD canvas).
  void Show(glm::vec3 worldPoint);
  /// Labels showing now.
  size_t Showing() const;
  /// The label's scale and alpha `seconds` into its life (tests look at the curve).
  static float ScaleAt(float seconds);
  static float AlphaAt(float seconds);

  void OnCreate() override;
  void OnUpdate() override;
  /// Hides every label (the HUD ends).
  void Clear();

 private:
  struct Slot {
    glm::vec3 start{0.0f};
    float timer = 0.0f;
    bool showing = false;
    uint64_t shownFrame = 0;
  };
  void Place(size_t index);
  std::array<Slot, SLOTS> slots_{};
  float shadowAlpha_ = 0.55f;
};

}  // namespace Morvane::Gapdrive
