#pragma once
// A model as content builds it: lit geometry plus optional glowing geometry (neon, lit windows,
// lamps) that is drawn unlit so it stays bright at night. Both are vertex coloured.

#include "engine/render/MeshData.h"

namespace content {

struct Model {
  engine::MeshData lit;
  engine::MeshData glow;

  /// One mesh: submesh 0 the lit part, submesh 1 the glowing part (only when there is one).
  engine::MeshData Combined() const;
  /// Appends another model moved by `transform`.
  void Append(const Model& other, const glm::mat4& transform = glm::mat4(1.0f));
};

}  // namespace content
