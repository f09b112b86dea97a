// Layout (reference units of a 1080 x 1920 screen): the pause button in the top left corner;
// the level progress bar between the current and the next level's discs across the top; the
// coin box in the top right corner with the speed-bonus label under it; the speedometer track
// up the right edge; the pause menu (with the sound and advertising buttons) over
// everything; the curtain on top until the HUD starts.

#include "content/ui/Hud.h"

#include "content/ui/DialogAnimations.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiPalette.h"
#include "content/ui/UiSprites.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Coin.h"
#include "ui/ButtonBase.h"
#include "ui/CanvasScale.h"
#include "ui/hud/NearMissPopup.h"
#include "ui/hud/PauseMenu.h"
#include "ui/hud/Progression.h"
#include "ui/hud/Speedometer.h"
#include "ui/hud/UI.h"
#include "utils/PoolerPart.h"

namespace content {

namespace {

namespace P = UiPalette;
using namespace UiKit;
using glm::vec2;
using Morvane::Gapdrive::UI;
using Morvane::Utils::ButtonBase;

// Makes a square button whose icon takes 60% of its size: a 150 unit button gets a 90 unit icon.
// The alternative icon is optional, and an empty name leaves the override unset.
ButtonBase* RoundButton(engine::Node& parent, const char* name, vec2 anchor, vec2 position, float size,
                        std::string_view back, std::string_view icon, std::string_view iconAlt) {
  ButtonStyle style;
  style.back = back;
  style.icon = icon;
  style.iconSize = vec2(size * 0.6f);
  ButtonBase* button = AddButton(parent, name, anchor, position, vec2(size), style);
  if (!iconAlt.empty()) button->SetIconOverride(UiSprites::Get(iconAlt));
  return button;
}

Morvane::Gapdrive::Progression* BuildProgress(engine::Node& root) {
  engine::Node* bar = AddCentered(root, "Progress", vec2(0.5f, 1.0f), vec2(0.0f, -110.0f), vec2(440.0f, 56.0f));
  AddImage(*bar, "ProgressBack", engine::Image::Type::SLICED);
  engine::Node* fillNode = AddRect(*bar, "Fill", vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f), vec2(-12.0f, -12.0f));
  engine::Image* fill = AddImage(*fillNode, "ProgressFill", engine::Image::Type::FILLED);
  fill->SetFillMethod(engine::Image::FillMethod::HORIZONTAL);
  fill->SetFillAmount(0.0f);
  auto* progression = bar->AddComponent<Morvane::Gapdrive::Progression>();
  progression->progressBar = fill;
  const struct {
    const char* name;
    float x;
    engine::Color color;
  } discs[] = {{"Level", -270.0f, P::GREEN_BOTTOM}, {"LevelNext", 270.0f, P::GREY_BOTTOM}};
  for (const auto& d : discs) {
    engine::Node* disc = AddCentered(*bar, d.name, vec2(0.5f), vec2(d.x, 0.0f), vec2(120.0f, 120.0f));
    AddImage(*disc, "Circle")->SetColor(d.color);
    engine::Node* ring = AddStretched(*disc, "Ring");
    AddImage(*ring, "Ring")->SetColor(P::WHITE);
    // Inside the ring, so a long level number shrinks before it touches it.
    engine::Node* label = AddRect(*disc, "Number", vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f), vec2(-36.0f, -36.0f));
    engine::Text* text = AddText(*label, "1", 56, P::WHITE);
    FitWidth(*text, NUMBER_MIN_FRACTION);
    Shadowed(*text, 3.0f);
    (d.x < 0.0f ? progression->textLevel : progression->textLevelNext) = text;
  }
  return progression;
}

