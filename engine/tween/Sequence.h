#pragma once
// A timeline of tweens, intervals and callbacks played as one tween. A new sequence waits for
// Play(), so it can be built ahead (in a dialog's Init) and started later (when its show
// animation ends). Tweens added to a sequence leave the normal schedule: the sequence drives
// them, and each captures its start value when the playhead reaches it, so consecutive tweens
// of one property chain correctly.
//
//   Sequence seq = NewSequence();
//   seq.AppendInterval(1.0f);
//   seq.Append(TweenLocalMoveY(node, 0.0f, 0.3f));
//   seq.AppendCallback([] { ... });
//   seq.Play();

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  /// A handle that refers to no sequence.
  Sequence() = default;

  /// Adds `tween` at the current end of the timeline (its own delay is kept as an offset).
  /// The tween must be new (not started) and not in another sequence; otherwise a warning is
  /// logged and nothing is added. Items cannot be added once the sequence has started.
  Sequence& Append(Tween tween);
  /// Adds `tween` starting together with the item appended last.
  Sequence& Join(Tween tween);
  /// Adds `tween` starting at `atSeconds` on the timeline.
  Sequence& Insert(float atSeconds, Tween tween);
  /// Extends the timeline by `seconds` of nothing.
  Sequence& AppendInterval(float seconds);
  /// Calls `callback` when the playhead reaches the current end of the timeline.
  Sequence& AppendCallback(std::function<void()> callback);
  /// Calls `callback` when the playhead reaches `atSeconds`.
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  friend class TweenManager;
  Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
};

}  // namespace engine
