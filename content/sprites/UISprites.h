#pragma once
// The interface sprites of the game, drawn in code: panel and button backgrounds (nine-sliced),
// the coin, the icons of the HUD and the shop (pause, play, sound on and off, no ads, lock,
// car), the progress bar, the speedometer and the dialog shade. Backgrounds and glyphs are
// white so a control's colour tints them; the coin and the speedometer carry their own colours.
//
// Registered in the renderer's asset registry under "UI/<name>" ("UI/Panel", "UI/Coin", ...).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/sprites/SpriteCanvas.h"

namespace engine {
class Renderer;
class Sprite;
}  // namespace engine

namespace content {

/// Resource path prefix of the interface sprites.
inline constexpr std::string_view UI_SPRITE_PREFIX = "UI/";

/// Names of every interface sprite, in the order the gallery shows them.
const std::vector<std::string>& UISpriteNames();
/// Draws one sprite's pixels. An unknown name gives a 1 x 1 transparent canvas.
SpriteCanvas DrawUISprite(std::string_view name);
/// The nine-slice border (left, bottom, right, top) in pixels of a sprite; zero when it is not
/// sliced.
glm::vec4 UISpriteBorder(std::string_view name);
/// Builds every interface sprite and registers it under "UI/<name>" in `renderer`.
void RegisterUISprites(engine::Renderer& renderer);
/// The registered sprite "UI/<name>" of the current engine's renderer, or null (with the
/// renderer's "not found" warning) when it was never registered.
std::shared_ptr<engine::Sprite> UISprite(std::string_view name);

}  // namespace content
