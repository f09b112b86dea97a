/*
 * Renders the active nodes under a holder into a new texture. Snapshot goes through the registered
 * instance to SnapshotInternal, which checks its input, lets Prepare change the nodes' layer and
 * Frame place the camera, renders, and then restores the layer and the active texture. Prepare
 * leaves the nodes it touched in `list`, and the restoring loop reads them from there, so nothing
 * may refill the list in between. DoPositionCamera runs the same preparation without rendering.
 */
#include "ui/SnapshotFactory.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace {

const char* const SNAPSHOT_LAYER = "Snapshot";

// Depth first, parent before children. An inactive or destroyed node cuts off its whole subtree.
void CollectActive(engine::Node* node, std::vector<engine::Node*>& out) {
  if (!node || node->IsDestroyed() || !node->ActiveInHierarchy()) return;
  out.push_back(node);
  for (size_t i = 0; i < node->ChildCount(); ++i) CollectActive(node->Child(i), out);
}

void RotateAround(engine::Node* node, const glm::vec3& point, const glm::vec3& axis, float degrees) {
  // Turning both the offset from the point and the node's own rotation by the same quaternion
  // keeps the point at the same place in the node's view. The axis must have unit length.
  glm::quat q = glm::angleAxis(glm::radians(degrees), axis);
  node->SetPosition(point + q * (node->Position() - point));
  node->SetRotation(q * node->Rotation());
}

}  // namespace

engine::Ref<SnapshotFactory> SnapshotFactory::Instance;

SnapshotFactory::SnapshotFactory() {
  list.reserve(16);
  listMesh.reserve(16);
}

void SnapshotFactory::OnCreate() {
  Instance = this;
  if (engine::Camera* camera = cameraRender.Get()) camera->SetEnabled(false);
}

void SnapshotFactory::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

engine::Node* SnapshotFactory::Holder() {
  SnapshotFactory* factory = Instance.Get();
  return factory ? factory->holder.Get() : nullptr;
}

std::shared_ptr<engine::RenderTexture> SnapshotFactory::Snapshot(glm::vec2 size, glm::vec3 offset, glm::vec3 rotation,
                                                                 const std::string& cache) {
  SnapshotFactory* factory = Instance.Get();
  if (!factory) return nullptr;
  return factory->SnapshotInternal(size, offset, rotation, cache);
}

// Needs a camera, a holder and a nonzero height, which both callers check first. Returns the layer
// to restore, or -1 when the holder has no active descendants.
int SnapshotFactory::Prepare(glm::vec2 size, glm::vec3 offset, glm::vec3 rotation) {
  engine::Camera* camera = cameraRender.Get();
  engine::Node* root = holder.Get();
  const int snapshotLayer = engine::LayerMask::NameToLayer(SNAPSHOT_LAYER);
  camera->SetEnabled(true);
  list.clear();
  CollectActive(root, list);
  int savedLayer = -1;
  for (size_t i = list.size(); i-- > 0;) {
    engine::Node* node = list[i];
    if (node == root) continue;
    if (savedLayer < 0) savedLayer = node->layer;
    // A negative layer number means there is no layer to move to, so the nodes keep theirs.
    if (snapshotLayer >= 0) node->layer = snapshotLayer;
  }
  float aspect = size.x / size.y;
  camera->SetAspect(aspect);
  if (autoPositionCamera) Frame(aspect, offset, rotation);
  return savedLayer;
}

