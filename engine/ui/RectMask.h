#pragma once
// Cuts the graphics under its node to a rectangle on the screen: its own node's, or `area`'s
// when set (a scrolling strip clipped to the window it scrolls in). Graphics that are not
// maskable are left whole; masks do not nest (the nearest one counts).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Rect.h"

namespace engine {

class Graphic;
class RectTransform;

class RectMask : public Component {
 public:
  RectMask();
  ~RectMask() override;

  /// The rectangle cut to; this node's own when empty.
  Ref<RectTransform> area;

  /// The rectangle in screen pixels (origin at the bottom left); false without a rectangle.
  bool ScreenRect(Rect& out) const;
  /// The mask that cuts `graphic`, or null: the nearest active and enabled mask above it, when
  /// the graphic is maskable.
  static const RectMask* Of(const Graphic& graphic);

 private:
  // Masks in existence: with none, finding a graphic's mask costs nothing.
  static int alive_;
};

}  // namespace engine
