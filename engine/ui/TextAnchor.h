#pragma once
// Where content sits inside a rectangle: text alignment and layout-group child alignment.
// Values run row by row from the upper left, so value % 3 is the column, value / 3 the row.

namespace engine {

enum class TextAnchor {
  UPPER_LEFT = 0,
  UPPER_CENTER = 1,
  UPPER_RIGHT = 2,
  MIDDLE_LEFT = 3,
  MIDDLE_CENTER = 4,
  MIDDLE_RIGHT = 5,
  LOWER_LEFT = 6,
  LOWER_CENTER = 7,
  LOWER_RIGHT = 8,
};

/// 0 (left), 0.5 (centre) or 1 (right).
inline float HorizontalAlignment(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
/// 0 (upper), 0.5 (middle) or 1 (lower), measured downward.
inline float VerticalAlignment(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }

}  // namespace engine
