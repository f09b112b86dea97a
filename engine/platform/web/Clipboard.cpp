#include "engine/platform/Clipboard.h"

#include <emscripten.h>

#include <string>

namespace engine {
namespace {

std::string& ProcessText() {
  static std::string text;
  return text;
}

}  // namespace

// A page may read the clipboard only with the player's permission, asynchronously: the text
// copied within the run is what a paste sees.
std::string Clipboard::GetText() { return ProcessText(); }

void Clipboard::SetText(std::string_view text) {
  ProcessText() = std::string(text);
  const std::string copy(text);
  EM_ASM(
      {
        if (navigator.clipboard && navigator.clipboard.writeText) {
          navigator.clipboard.writeText(UTF8ToString($0)).catch(function() {});
        }
      },
      copy.c_str());
}

}  // namespace engine
