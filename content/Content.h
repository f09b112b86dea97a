#pragma once
// Everything a scene editor would hold, written as code: registers the scenes (the boot scene
// and one per city) and the object templates with the engine.

namespace engine {
class Engine;
}

namespace content {

/// Registers every scene and template of the game. Call once, before the first scene loads.
void RegisterAll(engine::Engine& engine);

}  // namespace content