Morvane::Gapdrive::Speedometer* BuildSpeedometer(engine::Node& root) {
  // Up the right edge above the middle of the screen, where the pavement and the buildings
  // are: lower down the outer lane runs to the screen's edge, and a car steered there would
  // drive under the gauge.
  engine::Node* gauge = AddRect(root, "Speedometer", vec2(1.0f, 0.5f), vec2(1.0f, 0.5f), vec2(1.0f, 0.0f),
                                vec2(-60.0f, 60.0f), vec2(56.0f, 440.0f));
  auto* speedometer = gauge->AddComponent<Morvane::Gapdrive::Speedometer>();
  AddImage(*gauge, "SpeedTrack", engine::Image::Type::SLICED);
  engine::Node* fillNode = AddRect(*gauge, "Fill", vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f), vec2(-12.0f, -12.0f));
  engine::Image* fill = AddImage(*fillNode, "SpeedFill", engine::Image::Type::FILLED);
  fill->SetFillMethod(engine::Image::FillMethod::VERTICAL);
  fill->SetFillAmount(0.0f);
  engine::Node* hand = AddRect(*gauge, "Hand", vec2(0.5f, 0.0f), vec2(0.5f, 0.0f), vec2(0.5f), vec2(0.0f, 5.0f),
                               vec2(110.0f, 56.0f));
  AddImage(*hand, "SpeedHand");
  engine::Node* caption = AddRect(*gauge, "Caption", vec2(1.0f, 0.0f), vec2(1.0f, 0.0f), vec2(1.0f, 0.5f),
                                  vec2(10.0f, -50.0f), vec2(220.0f, 60.0f));
  engine::Text* speed = AddText(*caption, "SPEED", 38, P::WHITE, true, engine::TextAnchor::MIDDLE_RIGHT);
  Shadowed(*speed, 3.0f);
  // Under the coin box, over the buildings rather than the road; it beats from its middle.
  constexpr vec2 BONUS_SIZE{440.0f, 80.0f};
  engine::Node* bonus = AddRect(root, "SpeedBonus", vec2(1.0f, 1.0f), vec2(1.0f, 1.0f), vec2(0.5f),
                                vec2(HUD_COINS_POSITION.x - 20.0f - BONUS_SIZE.x * 0.5f,
                                     HUD_COINS_POSITION.y - HUD_COINS_SIZE.y - 30.0f - BONUS_SIZE.y * 0.5f),
                                BONUS_SIZE);
  engine::Text* bonusText = AddText(*bonus, "SPEED BONUS!", 54, P::GOLD, true);
  Shadowed(*bonusText, 4.0f);
  speedometer->progress = &engine::RectTransform::Of(*gauge);
  speedometer->progressBar = fill;
  speedometer->handRect = &engine::RectTransform::Of(*hand);
  speedometer->speed = speed;
  speedometer->speedBonus = bonusText;
  return speedometer;
}

// "NEAR MISS!" labels over the road, above the flying coins' start.
Morvane::Gapdrive::NearMissPopup* BuildNearMissPopup(engine::Node& root) {
  engine::Node* holder = AddStretched(root, "NearMiss");
  auto* popup = holder->AddComponent<Morvane::Gapdrive::NearMissPopup>();
  for (size_t i = 0; i < Morvane::Gapdrive::NearMissPopup::SLOTS; ++i) {
    engine::Node* label = AddCentered(*holder, "Label", vec2(0.5f), vec2(0.0f), vec2(600.0f, 110.0f));
    engine::Text* text = AddText(*label, "NEAR MISS!", 72, P::GOLD, true);
    Shadowed(*text, 5.0f);
    text->raycastTarget = false;
    popup->labels[i] = text;
    label->SetActive(false);
  }
  return popup;
}

// The paused screen: a dark veil that resumes on any press, the title and a play disc, and the
// sound and advertising buttons (which take their own presses).
void BuildPauseMenu(engine::Node& root, UI& ui) {
  engine::Node* menu = AddStretched(root, "PauseMenu");
  engine::Node* veil = AddFullBleed(*menu, "Veil");
  AddImage(*veil, "Shade", engine::Image::Type::SIMPLE, true)->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.92f));
  menu->AddComponent<Morvane::Gapdrive::PauseMenu>();
  engine::Node* title = AddCentered(*menu, "Title", vec2(0.5f, 0.66f), vec2(0.0f), vec2(1000.0f, 190.0f));
  Shadowed(*AddText(*title, "PAUSED", 150, P::WHITE), 8.0f);
  engine::Node* disc = AddCentered(*menu, "Play", vec2(0.5f, 0.5f), vec2(0.0f), vec2(260.0f, 260.0f));
  AddImage(*disc, "Circle")->SetColor(P::GREEN_BOTTOM);
  engine::Node* icon = AddCentered(*disc, "Icon", vec2(0.5f), vec2(10.0f, 0.0f), vec2(160.0f, 160.0f));
  AddImage(*icon, "Play");
  engine::Node* hint = AddCentered(*menu, "Hint", vec2(0.5f, 0.41f), vec2(0.0f), vec2(1000.0f, 90.0f));
  Shadowed(*AddText(*hint, "Tap anywhere to resume", 54, P::WHITE, false), 3.0f);
  ui.ButtonAudio = RoundButton(*menu, "Audio", vec2(0.5f, 0.22f), vec2(-250.0f, 0.0f), 190.0f, "RoundButtonBlue",
                               "SoundOn", "SoundOff");
  ui.ButtonAds = RoundButton(*menu, "RemoveAds", vec2(0.5f, 0.22f), vec2(0.0f), 190.0f, "RoundButtonOrange", "NoAds", "");
  ui.ButtonRestore = RoundButton(*menu, "RestoreAds", vec2(0.5f, 0.22f), vec2(250.0f, 0.0f), 190.0f,
                                 "RoundButtonGrey", "Video", "");
  const struct {
    engine::Node* button;
    const char* caption;
  } labels[] = {{ui.ButtonAudio->GetNode(), "Sound"}, {ui.ButtonAds->GetNode(), "No Ads"}, {ui.ButtonRestore->GetNode(), "Ads On"}};
  for (const auto& l : labels) {
    engine::Node* label = AddCentered(*l.button, "Label", vec2(0.5f, 0.0f), vec2(0.0f, -40.0f), vec2(300.0f, 60.0f));
    Shadowed(*AddText(*label, l.caption, 40, P::WHITE), 3.0f);
  }
  menu->SetActive(false);
  ui.menu = menu;
}

}  // namespace

