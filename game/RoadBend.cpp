/*
 * Copies the shaders' global bend in Prepare and evaluates it in At, so At answers from the last
 * Prepare that found the keyword on.
 */
#include "game/RoadBend.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/Shader.h"

namespace Morvane::Gapdrive {

RoadBend::RoadBend() : curveId_(engine::Shader::PropertyToID("_Curve")) {}

bool RoadBend::Prepare() {
  if (!engine::Shader::IsKeywordEnabled("CURVE_ON")) return false;
  curve_ = engine::Shader::GetGlobalVector(curveId_);
  return true;
}

glm::vec2 RoadBend::At(float ahead) const {
  return {curve_.x * ahead * ahead * engine::CURVE_SCALE, curve_.y * ahead * ahead * engine::CURVE_SCALE};
}

}  // namespace Morvane::Gapdrive
