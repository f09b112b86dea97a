#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <vector>

#include "engine/render/GraphicsContext.h"

namespace engine {

namespace {
// Interleaved vertex as the GPU sees it.
struct GpuVertex {
  float position[3];
  float normal[3];
  uint8_t color[4];
  float uv[2];
};
static_assert(sizeof(GpuVertex) == 36);

// The interleaved vertices of the mesh being uploaded. A mesh is first uploaded when it is first
// drawn, which may be while the game runs, so the list keeps room for the largest mesh made so
// far (meshes are made as a scene loads). Uploads happen on the one thread that draws.
std::vector<GpuVertex>& UploadScratch() {
  static std::vector<GpuVertex> scratch;
  return scratch;
}
}  // namespace

Mesh::Mesh(MeshData data, std::string name) : name_(std::move(name)) { SetData(std::move(data)); }

Mesh::~Mesh() { FreeGpu(); }

void Mesh::SetData(MeshData data) {
  data_ = std::move(data);
  data_.Complete();
  bounds_ = data_.ComputeBounds();
  dirty_ = true;
  UploadScratch().reserve(data_.positions.size());
}

void Mesh::FreeGpu() const {
  if (GraphicsContext::Owns(context_)) {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
  }
  vao_ = vbo_ = ibo_ = 0;
}

void Mesh::Upload() const {
  std::vector<GpuVertex>& vertices = UploadScratch();
  vertices.resize(data_.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    GpuVertex& v = vertices[i];
    std::memcpy(v.position, &data_.positions[i], sizeof(v.position));
    std::memcpy(v.normal, &data_.normals[i], sizeof(v.normal));
    Color32 c = ToColor32(data_.colors[i]);
    v.color[0] = c.r;
    v.color[1] = c.g;
    v.color[2] = c.b;
    v.color[3] = c.a;
    std::memcpy(v.uv, &data_.uvs[i], sizeof(v.uv));
  }
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.indices.size() * sizeof(uint32_t)),
               data_.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(GpuVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
  dirty_ = false;
}

bool Mesh::Bind() const {
  uint64_t generation = GraphicsContext::Generation();
  if (generation == 0 || data_.Empty()) return false;
  if (context_ != generation) {
    // The old names came from another context and could denote other objects in this one, so they
    // are dropped, not deleted.
    vao_ = vbo_ = ibo_ = 0;
    context_ = generation;
    dirty_ = true;
  }
  if (dirty_) {
    Upload();
  } else {
    glBindVertexArray(vao_);
  }
  return true;
}

}  // namespace engine
