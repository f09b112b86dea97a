#include "game/FadeMaterial.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Morvane::Gapdrive {

engine::MeshRenderer* FadeMaterial::Renderer() {
  if (!m_Renderer) m_Renderer = GetNode()->GetComponent<engine::MeshRenderer>();
  return m_Renderer.Get();
}

engine::Material* FadeMaterial::MaterialOf() {
  engine::MeshRenderer* renderer = Renderer();
  // The renderer's own copy, so one car's glow leaves the others of its template alone.
  return renderer ? renderer->GetMaterial() : nullptr;
}

void FadeMaterial::Write(float value) {
  if (engine::Material* material = MaterialOf()) material->SetFloat(ShaderTag, value);
}

void FadeMaterial::OnCreate() {
  if (engine::Material* material = MaterialOf()) originalValue = material->GetFloat(ShaderTag);
}

void FadeMaterial::OnEnable() {
  timer = 0.0f;
  if (engine::MeshRenderer* renderer = Renderer()) renderer->SetEnabled(true);
  engine::StopRoutine(routine_);
  routine_ = engine::StartRoutine(this, AnimateMaterial(m_Duration));
}

engine::Routine FadeMaterial::AnimateMaterial(float duration) {
  timer = 0.0f;
  while (timer < duration) {
    currentValue = m_Curve.Evaluate(timer / duration);
    Write(currentValue);
    timer += engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
  Write(0.0f);
  SetEnabled(false);
}

void FadeMaterial::OnDisable() {
  timer = 0.0f;
  if (engine::MeshRenderer* renderer = Renderer()) renderer->SetEnabled(false);
  Write(0.0f);
  engine::StopRoutine(routine_);
  routine_ = {};
}

}  // namespace Morvane::Gapdrive
