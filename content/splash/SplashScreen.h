#pragma once
// The splash screen of the boot scene: the title "GAPDRIVE" in big bold letters over a sky
// fading into a road with lane stripes, a small car silhouette and a loading bar. It is an
// overlay canvas drawn above everything; the first level's scene replaces the boot scene's
// look once loading is done, and the splash goes with it.

namespace engine {
class Node;
class Scene;
class Texture;
}  // namespace engine

#include <memory>

namespace content {

/// Title shown on the splash.
inline constexpr const char* GAME_TITLE = "GAPDRIVE";

/// The splash backdrop: sky at the top fading into a road in perspective with lane stripes.
std::shared_ptr<engine::Texture> BuildSplashBackdrop();

/// Adds the splash canvas "Splash" as a root of `scene` and returns it.
engine::Node* BuildSplashScreen(engine::Scene& scene);

}  // namespace content
