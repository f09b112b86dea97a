#pragma once
// Helpers shared by the template builders: the shared world materials, a cache of meshes so
// every instance of a template draws the same mesh (one instanced draw for all of them), and
// attaching a model to a template's root.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/models/Model.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Node;
class Texture;
}  // namespace engine

namespace content {

/// The lit, fogged, curved material every vertex-coloured world model shares.
const std::shared_ptr<engine::Material>& WorldMaterial();
/// The unlit material for glowing parts (neon, lamps, lit windows); fogged and curved too.
const std::shared_ptr<engine::Material>& GlowMaterial();
/// A soft round dot for particles.
const std::shared_ptr<engine::Texture>& ParticleDotTexture();
/// Additive and alpha-blended particle materials drawing ParticleDotTexture.
const std::shared_ptr<engine::Material>& ParticleAddMaterial();
const std::shared_ptr<engine::Material>& ParticleSmokeMaterial();

/// The mesh cached under `key`, built by `build` on first use.
std::shared_ptr<engine::Mesh> CachedMesh(const std::string& key, const std::function<Model()>& build);

/// Adds a MeshRenderer with the cached mesh of `key` to `node`: the world material for the
/// lit part and the glow material for the glowing part.
engine::MeshRenderer* AttachModel(engine::Node& node, const std::string& key, const std::function<Model()>& build);

/// The city (1..4) whose scene is active ("City1".."City4", or a name ending in one), else 1. Shared templates take
/// the colours of the city they are placed in.
int ActiveCity();

}  // namespace content
