#pragma once
// Which GL context is current. GL objects remember the generation of the context they were
// made in; when it changes (a new window, a test's fresh context) they are made again instead
// of using names that belong to a context that is gone.

#include <cstdint>

namespace engine {

class GraphicsContext {
 public:
  /// A number identifying the current GL context; 0 when none is current.
  static uint64_t Generation();
  static bool HasContext() { return Generation() != 0; }
  /// True when an object made in context `generation` may be deleted now (its context is the
  /// current one).
  static bool Owns(uint64_t generation) { return generation != 0 && generation == Generation(); }
  /// True where the GL calls are carried out by another process (a browser's WebGL, whose GPU
  /// service is a separate process): a call that waits for an answer (a read-back, a compile
  /// status) stalls until that process has done everything before it, and work started early
  /// goes on there while the game runs.
  static bool DriverInAnotherProcess();
};

}  // namespace engine
