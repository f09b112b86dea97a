#pragma once
// The hook through which screen-space user interface draws: the renderer calls every
// registered overlay drawer after all cameras, in ascending OverlayOrder (ties in
// registration order), with the screen bound.

namespace engine {

class DrawList;
class Renderer;

/// Passed to overlay drawers: the target size and the way to submit geometry.
class OverlayContext {
 public:
  OverlayContext(Renderer& renderer, int width, int height) : renderer_(renderer), width_(width), height_(height) {}
  /// Width and height in pixels of the target (the screen).
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Draws a list now, over everything drawn before.
  void Draw(const DrawList& list);
  Renderer& GetRenderer() { return renderer_; }

 private:
  Renderer& renderer_;
  int width_;
  int height_;
};

class OverlayDrawer {
 public:
  virtual ~OverlayDrawer() = default;
  /// Lower orders draw first (further back).
  virtual int OverlayOrder() const { return 0; }
  /// Submits this frame's geometry through `context`.
  virtual void DrawOverlay(OverlayContext& context) = 0;
};

}  // namespace engine
