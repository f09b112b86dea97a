#pragma once
// The heads-up display of a level scene, built as scene content.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace Morvane::Gapdrive {
class UI;
}

namespace content {

/// Canvas order of the HUD: over the world, under the dialogs.
inline constexpr int HUD_SORTING_ORDER = 10;
/// The coin box: anchored to the top right corner by its own top right corner, under the level
/// progress row. The level end dialog puts its coin count on the same spot.
inline constexpr glm::vec2 HUD_COINS_POSITION{-30.0f, -190.0f};
inline constexpr glm::vec2 HUD_COINS_SIZE{330.0f, 120.0f};
// The count's own box in the coin box: from beside the coin icon to a margin before the edge.
inline constexpr glm::vec2 HUD_COINS_AMOUNT_POSITION{54.0f, 0.0f};
inline constexpr glm::vec2 HUD_COINS_AMOUNT_SIZE{-156.0f, -20.0f};
/// Key of the flying coin's template and pool.
inline constexpr const char* HUD_COIN_TEMPLATE = "Coin";

/// Builds the HUD (its own canvas scaled for a 1080 x 1920 reference screen, the UI component
/// with all its parts wired, the curtain, the "CoinAmountChange" clip, and a pool of the flying
/// "Coin") as a root "HUD" of `scene`. Registers the coin's template. Returns the UI component.
Morvane::Gapdrive::UI* BuildHud(engine::Scene& scene);
/// The flying coin's template: a coin sprite with the pooled Coin component.
void BuildCoinTemplate(engine::Node& root);
/// Every interface sprite the HUD shows (UiSprites names, in no particular order), so that a
/// warm-up can draw them before a level builds its HUD.
const std::vector<std::string_view>& HudSpriteNames();

}  // namespace content
