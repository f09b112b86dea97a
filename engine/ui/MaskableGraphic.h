#pragma once
// A graphic that masks (clip rectangles) may cut. This toolkit draws no masks yet, so it only
// carries the setting; images, raw images, texts and the game's mesh widgets derive from it.

#include "engine/ui/Graphic.h"

namespace engine {

class MaskableGraphic : public Graphic {
 public:
  bool maskable = true;
};

}  // namespace engine
