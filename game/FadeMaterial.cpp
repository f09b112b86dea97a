/*
 * Plays a curve into one float of the material while the component is enabled. Enabling shows the
 * renderer and starts the run, each frame's Step writes a value and then advances the timer, and a
 * run that ends without looping writes zero and disables the component.
 */
#include "game/FadeMaterial.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Morvane::Gapdrive {

engine::MeshRenderer* FadeMaterial::Renderer() {
  // Looked up on first use and again whenever the reference reads empty.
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
  AnimateMaterial(m_Duration);
}

void FadeMaterial::AnimateMaterial(float duration) {
  timer = 0.0f;
  duration_ = duration;
  animating_ = true;
  // Stepping at once writes the curve's start in this frame, before the timer has advanced.
  Step();
}

void FadeMaterial::OnUpdate() {
  // A glow started earlier in this frame has had its step already.
  if (animating_ && lastStepFrame_ != engine::Time::FrameCount()) Step();
}

void FadeMaterial::Step() {
  // Marks the frame as stepped, so OnUpdate does not advance the timer twice in it.
  lastStepFrame_ = engine::Time::FrameCount();
  if (timer < duration_) {
    currentValue = m_Curve.Evaluate(timer / duration_);
    Write(currentValue);
    timer += engine::Time::DeltaTime();
    return;
  }
  // A zero duration never loops, which also keeps it out of the divisions below.
  if (loop && duration_ > 0.0f) {
    // Keeps the overshoot: a timer of 0.52 over a duration of 0.5 restarts at 0.02.
    timer -= duration_ * std::floor(timer / duration_);
    currentValue = m_Curve.Evaluate(timer / duration_);
    Write(currentValue);
    timer += engine::Time::DeltaTime();
    return;
  }
  animating_ = false;
  Write(0.0f);
  SetEnabled(false);
}

void FadeMaterial::OnDisable() {
  timer = 0.0f;
  animating_ = false;
  // Covers a glow switched off partway through its curve, too.
  if (engine::MeshRenderer* renderer = Renderer()) renderer->SetEnabled(false);
  Write(0.0f);
}

}  // namespace Morvane::Gapdrive
