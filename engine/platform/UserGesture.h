#pragma once
// The player's gestures as the browser counts them (the end of a touch, a click, a key). A
// page may start sound only while handling one, so whoever waits for one is called at once,
// inside the platform's event handler. The desktop never reports any.

#include <functional>

namespace engine {

/// Calls `listener` at the next gesture (once). Returns nothing; listeners cannot be removed,
/// so they must stay valid for the life of the process or check what they point at.
void OnNextUserGesture(std::function<void()> listener);
/// Called by the platform back end while it handles a gesture.
void NotifyUserGesture();

}  // namespace engine
