#pragma once
// The short transition after the finish line: "LEVEL n COMPLETE" grows in along a curve, then
// `afterAnimation` (which opens the level end dialog) runs and the transition hides itself.

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/task/Routine.h"
#include "ui/DialogBase.h"

namespace engine {
class AnimationCurve;
class Text;
}  // namespace engine

namespace Morvane::Gapdrive {

class LevelFinishDialog : public Morvane::DialogBase {
 public:
  /// Seconds the texts grow, and the hold after it.
  static constexpr float GROW_SECONDS = 0.75f;
  static constexpr float HOLD_SECONDS = 1.0f;
  /// Font size at curve value 1.
  static constexpr float FONT_SIZE_AT_ONE = 100.0f;

  // --- set in the template ---------------------------------------------------------------------
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> levelNumberText;
  engine::Ref<engine::Text> completeText;
  /// Font scale over normalised time.
  std::shared_ptr<const engine::AnimationCurve> transitionCurve;
  /// The running transition, or none.
  engine::RoutineHandle transition;

  using Morvane::DialogBase::Init;
  /// Opens through the manager and starts the transition showing `level` - 1.
  void Init(int level, std::function<void()> afterAnimation);
  /// Stops the transition if it runs, then the base Hide.
  void Hide() override;
  void Destroy() override;
  /// Not taken (false): the transition leads to the reward by itself.
  bool OnBackPress() override { return false; }

 private:
  engine::Routine LevelTransitionTimer(int level, std::function<void()> afterAnimation);
  void SetFontSize(const engine::Ref<engine::Text>& text, float curveTime);
};

}  // namespace Morvane::Gapdrive
