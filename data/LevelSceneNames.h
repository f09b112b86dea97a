#pragma once
// The names of the level scenes the game ships, one per city. The city table's SCENE must name
// one of them; the game registers a scene under each, and the designers' tool checks the table
// against the same list without linking any scene code.

#include <algorithm>
#include <array>
#include <string_view>

/// The scenes a city row may name, exactly as spelled (no trimming, case-sensitive).
inline constexpr std::array<std::string_view, 4> LEVEL_SCENE_NAMES{"City1", "City2", "City3", "City4"};

/// Whether `name` is one of LEVEL_SCENE_NAMES.
constexpr bool IsLevelSceneName(std::string_view name) {
  return std::find(LEVEL_SCENE_NAMES.begin(), LEVEL_SCENE_NAMES.end(), name) != LEVEL_SCENE_NAMES.end();
}
