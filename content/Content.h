#pragma once

#include <glm/glm.hpp>

namespace engine {
class Engine;
}

namespace content {

/// The sky blue every frame starts from, seen wherever no camera draws.
inline constexpr glm::vec3 CLEAR_SKY{0.53f, 0.75f, 0.92f};

/// Registers everything a scene editor would hold: the boot scene ("Boot"), the level scenes
/// the city table names, the object templates, and the warm-up that makes the sprites and
/// sounds (and starts the world's shaders) over the first frames (AssetWarmUp). Call once,
/// right after creating the engine and before loading "Boot".
void RegisterAll(engine::Engine& engine);

}  // namespace content
