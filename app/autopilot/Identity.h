#pragma once
// How the driver tells "the same thing as last frame" from "something new": by identities that
// are never handed to another object. An address is no such identity: a new level's controller
// often lands where the freed one lived, and a pooled dialog keeps its address from one showing
// to the next, so whether a change is seen would depend on the heap.

#include <cstdint>
#include <optional>

namespace Morvane {
class DialogBase;
}

namespace Morvane::Gapdrive {

class Game;

struct Identity {
  uint64_t object = 0;   // the engine's instance id, never reused in a process
  unsigned showing = 0;  // which showing of a pooled object
  bool operator==(const Identity&) const = default;
};

/// A level's controller: a new one comes with every level load (and every restart).
Identity LevelIdentity(const Game& game);
/// One showing of a dialog; the next showing of the same pooled dialog is another.
Identity DialogIdentity(const DialogBase& dialog);

/// Remembers the last identity seen.
class ChangeWatch {
 public:
  /// True the first time and whenever `now` differs from the identity seen last.
  bool Changed(Identity now);

 private:
  std::optional<Identity> last_;
};

}  // namespace Morvane::Gapdrive
