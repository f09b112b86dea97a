/*
 * Advances the model's local y angle by speed times frame time, leaving x and z unchanged.
 */
#include "game/Rotateable.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Morvane::Gapdrive {

void Rotateable::OnUpdate() {
  engine::Node* model = modelTransfrom.Get();
  if (!model) return;
  float turn = std::fmod(rotationSpeed * engine::Time::DeltaTime(), 360.0f);
  // fmod keeps the sign: -90 degrees per second over 0.1 s gives -9, which becomes 351.
  if (turn < 0.0f) turn += 360.0f;
  glm::vec3 euler = model->LocalEulerAngles();
  model->SetLocalEulerAngles({euler.x, euler.y + turn, euler.z});
}

}  // namespace Morvane::Gapdrive
