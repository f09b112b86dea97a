#pragma once
// The colours and building styles of the four cities. Each city has its own sky, fog, road and
// facade colours so a player knows where they are at a glance: Downtown (sunny glass and
// stone), Harbour (brick, steel and sea blue), Suburbs (pastel houses and green lawns) and the
// Neon Strip (night sky, dark facades and glowing signs).

#include <array>
#include <vector>

#include "engine/render/Color.h"

namespace content {

struct CityPalette {
  engine::Color skyTop;
  engine::Color skyHorizon;
  engine::Color fog;
  float fogStart = 60.0f;
  float fogEnd = 190.0f;
  engine::Color asphalt;
  engine::Color marking;      // lane lines and crossings
  engine::Color sidewalk;
  engine::Color kerb;
  engine::Color ground;       // behind the buildings
  std::vector<engine::Color> facades;
  engine::Color trim;         // cornices, frames
  engine::Color window;
  engine::Color windowLit;    // some windows (all in the neon city) glow
  engine::Color roof;
  engine::Color accent;
  engine::Color ambient;      // the renderer's ambient light in this city
  engine::Color sun;          // directional light colour
  float sunIntensity = 0.7f;
  bool night = false;
};

/// The palette of a city by its number 1 to 4 (CITY .. CITY4); numbers outside fall back to 1.
const CityPalette& PaletteOf(int city);

}  // namespace content
