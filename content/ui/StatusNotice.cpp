#include "content/ui/StatusNotice.h"

#include "app/Controller.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiPalette.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "model/ControllerModel.h"
#include "ui/CanvasScale.h"

namespace content {

namespace P = UiPalette;

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// `top` is the strip's distance from the top of the reference screen: below the HUD's top row
// (level discs, pause and coins), which stays readable and pressable.
StatusNotice* BuildNotice(engine::Node& parent, std::string_view name, float top, float height, int fontSize,
                          bool wrap, std::string prefix) {
  using glm::vec2;
  engine::Node* root = parent.AddChild(std::string(name));
  root->AddComponent<engine::Canvas>()->sortingOrder = STATUS_NOTICE_SORTING_ORDER;
  auto* scaler = root->AddComponent<Morvane::Utils::CanvasScale>();
  // In the interface's frame, as the HUD is: inside the safe area, an upright column on wide
  // windows.
  engine::Node* frame = UiKit::AddLayoutFrame(*root, *scaler);
  engine::Node* strip = UiKit::AddRect(*frame, "Strip", vec2(0.0f, 1.0f), vec2(1.0f, 1.0f), vec2(0.5f, 1.0f),
                                       vec2(0.0f, -top), vec2(-60.0f, height));
  UiKit::AddImage(*strip, "RoundedRect", engine::Image::Type::SLICED)
      ->SetColor(engine::Color(P::NAVY.r, P::NAVY.g, P::NAVY.b, 0.9f));
  engine::Node* label =
      UiKit::AddRect(*strip, "Message", vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f), vec2(-48.0f, -24.0f));
  engine::Text* text = UiKit::AddText(*label, "", fontSize, P::GOLD, true);
  text->wrap = wrap;
  UiKit::FitWidth(*text);
  strip->SetActive(false);
  auto* notice = root->AddComponent<StatusNotice>();
  notice->panel = strip;
  notice->message = text;
  notice->prefix = std::move(prefix);
  return notice;
}

}  // namespace

std::string StatusNotice::TextFor(const std::string& problem) const {
  std::string reason = problem;
  if (lowerFirst && reason.size() > 1 && IsUpper(reason[0]) && !IsUpper(reason[1])) reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
  return prefix + reason;
}

void StatusNotice::Show(const std::string& problem) {
  shown_ = problem;
  if (engine::Text* text = message.Get()) text->SetText(problem.empty() ? std::string() : TextFor(problem));
  if (engine::Node* node = panel.Get()) node->SetActive(!problem.empty());
}

void StatusNotice::OnUpdate() {
  static const std::string none;
  const std::string* problem = source ? source() : nullptr;
  const std::string& now = problem ? *problem : none;
  if (now != shown_) Show(now);
}

StatusNotice* BuildSaveNotice(engine::Node& parent) {
  StatusNotice* notice = BuildNotice(parent, "SaveNotice", 390.0f, 110.0f, 44, false, "Progress not saved: ");
  notice->lowerFirst = true;
  notice->source = []() -> const std::string* {
    const Morvane::Gapdrive::ControllerModel* model = Morvane::Gapdrive::Controller::Model();
    return model ? &model->SaveProblem() : nullptr;
  };
  return notice;
}

StatusNotice* BuildTablesNotice(engine::Node& parent, std::function<const std::string*()> problem) {
  // Below the save notice: a designer's problem is long (file, line, column, message) and wraps.
  StatusNotice* notice = BuildNotice(parent, "TablesNotice", 520.0f, 300.0f, 40, true, "Tables not taken: ");
  notice->source = std::move(problem);
  return notice;
}

}  // namespace content
