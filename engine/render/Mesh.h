#pragma once
// A drawable mesh: MeshData plus its GPU buffers, uploaded on demand (first draw with a GL
// context, again after SetData or a context change).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/MeshData.h"
#include "engine/render/RenderSerial.h"

namespace engine {

class Mesh {
 public:
  explicit Mesh(MeshData data = {}, std::string name = "Mesh");
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  static std::shared_ptr<Mesh> Create(MeshData data, std::string name = "Mesh") {
    return std::make_shared<Mesh>(std::move(data), std::move(name));
  }

  const std::string& Name() const { return name_; }
  /// Creation number: the renderer's stable sort key.
  uint64_t Serial() const { return serial_; }
  const MeshData& Data() const { return data_; }
  /// Replaces the geometry (missing normals/colours/uvs are filled) and recomputes bounds.
  void SetData(MeshData data);
  /// Bounds in the mesh's own space.
  const Bounds& GetBounds() const { return bounds_; }
  size_t SubMeshCount() const { return data_.SubMeshCount(); }
  size_t TriangleCount() const { return data_.indices.size() / 3; }

  /// Binds the vertex array (uploading first if needed); false without GL or geometry.
  bool Bind() const;
  /// The GL vertex array object; 0 before upload.
  unsigned VertexArray() const { return vao_; }

 private:
  void Upload() const;
  void FreeGpu() const;
  std::string name_;
  MeshData data_;
  Bounds bounds_;
  mutable unsigned vao_ = 0;
  mutable unsigned vbo_ = 0;
  mutable unsigned ibo_ = 0;
  mutable uint64_t context_ = 0;
  mutable bool dirty_ = true;
  uint64_t serial_ = NextRenderSerial();
};

}  // namespace engine
