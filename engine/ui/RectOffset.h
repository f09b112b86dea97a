#pragma once
// Four integer insets of a layout area (left, right, top, bottom), as layout groups pad.

namespace engine {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
  bool operator==(const RectOffset& other) const = default;
};

}  // namespace engine
