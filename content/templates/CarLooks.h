#pragma once
// The two looks of a traffic car's paint: as modelled, and washed towards warm gold while it
// is counted as a near miss. Kept apart from the templates because the texture header and the
// animation headers cannot meet in one file.

#include <memory>

namespace engine {
class Texture;
}

namespace content {

/// Leaves the car's vertex colours as they are.
std::shared_ptr<engine::Texture> RegularCarTexture();
/// Tints the car warm gold.
std::shared_ptr<engine::Texture> NearMissCarTexture();

}  // namespace content
