#pragma once
// A contact sheet of the interface art: every UI sprite with its name, and a sample of buttons,
// toggles and progress bars built from the game's controls, rendered to a PNG for review.

#include <string>

namespace content {

/// Lays out the sheet on a temporary canvas, renders it offscreen and writes it to `pngPath`
/// (parent folders are created). Needs a current GL context (the game binary, headless or
/// windowed); returns false with a logged error when there is none or the file cannot be
/// written. The temporary objects are destroyed before it returns.
bool RenderUiSheet(const std::string& pngPath);

}  // namespace content
