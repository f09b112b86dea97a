// The settings: a white card over the shaded start screen with the title and the close button
// on top (and Install, where the platform offers it), then one row a setting, each with its icon on a coloured disc and its name: switches
// for sound, vibration, the left-handed layout and full screen, the 30 / 60 choice for the frame rate, and
// the steering slider with its value and the ends of its range.

#include <string>

#include "content/ui/DialogTemplates.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiPalette.h"
#include "data/SaveData.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/ButtonBase.h"
#include "ui/dialogs/DialogSettings.h"

namespace content {

namespace {

namespace P = UiPalette;
using namespace UiKit;
using glm::vec2;

constexpr vec2 CARD_SIZE{960.0f, 1430.0f};
constexpr float ROW_WIDTH = 840.0f;
constexpr float ROW_HEIGHT = 150.0f;
constexpr float FIRST_ROW_Y = -290.0f;  // centre of the first row below the card's top edge
constexpr float ROW_STEP = 165.0f;
constexpr vec2 SWITCH_SIZE{190.0f, 96.0f};
constexpr float CHOICE_WIDTH = 130.0f;
constexpr float CHOICE_SPACING = 20.0f;
constexpr float CHOICES_WIDTH = 2.0f * CHOICE_WIDTH + CHOICE_SPACING;
constexpr float LABEL_X = 150.0f;
constexpr float LABEL_WIDTH = 460.0f;
constexpr float SLIDER_TRAVEL = 680.0f;  // the knob's centre moves this far
constexpr float SLIDER_END_ROOM = 34.0f;  // track beyond the knob's centre at either end

// A row across the card `index` steps below the first, with its icon disc and name.
engine::Node* AddRow(engine::Node& card, int index, const char* name, std::string_view icon, const engine::Color& disc,
                     std::string_view caption, float height = ROW_HEIGHT, float labelWidth = LABEL_WIDTH) {
  const float y = FIRST_ROW_Y - ROW_STEP * static_cast<float>(index) - (height - ROW_HEIGHT) * 0.5f;
  engine::Node* row = AddCentered(card, name, vec2(0.5f, 1.0f), vec2(0.0f, y), vec2(ROW_WIDTH, height));
  // Children hang from the row's top edge, so a taller row keeps its title line on top.
  engine::Node* discNode = AddRect(*row, "Disc", vec2(0.0f, 1.0f), vec2(0.0f, 1.0f), vec2(0.0f, 0.5f),
                                   vec2(0.0f, -ROW_HEIGHT * 0.5f), vec2(116.0f, 116.0f));
  AddImage(*discNode, "Circle")->SetColor(disc);
  engine::Node* iconNode = AddCentered(*discNode, "Icon", vec2(0.5f), vec2(0.0f, 2.0f), vec2(92.0f, 92.0f));
  AddImage(*iconNode, icon);
  engine::Node* label = AddRect(*row, "Label", vec2(0.0f, 1.0f), vec2(0.0f, 1.0f), vec2(0.0f, 0.5f),
                                vec2(LABEL_X, -ROW_HEIGHT * 0.5f), vec2(labelWidth, 90.0f));
  FitWidth(*AddText(*label, caption, 58, P::NAVY, true, engine::TextAnchor::MIDDLE_LEFT));
  return row;
}

// A thin rule between two rows.
void AddRule(engine::Node& card, int afterRow) {
  const float y = FIRST_ROW_Y - ROW_STEP * (static_cast<float>(afterRow) + 0.5f);
  engine::Node* rule = AddCentered(card, "Rule", vec2(0.5f, 1.0f), vec2(0.0f, y), vec2(ROW_WIDTH, 4.0f));
  AddImage(*rule, "RoundedRect", engine::Image::Type::SLICED)->SetColor(P::PANEL_LIP);
}

// An on/off switch at the right end of `row`: a grey track, a green one that fades in while on,
// and the knob that the dialog slides to the side of the state.
engine::Toggle* AddSwitch(engine::Node& row) {
  engine::Node* node = AddRect(row, "Switch", vec2(1.0f, 1.0f), vec2(1.0f, 1.0f), vec2(1.0f, 0.5f),
                               vec2(0.0f, -ROW_HEIGHT * 0.5f), SWITCH_SIZE);
  engine::Image* off = AddImage(*node, "SwitchTrack", engine::Image::Type::SLICED, true);
  off->SetColor(P::GREY_BOTTOM);
  engine::Node* onNode = AddStretched(*node, "On");
  engine::Image* on = AddImage(*onNode, "SwitchTrack", engine::Image::Type::SLICED);
  on->SetColor(P::GREEN_BOTTOM);
  engine::Node* knob = AddCentered(*node, Morvane::Gapdrive::DialogSettings::SWITCH_KNOB, vec2(0.5f), vec2(0.0f),
                                   vec2(92.0f, 92.0f));
  AddImage(*knob, "Knob");
  auto* toggle = node->AddComponent<engine::Toggle>();
  toggle->targetGraphic = off;
  toggle->graphic = on;
  return toggle;
}

// One choice of the frame-rate pair: a grey pill with a blue face that fades in while chosen.
engine::Toggle* AddChoice(engine::Node& parent, const char* name, float x, int framesPerSecond,
                          engine::ToggleGroup& group) {
  engine::Node* node = AddRect(parent, name, vec2(1.0f, 0.5f), vec2(1.0f, 0.5f), vec2(1.0f, 0.5f), vec2(x, 0.0f),
                               vec2(CHOICE_WIDTH, 120.0f));
  engine::Image* off = AddImage(*node, "ButtonGrey", engine::Image::Type::SLICED, true);
  engine::Node* onNode = AddStretched(*node, "On");
  engine::Image* on = AddImage(*onNode, "ButtonBlue", engine::Image::Type::SLICED);
  engine::Node* caption = AddRect(*node, "Caption", vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f, 6.0f), vec2(0.0f));
  Shadowed(*AddText(*caption, std::to_string(framesPerSecond), 58, P::WHITE), 3.0f);
  auto* toggle = node->AddComponent<engine::Toggle>();
  toggle->targetGraphic = off;
  toggle->graphic = on;
  toggle->SetGroup(&group);
  return toggle;
}

// The steering slider across the lower part of its row, with the value on the title line and
// the ends of the range under the track.
void BuildSteering(engine::Node& row, Morvane::Gapdrive::DialogSettings& dialog) {
  engine::Node* value = AddRect(row, "Value", vec2(1.0f, 1.0f), vec2(1.0f, 1.0f), vec2(1.0f, 0.5f),
                                vec2(0.0f, -ROW_HEIGHT * 0.5f), vec2(260.0f, 90.0f));
  dialog.textSteering = AddText(*value, "100 %", 58, P::BLUE_LIP, true, engine::TextAnchor::MIDDLE_RIGHT);

  engine::Node* node = AddRect(row, "Slider", vec2(0.5f, 1.0f), vec2(0.5f, 1.0f), vec2(0.5f), vec2(0.0f, -ROW_HEIGHT - 30.0f),
                               vec2(SLIDER_TRAVEL, 110.0f));
  // The whole band takes presses, not only the thin track.
  AddHitArea(*node);
  engine::Node* track = AddRect(*node, "Track", vec2(0.0f, 0.5f), vec2(1.0f, 0.5f), vec2(0.5f), vec2(0.0f),
                                vec2(2.0f * SLIDER_END_ROOM, 48.0f));
  AddImage(*track, "ProgressBack", engine::Image::Type::SLICED);
  // From the track's left end to just past the knob's centre; never narrower than its ends.
  engine::Node* fill = AddRect(*node, "Fill", vec2(0.0f, 0.5f), vec2(0.5f, 0.5f), vec2(0.0f, 0.5f),
                               vec2(-SLIDER_END_ROOM + 6.0f, 0.0f), vec2(SLIDER_END_ROOM + 24.0f, 36.0f));
  AddImage(*fill, "ProgressFill", engine::Image::Type::SLICED);
  engine::Node* handle = AddCentered(*node, "Handle", vec2(0.5f), vec2(0.0f), vec2(104.0f, 104.0f));
  engine::Image* knob = AddImage(*handle, "Knob");

  const struct {
    const char* name;
    float anchor;
    engine::TextAnchor alignment;
    int percent;
  } ends[] = {{"Min", 0.0f, engine::TextAnchor::MIDDLE_LEFT, SaveData::STEERING_PERCENT_MIN},
              {"Max", 1.0f, engine::TextAnchor::MIDDLE_RIGHT, SaveData::STEERING_PERCENT_MAX}};
  for (const auto& end : ends) {
    engine::Node* label = AddRect(*node, end.name, vec2(end.anchor, 0.0f), vec2(end.anchor, 0.0f), vec2(end.anchor, 1.0f),
                                  vec2(end.anchor == 0.0f ? -SLIDER_END_ROOM : SLIDER_END_ROOM, -4.0f), vec2(200.0f, 50.0f));
    AddText(*label, std::to_string(end.percent) + " %", 38, P::GREY_LIP, true, end.alignment);
  }

  auto* slider = node->AddComponent<engine::Slider>();
  slider->targetGraphic = knob;
  slider->fillRect = &engine::RectTransform::Of(*fill);
  slider->handleRect = &engine::RectTransform::Of(*handle);
  dialog.sliderSteering = slider;
}

}  // namespace

