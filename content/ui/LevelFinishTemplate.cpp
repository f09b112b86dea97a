// The level transition: a navy band across the middle of the screen with three gold stars over
// it and "LEVEL", the number and "COMPLETE!" growing in one under the other.

#include "content/ui/DialogAnimations.h"
#include "content/ui/DialogTemplates.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiPalette.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/LevelFinishDialog.h"

namespace content {

namespace {
namespace P = UiPalette;
using namespace UiKit;
using glm::vec2;

engine::Text* GrowingLabel(engine::Node& parent, const char* name, const char* text, float y, const engine::Color& color) {
  engine::Node* node = AddCentered(parent, name, vec2(0.5f), vec2(0.0f, y), vec2(1060.0f, 190.0f));
  engine::Text* label = AddText(*node, text, 20, color);
  // The transition drives the size; at its overshoot a long level number or "COMPLETE!" would
  // pass the screen's edges, so the label holds at the size that fits.
  label->bestFit = true;
  label->minSize = 10;
  Shadowed(*label, 7.0f);
  return label;
}
}  // namespace

void BuildLevelFinishTemplate(engine::Node& root) {
  Stretch(root);
  // Spans the full screen width through its anchors, so only the height of 560 is fixed.
  // Vertically it reaches from -240 to 320 around the middle, and the side stars, whose lower edge
  // is at 295, overlap its top by 25.
  engine::Node* band = AddRect(root, "Band", vec2(0.0f, 0.5f), vec2(1.0f, 0.5f), vec2(0.5f), vec2(0.0f, 40.0f),
                               vec2(0.0f, 560.0f));
  AddImage(*band, "RoundedRect", engine::Image::Type::SLICED)->SetColor(engine::Color(P::NAVY.r, P::NAVY.g, P::NAVY.b, 0.72f));
  const struct {
    const char* name;
    float x, y, size;
  } stars[] = {{"StarLeft", -190.0f, 370.0f, 150.0f}, {"StarMiddle", 0.0f, 410.0f, 190.0f}, {"StarRight", 190.0f, 370.0f, 150.0f}};
  for (const auto& s : stars) {
    engine::Node* star = AddCentered(root, s.name, vec2(0.5f), vec2(s.x, s.y), vec2(s.size, s.size));
    AddImage(*star, "Star")->SetColor(P::GOLD);
  }
  auto* dialog = root.AddComponent<Morvane::Gapdrive::LevelFinishDialog>();
  // The labels sit 170 apart around the band's centre at 40, and are added last so that they are
  // drawn over the band.
  dialog->levelText = GrowingLabel(root, "Level", "LEVEL", 210.0f, P::WHITE);
  dialog->levelNumberText = GrowingLabel(root, "Number", "1", 40.0f, P::GOLD);
  dialog->completeText = GrowingLabel(root, "Complete", "COMPLETE!", -130.0f, P::WHITE);
  dialog->transitionCurve = DialogAnimations::TransitionCurve();
}

}  // namespace content
