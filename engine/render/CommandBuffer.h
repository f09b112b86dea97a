#pragma once
// A list of draw commands that a camera runs at a fixed point of its frame (see
// Camera::AddCommandBuffer): blits of a texture over the current target, clears, meshes and UI
// draw lists. The list is recorded once and replayed every frame until removed.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {

class Texture;
class Material;
class Mesh;
class DrawList;

enum class CameraEvent {
  BEFORE_OPAQUE,       // after the clear, before opaque geometry (backdrops)
  AFTER_OPAQUE,        // before transparent geometry
  AFTER_EVERYTHING,    // after transparent geometry and particles
};

class CommandBuffer {
 public:
  explicit CommandBuffer(std::string name = "CommandBuffer") : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  /// Copies `source` over the whole current target, reading it at uv * scale + offset (no
  /// depth test or write). A null source logs a warning when replayed and draws nothing.
  void Blit(std::shared_ptr<Texture> source, const glm::vec2& scale = {1.0f, 1.0f},
            const glm::vec2& offset = {0.0f, 0.0f});
  /// Clears the current target's depth and/or colour.
  void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color);
  /// Draws a mesh with a material at `matrix` using the camera's view.
  void DrawMesh(std::shared_ptr<Mesh> mesh, const glm::mat4& matrix, std::shared_ptr<Material> material);
  /// Draws a UI list (pixels of the target); the list must outlive the buffer's use.
  void DrawUI(const DrawList* list);
  void Clear() { commands_.clear(); }
  size_t Count() const { return commands_.size(); }

  enum class Kind { BLIT, CLEAR, MESH, UI };
  struct Command {
    Kind kind = Kind::BLIT;
    std::shared_ptr<Texture> texture;
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
    bool clearDepth = false;
    bool clearColor = false;
    Color color{0.0f};
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    glm::mat4 matrix{1.0f};
    const DrawList* list = nullptr;
  };
  const std::vector<Command>& Commands() const { return commands_; }

 private:
  std::string name_;
  std::vector<Command> commands_;
};

}  // namespace engine
