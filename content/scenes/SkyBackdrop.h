#pragma once
// The sky drawn behind each city: a gradient from the fog colour at the horizon up to the
// city's sky colour, with soft clouds by day and stars and a moon over the neon city. Drawn as
// a full-screen backdrop before the world, so the fog fades the road's far end into it.

#include <memory>

namespace engine {
class Texture;
}

namespace content {

/// The sky texture of `city` (1..4). `horizon` is where the horizon lies on screen, as a
/// fraction of the height from the bottom.
std::shared_ptr<engine::Texture> BuildSkyTexture(int city, float horizon);

}  // namespace content
