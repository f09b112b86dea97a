#pragma once
// Named render layers (0..31) and masks of them. Node::layer holds the index; cameras and
// lights select layers by mask.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static constexpr uint32_t EVERYTHING = 0xffffffffu;
  static constexpr uint32_t NOTHING = 0u;
  /// Built-in layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
  /// 8 "Snapshot".
  /// The index of a named layer, or -1.
  static int NameToLayer(std::string_view name);
  /// The name of a layer, empty when unnamed or out of range.
  static std::string LayerToName(int layer);
  /// Names a layer (0..31); false when out of range.
  static bool Define(int layer, std::string name);
  /// Mask with the bit of `layer` set (0 for layers outside 0..31).
  static uint32_t Bit(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }
  /// Mask of named layers; unknown names are skipped.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
