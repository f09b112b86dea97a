#pragma once
// Colour operations on interface graphics.

namespace engine {
class Graphic;
class Image;
}  // namespace engine

namespace Morvane::Utils {

class CanvasExtensions {
 public:
  /// Keeps the graphic's red, green and blue and replaces its alpha. A null graphic is ignored.
  static void SetAlpha(engine::Graphic* graphic, float alpha);
  static void SetAlpha(engine::Image* image, float alpha);
};

}  // namespace Morvane::Utils
