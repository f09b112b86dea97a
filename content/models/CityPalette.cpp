/*
 * Defines the colour sets of the four cities and hands them out by city number. All four are built
 * together on the first request and then shared, read-only, by every caller. A city sets its own
 * colours but states fog distances, sun strength and night only where they differ from the
 * CityPalette defaults, so changing a default there also changes the cities that leave it out.
 */
#include "content/models/CityPalette.h"

namespace content {

namespace {

// Unpacks 0xRRGGBB into channels from 0 to 1, with alpha given separately: 0x4FA3F7 becomes about
// (0.31, 0.64, 0.97).
engine::Color Hex(unsigned rgb, float a = 1.0f) {
  return engine::Color(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a);
}

std::array<CityPalette, 4> MakePalettes() {
  // Index 0 holds city 1, so PaletteOf subtracts one.
  std::array<CityPalette, 4> p;
  CityPalette& downtown = p[0];
  downtown.skyTop = Hex(0x4FA3F7);
  downtown.skyHorizon = Hex(0xCFE9FF);
  // The same value as the horizon; the other three cities use a fog colour of their own.
  downtown.fog = Hex(0xCFE9FF);
  downtown.asphalt = Hex(0x5B6270);
  downtown.marking = Hex(0xF4F4F0);
  downtown.sidewalk = Hex(0xC9C4BA);
  downtown.kerb = Hex(0xE8E4DC);
  downtown.ground = Hex(0x9DA3A8);
  downtown.facades = {Hex(0xE9D8C0), Hex(0x9CC4E4), Hex(0xF2B880), Hex(0xD6E2E9), Hex(0xB8C5D6), Hex(0xF6E7A8)};
  downtown.trim = Hex(0xF7F5F0);
  downtown.window = Hex(0x3E5C80);
  downtown.windowLit = Hex(0xFFE9A8);
  downtown.roof = Hex(0x7C828C);
  downtown.accent = Hex(0xE63946);
  downtown.ambient = Hex(0x8C96A8);
  downtown.sun = Hex(0xFFF6E6);

  CityPalette& harbour = p[1];
  harbour.skyTop = Hex(0x5DB7DE);
  harbour.skyHorizon = Hex(0xE3F4F7);
  harbour.fog = Hex(0xD9EEF2);
  // Fog starts 10 nearer and ends 20 nearer than the defaults of 60 and 190.
  harbour.fogStart = 50.0f;
  harbour.fogEnd = 170.0f;
  harbour.asphalt = Hex(0x4E5660);
  harbour.marking = Hex(0xF6D55C);
  harbour.sidewalk = Hex(0xA89F91);
  harbour.kerb = Hex(0xD8D2C4);
  harbour.ground = Hex(0x3F7CA6);
  harbour.facades = {Hex(0xB5533C), Hex(0x2F6690), Hex(0xD9A441), Hex(0x8A9BA8), Hex(0x3A7D44), Hex(0xC44536)};
  harbour.trim = Hex(0xEDE6D6);
  harbour.window = Hex(0x2C3E50);
  harbour.windowLit = Hex(0xFFE0A0);
  harbour.roof = Hex(0x5A5F66);
  harbour.accent = Hex(0xF6AE2D);
  harbour.ambient = Hex(0x8A9AAA);
  harbour.sun = Hex(0xFFF2DC);

  CityPalette& suburbs = p[2];
  suburbs.skyTop = Hex(0x6EC6F5);
  suburbs.skyHorizon = Hex(0xF2F8E6);
  suburbs.fog = Hex(0xEAF4E0);
  suburbs.asphalt = Hex(0x646A72);
  suburbs.marking = Hex(0xFFFFFF);
  suburbs.sidewalk = Hex(0xD9D4C7);
  suburbs.kerb = Hex(0xEFECE4);
  suburbs.ground = Hex(0x7CC36E);
  suburbs.facades = {Hex(0xF7D6E0), Hex(0xB8E0D2), Hex(0xFFF1B5), Hex(0xC7CEEA), Hex(0xFFD3B6), Hex(0xE2F0CB)};
  suburbs.trim = Hex(0xFFFFFF);
  suburbs.window = Hex(0x4A6FA5);
  suburbs.windowLit = Hex(0xFFF0B0);
  suburbs.roof = Hex(0xB5473A);
  suburbs.accent = Hex(0x2A9D8F);
  suburbs.ambient = Hex(0x92A096);
  suburbs.sun = Hex(0xFFF8E8);

  CityPalette& neon = p[3];
  neon.skyTop = Hex(0x140B34);
  neon.skyHorizon = Hex(0x6A2C91);
  neon.fog = Hex(0x4A2372);
  neon.fogStart = 40.0f;
  neon.fogEnd = 160.0f;
  neon.asphalt = Hex(0x2E2C3E);
  neon.marking = Hex(0x3CF0FF);
  neon.sidewalk = Hex(0x4A4660);
  neon.kerb = Hex(0xFF4FD8);
  neon.ground = Hex(0x1E1A2E);
  // Five facades here against six in the other cities, so an index must be limited by the vector's
  // size.
  neon.facades = {Hex(0x2B2D42), Hex(0x3D2C5E), Hex(0x1F3B4D), Hex(0x4B2142), Hex(0x2C2A4A)};
  neon.trim = Hex(0x5C5880);
  neon.window = Hex(0x1A1A2E);
  neon.windowLit = Hex(0x7DF9FF);
  neon.roof = Hex(0x1C1B29);
  neon.accent = Hex(0xFF2E97);
  neon.ambient = Hex(0x7A6A9E);
  neon.sun = Hex(0xC8B8FF);
  // Dimmer than the default of 0.7 that the other cities keep.
  neon.sunIntensity = 0.55f;
  neon.night = true;
  return p;
}

}  // namespace

const CityPalette& PaletteOf(int city) {
  static const std::array<CityPalette, 4> palettes = MakePalettes();
  // The range check must come before the subtraction: city 0 would otherwise turn into a huge
  // unsigned index. Both 0 and 5 give city 1.
  if (city < 1 || city > 4) city = 1;
  return palettes[static_cast<size_t>(city - 1)];
}

}  // namespace content
