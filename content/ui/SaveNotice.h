#pragma once
// The notice that the player's progress did not reach the disk (a full disk, a read-only
// folder): a strip across the screen under the HUD's top row, over the dialogs and the splash,
// shown from the failed save until a save succeeds. It takes no presses, so the game goes on
// under it and every later save tries again.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace content {

/// Canvas order of the notice: above the splash.
inline constexpr int SAVE_NOTICE_SORTING_ORDER = 1100;

class SaveNotice : public engine::Component {
 public:
  /// Shown while there is a problem.
  engine::Ref<engine::Node> panel;
  /// Receives the notice's text.
  engine::Ref<engine::Text> message;

  /// Shows "Progress not saved: " + `problem`, or hides the notice when `problem` is empty.
  void Show(const std::string& problem);
  /// The problem shown; empty while hidden.
  const std::string& Shown() const { return shown_; }
  /// The text a problem is shown with.
  static std::string TextFor(const std::string& problem);

  /// Follows the player model's SaveProblem.
  void OnUpdate() override;

 private:
  std::string shown_;
};

/// Builds the notice's canvas under `parent` (an object kept alive across scene loads), hidden.
SaveNotice* BuildSaveNotice(engine::Node& parent);

}  // namespace content
