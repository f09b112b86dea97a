#pragma once

#include "engine/task/Routine.h"

namespace Morvane::Utils {

/// A wait that ends at the next frame, for routines and tasks: `co_await WaitForUpdate();`.
/// It never asks to keep waiting.
struct WaitForUpdate : engine::WaitAwaiter {
  WaitForUpdate() : engine::WaitAwaiter(engine::NextFrame()) {}
};

}  // namespace Morvane::Utils
