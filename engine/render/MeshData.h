#pragma once
// CPU-side mesh builder. All of the game's low-poly art is assembled from these shapes: boxes,
// cylinders (wheels), quads and prisms, each with a flat colour carried in the vertex colours
// so that one material can draw a whole multi-coloured model.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Color.h"

namespace engine {

/// A range of indices drawn with one material (materials[i] of a renderer draws submesh i).
struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

enum class Axis { X, Y, Z };

class MeshData {
 public:
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<Color> colors;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;
  /// Empty: the whole index list is one submesh.
  std::vector<SubMesh> submeshes;

  size_t VertexCount() const { return positions.size(); }
  bool Empty() const { return positions.empty() || indices.empty(); }
  void Clear();
  /// The box around every position (zero bounds at the origin when empty).
  Bounds ComputeBounds() const;
  /// Number of submeshes (at least 1 for a non-empty mesh).
  size_t SubMeshCount() const { return submeshes.empty() ? (indices.empty() ? 0 : 1) : submeshes.size(); }
  SubMesh GetSubMesh(size_t index) const;
  /// Closes the indices added since the previous call (or the start) into a new submesh.
  void EndSubMesh();
  /// Fills missing normals, colours (white) and uvs (zero) so every list matches positions.
  void Complete();

  /// Appends one vertex; returns its index.
  uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const Color& color,
                     const glm::vec2& uv = glm::vec2(0.0f));
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

  // --- shapes (flat shaded; uv spans 0..1 on each face) -------------------------------------
  /// An axis-aligned box of full `size` around `center`.
  void AddBox(const glm::vec3& center, const glm::vec3& size, const Color& color);
  /// A box transformed by `transform` (rotated, sheared, placed).
  void AddBox(const glm::mat4& transform, const Color& color);
  /// A closed cylinder along `axis` (a wheel: Axis::X), `segments` >= 3 around.
  void AddCylinder(const glm::vec3& center, float radius, float length, int segments, Axis axis, const Color& color);
  /// A quad from four corners in counter-clockwise order seen from its front.
  void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const Color& color,
               const glm::vec4& uvRect = {0.0f, 0.0f, 1.0f, 1.0f});
  /// A horizontal quad (facing +y) of `size` (x, z) centred at `center`, uv repeated `uvRepeat`
  /// times along each side (road surfaces).
  void AddPlane(const glm::vec3& center, const glm::vec2& size, const Color& color,
                const glm::vec2& uvRepeat = {1.0f, 1.0f});
  /// A prism: the 2D profile `profile` (counter-clockwise, in the y-z plane: x of each point
  /// is z, y is height) extruded along x over `width` around `center`. Car bodies and roofs.
  void AddPrism(const glm::vec3& center, const std::vector<glm::vec2>& profile, float width, const Color& color);
  /// Appends another mesh transformed by `transform` (its submeshes are merged into the
  /// current one).
  void Append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));
  /// Sets every vertex colour.
  void SetColor(const Color& color);
};

}  // namespace engine