void SnapshotFactory::Frame(float aspect, glm::vec3 offset, glm::vec3 rotation) {
  engine::Camera* camera = cameraRender.Get();
  engine::Node* cameraNode = camera->GetNode();
  listMesh.clear();
  holder->GetComponentsInChildren<engine::MeshRenderer>(listMesh, false);
  engine::Log::Info(std::to_string(listMesh.size()));
  engine::Bounds bounds;
  for (size_t i = 0; i < listMesh.size(); ++i) {
    // The first box is taken over whole, so the default-constructed one has no part in the union.
    if (i == 0) {
      bounds = listMesh[i]->GetBounds();
    } else {
      bounds.Encapsulate(listMesh[i]->GetBounds());
    }
  }
  const glm::vec3 c = bounds.center;
  // Half the box's diagonal, the radius of a sphere around it, so the framing does not depend on
  // the rotation.
  const float r = glm::length(bounds.extents);
  // In an image narrower than it is high, the width is the tighter side: an aspect of 0.5 doubles
  // the distance, while 2 leaves it unchanged.
  const float f = std::max(1.0f, 1.0f / aspect);
  // A field of view of zero cannot frame anything; keep the distance finite.
  const float t = std::max(std::tan(glm::radians(camera->fieldOfView) * 0.5f), 1e-4f);
  const float distance = r * f / t;

  cameraNode->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  cameraNode->SetPosition(c + glm::vec3(0.0f, 0.0f, -distance));
  // The order matters, since turns about different axes do not commute. Each one swings the camera
  // around the centre and keeps it facing there.
  RotateAround(cameraNode, c, {1.0f, 0.0f, 0.0f}, rotation.x);
  RotateAround(cameraNode, c, {0.0f, 1.0f, 0.0f}, rotation.y);
  RotateAround(cameraNode, c, {0.0f, 0.0f, 1.0f}, rotation.z);
  // The offset counts in radii, so it shifts small and large models alike, and it is applied along
  // the camera's own axes after the turns.
  const glm::vec3 shift = offset * r;
  cameraNode->SetPosition(cameraNode->Position() + cameraNode->Rotation() * shift);

  // A positive z shift moves the camera towards the centre. With distance 4, shift 1 and radius 1,
  // d is 3 and the clip planes lie at 1 and 5.
  const float d = distance - shift.z;
  camera->nearClipPlane = std::max(0.01f, d - 2.0f * r);
  camera->farClipPlane = std::max(1.0f, d + 2.0f * r);
}

std::shared_ptr<engine::RenderTexture> SnapshotFactory::SnapshotInternal(glm::vec2 size, glm::vec3 offset,
                                                                         glm::vec3 rotation, const std::string&) {
  const int w = static_cast<int>(std::lround(size.x));
  const int h = static_cast<int>(std::lround(size.y));
  // Checked after rounding, so a side of 0.4 is refused here.
  if (w < 1 || h < 1) {
    engine::Log::Warning("SnapshotFactory: cannot render a " + std::to_string(w) + "x" + std::to_string(h) + " snapshot");
    return nullptr;
  }
  engine::Camera* camera = cameraRender.Get();
  if (!camera || !holder) {
    engine::Log::Warning(std::string("SnapshotFactory: no ") + (camera ? "holder" : "camera") + " to render with");
    return nullptr;
  }
  auto texture = std::make_shared<engine::RenderTexture>(w, h, 32, "Snapshot");
  texture->antiAliasing = 8;
  texture->useMipMap = false;
  texture->SetFilterMode(engine::FilterMode::BILINEAR);

  // Passes the rounded size, so the camera's aspect matches the texture.
  const int savedLayer = Prepare(glm::vec2(static_cast<float>(w), static_cast<float>(h)), offset, rotation);

  // The active render texture is shared state; it is remembered here and put back after the
  // render.
  engine::RenderTexture* previous = engine::RenderTexture::Active();
  camera->SetTargetTexture(texture);
  engine::RenderTexture::SetActive(texture.get());
  engine::Graphics::ClearActive(true, true, engine::Colors::WHITE);
  if (shader) {
    camera->RenderWithShader(shader);
  } else {
    camera->Render();
  }
  // Detached so that a later render of this camera does not draw into the returned texture.
  camera->SetTargetTexture(nullptr);
  engine::RenderTexture::SetActive(previous);

  const int snapshotLayer = engine::LayerMask::NameToLayer(SNAPSHOT_LAYER);
  for (engine::Node* node : list) {
    if (node == holder.Get() || node->IsDestroyed()) continue;
    // A node whose layer was changed again in the meantime keeps its new one.
    if (node->layer == snapshotLayer && savedLayer >= 0) node->layer = savedLayer;
  }
  // The list holds plain node pointers, so it is emptied before the nodes can go away.
  list.clear();
  listMesh.clear();
  camera->SetEnabled(false);
  return texture;
}

void SnapshotFactory::DoPositionCamera(glm::vec2 size, glm::vec3 offset, glm::vec3 rotation) {
  if (!cameraRender || !holder || size.x <= 0.0f || size.y <= 0.0f) {
    engine::Log::Warning("SnapshotFactory: nothing to frame");
    return;
  }
  Prepare(size, offset, rotation);
  list.clear();
  listMesh.clear();
}

void SnapshotFactory::OnSnapshot() {
  SnapshotInternal(glm::vec2(static_cast<float>(width), static_cast<float>(height)), glm::vec3(0.0f), glm::vec3(0.0f), "");
}

void SnapshotFactory::OnPositionCamera() {
  DoPositionCamera(glm::vec2(static_cast<float>(width), static_cast<float>(height)), glm::vec3(0.0f), glm::vec3(0.0f));
}
