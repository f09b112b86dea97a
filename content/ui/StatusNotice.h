#pragma once
// A notice of something the player or the designer must know while the game plays on: a strip
// across the screen under the HUD's top row, over the dialogs and the splash, shown while its
// source has a problem. It takes no presses, so the game goes on under it.
//   - the save notice: progress that did not reach the disk (a full disk, a read-only folder),
//     until a later save succeeds;
//   - the tables notice (--watch-tables): the first problem of a changed tables folder, until a
//     change passes the check.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace content {

/// Canvas order of the notices: above the splash.
inline constexpr int STATUS_NOTICE_SORTING_ORDER = 1100;

class StatusNotice : public engine::Component {
 public:
  /// Shown while there is a problem.
  engine::Ref<engine::Node> panel;
  /// Receives the notice's text.
  engine::Ref<engine::Text> message;
  /// Put before the problem ("Progress not saved: ").
  std::string prefix;
  /// The system's reasons start with a capital ("No space left on device") that reads on in
  /// lower case after the prefix; a table's name must stay as it is.
  bool lowerFirst = false;
  /// The problem to show; null or empty hides the notice. Read every frame, so it hands out a
  /// reference rather than a copy.
  std::function<const std::string*()> source;

  /// Shows prefix + `problem` (see lowerFirst), or hides the notice when `problem` is empty.
  void Show(const std::string& problem);
  /// The problem shown; empty while hidden.
  const std::string& Shown() const { return shown_; }
  /// The text `problem` is shown with.
  std::string TextFor(const std::string& problem) const;

  void OnUpdate() override;

 private:
  std::string shown_;
};

/// The save notice under `parent` (an object kept alive across scene loads), hidden.
StatusNotice* BuildSaveNotice(engine::Node& parent);
/// The tables notice under `parent`, following `problem` (which must outlive it), hidden.
StatusNotice* BuildTablesNotice(engine::Node& parent, std::function<const std::string*()> problem);

}  // namespace content
