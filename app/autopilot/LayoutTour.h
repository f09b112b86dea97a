#pragma once
// A headless walk through every screen of the game, for checking that each fits the window:
// the loading screen, the start screen, the settings, the car shop, the consent dialog, the
// developer panel, the HUD while driving, the pause menu, the level transition, the level end
// and the game over dialog. It presses the buttons a player would press (where they are on the
// screen) and opens the rest as the game does; at each screen, once it has settled, it keeps
// a screenshot NAME.png and the interface's rectangles NAME.json (InterfaceDump) in a folder.
// Steps wait for what they need, not for the clock, so the same seed and step give the same
// pictures.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
struct ShellOptions;
}

namespace Morvane::Gapdrive {

class LayoutTour {
 public:
  /// A tour that writes into `dir` (which must exist).
  explicit LayoutTour(std::string dir);

  /// Call before each frame steps: queues the frame's touches and, on a screen that has
  /// settled, asks the shell for this frame's screenshot.
  void BeforeFrame(long long frame, engine::ShellOptions& shell);
  /// Call after each frame: writes the dump of a screenshot frame and moves on; quits the run
  /// once the last screen is kept, with status 1 when a screen never came.
  void AfterFrame(long long frame);

  /// The screens kept, in order (file names without extension).
  static std::vector<std::string> Screens();

 private:
  struct Step {
    std::string name;             // empty: a step that only waits and acts
    std::function<bool()> ready;  // the screen is up
    int settleFrames = 0;         // frames from ready to the picture (animations end)
    std::function<void(LayoutTour&)> leave;
  };
  static std::vector<Step> MakeSteps();
  /// Presses `point` (engine pixels) in the next frame and lifts in the one after.
  void Tap(glm::vec2 point) { tap_ = point; }

  std::string dir_;
  std::vector<Step> steps_;
  size_t step_ = 0;
  long long readySince_ = -1;
  long long stepStart_ = 0;
  long long captureFrame_ = -1;
  std::optional<glm::vec2> tap_;
  bool tapDown_ = false;
  glm::vec2 tapPoint_{0.0f};
};

}  // namespace Morvane::Gapdrive
