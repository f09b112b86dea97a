#pragma once

#include "utils/Poolable.h"

namespace Morvane::Gapdrive {

/// A pooled roadside building. Its size and weight describe the template for people reading it;
/// the game takes sizes and weights from the building table.
class Building : public Morvane::Utils::Poolable {
 public:
  /// Road units the building spans.
  int size = 1;
  int weight = 1;
};

}  // namespace Morvane::Gapdrive
