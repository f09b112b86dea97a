#pragma once
// The main loop of this build's platform back end: SDL2 on the desktop, the page's animation
// frame in the browser. Both offer the same AppShell (Run, FramesRun, UpdateTimings).

#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/AppShell.h"
#else
#include "engine/platform/sdl/AppShell.h"
#endif
