#pragma once

#include <string_view>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace content {

/// Name of the first scene the game loads.
inline constexpr std::string_view BOOT_SCENE = "Boot";

/// Registers the boot scene under BOOT_SCENE.
void RegisterBootScene(engine::Engine& engine);
/// Builds the boot scene's objects into `scene`: the object kept alive for the whole process
/// with the application controller, the player model, the advertising and analytics facades,
/// the dialog manager and the debug panel.
void BuildBootScene(engine::Scene& scene);

}  // namespace content
