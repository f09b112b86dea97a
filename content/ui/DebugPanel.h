#pragma once

#include <string>
// The developer panel of the boot scene's kept-alive interface, and the launch options that
// make its commands usable.

namespace engine {
class Node;
}

namespace Morvane::Gapdrive {
class DebugUI;
}

namespace content {

/// Canvas order of the panel: above the dialogs, below the splash.
inline constexpr int DEBUG_PANEL_SORTING_ORDER = 200;

/// What the command line asks of the developer tools.
struct DeveloperTools {
  /// Keep the panel's flag set, so the commands are shown and work (--debug-panel).
  bool keepDebugPanel = false;
  /// Open the consent dialog over the first start screen (--consent).
  bool openConsent = false;
  /// Watch this tables folder and show its problems (--tables DIR --watch-tables); empty: none.
  std::string watchTablesFolder{};
};

/// Sets the developer tools for the boot scenes built from now on. The game binary calls it
/// once, before it loads the boot scene.
void SetDeveloperTools(const DeveloperTools& tools);
/// The developer tools last set.
const DeveloperTools& GetDeveloperTools();

/// Builds under `app` a "DebugUI" node: its own canvas (scaled for a 1080 x 1920 reference
/// screen), the toggle at the left edge ("DEBUG", fully transparent while the commands are
/// hidden) and the container of command buttons (reset, reload, +1000 coins, consent, level
/// +1, +10, -1, -10), with the DebugUI component wired to them and set from the developer
/// tools. Returns the component.
Morvane::Gapdrive::DebugUI* BuildDebugPanel(engine::Node& app);

}  // namespace content
