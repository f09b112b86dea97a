#pragma once
// The application-wide dialog manager. Its dialog stack, shade and opening by type come with
// the dialog framework; until then it only takes its place in the boot scene.

#include "engine/core/Component.h"

namespace Morvane {

class DialogView : public engine::Component {
 public:
  /// Makes this the dialog singleton. Called once by the application controller during boot.
  void Init() {}
};

}  // namespace Morvane
