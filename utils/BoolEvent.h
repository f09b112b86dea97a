#pragma once

#include "engine/core/Event.h"

namespace Morvane::Utils {

/// An event with one truth-value argument; handlers run in order of subscription.
class BoolEvent : public engine::Event<bool> {};

}  // namespace Morvane::Utils
