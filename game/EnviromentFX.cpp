/*
 * Mirrors the component's settings into global shader state and hangs the backdrop blit on the
 * main camera. Enabling applies the keywords and the curve, and each update then compares the
 * public switches and fog values with private copies of what was last applied. While the curve is
 * on, it is sent again each frame with a wobble added. Disabling clears both keywords and drops
 * the command list, so the next enable starts afresh.
 */
#include "game/EnviromentFX.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace Morvane::Gapdrive {

namespace {
const char* const CURVE_KEYWORD = "CURVE_ON";
const char* const FOG_KEYWORD = "FOG_ON";

void SetKeyword(const char* keyword, bool on) {
  if (on) {
    engine::Shader::EnableKeyword(keyword);
  } else {
    engine::Shader::DisableKeyword(keyword);
  }
}
}  // namespace

EnviromentFX::EnviromentFX() : CURVE_ID(engine::Shader::PropertyToID("_Curve")) {}

void EnviromentFX::SendCurve(const glm::vec4& curve) { engine::Shader::SetGlobalVector(CURVE_ID, curve); }

void EnviromentFX::OnEnable() {
  BackgroundDraw(drawBackground);
  SetKeyword(CURVE_KEYWORD, isWorldCurved);
  // Recorded as applied, so that switching it back before the first frame is seen as a change.
  _isWorldCurved = isWorldCurved;
  SendCurve(_Curve);
  CheckActivateFog();
}

void EnviromentFX::SetCurve(float x) {
  if (engine::RawImage* image = background.Get()) {
    // Only x of the rectangle changes; an x of 5 moves it to -0.1.
    engine::Rect uv = image->UvRect();
    uv.x = -0.02f * x;
    image->SetUvRect(uv);
  }
  _Curve.x = x;
  SendCurve(_Curve);
}

bool EnviromentFX::BackgroundDraw(bool draw) {
  engine::Camera* camera = mainCamera.Get();
  // Asking for the current state returns early, so the list is attached once however often this is
  // called with true.
  if (!backgroundTexture || !camera || draw == _backgroundDrawing) return _backgroundDrawing;
  _backgroundDrawing = draw;
  if (draw) {
    // The list is recorded at the first attach and survives a detach. Later changes to the
    // texture, scale or offset therefore show only after OnDisable has dropped it.
    if (!commandBuffer_) {
      commandBuffer_ = std::make_shared<engine::CommandBuffer>("Backdrop");
      commandBuffer_->Blit(backgroundTexture, textureScale, textureOffset);
    }
    camera->AddCommandBuffer(engine::CameraEvent::BEFORE_OPAQUE, commandBuffer_);
  } else if (commandBuffer_) {
    camera->RemoveCommandBuffer(engine::CameraEvent::BEFORE_OPAQUE, commandBuffer_);
  }
  return _backgroundDrawing;
}

void EnviromentFX::CheckActivateFog() {
  _ActiveFog = m_ActiveFog;
  SetKeyword(FOG_KEYWORD, _ActiveFog);
}

// Both tests together mean that a and b differ by less than delta: with 0.001, 10 and 10.0005 are
// equal, 10 and 10.002 are not.
bool EnviromentFX::FloatEqual(float a, float b, float delta) { return a < b + delta && b - delta < a; }

void EnviromentFX::CheckFogSettings() {
  if (m_ActiveFog != _ActiveFog) CheckActivateFog();
  // Changes made while fog is off are not lost: the copies keep their old values, so the
  // difference is found once fog is on.
  if (!_ActiveFog) return;
  if (!FloatEqual(m_FogStart, _FogStart, 0.001f)) {
    _FogStart = m_FogStart;
    engine::Shader::SetGlobalFloat("_FogStart", _FogStart);
  }
  if (!FloatEqual(m_FogEnd, _FogEnd, 0.001f)) {
    _FogEnd = m_FogEnd;
    engine::Shader::SetGlobalFloat("_FogEnd", _FogEnd);
  }
  if (m_FogColor != _FogColor) {
    _FogColor = m_FogColor;
    engine::Shader::SetGlobalColor("_FogColor", _FogColor);
  }
}

void EnviromentFX::OnUpdate() {
  if (isWorldCurved != _isWorldCurved) {
    SetKeyword(CURVE_KEYWORD, isWorldCurved);
    _isWorldCurved = isWorldCurved;
  }
  if (isWorldCurved) {
    // The swing goes into a temporary vector, so it never builds up in _Curve: x of 2 and w of 0.5
    // sweep between 1.5 and 2.5.
    float wobble = _Curve.w * static_cast<float>(std::sin(engine::Time::TimeSinceStart()));
    SendCurve(glm::vec4(_Curve.x + wobble, _Curve.y, _Curve.z, _Curve.w));
  }
  CheckFogSettings();
}

void EnviromentFX::OnDisable() {
  BackgroundDraw(false);
  // A camera that went away first still holds nothing of ours; detach in case it lives on.
  if (engine::Camera* camera = mainCamera.Get(); camera && commandBuffer_) {
    // BackgroundDraw also returns early when the texture has been cleared, so the list is taken
    // off directly before the pointer is dropped.
    camera->RemoveCommandBuffer(engine::CameraEvent::BEFORE_OPAQUE, commandBuffer_);
  }
  commandBuffer_.reset();
  // Without a camera BackgroundDraw(false) changes nothing; the list is gone all the same, so
  // the next enable must attach a new one.
  _backgroundDrawing = false;
  engine::Shader::DisableKeyword(CURVE_KEYWORD);
  engine::Shader::DisableKeyword(FOG_KEYWORD);
}

}  // namespace Morvane::Gapdrive
