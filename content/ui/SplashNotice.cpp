/*
 * Polls the running controller on every update and swaps the splash's loading bar for a notice
 * when the reported problem text changes.
 */
#include "content/ui/SplashNotice.h"

#include "app/Controller.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace content {

void SplashNotice::Show(const std::string& problem) {
  shown_ = problem;
  if (engine::Text* text = message.Get()) text->SetText(problem);
  if (engine::Node* node = panel.Get()) node->SetActive(!problem.empty());
  if (engine::Node* bar = loadingBar.Get()) bar->SetActive(problem.empty());
}

void SplashNotice::OnUpdate() {
  const auto* controller = Morvane::Gapdrive::Controller::Instance();
  // Without a controller the text is compared with itself, so a notice already up stays.
  const std::string& problem = controller ? controller->LoadProblem() : shown_;
  if (problem != shown_) Show(problem);
}

}  // namespace content
