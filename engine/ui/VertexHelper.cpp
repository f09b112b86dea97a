/*
 * Gathers a mesh in two growing lists: vertices, and indices naming three of them per triangle.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::Clear() {
  vertices_.clear();
  indices_.clear();
}

void VertexHelper::AddVert(const glm::vec3& position, const Color32& color, const glm::vec2& uv0) {
  vertices_.push_back(UIVertex{glm::vec2(position), uv0, color});
}

void VertexHelper::AddTriangle(int idx0, int idx1, int idx2) {
  indices_.push_back(idx0);
  indices_.push_back(idx1);
  indices_.push_back(idx2);
}

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
  // Read before the corners are added: with 8 vertices present, the triangles are 8, 9, 10 and 10,
  // 11, 8, so corners must run around the outline.
  const int start = CurrentVertCount();
  for (int i = 0; i < 4; ++i) vertices_.push_back(quad[i]);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

}  // namespace engine
