#pragma once
// Renders whatever hangs under `holder` (a car model, say) into a new render texture with its
// own camera and light, framing the content from its bounds. A scene singleton reached through
// the static Snapshot and Holder.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Light;
class MeshRenderer;
class Node;
class RenderTexture;
class Shader;
}  // namespace engine

class SnapshotFactory : public engine::Component {
 public:
  /// The singleton, set when a factory is created; empty once it is destroyed.
  static engine::Ref<SnapshotFactory> Instance;

  /// The snapshot camera; disabled except while rendering. It should see only the "Snapshot"
  /// layer.
  engine::Ref<engine::Camera> cameraRender;
  /// Light of the snapshot set (not driven here).
  engine::Ref<engine::Light> lightRender;
  /// Optional replacement shader for the render.
  std::shared_ptr<engine::Shader> shader;
  /// Parent of the content to render.
  engine::Ref<engine::Node> holder;
  int width = 256;
  int height = 256;
  /// Frame the content before rendering.
  bool autoPositionCamera = true;
  /// Scratch: the holder and its active descendants.
  std::vector<engine::Node*> list;
  /// Scratch: the holder's active renderers.
  std::vector<engine::MeshRenderer*> listMesh;
  /// Not used.
  std::string fileName;
  /// Editor triggers, not read by code.
  bool TakeSnapshot = false;
  bool PositionCamera = false;

  SnapshotFactory();

  /// The instance's holder, or null without an instance.
  static engine::Node* Holder();
  /// Renders the holder's content at `size` pixels; null without an instance. `cache` is not
  /// used. The caller owns the texture.
  static std::shared_ptr<engine::RenderTexture> Snapshot(glm::vec2 size, glm::vec3 offset, glm::vec3 rotation,
                                                         const std::string& cache);

  /// Renders and returns a new texture of `size` pixels (rounded): the content moves to the
  /// "Snapshot" layer for the render and back afterwards. Null, with a warning, when the size
  /// is below one pixel or there is no holder or camera.
  std::shared_ptr<engine::RenderTexture> SnapshotInternal(glm::vec2 size, glm::vec3 offset, glm::vec3 rotation,
                                                          const std::string& cache);
  /// Moves the content to the snapshot layer, sets the camera's aspect and frames the content
  /// (when `autoPositionCamera`); leaves the camera enabled and the content on that layer.
  void DoPositionCamera(glm::vec2 size, glm::vec3 offset, glm::vec3 rotation);
  /// SnapshotInternal at (`width`, `height`) with no offset or rotation; drops the result.
  void OnSnapshot();
  /// DoPositionCamera at (`width`, `height`) with no offset or rotation.
  void OnPositionCamera();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  /// Steps 2 to 4 of a snapshot; returns the layer the content came from (-1 when none moved).
  int Prepare(glm::vec2 size, glm::vec3 offset, glm::vec3 rotation);
  void Frame(float aspect, glm::vec3 offset, glm::vec3 rotation);
};
