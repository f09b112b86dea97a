#pragma once
// The mesh builder that graphics fill when their mesh is rebuilt: a vertex list (positions in
// the node's local space, z dropped: interface meshes are flat) and a triangle index list.
// Reused between rebuilds so that rebuilding does not allocate once warm.

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

class VertexHelper {
 public:
  /// Removes all vertices and triangles (keeps the capacity).
  void Clear();
  /// Makes room for `quads` quads, so that a mesh rebuilt up to that size does not allocate.
  void ReserveQuads(size_t quads) {
    vertices_.reserve(quads * 4);
    indices_.reserve(quads * 6);
  }
  int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
  int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(const glm::vec3& position, const Color32& color, const glm::vec2& uv0);
  void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
  /// Adds a triangle of three vertex indices (already added or about to be).
  void AddTriangle(int idx0, int idx1, int idx2);
  /// Adds four vertices and the triangles (0, 1, 2) and (2, 3, 0) relative to the first.
  void AddUIVertexQuad(const UIVertex quad[4]);

  /// Reads and rewrites a vertex (mesh effects such as shadows use them).
  UIVertex PopulateUIVertex(int index) const { return vertices_[static_cast<size_t>(index)]; }
  void SetUIVertex(const UIVertex& vertex, int index) { vertices_[static_cast<size_t>(index)] = vertex; }

  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
