#pragma once
// Makes the art and sounds that are drawn and synthesised in code a few at a time, frame after
// frame, while the splash is up: the interface sprites asked for so far (in the order asked),
// the compiles of the world's shaders (where a browser's GPU process runs them meanwhile), the
// game's sounds and the level end's music; in a browser also the HUD's sprites and, last, the
// link status of those shaders, one a frame. Each of them is also made on its own the moment
// something first needs it, so what the warm-up has or has not done by then changes only when
// the work happens, never what is made. The work per frame is a fixed count of assets, so a
// run makes them at the same frames whatever the machine.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace content {

class AssetWarmUp : public engine::System {
 public:
  /// Assets made per frame: the largest (the level end's music, the dial) take a few
  /// milliseconds on a phone-class core, so one a frame keeps a splash frame short.
  static constexpr int ASSETS_PER_FRAME = 1;
  /// Frames without warm-up where GL calls go to another process (a browser): the first
  /// frames draw the splash, laying out its texts and drawing its sprites, and are long
  /// enough on a phone's core without an asset more.
  static constexpr int FRAMES_BEFORE_WARMING_IN_ANOTHER_PROCESS = 3;

  /// Queues the world's shaders, every sound, then the level end's music (in a browser then the
  /// HUD's sprites and the shaders' link status); sprites come as the interface asks.
  AssetWarmUp();

  /// After the frame is drawn: prepares the frame's count of queued assets.
  void OnRender() override;
  /// Prepares the next asset: a sprite still to be drawn, else the next queued sound; false
  /// once nothing is left, and from then on sprites are drawn as they are asked for.
  bool Step();

 private:
  std::vector<std::function<void()>> jobs_;
  size_t next_ = 0;
  int framesToWait_ = 0;
};

}  // namespace content
