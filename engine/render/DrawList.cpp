/*
 * Collects UI triangles into one shared vertex array and one shared index array, with a list of
 * commands that each cover a consecutive run of the indices. Every append first asks CommandFor
 * for the command to extend, which depends on the texture, materials and the top of the clip
 * stack, then adds its geometry and raises that command's index count. Indices are stored relative
 * to the whole vertex array, so merged widgets need no per-command offset.
 */
#include "engine/render/DrawList.h"

namespace engine {

// A projection given to SetProjection survives this.
void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clipStack_.clear();
}

void DrawList::PushClipRect(const Rect& rect, bool intersect) {
  Rect r = rect;
  if (intersect && !clipStack_.empty()) r = clipStack_.back().Intersect(rect);
  clipStack_.push_back(r);
}

// A pop without a matching push is ignored.
void DrawList::PopClipRect() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

bool DrawList::CurrentClip(Rect& out) const {
  if (clipStack_.empty()) return false;
  out = clipStack_.back();
  return true;
}

void DrawList::Reserve(size_t quads, size_t commands) {
  // These are totals counted from an empty list, not room on top of what it already holds.
  vertices_.reserve(quads * 4);
  indices_.reserve(quads * 6);
  commands_.reserve(commands);
}

DrawCommand& DrawList::CommandFor(const Texture* texture, const Material* material, const Texture* alphaTexture) {
  bool clipped = !clipStack_.empty();
  Rect clip = clipped ? clipStack_.back() : Rect();
  if (!commands_.empty()) {
    DrawCommand& last = commands_.back();
    // Only the last command may be extended: joining an earlier one would change the drawing order
    // and break its consecutive run of indices.
    if (last.texture == texture && last.material == material && last.alphaTexture == alphaTexture &&
        last.clipped == clipped && (!clipped || last.clip == clip)) {
      return last;
    }
  }
  DrawCommand command;
  command.texture = texture;
  command.material = material;
  command.alphaTexture = alphaTexture;
  command.clipped = clipped;
  command.clip = clip;
  // The run starts at the current end of the indices, so the caller must append its own before
  // another command is begun.
  command.indexStart = static_cast<uint32_t>(indices_.size());
  commands_.push_back(command);
  return commands_.back();
}

void DrawList::AddTriangles(const Texture* texture, std::span<const UIVertex> vertices,
                            std::span<const uint32_t> indices, const Material* material,
                            const Texture* alphaTexture) {
  if (vertices.empty() || indices.empty()) return;
  DrawCommand& command = CommandFor(texture, material, alphaTexture);
  // Taken before the insert: with 8 vertices stored, a caller's index 2 becomes 10.
  uint32_t base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (uint32_t i : indices) {
    // An index past the given vertices would read another widget's geometry; drop it.
    indices_.push_back(i < vertices.size() ? base + i : base);
  }
  // The full count holds because a bad index is replaced by `base`, not skipped.
  command.indexCount += static_cast<uint32_t>(indices.size());
}

void DrawList::AddQuad(const Texture* texture, const Rect& rect, const glm::vec4& uv, const Color& color,
                       const Material* material) {
  const glm::vec2 corners[4] = {{rect.x, rect.y}, {rect.x, rect.YMax()}, {rect.XMax(), rect.YMax()}, {rect.XMax(), rect.y}};
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
  AddQuad(texture, corners, uvs, ToColor32(color), material);
}

void DrawList::AddQuad(const Texture* texture, const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color32& color,
                       const Material* material) {
  uint32_t* idx = nullptr;
  uint32_t base = 0;
  UIVertex* v = Reserve(texture, 4, 6, idx, base, material);
  for (int i = 0; i < 4; ++i) v[i] = UIVertex{corners[i], uvs[i], color};
  // Two triangles share the diagonal from corner 0 to corner 2: base 8 gives 8, 9, 10 and 10, 11,
  // 8.
  idx[0] = base;
  idx[1] = base + 1;
  idx[2] = base + 2;
  idx[3] = base + 2;
  idx[4] = base + 3;
  idx[5] = base;
}

// Both returned pointers last only until the next append, which may reallocate the arrays. Indices
// start out as `baseVertex`, so triangles left unwritten collapse to a point.
UIVertex* DrawList::Reserve(const Texture* texture, size_t vertexCount, size_t indexCount, uint32_t*& indicesOut,
                            uint32_t& baseVertex, const Material* material, const Texture* alphaTexture) {
  DrawCommand& command = CommandFor(texture, material, alphaTexture);
  baseVertex = static_cast<uint32_t>(vertices_.size());
  vertices_.resize(vertices_.size() + vertexCount);
  size_t indexStart = indices_.size();
  indices_.resize(indices_.size() + indexCount, baseVertex);
  command.indexCount += static_cast<uint32_t>(indexCount);
  indicesOut = indices_.data() + indexStart;
  return vertices_.data() + baseVertex;
}

}  // namespace engine
