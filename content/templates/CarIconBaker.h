#pragma once
// Bakes the shop icons of the player cars. Each icon is registered under "Cars/Icons/<ICON>"
// at start-up as a blank texture, so the car table can look it up before a window exists;
// from the first frame with a graphics context on, the baker renders the car models through
// the scene's SnapshotFactory (a three-quarter view on a transparent background) and copies
// the pixels into those textures: all in that frame where reading back is cheap, and where
// each read-back waits for another process (a browser) a fixed count a frame once the start-up
// is over, since a frame that baked them all there would stall a phone for a long time, and
// the start-up, the splash and the first level's load are already the busiest frames it has.
// The shop, the one screen that shows them, bakes what is left when it opens
// (BakeCarIconsOnEnable).

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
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

  /// Icons rendered per frame where a read-back stalls (GraphicsContext::DriverInAnotherProcess).
  static constexpr size_t ICONS_PER_STALLING_FRAME = 1;
  /// Frames with a graphics context before the first icon is rendered where a read-back
  /// stalls: the splash and the first level's load are over by then, and the player has
  /// hardly had the time to open the shop.
  static constexpr long long STALLING_FRAMES_BEFORE_BAKING = 240;

  /// Once a graphics context exists and `framesBeforeBaking` frames have passed, renders the
  /// next `iconsPerFrame` icons (a no-op once every icon is baked); a bake that waits never
  /// takes a frame in which the player drives.
  void OnRender() override;
  /// Renders every icon not baked yet now; false without a graphics context (nothing changes
  /// then).
  bool BakeNow();
  /// True once the icons hold the rendered cars.
  bool Baked() const { return next_ >= icons_.size(); }
  /// The icon texture of a player car model ("Car03_Rookie"), or null for an unknown one.
  std::shared_ptr<engine::Texture> IconTexture(const std::string& modelName) const;
  /// How many icons a frame renders: every one at once, or ICONS_PER_STALLING_FRAME where
  /// reading back stalls, and after how many frames the first one is: 0, or
  /// STALLING_FRAMES_BEFORE_BAKING (both set in the first frame with a graphics context,
  /// unless set before).
  size_t iconsPerFrame = 0;
  long long framesBeforeBaking = -1;

 private:
  struct Icon {
    std::string modelName;
    std::shared_ptr<engine::Texture> texture;
  };
  /// Renders the next `count` icons (fewer when fewer are left).
  void Bake(size_t count);

  std::vector<Icon> icons_;
  size_t next_ = 0;  // icons before it are baked
  long long frames_ = 0;  // frames with a graphics context so far
};

/// On the shop's root: renders the icons the baker has not got to yet as the shop opens.
class BakeCarIconsOnEnable : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace content
