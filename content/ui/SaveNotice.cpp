/*
 * Watches the player model for a save problem and mirrors it on a strip of text. BuildSaveNotice
 * creates the canvas, strip and label and gives the component references to the last two. From
 * then on OnUpdate compares the model's problem with the one last shown and calls Show only when
 * they differ, so the text is not set again while nothing changes. An empty string stands for "no
 * problem" on both sides of that comparison.
 */
#include "content/ui/SaveNotice.h"

#include "app/Controller.h"
#include "app/ControllerModel.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiPalette.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/CanvasScale.h"

namespace content {

namespace P = UiPalette;

std::string SaveNotice::TextFor(const std::string& problem) {
  std::string reason = problem;
  // The platform's reasons start with a capital ("No space left on device"); here they follow
  // a colon.
  if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z' && (reason.size() < 2 || reason[1] < 'A' || reason[1] > 'Z')) {
    // A second capital marks an abbreviation and blocks the change: "No space" becomes "no space",
    // while "EOF" stays as it is.
    reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
  }
  return "Progress not saved: " + reason;
}

void SaveNotice::Show(const std::string& problem) {
  // Keeps the raw problem, not the formatted text, because OnUpdate compares it with the model's
  // own string.
  shown_ = problem;
  if (engine::Text* text = message.Get()) text->SetText(problem.empty() ? std::string() : TextFor(problem));
  if (engine::Node* node = panel.Get()) node->SetActive(!problem.empty());
}

void SaveNotice::OnUpdate() {
  const Morvane::Gapdrive::ControllerModel* model = Morvane::Gapdrive::Controller::Model();
  // Without a model the notice stays as it was last shown.
  if (!model) return;
  if (model->SaveProblem() != shown_) Show(model->SaveProblem());
}

SaveNotice* BuildSaveNotice(engine::Node& parent) {
  using glm::vec2;
  engine::Node* root = parent.AddChild("SaveNotice");
  root->AddComponent<engine::Canvas>()->sortingOrder = SAVE_NOTICE_SORTING_ORDER;
  root->AddComponent<Morvane::Utils::CanvasScale>();
  // Below the HUD's top row (level discs, pause and coins), which stays readable and pressable.
  engine::Node* strip = UiKit::AddRect(*root, "Strip", vec2(0.0f, 1.0f), vec2(1.0f, 1.0f), vec2(0.5f, 1.0f),
                                       vec2(0.0f, -390.0f), vec2(-60.0f, 110.0f));
  UiKit::AddImage(*strip, "RoundedRect", engine::Image::Type::SLICED)->SetColor(engine::Color(P::NAVY.r, P::NAVY.g, P::NAVY.b, 0.9f));
  engine::Node* label = UiKit::AddRect(*strip, "Message", vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f), vec2(-48.0f, -24.0f));
  engine::Text* text = UiKit::AddText(*label, "", 44, P::GOLD, true);
  UiKit::FitWidth(*text);
  // Must start hidden here: `shown_` begins empty, so OnUpdate sees no change while there is no
  // problem and would not call Show to hide it. The component sits on the root, whose own active
  // flag is untouched.
  strip->SetActive(false);
  auto* notice = root->AddComponent<SaveNotice>();
  notice->panel = strip;
  notice->message = text;
  return notice;
}

}  // namespace content
