#include "engine/platform/SystemBrowser.h"

#include <emscripten.h>

namespace engine {

// The page's own browser shows the address in a new tab. A blocked pop-up gives no window,
// which is a failure to open with its reason; the page opened is cut off from this one.
std::string SystemBrowser::Open(const std::string& url) {
  const int opened = EM_ASM_INT(
      {
        try {
          var tab = window.open(UTF8ToString($0), '_blank');
          if (!tab) return 0;
          tab.opener = null;
          return 1;
        } catch (e) {
          return 0;
        }
      },
      url.c_str());
  return opened ? std::string() : std::string("the browser blocked the new tab");
}

bool SystemBrowser::FindOnPath(std::string_view, std::string_view) { return false; }

}  // namespace engine
