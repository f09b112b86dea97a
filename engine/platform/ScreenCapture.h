#pragma once
// Reads back what the current GL context has drawn to its default framebuffer, for screenshots.

#include <cstdint>
#include <vector>

namespace engine {

/// The default framebuffer's `width` x `height` pixels as opaque, top-down RGBA rows; false
/// when the size is empty or GL reports an error.
bool ReadDefaultFramebuffer(int width, int height, std::vector<uint8_t>& rgba);

}  // namespace engine
