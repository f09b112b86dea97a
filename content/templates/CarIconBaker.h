#pragma once
// Bakes the shop icons of the player cars. Each icon is registered under "Cars/Icons/<ICON>"
// at start-up as a blank texture, so the car table can look it up before a window exists;
// on the first frame with a graphics context the baker renders every car model through the
// scene's SnapshotFactory (a three-quarter view on a transparent background) and copies the
// pixels into those textures.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
class Texture;
}

namespace content {

/// Resource path prefix of the car icons.
inline constexpr std::string_view CAR_ICON_PREFIX = "Cars/Icons/";
/// Pixel size of a car icon (square).
inline constexpr int CAR_ICON_SIZE = 256;

class CarIconBaker : public engine::System {
 public:
  /// Registers a blank icon for every player car with the current engine's renderer.
  CarIconBaker();

  /// Renders the icons once a graphics context exists (a no-op afterwards).
  void OnRender() override;
  /// Renders every icon now; false without a graphics context (nothing changes then).
  bool BakeNow();
  /// True once the icons hold the rendered cars.
  bool Baked() const { return baked_; }
  /// The icon texture of a player car model ("Car03_Rookie"), or null for an unknown one.
  std::shared_ptr<engine::Texture> IconTexture(const std::string& modelName) const;

 private:
  struct Icon {
    std::string modelName;
    std::shared_ptr<engine::Texture> texture;
  };
  std::vector<Icon> icons_;
  bool baked_ = false;
};

}  // namespace content
