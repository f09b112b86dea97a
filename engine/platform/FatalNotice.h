#pragma once
// A message the player must read before the program stops (the game cannot run at all): a
// system dialog on the desktop, waited for until it is closed; nothing in the browser, whose
// page shows the problem itself. Callers log the message too.

#include <string>

namespace engine {

class FatalNotice {
 public:
  /// Shows `message` under `title` and returns once the player closed it; returns at once
  /// without a display. Headless runs do not call it.
  static void Show(const std::string& title, const std::string& message);
};

}  // namespace engine
