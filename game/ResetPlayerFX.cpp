/*
 * Runs a phase down each frame and writes the absolute value of its cosine to the material's
 * transparency; disabling writes 1 instead. Both writes pass through SetMaterialTransparency,
 * which limits them to MinMax, and MaterialOf looks up and caches the material they act on.
 */
#include "game/ResetPlayerFX.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Morvane::Gapdrive {

namespace {
const char* const TRANSPARENCY = "_Transparency";
}

engine::Material* ResetPlayerFX::MaterialOf() {
  engine::MeshRenderer* renderer = m_Renderer.Get();
  if (!renderer) {
    m_Renderer = GetNode()->GetComponent<engine::MeshRenderer>();
    renderer = m_Renderer.Get();
    // The cached raw pointer came from the former renderer, so it is dropped along with it.
    m_Material = nullptr;
  }
  // The renderer's own copy: the one the car flashes, not the template's shared one.
  if (renderer && !m_Material) m_Material = renderer->GetMaterial();
  return renderer ? m_Material : nullptr;
}

void ResetPlayerFX::SetMaterialTransparency(float value) {
  engine::Material* material = MaterialOf();
  if (!material || !material->HasParameter(TRANSPARENCY)) return;
  // std::clamp needs low <= high; the inner max keeps that true when MinMax.y is below MinMax.x.
  material->SetFloat(TRANSPARENCY, std::clamp(value, MinMax.x, std::max(MinMax.x, MinMax.y)));
}

void ResetPlayerFX::OnStart() { SetEnabled(false); }

void ResetPlayerFX::OnUpdate() {
  engine::Material* material = MaterialOf();
  if (!material || !material->HasParameter(TRANSPARENCY)) return;
  alphaValue -= engine::Time::DeltaTime() * Frequency;
  // The absolute cosine repeats every pi radians, so at Frequency 6 one blink takes about 0.52 s.
  SetMaterialTransparency(std::abs(std::cos(alphaValue)));
}

void ResetPlayerFX::OnDisable() { SetMaterialTransparency(1.0f); }

}  // namespace Morvane::Gapdrive
