#pragma once
// An immediate batch of textured, coloured 2D triangles for the user interface. A canvas fills
// one every frame (or keeps it while nothing changed) and hands it to the renderer from its
// overlay hook. Consecutive triangles with the same texture, material and clip rectangle are
// merged into one draw call.
//
// Positions are pixels of the render target with the origin at the bottom left (the same frame
// as touch positions), unless SetProjection says otherwise.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace engine {

class Texture;
class Material;

struct UIVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  Color32 color{255, 255, 255, 255};
};

/// A run of indices drawn with one texture, material and clip rectangle.
struct DrawCommand {
  const Texture* texture = nullptr;    // null: the white texture
  const Material* material = nullptr;  // null: the built-in "UI" shader ("UIAlphaSplit" with an alpha texture)
  /// Separate alpha (its red channel) for sprites stored without one; null: the texture's own.
  const Texture* alphaTexture = nullptr;
  Rect clip;                           // pixels; only when `clipped`
  bool clipped = false;
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

class DrawList {
 public:
  /// Drops every vertex and command (keeps capacity) and the clip stack.
  void Clear();
  /// Makes room for `quads` quads in `commands` commands, so that filling up to that does not
  /// allocate.
  void Reserve(size_t quads, size_t commands);
  bool Empty() const { return indices_.empty(); }

  /// Clips what follows to `rect` (pixels), intersected with the current clip when `intersect`.
  void PushClipRect(const Rect& rect, bool intersect = true);
  void PopClipRect();
  /// The current clip rectangle, if any.
  bool CurrentClip(Rect& out) const;

  /// Appends triangles; `indices` index into `vertices` (0 is its first vertex). The texture
  /// and material pointers must stay valid until the list is drawn.
  void AddTriangles(const Texture* texture, std::span<const UIVertex> vertices, std::span<const uint32_t> indices,
                    const Material* material = nullptr, const Texture* alphaTexture = nullptr);
  /// Appends a quad covering `rect` with texture coordinates `uv` (xMin, yMin, xMax, yMax).
  void AddQuad(const Texture* texture, const Rect& rect, const glm::vec4& uv, const Color& color,
               const Material* material = nullptr);
  /// Appends a quad from four corners (lower-left, upper-left, upper-right, lower-right) with
  /// matching texture coordinates.
  void AddQuad(const Texture* texture, const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color32& color,
               const Material* material = nullptr);
  /// Reserves `vertexCount` vertices and `indexCount` indices for one texture/material and
  /// returns where to write them; `baseVertex` is the index of the first reserved vertex.
  /// Faster than AddTriangles for widgets that build geometry in place.
  UIVertex* Reserve(const Texture* texture, size_t vertexCount, size_t indexCount, uint32_t*& indicesOut,
                    uint32_t& baseVertex, const Material* material = nullptr, const Texture* alphaTexture = nullptr);

  /// A projection from the list's positions to clip space; default (when never set): pixels of
  /// the target, origin bottom left.
  void SetProjection(const glm::mat4& projection) {
    projection_ = projection;
    hasProjection_ = true;
  }
  bool HasProjection() const { return hasProjection_; }
  const glm::mat4& Projection() const { return projection_; }

  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<DrawCommand>& Commands() const { return commands_; }

 private:
  DrawCommand& CommandFor(const Texture* texture, const Material* material, const Texture* alphaTexture);
  std::vector<UIVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<DrawCommand> commands_;
  std::vector<Rect> clipStack_;
  glm::mat4 projection_{1.0f};
  bool hasProjection_ = false;
};

}  // namespace engine
