#pragma once
// Drives the renderer-wide settings of the game's shaders: the bend of the road ("CURVE_ON",
// "_Curve"), distance fog ("FOG_ON", "_FogColor", "_FogStart", "_FogEnd") and an optional
// backdrop picture blitted behind the scene by the main camera. It sends a value only when it
// differs from the one it last sent. One is active per scene: the values are global.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"

namespace engine {
class Camera;
class CommandBuffer;
class RawImage;
class Texture;
}  // namespace engine

namespace Morvane::Gapdrive {

class EnviromentFX : public engine::Component {
 public:
  // --- set in the scene ---------------------------------------------------------------------
  /// The backdrop picture element; its texture rectangle slides against the bend.
  engine::Ref<engine::RawImage> background;
  /// Draw `backgroundTexture` behind the scene.
  bool drawBackground = false;
  /// The camera that draws the backdrop.
  engine::Ref<engine::Camera> mainCamera;
  std::shared_ptr<engine::Texture> backgroundTexture;
  glm::vec2 textureOffset{0.0f, 0.0f};
  glm::vec2 textureScale{1.0f, 1.0f};
  /// Not used.
  glm::vec2 textureAnimation{0.0f, 0.0f};
  /// Switches "CURVE_ON" on.
  bool isWorldCurved = false;
  /// The road curve sent as "_Curve": x bend, w wobble amplitude.
  glm::vec4 _Curve{0.0f};
  /// Switches "FOG_ON" on.
  bool m_ActiveFog = false;
  engine::Color m_FogColor = engine::Colors::GREY;
  float m_FogStart = 0.0f;
  float m_FogEnd = 10.0f;

  /// Sets the backdrop's texture rectangle x to -0.02 * x (the backdrop slides against the
  /// bend), stores x as the curve's x and sends the curve. Called by the run loop.
  void SetCurve(float x);
  /// Attaches (true) or detaches (false) the backdrop blit on `mainCamera`. Without a backdrop
  /// texture or camera, or when `draw` is the current state, nothing changes. Returns the
  /// drawing state afterwards.
  bool BackgroundDraw(bool draw);
  /// Applies `m_ActiveFog`: switches "FOG_ON" accordingly and records it.
  void CheckActivateFog();
  /// Follows a change of `m_ActiveFog`; while fog is on, sends start, end and colour that
  /// differ from the last sent values.
  void CheckFogSettings();
  /// a < b + delta and b - delta < a.
  static bool FloatEqual(float a, float b, float delta);

  /// Whether the backdrop blit is attached now.
  bool BackgroundDrawing() const { return _backgroundDrawing; }
  /// The command list of the backdrop (null until first drawn, and after disabling).
  const std::shared_ptr<engine::CommandBuffer>& BackdropCommands() const { return commandBuffer_; }

  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void SendCurve(const glm::vec4& curve);
  bool _backgroundDrawing = false;
  bool _isWorldCurved = false;
  bool _ActiveFog = false;
  engine::Color _FogColor = engine::Colors::WHITE;
  float _FogStart = -1.0f;
  float _FogEnd = -1.0f;
  const int CURVE_ID;
  std::shared_ptr<engine::CommandBuffer> commandBuffer_;

 public:
  EnviromentFX();
};

}  // namespace Morvane::Gapdrive
