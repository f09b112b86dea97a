#pragma once
// The system clipboard's text: SDL2's on the desktop. Without SDL's video subsystem (headless
// tools, tests that open no window), and in the browser, where a page may only write to the
// clipboard, the text also lives in the process, so a copy can still be pasted within the run.

#include <string>
#include <string_view>

namespace engine {

class Clipboard {
 public:
  /// The clipboard's text; "" when it holds none or cannot be read.
  static std::string GetText();
  /// Replaces the clipboard's text. Never fails: when the system clipboard refuses the text,
  /// it is kept in the process instead and GetText returns it.
  static void SetText(std::string_view text);
};

}  // namespace engine
