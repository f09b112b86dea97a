#pragma once
// A numeric progress bar: a shown value between a minimum and a maximum, drawn as a fill whose
// right anchor follows the fraction, and written into a label through a format
// ("{0}/{2}": {0} the shown value rounded, {1} the minimum, {2} the maximum).

#include <string>
#include <tuple>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "utils/BaseBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Morvane::Utils {

class ProgressBase;
using ProgressBaseEvent = engine::Event<ProgressBase*>;

class ProgressBase : public BaseBehaviour {
 public:
  /// Listeners are cleared by Destroy; nothing raises it.
  ProgressBaseEvent OnChanged;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> back;
  engine::Ref<engine::Image> bar;
  std::string textFormat = "{0}/{2}";
  int valueMin = 0;
  int valueMax = 0;
  int value = 0;
  float progress = 0.0f;

  engine::Image* Back() const { return back.Get(); }
  engine::Image* Bar() const { return bar.Get(); }
  int Value() const { return value; }
  float Progress() const { return progress; }
  /// Stores `p`, writes the label and moves the bar's right anchor to the fraction (0 when the
  /// minimum equals the maximum).
  void SetProgress(float p);
  /// Stores the three numbers, stops the running progress tween and shows `value` at once.
  void SetProgress(int value, int valueMin, int valueMax);
  void SetProgress(const std::tuple<int, int, int>& values);
  /// Stores the three numbers and tweens the shown value to `value` over one second (`time`
  /// is not used). The tween targets this node, so SetProgress and Destroy stop it.
  engine::Tween DoProgress(int value, int valueMin, int valueMax, float time);
  /// Stops the progress tween and removes every OnChanged listener.
  void Destroy();

  /// Formats `format` with the items {0}..{2} filled by the arguments under the current
  /// culture; an item may carry an alignment and a format string, "{0,5:D3}": D and X are the
  /// integer formats (digits, hexadecimal), the others the decimal number formats. "{{" and
  /// "}}" are braces. An item this bar cannot fill (another index, a broken item, a format
  /// that does not apply) stays as written, so the mistake shows on screen.
  static std::string FormatProgress(const std::string& format, int shown, int min, int max);
};

}  // namespace Morvane::Utils
