#pragma once
// The game's sounds, synthesised on first use and shared afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

class Sounds {
 public:
  /// Names of every clip, in a fixed order.
  static const std::vector<std::string>& Names();
  /// The clip of that name (built once and cached); null with a warning for an unknown name.
  /// Its samples are synthesised the first time they or its length are asked for.
  static std::shared_ptr<engine::AudioClip> Get(std::string_view name);
  /// Synthesises the samples of `name`'s shared clip now if they are not made yet. False when
  /// there was nothing left to make (made already, or an unknown name, which Get reports).
  static bool Prepare(std::string_view name);
};

}  // namespace content
