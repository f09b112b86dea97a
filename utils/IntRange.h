#pragma once

#include <string_view>

/// An inclusive range of integers, e.g. parsed from a table cell "3-7".
struct IntRange {
  int Min = 0;
  int Max = 0;

  /// A uniform integer from Min to Max, both included (Min when Max < Min).
  int GetValue() const;
  /// Empty text: (0, 0). Otherwise the text split at '-': Min from the first part, Max from the
  /// second (or Min when there is one part); a part that is not an integer counts as 0.
  static IntRange Parse(std::string_view text);
  bool operator==(const IntRange&) const = default;
};
