#pragma once
// The notice of the boot splash: when the application controller cannot switch to the current
// level's scene (its city is missing or names a scene the game lacks), it shows the reason in
// place of the loading bar, so the player reads what is wrong instead of waiting forever.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace content {

class SplashNotice : public engine::Component {
 public:
  /// Shown with the reason when there is one; hidden otherwise.
  engine::Ref<engine::Node> panel;
  /// Receives the reason's text.
  engine::Ref<engine::Text> message;
  /// Hidden while the notice shows.
  engine::Ref<engine::Node> loadingBar;

  /// Shows `problem` over the splash (hiding the loading bar), or hides the notice when it is
  /// empty.
  void Show(const std::string& problem);
  /// The reason shown; empty while the notice is hidden.
  const std::string& Shown() const { return shown_; }

  /// Follows the running controller's LoadProblem.
  void OnUpdate() override;

 private:
  std::string shown_;
};

}  // namespace content
