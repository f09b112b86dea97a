// The start screen: a dimmed edge over the idle city, the drag hint in the lower third, the
// prompt under it, the two round buttons in the bottom corners and the gear in the top left.

#include "content/ui/DialogAnimations.h"
#include "content/ui/DialogTemplates.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiPalette.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/ButtonBase.h"
#include "ui/dialogs/Tutorial.h"

namespace content {

namespace {

namespace P = UiPalette;
using namespace UiKit;
using glm::vec2;

// A round corner button with a caption under it.
Morvane::Utils::ButtonBase* CornerButton(engine::Node& root, const char* name, vec2 anchor, vec2 position,
                                         std::string_view back, std::string_view icon, vec2 iconSize,
                                         std::string_view caption) {
  ButtonStyle style;
  style.back = back;
  style.icon = icon;
  style.iconSize = iconSize;
  auto* button = AddButton(root, name, anchor, position, vec2(210.0f, 210.0f), style);
  engine::Node* label = AddCentered(*button->GetNode(), "Label", vec2(0.5f, 0.0f), vec2(0.0f, -40.0f), vec2(320.0f, 70.0f));
  Shadowed(*AddText(*label, caption, 44, P::WHITE));
  return button;
}

void BuildHint(engine::Node& root) {
  engine::Node* hint = AddCentered(root, "Hint", vec2(0.5f, 0.36f), vec2(0.0f), vec2(820.0f, 240.0f));
  engine::Node* track = AddCentered(*hint, "Track", vec2(0.5f), vec2(0.0f), vec2(600.0f, 22.0f));
  AddImage(*track, "RoundedRect", engine::Image::Type::SLICED)->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.45f));
  engine::Node* left = AddCentered(*hint, "ArrowLeft", vec2(0.5f), vec2(-360.0f, 0.0f), vec2(110.0f, 110.0f));
  left->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 180.0f));
  AddImage(*left, "Arrow");
  engine::Node* right = AddCentered(*hint, "ArrowRight", vec2(0.5f), vec2(360.0f, 0.0f), vec2(110.0f, 110.0f));
  AddImage(*right, "Arrow");
  engine::Node* ripple = AddCentered(*hint, "Ripple", vec2(0.5f), vec2(0.0f), vec2(190.0f, 190.0f));
  AddImage(*ripple, "Ring");
  engine::Node* finger = AddCentered(*hint, "Finger", vec2(0.5f), vec2(0.0f), vec2(150.0f, 150.0f));
  AddImage(*finger, "Circle")->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.92f));
  engine::Node* core = AddCentered(*finger, "Core", vec2(0.5f), vec2(0.0f), vec2(70.0f, 70.0f));
  AddImage(*core, "Circle")->SetColor(P::BLUE_BOTTOM);
}

}  // namespace

void BuildTutorialTemplate(engine::Node& root) {
  Stretch(root);
  auto* group = root.AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.0f);
  // The whole screen takes the press that starts the run.
  engine::Node* backdrop = AddFullBleed(root, "Background");
  AddHitArea(*AddFullBleed(root, "PressArea"));
  engine::Image* background = AddImage(*backdrop, "Shade", engine::Image::Type::SIMPLE);
  background->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.55f));

  BuildHint(root);
  // Narrow enough to leave the speed gauge's hand, at the right edge beside it, a gap.
  engine::Node* prompt = AddCentered(root, "Prompt", vec2(0.5f, 0.255f), vec2(0.0f), vec2(740.0f, 150.0f));
  engine::Text* promptText = AddText(*prompt, "TAP TO DRIVE", 104, P::WHITE);
  FitWidth(*promptText);
  Shadowed(*promptText, 7.0f);
  // Two short lines in the middle column: one long line reaches the speed gauge's caption on
  // screens wider than a phone's.
  engine::Node* help = AddCentered(root, "Help", vec2(0.5f, 0.195f), vec2(0.0f), vec2(600.0f, 110.0f));
  engine::Text* helpText = AddText(*help, "Drag sideways to steer,\nup and down for speed", 42, P::WHITE, false);
  FitWidth(*helpText);
  Shadowed(*helpText, 3.0f);

  auto* cars = CornerButton(root, "CarCollection", vec2(0.0f, 0.0f), vec2(175.0f, 205.0f), "RoundButtonBlue", "Car",
                            vec2(160.0f, 80.0f), "Cars");
  engine::Node* badge = AddCentered(*cars->GetNode(), "Counter", vec2(1.0f), vec2(-26.0f, -26.0f), vec2(84.0f, 84.0f));
  engine::Image* counter = AddImage(*badge, "Badge");
  engine::Node* numberNode = AddStretched(*badge, "Number");
  engine::Text* number = AddText(*numberNode, "1", 50, P::WHITE);
  auto* noAds = CornerButton(root, "RemoveAds", vec2(1.0f, 0.0f), vec2(-175.0f, 205.0f), "RoundButtonOrange", "NoAds",
                             vec2(130.0f, 130.0f), "No Ads");

  // The gear takes the top left corner, where the pause button shows once the run starts: the
  // HUD leaves that spot free on the start screen.
  ButtonStyle gear;
  gear.back = "RoundButtonBlue";
  gear.icon = "Gear";
  gear.iconSize = vec2(96.0f, 96.0f);
  auto* settings = AddButton(root, "Settings", vec2(0.0f, 1.0f), vec2(105.0f, -110.0f), vec2(150.0f, 150.0f), gear);

  const auto animation = DialogAnimations::AddTutorialAnimation(root);

  auto* tutorial = root.AddComponent<Morvane::Gapdrive::Tutorial>();
  tutorial->useDefaultAnimation = false;
  tutorial->canvasGroup = group;
  tutorial->removeAdsButton = noAds;
  tutorial->carCollectionButton = cars;
  tutorial->settingsButton = settings;
  tutorial->background = background;
  tutorial->counter = counter;
  tutorial->number = number;
  tutorial->tutorialAnimation = animation;
}

}  // namespace content
