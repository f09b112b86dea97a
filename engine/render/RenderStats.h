#pragma once
// What the renderer did in the last frame.

#include <cstdint>

namespace engine {

struct RenderStats {
  int drawCalls = 0;         // GL draw calls (instanced draws count once)
  int triangles = 0;
  int cameras = 0;           // cameras drawn
  int renderers = 0;         // mesh renderers drawn
  int instancedDraws = 0;    // draw calls that drew more than one renderer
  int particles = 0;
  int uiCommands = 0;        // draw-list commands drawn
  int culled = 0;            // renderers skipped by layer or view
  int shaderSwitches = 0;
  void Reset() { *this = RenderStats{}; }
};

}  // namespace engine
