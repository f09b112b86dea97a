#pragma once
// A camera component: perspective or orthographic projection from its node (looking along +z,
// y up), clear settings, a culling mask of layers, a drawing order and a target (the screen or
// a render texture). Enabled cameras are drawn every frame by the Renderer in ascending depth;
// a disabled camera can still be drawn on demand with Render().

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Rect.h"

namespace engine {

class RenderTexture;
class Shader;

enum class CameraClearFlags {
  SOLID_COLOR,  // colour and depth
  DEPTH,        // depth only
  NOTHING,
};

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  // --- settings (plain fields) --------------------------------------------------------------
  bool orthographic = false;
  /// Vertical field of view in degrees (perspective).
  float fieldOfView = 60.0f;
  /// Half the vertical size of the view in world units (orthographic).
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::SOLID_COLOR;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  uint32_t cullingMask = LayerMask::EVERYTHING;
  /// Drawing order: lower depth draws first.
  float depth = 0.0f;
  /// Normalised viewport inside the target.
  Rect viewportRect{0.0f, 0.0f, 1.0f, 1.0f};

  /// The render texture drawn into; null draws to the screen.
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

  /// Width / height of the view: the one set by SetAspect, else the target's pixel aspect.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0.0f; }
  /// Pixel size of the target area (viewport of the render texture or the screen).
  Rect PixelRect() const;

  // --- matrices -----------------------------------------------------------------------------
  /// World to camera space (right-handed GL view: the camera looks down its -z, so the node's
  /// +z is mirrored into -z).
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }
  /// World point to target pixels (x, y from the bottom left) and distance along the view (z).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  /// World point to viewport coordinates (0..1) and distance (z).
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  /// Target pixels (x, y) at distance z in front of the camera to a world point.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  /// The ray from the camera through a pixel: origin on the near plane and unit direction.
  void ScreenPointToRay(const glm::vec2& screen, glm::vec3& origin, glm::vec3& direction) const;
  /// True when the camera draws objects on `layer`.
  bool SeesLayer(int layer) const { return (cullingMask & LayerMask::Bit(layer)) != 0; }

  // --- command lists ------------------------------------------------------------------------
  /// Runs `buffer` at `event` every frame this camera draws. The same buffer added twice at
  /// the same event is kept once.
  void AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer);
  void RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer);
  void RemoveAllCommandBuffers();
  size_t CommandBufferCount(CameraEvent event) const;
  const std::vector<std::shared_ptr<CommandBuffer>>& CommandBuffers(CameraEvent event) const;

  // --- drawing ------------------------------------------------------------------------------
  /// Draws this camera now into its target, enabled or not. No-op without a GL context.
  void Render();
  /// Draws with every material's shader replaced by `shader`, keeping the materials' values.
  void RenderWithShader(const std::shared_ptr<Shader>& shader);

  /// The first enabled camera whose node is tagged "MainCamera", else the first enabled one.
  static Camera* Main();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<RenderTexture> target_;
  float aspect_ = 0.0f;
  std::vector<std::shared_ptr<CommandBuffer>> buffers_[3];
};

}  // namespace engine
