#pragma once

#include <array>
#include <string_view>

#include "data/LevelSceneNames.h"

namespace engine {
class Engine;
}

namespace content {

/// The scenes the city table names, one per city.
inline constexpr const std::array<std::string_view, 4>& LEVEL_SCENES = LEVEL_SCENE_NAMES;

/// Registers the game templates, and the game scene (GameScene.h) under every name of
/// LEVEL_SCENES that has no scene yet.
void RegisterLevelScenes(engine::Engine& engine);

}  // namespace content
