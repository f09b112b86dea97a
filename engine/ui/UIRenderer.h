#pragma once
// Draws the canvases through the renderer's overlay hook, after the cameras: the canvases are
// brought up to date, batched (one draw per run of graphics sharing texture and material) and
// submitted as one draw list in screen pixels.

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/ui/CanvasBatcher.h"

namespace engine {

class UISystem;

class UIRenderer : public OverlayDrawer {
 public:
  /// Keeps room for a busy screen from the start (see UIRenderer.cpp).
  explicit UIRenderer(UISystem& ui);
  /// Drawn above other overlays with a lower order.
  int OverlayOrder() const override { return 100; }
  void DrawOverlay(OverlayContext& context) override;
  /// Fills `list` from the current batches (what DrawOverlay submits).
  void Fill(DrawList& list);

  const CanvasBatcher& Batcher() const { return batcher_; }

 private:
  UISystem& ui_;
  CanvasBatcher batcher_;
  DrawList list_;
  std::vector<uint32_t> scratch_;
};

}  // namespace engine
