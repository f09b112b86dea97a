#pragma once

#include <cstdint>

namespace Morvane {

/// Where a dialog is in its show / hide cycle.
enum class DialogState : int32_t {
  OPEN = 0,     // fully shown and interactive
  OPENING = 1,  // show animation running
  CLOSED = 2,   // not shown: freshly spawned, or done hiding
  CLOSING = 3,  // hide animation running
};

/// The member name ("OPEN").
const char* DialogStateName(DialogState state);

}  // namespace Morvane
