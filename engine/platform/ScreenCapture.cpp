/*
 * Copies the default framebuffer into memory by way of a temporary buffer, because glReadPixels
 * delivers the bottom row first.
 */
#include "engine/platform/ScreenCapture.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {

bool ReadDefaultFramebuffer(int width, int height, std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0) return false;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
  // This binding and the pack alignment stay changed after the call.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  rgba.resize(bottomUp.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // With height 3, output row 0 comes from source row 2.
    std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row, rgba.data() + static_cast<size_t>(y) * row);
  }
  // The default framebuffer may carry alpha from blending; screenshots are opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
