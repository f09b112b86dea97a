#pragma once

namespace Morvane::Utils {

/// Something that can be drawn by weight: the chance of an item is its Weight over the sum of
/// the weights of all candidates.
class IWeighted {
 public:
  virtual ~IWeighted() = default;
  /// The item's weight; 0 or less is never drawn while a candidate has a positive weight.
  virtual int Weight() const = 0;
};

}  // namespace Morvane::Utils
