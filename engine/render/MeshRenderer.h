#pragma once
// Draws a mesh with one material per submesh at its node's world transform, on its node's
// layer. Hiding a renderer is disabling the component (SetEnabled(false)).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh;
class Material;

class MeshRenderer : public Component {
 public:
  MeshRenderer();
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
  ~MeshRenderer() override;

  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh);

  /// The first material as shared with other renderers (changing it changes them all).
  const std::shared_ptr<Material>& SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  /// This renderer's own copy of the first material, made from the shared one on first call
  /// (so a change affects this renderer only). Null when there is no material.
  Material* GetMaterial();
  /// Own copies of every material (made on first call).
  const std::vector<std::shared_ptr<Material>>& GetMaterials();

  /// The mesh's bounds in world space (zero bounds at the node when there is no mesh).
  Bounds WorldBounds() const;
  /// Same as WorldBounds.
  Bounds GetBounds() const { return WorldBounds(); }
  /// True when it would draw: active and enabled with a mesh and a material.
  bool IsVisible() const;

  void OnEnable() override;
  void OnDisable() override;

  /// Index in the renderer system's list (managed by the Renderer).
  int registryIndex = -1;
  /// Set once the renderer warned that this one has nothing to draw.
  bool warnedMissing = false;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<std::shared_ptr<Material>> materials_;
  bool ownMaterials_ = false;
};

}  // namespace engine
