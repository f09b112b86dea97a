/*
 * Shares text through the system clipboard while SDL's video is running, and through a copy held
 * in the process otherwise.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

namespace engine {

namespace {

struct ProcessClipboard {
  std::string text;
  bool holdsLatest = false;  // the latest SetText did not reach the system clipboard
};

ProcessClipboard& Process() {
  static ProcessClipboard clipboard;
  return clipboard;
}

bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

std::string Clipboard::GetText() {
  if (!SystemClipboard() || Process().holdsLatest) return Process().text;
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  // SDL allocated the text, so SDL must free it.
  SDL_free(text);
  return result;
}

void Clipboard::SetText(std::string_view text) {
  ProcessClipboard& process = Process();
  process.text = std::string(text);
  // Set before the attempt, so text stored without video still wins over the system's older text
  // once video starts.
  process.holdsLatest = true;
  if (SystemClipboard()) {
    if (SDL_SetClipboardText(process.text.c_str()) == 0) {
      process.holdsLatest = false;
    } else {
      SDL_ClearError();
    }
  }
}

}  // namespace engine
