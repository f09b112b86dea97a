#pragma once
// A two-part toggle control: a top and a bottom image tinted together, a caption, an icon and
// the engine toggle that holds the state.

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "utils/BaseBehaviour.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace Morvane::Utils {

class ToggleBase : public BaseBehaviour {
 public:
  engine::Ref<engine::Image> partTop;
  engine::Ref<engine::Image> partBottom;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Image> icon;

  engine::Toggle* Toggle() const { return toggle.Get(); }
  engine::Image* Icon() const { return icon.Get(); }
  engine::Text* Text() const { return text.Get(); }
  /// The top part's colour (white without one).
  engine::Color Color() const;
  /// Tints both parts.
  void SetColor(const engine::Color& color);
};

}  // namespace Morvane::Utils
