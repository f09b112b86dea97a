#pragma once
// The application-wide dialog manager. Its dialog stack, shade and opening by type come with
// the dialog framework; until then it opens nothing.

#include <functional>

#include "engine/core/Component.h"

namespace Morvane {

class DialogView : public engine::Component {
 public:
  /// The singleton, or null before Init.
  static DialogView* Instance();
  /// Makes this the dialog singleton. Called once by the application controller during boot.
  void Init();
  /// Spawns a dialog of class T from the pool keyed by T's short class name, hands it to
  /// `initDelegate` (which calls the dialog's own Init) and returns it; null when a T is active
  /// already or none could be spawned.
  template <class T>
  T* AddDialog(const std::function<void(T*)>& initDelegate) {
    (void)initDelegate;
    return nullptr;
  }
  /// Removes every dialog (at once when `immediate`) and resets the shade.
  void Clear(bool immediate);
};

}  // namespace Morvane
