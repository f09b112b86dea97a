#pragma once
// The system's browser as a web view's opener, through SDL's URL opening (xdg-open on Linux); in
// the browser build, a new tab of the page's own browser.
// A run without a display, or a Linux machine without xdg-open, cannot show a page: the open
// then fails at once with the reason instead of handing the address to nothing.

#include <string>
#include <string_view>

#include "engine/platform/WebView.h"

namespace engine {

class SystemBrowser : public IUrlOpener {
 public:
  static constexpr std::string_view NO_DISPLAY_ERROR = "no display to show the page on (headless run)";
  static constexpr std::string_view NO_XDG_OPEN_ERROR = "no browser: xdg-open is not installed";

  /// "" when SDL handed `url` to the system; otherwise the reason (no display, no xdg-open, or
  /// SDL's own error).
  std::string Open(const std::string& url) override;

  /// True when `program` names an executable file in one of the folders of `path` (a
  /// colon-separated list, as in PATH).
  static bool FindOnPath(std::string_view program, std::string_view path);
};

}  // namespace engine
