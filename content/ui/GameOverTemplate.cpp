// The game over dialog: a white card with the crash title and either the countdown ring or the
// restart message, and the two wide buttons under it (skip by video above, restart below).

#include "content/ui/DialogAnimations.h"
#include "content/ui/DialogTemplates.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiPalette.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/ButtonBase.h"
#include "ui/dialogs/DialogGameOver.h"

namespace content {

namespace {

namespace P = UiPalette;
using namespace UiKit;
using glm::vec2;

// The panels and the title share the card's height closely. A panel of 520 centred at 0.4 x 800 =
// 320 spans 60 to 580 from the card's bottom; the title, centred 125 below the top and 170 tall,
// spans 590 to 760. Only 10 units part them, so a taller panel or title means moving the other.
constexpr vec2 CARD_SIZE{880.0f, 800.0f};
constexpr vec2 PANEL_SIZE{800.0f, 520.0f};

// Uses the same anchor and size as the timer panel, so the two lie on the same spot and only one
// can be shown at a time; the dialog gets a handle to each.
engine::Node* BuildRestartPanel(engine::Node& card) {
  engine::Node* panel = AddCentered(card, "PanelRestart", vec2(0.5f, 0.4f), vec2(0.0f), PANEL_SIZE);
  engine::Node* disc = AddCentered(*panel, "Disc", vec2(0.5f), vec2(0.0f, 70.0f), vec2(270.0f, 270.0f));
  AddImage(*disc, "Circle")->SetColor(P::PANEL_BOTTOM);
  engine::Node* icon = AddCentered(*disc, "Icon", vec2(0.5f), vec2(0.0f), vec2(170.0f, 170.0f));
  AddImage(*icon, "Restart")->SetColor(P::NAVY);
  engine::Node* message = AddCentered(*panel, "Message", vec2(0.5f), vec2(0.0f, -170.0f), vec2(780.0f, 90.0f));
  FitWidth(*AddText(*message, "Try again, or skip ahead", 54, P::NAVY, false));
  return panel;
}

// Hands back the ring's image and the number through its reference parameters, because the dialog
// needs them as well as the panel itself.
engine::Node* BuildTimerPanel(engine::Node& card, engine::Image*& fill, engine::Text*& seconds) {
  engine::Node* panel = AddCentered(card, "PanelTimer", vec2(0.5f, 0.4f), vec2(0.0f), PANEL_SIZE);
  engine::Node* back = AddCentered(*panel, "RingBack", vec2(0.5f), vec2(0.0f, 60.0f), vec2(300.0f, 300.0f));
  AddImage(*back, "Ring")->SetColor(P::GREY_TOP);
  // Same place and size as the grey ring and added after it, so gold covers the filled part of the
  // circle and grey shows in the rest.
  engine::Node* ring = AddCentered(*panel, "Ring", vec2(0.5f), vec2(0.0f, 60.0f), vec2(300.0f, 300.0f));
  fill = AddImage(*ring, "Ring", engine::Image::Type::FILLED);
  fill->SetFillMethod(engine::Image::FillMethod::RADIAL_360);
  fill->SetFillOrigin(engine::Image::ORIGIN_2);
  fill->SetColor(P::GOLD);
  engine::Node* number = AddCentered(*panel, "Seconds", vec2(0.5f), vec2(0.0f, 60.0f), vec2(260.0f, 200.0f));
  seconds = AddText(*number, "5", 150, P::NAVY);
  engine::Node* caption = AddCentered(*panel, "Caption", vec2(0.5f), vec2(0.0f, -170.0f), vec2(780.0f, 90.0f));
  AddText(*caption, "Continue?", 58, P::NAVY);
  return panel;
}

}  // namespace

void BuildGameOverTemplate(engine::Node& root) {
  Stretch(root);
  auto* group = root.AddComponent<engine::CanvasGroup>();
  // Hidden until the show clip's first frame.
  group->SetAlpha(0.0f);
  // Touches on the dialog stay on it instead of reaching the road.
  AddHitArea(*AddFullBleed(root, "Blocker"));
  // Later siblings draw over earlier ones, so the dim has to be added before the card and the
  // buttons.
  engine::Node* dim = AddFullBleed(root, "Dim");
  AddImage(*dim, "Shade")->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.8f));

  engine::Node* card = AddCentered(root, "Card", vec2(0.5f, 0.6f), vec2(0.0f), CARD_SIZE);
  AddImage(*card, "Panel", engine::Image::Type::SLICED);
  engine::Node* title = AddRect(*card, "Title", vec2(0.5f, 1.0f), vec2(0.5f, 1.0f), vec2(0.5f), vec2(0.0f, -125.0f),
                                vec2(820.0f, 170.0f));
  FitWidth(*AddText(*title, "CRASHED!", 124, P::RED));
  engine::Image* timerFill = nullptr;
  engine::Text* seconds = nullptr;
  engine::Node* panelTimer = BuildTimerPanel(*card, timerFill, seconds);
  engine::Node* panelRestart = BuildRestartPanel(*card);

  // Each button is 196 tall and sits 112 above or below the middle, which leaves 224 - 196 = 28
  // units between them.
  engine::Node* buttons = AddCentered(root, "Buttons", vec2(0.5f, 0.235f), vec2(0.0f), vec2(760.0f, 440.0f));
  ButtonStyle skipStyle{"ButtonBlue", "Video", "Skip Level", 70, vec2(120.0f, 120.0f)};
  auto* skip = AddButton(*buttons, "Skip", vec2(0.5f), vec2(0.0f, 112.0f), vec2(740.0f, 196.0f), skipStyle);
  ButtonStyle restartStyle{"ButtonGreen", "Restart", "Restart", 70, vec2(120.0f, 120.0f)};
  auto* restart = AddButton(*buttons, "Restart", vec2(0.5f), vec2(0.0f, -112.0f), vec2(740.0f, 196.0f), restartStyle);

  const auto animation = DialogAnimations::AddGameOverAnimation(root);
  // The handles set below all point into this same root. The default animation is turned off
  // because the dialog gets its own clips.
  auto* dialog = root.AddComponent<Morvane::Gapdrive::DialogGameOver>();
  dialog->useDefaultAnimation = false;
  dialog->canvasGroup = group;
  dialog->animation = animation;
  dialog->buttonRestart = restart;
  dialog->panelTimer = panelTimer;
  dialog->imageTimer = timerFill;
  dialog->textTimer = seconds;
  dialog->buttonSkipLevel = skip;
  dialog->panelRestart = panelRestart;
}

}  // namespace content
