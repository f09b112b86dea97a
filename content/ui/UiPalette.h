#pragma once
// The colours of the game's interface: bright, clean and friendly. Buttons, panels and the
// splash share them so every screen reads as one game.

#include "engine/render/Color.h"

namespace content::UiPalette {

/// sRGB colour from a 0xRRGGBB value.
constexpr engine::Color Rgb(unsigned rgb, float alpha = 1.0f) {
  return engine::Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                       static_cast<float>(rgb & 0xFF) / 255.0f, alpha);
}

// Button faces: top of the face, bottom of the face, the lip under it.
inline constexpr engine::Color GREEN_TOP = Rgb(0x7BE86A);
inline constexpr engine::Color GREEN_BOTTOM = Rgb(0x2DBA4E);
inline constexpr engine::Color GREEN_LIP = Rgb(0x1C8A3B);
inline constexpr engine::Color BLUE_TOP = Rgb(0x66CFFF);
inline constexpr engine::Color BLUE_BOTTOM = Rgb(0x2A8BF2);
inline constexpr engine::Color BLUE_LIP = Rgb(0x1A5FBF);
inline constexpr engine::Color ORANGE_TOP = Rgb(0xFFCB4A);
inline constexpr engine::Color ORANGE_BOTTOM = Rgb(0xFF8A1E);
inline constexpr engine::Color ORANGE_LIP = Rgb(0xCC5E14);
inline constexpr engine::Color GREY_TOP = Rgb(0xDCE1E8);
inline constexpr engine::Color GREY_BOTTOM = Rgb(0xAAB3BF);
inline constexpr engine::Color GREY_LIP = Rgb(0x7E8795);

/// Dark navy used for text on light panels, HUD boxes and shadows.
inline constexpr engine::Color NAVY = Rgb(0x1B2A4A);
inline constexpr engine::Color WHITE = Rgb(0xFFFFFF);
inline constexpr engine::Color PANEL_BOTTOM = Rgb(0xEAF0F8);
inline constexpr engine::Color PANEL_LIP = Rgb(0xC9D4E4);
inline constexpr engine::Color GOLD = Rgb(0xFFC83D);
inline constexpr engine::Color GOLD_LIGHT = Rgb(0xFFE27A);
inline constexpr engine::Color GOLD_DARK = Rgb(0xD98A0B);
inline constexpr engine::Color RED = Rgb(0xFF4D5E);
/// Drop shadows under buttons, panels and icons.
inline constexpr engine::Color SHADOW = Rgb(0x0B1633, 0.30f);

// The splash backdrop.
inline constexpr engine::Color SKY_TOP = Rgb(0x3FA9F5);
inline constexpr engine::Color SKY_HORIZON = Rgb(0xBDE8FF);
inline constexpr engine::Color ROAD_FAR = Rgb(0x5A6478);
inline constexpr engine::Color ROAD_NEAR = Rgb(0x2E3445);
inline constexpr engine::Color GRASS = Rgb(0x6BD46A);

}  // namespace content::UiPalette
