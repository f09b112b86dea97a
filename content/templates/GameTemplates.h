#pragma once
// The game's object templates: the world templates (WorldTemplates.h) wrapped with the
// gameplay components the run needs (pooling, Building, Car, Obstacle, RewardCoin, Explosion).
// They are registered under "Game/<key>", so an instance is named <key> and pools keyed by the
// table names serve it, while the plain world templates stay as they are for the gallery.

#include <string>
#include <string_view>

#include "engine/core/Templates.h"

namespace engine {
class Engine;
}

namespace content {

/// Prefix of the game templates' keys.
inline constexpr std::string_view GAME_TEMPLATE_PREFIX = "Game/";

/// "Game/<key>".
std::string GameTemplateKey(std::string_view key);

/// A road piece, the finish gate or the finish sparks: the world model plus a Poolable.
engine::Templates::Builder PooledTemplate(engine::Templates::Builder world);
/// A roadside building of `size` road units and `weight`.
engine::Templates::Builder BuildingTemplate(engine::Templates::Builder world, int size, int weight);
/// A traffic car: the world builder must put the car's MeshRenderer and BoxCollider on the
/// root. Adds a kinematic body, the Car with its regular and near-miss textures, a glow shell
/// and the "BumpFront" clip.
engine::Templates::Builder TrafficCarTemplate(engine::Templates::Builder world);
/// An obstacle: the world model with its solid boxes, plus the Obstacle.
engine::Templates::Builder ObstacleTemplate(engine::Templates::Builder world);
/// A reward coin: the world coin (model and trigger) on a child "Model" that a Rotateable
/// spins, and the RewardCoin on the root.
engine::Templates::Builder RewardCoinTemplate(engine::Templates::Builder world);
/// The crash explosion.
engine::Templates::Builder ExplosionTemplate(engine::Templates::Builder world);

/// Registers a game template for every world template of the road, building, traffic,
/// obstacle, coin, finish, sparks and explosion kinds.
void RegisterGameTemplates(engine::Engine& engine);

}  // namespace content
