#pragma once
// What the interface shows at this moment, as data: every button a player can see with its
// screen rectangle and whether a press at its centre reaches it, and every label a player can
// see with its rectangle and the size its text takes there. Tests read it to check that the
// screens fit the screen; it reads the interface the way ScreenReader does and changes nothing.

#include <string>

#include <nlohmann/json.hpp>

namespace Morvane::Gapdrive {

class InterfaceDump {
 public:
  /// {"screen": [w, h], "buttons": [{"name", "rect", "pressable"}], "texts": [{"name",
  /// "text", "rect", "ink"}]}. Rectangles are [x, y, width, height] in screen pixels from the
  /// bottom left; "ink" is [width, height] of the drawn text in screen pixels; names are node
  /// paths from the canvas ("HUD/Frame/Pause"). Canvases in draw order, nodes in tree order.
  static nlohmann::json Read();
  /// Writes Read() to `path`; false with `error` set when the file cannot be written.
  static bool Write(const std::string& path, std::string& error);
};

}  // namespace Morvane::Gapdrive
