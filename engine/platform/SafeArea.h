#pragma once
// The edges of the screen that the device covers or rounds off (a notch or camera cut-out,
// rounded corners, a home indicator): interface that must be seen or pressed stays inside them.

#include <string>
#include <string_view>

namespace engine {

/// Distances from each screen edge, in screen pixels (the units of Screen::Width and Height).
struct SafeAreaInsets {
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;

  bool operator==(const SafeAreaInsets&) const = default;
};

/// The insets the device reports now. The browser reads the page's safe-area environment
/// (it changes when the phone turns); a desktop window has none unless SetSafeAreaOverride
/// gave some.
SafeAreaInsets CurrentSafeArea();

/// Desktop back end: report `insets` from now on, so that a phone's notch and home indicator
/// can be tried in a window. The browser back end ignores it and keeps the page's values.
void SetSafeAreaOverride(const SafeAreaInsets& insets);

/// Reads "T,R,B,L" (whole or fractional pixels, each 0 to 4096) into `out`. Returns an empty
/// string on success, otherwise what is wrong (and leaves `out` as it was).
std::string ParseSafeAreaInsets(std::string_view text, SafeAreaInsets& out);

}  // namespace engine
