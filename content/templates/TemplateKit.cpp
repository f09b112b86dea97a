/*
 * Keeps one copy of each shared material, texture and mesh in function-local statics, built on
 * first use and kept until the program ends. AttachModel ties them together: it takes a mesh from
 * the cache, chooses materials by submesh count and puts a renderer on the node. Since all users
 * receive the same objects, a change to a shared material shows wherever it is used.
 */
#include "content/templates/TemplateKit.h"

#include <unordered_map>

#include "content/ui/SdfCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace content {

const std::shared_ptr<engine::Material>& WorldMaterial() {
  static const std::shared_ptr<engine::Material> material = engine::Material::Create("World", "World");
  return material;
}

const std::shared_ptr<engine::Material>& GlowMaterial() {
  static const std::shared_ptr<engine::Material> material = engine::Material::Create("Unlit", "Glow");
  return material;
}

const std::shared_ptr<engine::Texture>& ParticleDotTexture() {
  static const std::shared_ptr<engine::Texture> texture = [] {
    SdfCanvas canvas(32, 32);
    canvas.Glow(sdf::Circle({16, 16}, 4), engine::Colors::WHITE, 12.0f);
    return canvas.ToTexture("ParticleDot");
  }();
  return texture;
}

const std::shared_ptr<engine::Material>& ParticleAddMaterial() {
  static const std::shared_ptr<engine::Material> material = [] {
    auto m = engine::Material::Create("Particle", "ParticleAdd");
    m->SetMainTexture(ParticleDotTexture());
    return m;
  }();
  return material;
}

const std::shared_ptr<engine::Material>& ParticleSmokeMaterial() {
  static const std::shared_ptr<engine::Material> material = [] {
    auto m = engine::Material::Create("ParticleAlpha", "ParticleSmoke");
    m->SetMainTexture(ParticleDotTexture());
    return m;
  }();
  return material;
}

// Only the key decides a hit; on a hit, build is not called. Two different models under one key
// would both draw whichever was built first, so a key must name everything that alters the shape
// or colours.
std::shared_ptr<engine::Mesh> CachedMesh(const std::string& key, const std::function<Model()>& build) {
  // Meshes are plain CPU data until drawn, so one cache serves every engine instance.
  static std::unordered_map<std::string, std::shared_ptr<engine::Mesh>> cache;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  auto mesh = engine::Mesh::Create(build().Combined(), key);
  cache.emplace(key, mesh);
  return mesh;
}

engine::MeshRenderer* AttachModel(engine::Node& node, const std::string& key, const std::function<Model()>& build) {
  auto mesh = CachedMesh(key, build);
  auto* renderer = node.AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(mesh);
  // The order of the materials must follow the order of the submeshes: lit part first, glowing
  // part second.
  if (mesh->SubMeshCount() > 1) {
    renderer->SetSharedMaterials({WorldMaterial(), GlowMaterial()});
  } else {
    renderer->SetSharedMaterial(WorldMaterial());
  }
  return renderer;
}

int ActiveCity() {
  if (!engine::Engine::HasInstance()) return 1;
  engine::Scene* scene = engine::Engine::Instance().ActiveScene();
  if (scene == nullptr) return 1;
  // "City3", and scenes named after one ("GalleryCity3").
  const std::string& name = scene->Name();
  size_t at = name.rfind("City");
  // For "GalleryCity3", at is 7, 7 + 5 equals the length 12, and the last character gives 3.
  // "City12" fails the length test and "City5" the range test, so both fall through to city 1.
  if (at != std::string::npos && at + 5 == name.size() && name[at + 4] >= '1' && name[at + 4] <= '4') return name[at + 4] - '0';
  return 1;
}

}  // namespace content
