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
/// Builds the boot scene into `scene`: one root "App" that the controller keeps alive for the
/// whole process, holding the player model and the analytics facade, with children for the
/// dialog manager, the debug panel, the application controller (after the parts it calls
/// during its first steps, so they have been created) and the advertising facade.
void BuildBootScene(engine::Scene& scene);

}  // namespace content
