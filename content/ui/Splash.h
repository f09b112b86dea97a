#pragma once
// The boot splash: the game's title over a sky-to-road backdrop with lane stripes, a small car
// and a loading bar that fills while the boot sequence holds the splash; when the first level
// cannot be loaded, a notice with the reason takes the bar's place.

#include <memory>

namespace engine {
class Node;
class Texture;
}  // namespace engine

namespace content {

/// Seconds the loading bar takes to fill (the application controller's splash hold).
inline constexpr float SPLASH_FILL_SECONDS = 2.0f;

/// Builds the splash under `parent`: a child "Splash" holding its own screen-space canvas
/// (drawn above the game's interface) scaled for a 1080 x 1920 reference screen. The splash
/// goes with its scene: build it on a node of the boot scene, not on a kept-alive one.
/// Returns the "Splash" node.
engine::Node* BuildSplash(engine::Node& parent);
/// The splash's backdrop, `w` x `h` pixels: sky over a city skyline, and a four-lane road
/// running to the horizon through green verges, with white edge lines and dashed lane stripes
/// in perspective.
std::shared_ptr<engine::Texture> DrawSplashBackdrop(int w, int h);

}  // namespace content
