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

/// Registers an empty scene under every name of LEVEL_SCENES that has no scene yet, so that
/// every city of the table loads even before its content is built.
void RegisterLevelScenes(engine::Engine& engine);

}  // namespace content
