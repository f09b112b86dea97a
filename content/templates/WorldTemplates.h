#pragma once
// The object templates of the world: every road piece, building, traffic car, obstacle and
// prop the tables name, the finish gate ("Finish"), the finish sparks ("RoadSparks"), the crash
// explosion ("Explosion") and the player cars ("Cars/Models/<MODEL>").
//
// Each template's root carries the model's MeshRenderer (shared mesh and materials) and, where
// the game needs them, box colliders: cars (solid, the size of the body), obstacles (solid
// boxes over the closed lanes, on children named "Solid"), the reward coin (a trigger).
// Gameplay components are added by the game's own templates, which wrap these builders
// (FindWorldTemplate).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Templates.h"

namespace engine {
class Engine;
}

namespace content {

/// Keys of the fixed templates the game spawns by name.
inline constexpr std::string_view REWARD_COIN = "RewardCoin";
inline constexpr std::string_view FINISH_GATE = "Finish";
inline constexpr std::string_view ROAD_SPARKS = "RoadSparks";
inline constexpr std::string_view EXPLOSION = "Explosion";
/// Resource path prefix of the player car models.
inline constexpr std::string_view CAR_MODEL_PREFIX = "Cars/Models/";

/// Every world template as (key, builder), grouped by kind: roads, buildings, traffic,
/// obstacles, props, effects, player cars.
const std::vector<std::pair<std::string, engine::Templates::Builder>>& WorldTemplates();
/// The builder of one world template, or an empty function for an unknown key.
engine::Templates::Builder FindWorldTemplate(std::string_view key);
/// Registers every world template with the engine's templates.
void RegisterWorldTemplates(engine::Engine& engine);

}  // namespace content
