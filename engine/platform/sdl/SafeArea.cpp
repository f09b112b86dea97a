#include "engine/platform/SafeArea.h"

namespace engine {

namespace {
// A desktop window has no cut-outs; a test or a developer can ask for a phone's.
SafeAreaInsets& Override() {
  static SafeAreaInsets insets;
  return insets;
}
}  // namespace

SafeAreaInsets CurrentSafeArea() { return Override(); }

void SetSafeAreaOverride(const SafeAreaInsets& insets) { Override() = insets; }

}  // namespace engine
