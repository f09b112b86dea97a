#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers everything a scene editor would hold: the boot scene ("Boot"), the level scenes
/// the city table names, the object templates, and the warm-up that makes the sprites and
/// sounds (and starts the world's shaders) over the first frames (AssetWarmUp). Call once,
/// right after creating the engine and before loading "Boot".
void RegisterAll(engine::Engine& engine);

}  // namespace content
