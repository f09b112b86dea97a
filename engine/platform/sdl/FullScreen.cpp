#include "engine/platform/FullScreen.h"

namespace engine {
namespace {

bool& WantedFlag() {
  static bool wanted = false;
  return wanted;
}

}  // namespace

// A desktop is driven by a mouse; the window is the player's to size unless asked otherwise.
bool FullScreen::DefaultOn() { return false; }

// The shell turns the window at its next frame: only it holds the window.
void FullScreen::Want(bool on) { WantedFlag() = on; }

bool FullScreen::Wanted() { return WantedFlag(); }

}  // namespace engine