const std::vector<std::string_view>& HudSpriteNames() {
  static const std::vector<std::string_view> names = {
      "ProgressBack", "ProgressFill", "Circle",          "Ring",    "SpeedTrack",        "SpeedFill", "SpeedHand",
      "Shade",        "Play",         "RoundButtonBlue", "SoundOn", "SoundOff",          "NoAds",     "RoundButtonOrange",
      "Video",        "RoundButtonGrey", "Coin",         "Pause",   "PanelDark"};
  return names;
}

// The size is set on the root itself, because a spawned coin is placed freely and has no layout to
// stretch to.
void BuildCoinTemplate(engine::Node& root) {
  engine::RectTransform::Of(root).SetSizeDelta(vec2(96.0f, 96.0f));
  AddImage(root, "Coin");
  root.AddComponent<Morvane::Gapdrive::Coin>();
}

UI* BuildHud(engine::Scene& scene) {
  engine::Engine::Instance().GetTemplates().Register(HUD_COIN_TEMPLATE, BuildCoinTemplate);
  engine::Node* root = scene.CreateNode("HUD");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = HUD_SORTING_ORDER;
  auto* scaler = root->AddComponent<Morvane::Utils::CanvasScale>();
  auto* ui = root->AddComponent<UI>();
  ui->UICamera = AddInterfaceCamera(*root, "UICamera");
  // Everything a player reads or presses keeps to the frame; the curtain covers the screen.
  engine::Node* frame = AddLayoutFrame(*root, *scaler);

  ui->ButtonPause = RoundButton(*frame, "Pause", vec2(0.0f, 1.0f), vec2(105.0f, -110.0f), 150.0f, "RoundButtonBlue",
                                "Pause", "Play");
  ui->progressBar = BuildProgress(*frame);
  engine::Node* coins = AddRect(*frame, "Coins", vec2(1.0f), vec2(1.0f), vec2(1.0f), HUD_COINS_POSITION, HUD_COINS_SIZE);
  ui->coinbox = AddImage(*coins, "PanelDark", engine::Image::Type::SLICED);
  engine::Node* coinIcon = AddCentered(*coins, "Icon", vec2(0.0f, 0.5f), vec2(64.0f, 0.0f), vec2(92.0f, 92.0f));
  AddImage(*coinIcon, "Coin");
  engine::Node* coinText = AddRect(*coins, "Amount", vec2(0.0f), vec2(1.0f), vec2(0.5f), HUD_COINS_AMOUNT_POSITION,
                                   HUD_COINS_AMOUNT_SIZE);
  ui->coinCounter = AddText(*coinText, "0", 60, P::WHITE, true, engine::TextAnchor::MIDDLE_RIGHT);
  FitWidth(*ui->coinCounter, NUMBER_MIN_FRACTION);
  ui->animations = DialogAnimations::AddCoinAmountAnimation(*coins);
  ui->speedometer = BuildSpeedometer(*frame);

  engine::Node* particles = AddStretched(*frame, "Particles");
  ui->particleHolder = &engine::RectTransform::Of(*particles);
  ui->nearMissPopup = BuildNearMissPopup(*frame);
  BuildPauseMenu(*frame, *ui);
  engine::Node* curtain = AddStretched(*root, "Curtain");
  ui->curtain = curtain->AddComponent<engine::Image>();
  ui->curtain->SetColor(P::NAVY);

  auto* pool = root->AddChild("CoinPool")->AddComponent<Morvane::Utils::PoolerPart>();
  pool->id = "HUD";
  Morvane::Utils::PoolDefinition coin;
  coin.templateObject = HUD_COIN_TEMPLATE;
  // A coin flies half a second; a row of reward coins picked up keeps a dozen in the air.
  coin.initialInstanceCount = 12;
  coin.maxInstanceCount = 20;
  pool->PoolDefinitions.push_back(coin);
  return ui;
}

}  // namespace content