void BuildSettingsTemplate(engine::Node& root) {
  Stretch(root);
  auto* group = root.AddComponent<engine::CanvasGroup>();
  auto* dialog = root.AddComponent<Morvane::Gapdrive::DialogSettings>();
  dialog->canvasGroup = group;

  // Low enough that the card's top edge stays clear of the HUD's coin box.
  engine::Node* card = AddCentered(root, "Card", vec2(0.5f), vec2(0.0f, -95.0f), CARD_SIZE);
  // The card takes the presses that miss a control, so they do not count as shade presses.
  AddImage(*card, "Panel", engine::Image::Type::SLICED, true);
  // The title leaves room for the Install button beside the close button.
  engine::Node* title = AddRect(*card, "Title", vec2(0.0f, 1.0f), vec2(0.0f, 1.0f), vec2(0.0f, 0.5f),
                                vec2(60.0f, -100.0f), vec2(440.0f, 120.0f));
  FitWidth(*AddText(*title, "SETTINGS", 86, P::NAVY, true, engine::TextAnchor::MIDDLE_LEFT));
  ButtonStyle close;
  close.back = "RoundButtonOrange";
  close.icon = "Close";
  close.iconSize = vec2(84.0f, 84.0f);
  dialog->ButtonClose = AddButton(*card, "Close", vec2(1.0f), vec2(-110.0f, -100.0f), vec2(150.0f, 150.0f), close);
  ButtonStyle install;
  install.back = "ButtonBlue";
  install.caption = "INSTALL";
  install.fontSize = 42;
  dialog->ButtonInstall = AddButton(*card, "Install", vec2(1.0f), vec2(-335.0f, -100.0f), vec2(250.0f, 120.0f), install);

  dialog->toggleSound = AddSwitch(*AddRow(*card, 0, "Sound", "SoundOn", P::BLUE_BOTTOM, "Sound"));
  AddRule(*card, 0);
  dialog->toggleHaptics = AddSwitch(*AddRow(*card, 1, "Haptics", "Vibrate", P::ORANGE_BOTTOM, "Vibration"));
  AddRule(*card, 1);
  dialog->toggleLeftHanded = AddSwitch(*AddRow(*card, 2, "LeftHanded", "Swap", P::GREEN_BOTTOM, "Left-handed"));
  AddRule(*card, 2);
  dialog->toggleFullScreen = AddSwitch(*AddRow(*card, 3, "FullScreen", "FullScreen", P::BLUE_LIP, "Full screen"));
  AddRule(*card, 3);

  // The name ends a little before the two choices.
  engine::Node* rate = AddRow(*card, 4, "FrameRate", "Stopwatch", P::RED, "Frame rate", ROW_HEIGHT,
                              ROW_WIDTH - LABEL_X - CHOICES_WIDTH - 30.0f);
  engine::Node* choices = AddRect(*rate, "Choices", vec2(1.0f, 1.0f), vec2(1.0f, 1.0f), vec2(1.0f, 0.5f),
                                  vec2(0.0f, -ROW_HEIGHT * 0.5f), vec2(CHOICES_WIDTH, 120.0f));
  auto* choiceGroup = choices->AddComponent<engine::ToggleGroup>();
  dialog->toggleFrameRateLow = AddChoice(*choices, "Low", -CHOICE_WIDTH - CHOICE_SPACING, SaveData::FRAME_RATE_LOW, *choiceGroup);
  dialog->toggleFrameRateHigh = AddChoice(*choices, "High", 0.0f, SaveData::FRAME_RATE_HIGH, *choiceGroup);
  AddRule(*card, 4);

  engine::Node* steering = AddRow(*card, 5, "Steering", "Wheel", P::GOLD_DARK, "Steering", ROW_HEIGHT + 160.0f);
  BuildSteering(*steering, *dialog);
}

}  // namespace content
