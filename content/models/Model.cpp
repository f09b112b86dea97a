/*
 * Joins models while keeping lit and glowing geometry apart, so that each can become its own
 * submesh.
 */
#include "content/models/Model.h"

namespace content {

engine::MeshData Model::Combined() const {
  engine::MeshData out = lit;
  out.Complete();
  if (glow.Empty()) return out;
  // Cleared so that the range closed next, the lit part, becomes submesh 0.
  out.submeshes.clear();
  out.EndSubMesh();
  out.Append(glow);
  out.EndSubMesh();
  return out;
}

void Model::Append(const Model& other, const glm::mat4& transform) {
  lit.Append(other.lit, transform);
  glow.Append(other.glow, transform);
}

}  // namespace content
