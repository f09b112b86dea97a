#pragma once
// A contact sheet of the interface art: every UI sprite with its name, and a sample of buttons,
// toggles and progress bars built from the game's controls, rendered to a PNG for review.

#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Canvas;
class Node;
}

namespace content {

/// Renders the graphics of the root canvas `canvas` (after bringing the canvases up to date)
/// into an offscreen `width` x `height` target cleared to an opaque light grey-blue and
/// writes it to `pngPath`. Canvas units map to target pixels as they would on screen (a
/// screen-space canvas is drawn in screen pixels, a world-space canvas one unit a pixel).
/// Needs a current GL context; false with a logged error otherwise or on failure.
bool RenderCanvasToPng(engine::Canvas& canvas, int width, int height, const std::string& pngPath);

/// Lays out the sheet on a temporary canvas, renders it offscreen and writes it to `pngPath`
/// (parent folders are created). Needs a current GL context (the game binary, headless or
/// windowed); returns false with a logged error when there is none or the file cannot be
/// written. The temporary objects are destroyed before it returns.
bool RenderUiSheet(const std::string& pngPath);

/// The sheet's sample switch under `root` at `position` (sheet units from the lower left),
/// built from the game's two-part toggle control: the track shows the state's colour (green
/// on, grey off) and the knob sits white at the end of its state. Returns the switch's node.
engine::Node* AddSampleSwitch(engine::Node& root, const std::string& name, glm::vec2 position, bool on);

}  // namespace content
