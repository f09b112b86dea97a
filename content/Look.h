#pragma once
// Registers the game's world look: the world templates (roads, buildings, cars, obstacles,
// props, effects, player car models) and the car icons.

namespace engine {
class Engine;
}

namespace content {

/// Call once from RegisterAll, before any scene loads.
void RegisterLook(engine::Engine& engine);

}  // namespace content
