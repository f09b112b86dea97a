/*
 * Keeps a mesh and its list of materials for one node, and enters itself in the running Renderer's
 * list while enabled. Materials start out shared; the first GetMaterials or GetMaterial call swaps
 * each for a clone, and later calls return those same clones until a setter puts shared ones back.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Null when there is no engine or no Renderer system, so components can be built and destroyed
// without either.
Renderer* RunningRenderer() { return Engine::HasInstance() ? Engine::Instance().FindSystem<Renderer>() : nullptr; }
}  // namespace

MeshRenderer::MeshRenderer() {
  if (Renderer* r = RunningRenderer()) r->NoteRendererMade();
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
  // A null material leaves the list empty instead of adding a null slot.
  if (material) materials_.push_back(std::move(material));
  if (Renderer* r = RunningRenderer()) r->NoteRendererMade();
}

MeshRenderer::~MeshRenderer() {
  Renderer* r = RunningRenderer();
  if (!r) return;
  // A non-negative index means the Renderer still lists this object, so the entry must go before
  // the memory does.
  if (registryIndex >= 0) r->Unregister(this);
  r->NoteRendererGone();
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() const {
  static const std::shared_ptr<Material> none;
  return materials_.empty() ? none : materials_[0];
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_[0] = std::move(material);
  }
  ownMaterials_ = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  ownMaterials_ = false;
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::GetMaterials() {
  if (!ownMaterials_) {
    for (auto& m : materials_) {
      // Null slots stay null, so the other materials keep their submesh index.
      if (m) m = m->Clone();
    }
    ownMaterials_ = true;
  }
  return materials_;
}

Material* MeshRenderer::GetMaterial() {
  const auto& materials = GetMaterials();
  return materials.empty() ? nullptr : materials[0].get();
}

Bounds MeshRenderer::WorldBounds() const {
  glm::mat4 world = GetNode() ? GetNode()->WorldMatrix() : glm::mat4(1.0f);
  if (!mesh_) {
    Bounds b;
    // Column 3 of the world matrix is the node's translation.
    b.center = glm::vec3(world[3]);
    return b;
  }
  return mesh_->GetBounds().Transformed(world);
}

bool MeshRenderer::IsVisible() const {
  return IsActiveAndEnabled() && mesh_ && !materials_.empty() && materials_[0];
}

void MeshRenderer::OnEnable() { Renderer::Get().Register(this); }

void MeshRenderer::OnDisable() {
  if (Engine::HasInstance()) {
    if (Renderer* r = Engine::Instance().FindSystem<Renderer>()) r->Unregister(this);
  }
}

}  // namespace engine
