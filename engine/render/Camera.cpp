/*
 * Turns a node's pose and the lens settings into view and projection matrices, and converts points
 * between world, viewport and screen with them. Screen conversions go through the pixel rectangle
 * of the render target, or of the screen when there is none. Enabling a camera registers it with
 * the Renderer, whose list Main searches; drawing is delegated to that Renderer.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

Camera::Camera() = default;

// The engine or its renderer may already be gone at this point, so both are checked. OnDisable
// unregisters as well, so Unregister has to tolerate a camera it no longer lists.
Camera::~Camera() {
  if (Engine::HasInstance()) {
    if (Renderer* r = Engine::Instance().FindSystem<Renderer>()) r->Unregister(this);
  }
}

// viewportRect is in fractions of the target: (0.5, 0, 0.5, 1) on 800 by 600 gives (400, 0, 400,
// 600).
Rect Camera::PixelRect() const {
  float w = target_ ? static_cast<float>(target_->Width()) : static_cast<float>(Screen::Width());
  float h = target_ ? static_cast<float>(target_->Height()) : static_cast<float>(Screen::Height());
  return Rect(viewportRect.x * w, viewportRect.y * h, viewportRect.width * w, viewportRect.height * h);
}

// A positive aspect_ overrides the rectangle's ratio; a rectangle without height gives 1 instead
// of dividing by zero.
float Camera::Aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  Rect r = PixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// Only position and rotation are used, so a scaled node does not distort the picture. Without a
// node the camera sits at the origin.
glm::mat4 Camera::ViewMatrix() const {
  const Node* node = GetNode();
  glm::mat4 world(1.0f);
  if (node) world = glm::translate(glm::mat4(1.0f), node->Position()) * glm::mat4_cast(node->Rotation());
  // The node looks along its +z; GL cameras look down -z.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

// The planes are forced apart and the field of view is clamped to keep the matrix invertible,
// which ScreenToWorldPoint needs. orthographicSize is half the height: size 5 at aspect 2 shows 20
// by 10 units.
glm::mat4 Camera::ProjectionMatrix() const {
  float aspect = Aspect();
  float nearPlane = std::max(nearClipPlane, 1e-5f);
  float farPlane = std::max(farClipPlane, nearPlane + 1e-4f);
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect;
    return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
  }
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), aspect, nearPlane, farPlane);
}

// The returned z is the distance ahead of the camera, negative behind it. In perspective, x and y
// are mirrored for points behind, so check z before using them.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1.0f);
  glm::vec3 view = glm::vec3(ViewMatrix() * glm::vec4(world, 1.0f));
  float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  glm::vec2 ndc = glm::vec2(clip) / w;
  return glm::vec3(ndc * 0.5f + 0.5f, -view.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  Rect r = PixelRect();
  return glm::vec3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

// screen.z is the depth along the viewing axis, not the length of the ray.
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  Rect r = PixelRect();
  glm::vec2 ndc((screen.x - r.x) / std::max(r.width, 1.0f) * 2.0f - 1.0f,
                (screen.y - r.y) / std::max(r.height, 1.0f) * 2.0f - 1.0f);
  glm::mat4 inverseProjection = glm::inverse(ProjectionMatrix());
  // A point on the ray through the pixel in view space, then scaled to the asked distance.
  glm::vec4 farPoint = inverseProjection * glm::vec4(ndc, 1.0f, 1.0f);
  glm::vec3 viewPoint;
  // Orthographic x and y do not change with depth, so only z is replaced.
  if (orthographic) {
    glm::vec4 nearPoint = inverseProjection * glm::vec4(ndc, -1.0f, 1.0f);
    viewPoint = glm::vec3(nearPoint / nearPoint.w);
    viewPoint.z = -screen.z;
  } else {
    glm::vec3 dir = glm::vec3(farPoint / farPoint.w);
    // The far point lies at full depth and is scaled back: with a far plane of 1000 and screen.z =
    // 10 the factor is 0.01.
    viewPoint = dir * (screen.z / std::max(-dir.z, 1e-8f));
  }
  return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(viewPoint, 1.0f));
}

// Two depths one unit apart give the direction, which works for both projections.
void Camera::ScreenPointToRay(const glm::vec2& screen, glm::vec3& origin, glm::vec3& direction) const {
  glm::vec3 a = ScreenToWorldPoint(glm::vec3(screen, nearClipPlane));
  glm::vec3 b = ScreenToWorldPoint(glm::vec3(screen, nearClipPlane + 1.0f));
  origin = a;
  direction = glm::normalize(b - a);
}

// Null and repeated buffers are ignored, and the order of adding is kept. The same buffer may be
// attached to several events.
void Camera::AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer) {
  if (!buffer) return;
  auto& list = buffers_[static_cast<int>(event)];
  if (std::find(list.begin(), list.end(), buffer) == list.end()) list.push_back(std::move(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer) {
  auto& list = buffers_[static_cast<int>(event)];
  list.erase(std::remove(list.begin(), list.end(), buffer), list.end());
}

void Camera::RemoveAllCommandBuffers() {
  for (auto& list : buffers_) list.clear();
}

size_t Camera::CommandBufferCount(CameraEvent event) const { return buffers_[static_cast<int>(event)].size(); }

const std::vector<std::shared_ptr<CommandBuffer>>& Camera::CommandBuffers(CameraEvent event) const {
  return buffers_[static_cast<int>(event)];
}

void Camera::Render() { Renderer::Get().RenderCamera(*this); }

void Camera::RenderWithShader(const std::shared_ptr<Shader>& shader) { Renderer::Get().RenderCamera(*this, shader); }

// The first active camera tagged "MainCamera" wins; otherwise the first active one in the
// renderer's list is used, or null if there is none.
Camera* Camera::Main() {
  if (!Engine::HasInstance()) return nullptr;
  Renderer* renderer = Engine::Instance().FindSystem<Renderer>();
  if (!renderer) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : renderer->Cameras()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->GetNode()->tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::OnEnable() { Renderer::Get().Register(this); }

void Camera::OnDisable() {
  if (Engine::HasInstance()) {
    if (Renderer* r = Engine::Instance().FindSystem<Renderer>()) r->Unregister(this);
  }
}

}  // namespace engine
