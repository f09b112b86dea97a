#pragma once
// Draws the batched canvases with the renderer, after the cameras.

#include <memory>

#include "engine/ui/CanvasBatcher.h"

namespace engine {

class UISystem;

class UIRenderer {
 public:
  virtual ~UIRenderer() = default;
  /// A renderer when a drawing context exists, otherwise null (headless logic tests).
  static std::unique_ptr<UIRenderer> CreateIfPossible();
  /// Batches and draws every root canvas of `ui`.
  virtual void Draw(const UISystem& ui);

  const CanvasBatcher& Batcher() const { return batcher_; }

 protected:
  CanvasBatcher batcher_;
};

}  // namespace engine
