#pragma once

#include "engine/core/Object.h"
#include "utils/BaseBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Morvane::Gapdrive {

/// The HUD's level progress bar between the current and the next level number.
class Progression : public Morvane::Utils::BaseBehaviour {
 public:
  engine::Ref<engine::Text> textLevel;
  engine::Ref<engine::Text> textLevelNext;
  /// Fill amount 0..1: the distance driven over the level's length.
  engine::Ref<engine::Image> progressBar;

  /// The level numbers show the level resource N and N + 1; the bar empties.
  void UpdateLevel();
  /// Fill amount = `percentage`.
  void SetPercent(float percentage);
};

}  // namespace Morvane::Gapdrive
