#pragma once
// PNG files of rendered frames (screenshots, the gallery's sheets).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Writes top-down RGBA pixels as a PNG file (creating parent folders); false on failure.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace engine
