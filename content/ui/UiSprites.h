#pragma once
// Every interface sprite of the game, drawn in code on the CPU with anti-aliased signed-distance
// shapes at the size it is shown on a 1080 x 1920 screen (one sprite pixel per interface unit:
// pixels per unit 100 against the canvas's reference 100), so nothing is magnified on the
// reference phone. Backgrounds carry nine-slice borders and scale to any size without blur.
//
// Sprites are built on first request and shared afterwards; their pixels are drawn the first
// time they are shown or read, or by PrepareNext, which the warm-up calls one a frame. Icons
// are white with a faint drop shadow, so an Image's colour tints them; the coin, the badge, the
// buttons, the panels, the car and the speedometer carry their own colours.
//
// Names (sizes in pixels; "sliced" marks a nine-slice border):
//   backgrounds  "Panel" 192x192 sliced (white dialog card), "PanelDark" 128x128 sliced
//                (translucent navy box for HUD counters), "RoundedRect" 96x96 sliced (plain
//                white, tintable), "ShopItemFrame" 160x160 sliced, "ShopItemFrameLocked"
//                160x160 sliced, "SelectionFrame" 160x160 sliced (gold outline)
//   buttons      "ButtonGreen" (go), "ButtonBlue", "ButtonOrange", "ButtonGrey" (disabled):
//                192x160 sliced pills with a lip; "RoundButtonGreen", "RoundButtonBlue",
//                "RoundButtonOrange", "RoundButtonGrey": 176x176 discs for icon buttons
//   bars         "ProgressBack" 128x48 sliced, "ProgressFill" 128x48 sliced (green),
//                "SpeedTrack" 48x128 sliced, "SpeedFill" 48x128 sliced, "SpeedHand" 96x48
//   gauges       "SpeedometerDial" 320x320 (arc with ticks), "SpeedometerNeedle" 320x320 (turns
//                about the centre like the dial)
//   shapes       "Circle" 128, "Ring" 128, "Glow" 256 (soft white radial), "Shade" 256 (dark
//                vignette to stretch over the screen), "Badge" 64 (red counter disc)
//   icons        "Coin" 128, "Pause" 160, "Play" 160, "SoundOn" 160, "SoundOff" 160,
//                "NoAds" 160, "Lock" 128, "Car" 256x128, "Star" 160, "Check" 128,
//                "Close" 128, "Arrow" 128 (points right), "Restart" 160, "Video" 160,
//                "Gear" 160, "Vibrate" 160, "Wheel" 160 (steering wheel), "Swap" 160 (two
//                arrows passing), "Stopwatch" 160
//   controls     "SwitchTrack" 192x96 sliced (white pill, tintable), "Knob" 112 (switch and
//                slider handle)

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Renderer;
class Sprite;
}  // namespace engine

namespace content {

class SdfCanvas;

class UiSprites {
 public:
  /// The sprite called `name`, built on the first request and shared by every later one. An
  /// unknown name logs the warning "UiSprites: unknown sprite '<name>'" and returns null.
  static std::shared_ptr<engine::Sprite> Get(std::string_view name);
  /// Draws the pixels of the sprite asked for (by Get) longest ago whose pixels are not drawn
  /// yet; false when every sprite asked for so far is drawn.
  static bool PrepareNext();
  /// Whether sprites asked for from now on wait to be shown, read or prepared before they are
  /// drawn (the default), or are drawn as they are asked for.
  static void SetDeferred(bool deferred);
  /// Every sprite name, in the order the sprite sheet shows them.
  static const std::vector<std::string>& Names();
  /// Whether `name` is one of Names().
  static bool Has(std::string_view name);
  /// Draws the pixels of `name` without caching (false for an unknown name, `out` untouched).
  /// `border` receives the nine-slice border (left, bottom, right, top; zero when not sliced).
  static bool Draw(std::string_view name, SdfCanvas& out, glm::vec4& border);
  /// Registers every sprite in `renderer`'s asset registry as "UI/<name>".
  static void RegisterAll(engine::Renderer& renderer);
  /// Forgets the built sprites (tests; sprites already handed out stay valid).
  static void ClearCache();
};

}  // namespace content
