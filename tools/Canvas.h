#pragma once
// A small RGBA picture for the tools' charts: filled rectangles, lines and text in a built-in
// 5x7 pixel font (capital letters, digits and a few signs; anything else draws as a space).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

class Canvas {
 public:
  /// Pixels of one glyph of the font, before scaling, and the advance between glyphs.
  static constexpr int GLYPH_WIDTH = 5;
  static constexpr int GLYPH_HEIGHT = 7;
  static constexpr int GLYPH_ADVANCE = 6;

  Canvas(int width, int height, Rgb background);

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Top-down RGBA rows.
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  Rgb At(int x, int y) const;

  /// Fills the rectangle from (x0, y0) to (x1, y1), both included, clipped to the picture.
  void Fill(int x0, int y0, int x1, int y1, Rgb colour);
  /// A line `thickness` pixels wide between two points.
  void Line(int x0, int y0, int x1, int y1, Rgb colour, int thickness = 1);
  /// Text with its top-left corner at (x, y), each font pixel `scale` pixels wide.
  void Text(int x, int y, std::string_view text, Rgb colour, int scale = 1);
  /// Text turned a quarter left (reading upwards), its bottom-left corner at (x, y).
  void TextUp(int x, int y, std::string_view text, Rgb colour, int scale = 1);
  /// Width of `text` in pixels at `scale`.
  static int TextWidth(std::string_view text, int scale = 1);

 private:
  void Put(int x, int y, Rgb colour);

  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};
