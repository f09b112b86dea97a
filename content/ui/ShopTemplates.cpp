// The car shop: a white card over the shaded start screen, the coins and the close button on
// top, pages of three by three slots that slide across the whole screen, the page dots, and
// the buy button (with the advertisement button beside it while a video is ready).

#include "content/ui/ShopTemplates.h"

#include <algorithm>
#include <string>

#include "content/templates/CarIconBaker.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiPalette.h"
#include "content/ui/UiSprites.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIParticleSystem.h"
#include "ui/ButtonBase.h"
#include "ui/FullBleed.h"
#include "ui/dialogs/DialogShop.h"
#include "ui/dialogs/DialogShopItem.h"
#include "ui/dialogs/Tab.h"
#include "utils/Pooler.h"
#include "utils/PoolerPart.h"

namespace content {

namespace {

namespace P = UiPalette;
using namespace UiKit;
using glm::vec2;

constexpr float CARD_WIDTH = 1000.0f;
constexpr float CARD_HEIGHT = 1640.0f;
// Three columns, as the shop's pages are laid out, take 3 * 290 + 2 * 30 = 930 units, which leaves
// 35 on either side of the 1000-wide card. A larger slot or gap soon reaches the card's edge,
// where the pages are masked.
constexpr float SLOT_SIZE = 290.0f;
constexpr float SLOT_SPACING = 30.0f;
using Morvane::Gapdrive::DialogShop;

// The slots of one column with the gaps between them, plus 60 spare units that the centred grid
// splits into 30 above and 30 below. Three rows give 3 * 290 + 2 * 30 + 60 = 990. The dots below
// the pages are placed from this value too, so they follow a change of the row count.
constexpr float PAGE_HEIGHT = DialogShop::PAGE_ROWS * SLOT_SIZE + (DialogShop::PAGE_ROWS - 1) * SLOT_SPACING + 60.0f;
constexpr float INDICATOR_SIZE = 40.0f;

/// Every slot of the shipped car table and a few more rows stay pooled between openings.
constexpr int MAX_PAGES = 4;
// The slot pool is sized from the page pool, so four full pages can be kept; with nine slots a
// page that is 36.
constexpr int MAX_SLOTS = MAX_PAGES * DialogShop::ITEMS_PER_PAGE;

// Takes the colour by value, so the shared palette entry keeps its own alpha.
engine::Color WithAlpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

// Coins owned: a dark box with the coin and the amount.
engine::Text* BuildCoins(engine::Node& card) {
  // Hangs from the card's top right corner by its right edge, 215 units in. The close button
  // reaches 110 + 75 = 185 units in, so 30 units stay free between the two; moving or resizing
  // either one means checking the other.
  engine::Node* box = AddRect(card, "Coins", vec2(1.0f, 1.0f), vec2(1.0f, 1.0f), vec2(1.0f, 0.5f),
                              vec2(-215.0f, -100.0f), vec2(330.0f, 110.0f));
  AddImage(*box, "PanelDark", engine::Image::Type::SLICED);
  engine::Node* icon = AddCentered(*box, "Icon", vec2(0.0f, 0.5f), vec2(62.0f, 0.0f), vec2(88.0f, 88.0f));
  AddImage(*icon, "Coin");
  // Stretched over the box and then cut by 148 and moved 52 to the right: in the 330-wide box the
  // text runs from 126 to 308, just after the coin, which ends at 106.
  engine::Node* amount =
      AddRect(*box, "Amount", vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(52.0f, 0.0f), vec2(-148.0f, -20.0f));
  engine::Text* text = AddText(*amount, "0", 58, P::WHITE);
  FitWidth(*text, NUMBER_MIN_FRACTION);
  return text;
}

// A price beside a currency icon on the right half of a pill button.
void AddPrice(Morvane::Utils::ButtonBase& button, std::string_view currency) {
  // All positions are relative to the button's own rect. On the 600-wide buy button the icon
  // covers 282 to 366 and the price 379 to 569, so the number starts right after the icon. The
  // icon and the text are stored on the button itself, where its owner can reach them to change
  // the currency or the amount.
  engine::Node* node = button.GetNode();
  engine::Node* icon = AddCentered(*node, "Currency", vec2(0.5f), vec2(24.0f, 8.0f), vec2(84.0f, 84.0f));
  button.iconCurrency = AddImage(*icon, currency);
  // Clear of the pill's rounded right end; prices of five digits and more shrink to fit.
  engine::Node* price =
      AddRect(*node, "Price", vec2(0.5f, 0.0f), vec2(1.0f, 1.0f), vec2(0.5f), vec2(24.0f, 8.0f), vec2(-110.0f, 0.0f));
  engine::Text* text = AddText(*price, "0", 66, P::WHITE);
  FitWidth(*text, NUMBER_MIN_FRACTION);
  Shadowed(*text, 4.0f);
  button.textPrice = text;
}

// Splits the pill in two: the word on the left half and, through AddPrice, the coin and the price
// on the right half. The returned button carries the references to all of these parts.
Morvane::Utils::ButtonBase* BuildBuyButton(engine::Node& row) {
  const vec2 size(600.0f, 170.0f);
  ButtonStyle style;
  style.back = "ButtonGreen";
  auto* buy = AddButton(row, "Buy", vec2(0.5f), vec2(0.0f), size, style);
  // Anchored to the left half only, 300 of the 600 units; the 40 taken off the width and the shift
  // of 20 leave the word 40 to 300, clear of the rounded left end.
  engine::Node* caption = AddRect(*buy->GetNode(), "Caption", vec2(0.0f), vec2(0.5f, 1.0f), vec2(0.5f),
                                  vec2(20.0f, 8.0f), vec2(-40.0f, 0.0f));
  buy->text = AddText(*caption, "BUY", 70, P::WHITE);
  Shadowed(*buy->text, 4.0f);
  AddPrice(*buy, "Coin");
  // Without enough coins the face turns grey (the shop switches the override) and stays solid.
  buy->backOverride = UiSprites::Get("ButtonGrey");
  buy->Button()->colors.disabledColor = P::WHITE;
  return buy;
}

// Unlike the buy button this one has no currency icon and does not go through AddPrice: its style
// brings the video icon, and only the text for the reward is added here.
Morvane::Utils::ButtonBase* BuildAdButton(engine::Node& row) {
  const vec2 size(340.0f, 170.0f);
  ButtonStyle style;
  style.back = "ButtonBlue";
  style.icon = "Video";
  style.iconSize = vec2(100.0f, 100.0f);
  auto* ad = AddButton(row, "Ad", vec2(0.5f), vec2(0.0f), size, style);
  // Starts at 45 % of the width to leave the left part to the video icon; on the 340-wide button
  // the text runs from 143 to 330.
  engine::Node* price =
      AddRect(*ad->GetNode(), "Price", vec2(0.45f, 0.0f), vec2(1.0f), vec2(0.5f), vec2(-10.0f, 8.0f), vec2(0.0f));
  ad->textPrice = AddText(*price, "+", 62, P::WHITE);
  Shadowed(*ad->textPrice, 4.0f);
  return ad;
}

// The celebration: gold stars with a shower of confetti from the same point.
engine::UIParticleSystem* BuildCelebration(engine::Node& root) {
  engine::Node* node = AddCentered(root, "Celebration", vec2(0.5f), vec2(0.0f), vec2(10.0f, 10.0f));
  auto* stars = node->AddComponent<engine::UIParticleSystem>();
  // The particles fly over the controls, so neither system may take presses; otherwise a burst
  // could swallow a tap on the dialog.
  stars->raycastTarget = false;
  stars->sprite = UiSprites::Get("Star");
  stars->burstCount = 22;
  stars->startSize = {46.0f, 84.0f};
  stars->startSpeed = {700.0f, 1500.0f};
  stars->colors = {P::GOLD, P::GOLD_LIGHT, P::ORANGE_TOP};
  // A child of the star node at its centre, so both bursts share one origin and move together.
  // Only the star system is returned, and the confetti is reached through the node tree.
  engine::Node* confettiNode = AddCentered(*node, "Confetti", vec2(0.5f), vec2(0.0f), vec2(10.0f, 10.0f));
  auto* confetti = confettiNode->AddComponent<engine::UIParticleSystem>();
  confetti->raycastTarget = false;
  confetti->sprite = UiSprites::Get("RoundedRect");
  confetti->burstCount = 70;
  confetti->aspect = 0.55f;
  confetti->startSize = {26.0f, 40.0f};
  confetti->startSpeed = {500.0f, 1700.0f};
  confetti->startLifetime = {1.2f, 2.0f};
  confetti->colors = {P::GREEN_TOP, P::BLUE_TOP, P::ORANGE_TOP, P::RED, P::GOLD, P::BLUE_BOTTOM};
  return stars;
}

// Makes an inactive copy of the template registered under `key`, parented to the pooler's node,
// and returns its T. The result is null when no copy could be made or the copy has no T, so
// callers must check it. The template has to be registered before this is called.
template <class T>
T* TemplateComponent(Morvane::Utils::PoolerPart& part, std::string_view key) {
  engine::Node* node = engine::Engine::Instance().GetTemplates().InstantiateInactive(key, part.GetNode());
  return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

// Builds the dialog's tree and hands its parts to the DialogShop component. The pages and dots are
// children of the root rather than of the card, because the pages must span the screen while the
// card only masks them; their heights are therefore measured from the root's centre and do not
// follow the card if it is moved.
void BuildShopTemplate(engine::Node& root) {
  Stretch(root);
  auto* group = root.AddComponent<engine::CanvasGroup>();
  auto* shop = root.AddComponent<Morvane::Gapdrive::DialogShop>();
  shop->canvasGroup = group;
  root.AddComponent<BakeCarIconsOnEnable>();

  engine::Node* card = AddCentered(root, "Card", vec2(0.5f), vec2(0.0f, -10.0f), vec2(CARD_WIDTH, CARD_HEIGHT));
  // The card takes the presses that miss a control, so nothing reaches the screen behind.
  AddImage(*card, "Panel", engine::Image::Type::SLICED, true);
  engine::Node* title = AddRect(*card, "Title", vec2(0.0f, 1.0f), vec2(0.0f, 1.0f), vec2(0.0f, 0.5f),
                                vec2(60.0f, -100.0f), vec2(400.0f, 120.0f));
  FitWidth(*AddText(*title, "CARS", 86, P::NAVY, true, engine::TextAnchor::MIDDLE_LEFT));
  shop->textCoins = BuildCoins(*card);
  ButtonStyle close;
  close.back = "RoundButtonOrange";
  close.icon = "Close";
  close.iconSize = vec2(84.0f, 84.0f);
  shop->ButtonExit = AddButton(*card, "Exit", vec2(1.0f), vec2(-110.0f, -100.0f), vec2(150.0f, 150.0f), close);

  // The pages run across the whole screen, so the next page waits outside it until swiped in.
  engine::Node* viewport = AddRect(root, "Pages", vec2(0.0f, 0.5f), vec2(1.0f, 0.5f), vec2(0.5f),
                                   vec2(0.0f, 60.0f), vec2(0.0f, PAGE_HEIGHT));
  viewport->AddComponent<Morvane::Utils::FullBleed>()->horizontalOnly = true;
  AddHitArea(*viewport);
  // ... and is seen only through the card, also while the dialog scales in and out and the
  // whole strip fits on the screen.
  viewport->AddComponent<engine::RectMask>()->area = &engine::RectTransform::Of(*card);
  // The same node is what the scroller moves and what the shop gets as its page container, so
  // pages placed in it slide together.
  engine::Node* content = AddStretched(*viewport, "Content");
  auto* scroller = viewport->AddComponent<engine::PagedScrollView>();
  scroller->content = &engine::RectTransform::Of(*content);
  shop->scroller = scroller;
  shop->pageContainer = &engine::RectTransform::Of(*content);

  // The pages are centred 60 units above the middle, so their lower edge is at 60 - 495 = -435 for
  // a 990-high page. Going down another 20, half the dot size, puts the top of the dots exactly on
  // that edge.
  engine::Node* dots = AddCentered(root, "Indicators", vec2(0.5f), vec2(0.0f, 60.0f - PAGE_HEIGHT * 0.5f - 20.0f),
                                   vec2(600.0f, INDICATOR_SIZE));
  auto* dotsLayout = dots->AddComponent<engine::HorizontalLayoutGroup>();
  dotsLayout->spacing = 26.0f;
  // Keeps the dots together in the middle instead of sharing out the spare width: four dots take 4
  // * 40 + 3 * 26 = 238 of the 600 units.
  dotsLayout->childForceExpandWidth = false;
  dotsLayout->childForceExpandHeight = false;
  dotsLayout->SetChildAlignment(engine::TextAnchor::MIDDLE_CENTER);
  shop->indicatorContainer = &engine::RectTransform::Of(*dots);
  // The group sits on the container because the dot template is built without one; a dot has to be
  // given this group before it excludes the others.
  shop->indicatorGroup = dots->AddComponent<engine::ToggleGroup>();

  // Anchored to the card's bottom edge, unlike the pages and dots, so this row moves with the
  // card.
  engine::Node* buttons = AddCentered(*card, "Buttons", vec2(0.5f, 0.0f), vec2(0.0f, 160.0f), vec2(940.0f, 170.0f));
  auto* row = buttons->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 30.0f;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  row->SetChildAlignment(engine::TextAnchor::MIDDLE_CENTER);
  shop->ButtonBuy = BuildBuyButton(*buttons);
  shop->ButtonAd = BuildAdButton(*buttons);

  shop->particleEffect = BuildCelebration(root);
}

// Stacks the slot's looks as layers over one frame: the car, the locked plate, the roulette light
// and the selection. The item component holds a reference to each layer so that a state can be
// shown by switching nodes on and off, without rebuilding the slot.
void BuildShopItemTemplate(engine::Node& root) {
  engine::RectTransform::Of(root).SetSizeDelta(vec2(SLOT_SIZE));
  // The frame is the image that is set to take presses, and the button tints it; the layers above
  // are added without that flag so that a press reaches the slot's button.
  engine::Image* frame = AddImage(root, "ShopItemFrame", engine::Image::Type::SLICED, true);
  auto* button = root.AddComponent<engine::Button>();
  button->targetGraphic = frame;
  auto* item = root.AddComponent<Morvane::Gapdrive::DialogShopItem>();
  item->button = button;
  // The same sprite the car image starts with, kept as the fallback for a car without an icon of
  // its own.
  item->missingIcon = UiSprites::Get("Car");

  // Inset by 30 in total and raised by 6: in the 290 slot the icon area is 260 square, with 21
  // units free below and 9 above.
  engine::Node* car = AddRect(root, "Car", vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f, 6.0f), vec2(-30.0f));
  item->carImage = AddImage(*car, "Car");
  item->carImage->SetPreserveAspect(true);

  engine::Node* locked = AddStretched(root, "Locked");
  AddImage(*locked, "ShopItemFrameLocked", engine::Image::Type::SLICED);
  engine::Node* lock = AddCentered(*locked, "Lock", vec2(0.5f), vec2(0.0f, 8.0f), vec2(120.0f, 120.0f));
  AddImage(*lock, "Lock")->SetColor(P::GREY_LIP);
  item->locked = locked;

  // The roulette's light: the slot glows gold under a gold frame.
  engine::Node* light = AddRect(root, "Highlight", vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f), vec2(16.0f));
  // The light is 16 units larger than the slot, 8 on each side, which still fits in the 30-unit
  // gap to the next slot. It carries a lock of its own, since its glow covers the one on the
  // locked plate.
  engine::Node* glow = AddStretched(*light, "Glow");
  AddImage(*glow, "RoundedRect", engine::Image::Type::SLICED)->SetColor(WithAlpha(P::GOLD_LIGHT, 0.6f));
  engine::Node* lightFrame = AddStretched(*light, "Frame");
  AddImage(*lightFrame, "SelectionFrame", engine::Image::Type::SLICED)->SetFillCenter(false);
  engine::Node* lightLock = AddCentered(*light, "Lock", vec2(0.5f), vec2(0.0f, 8.0f), vec2(120.0f, 120.0f));
  AddImage(*lightLock, "Lock")->SetColor(P::GOLD_DARK);
  item->highlightedLocked = light;

  // Extends 6 units past the slot on each side. The centre of the frame is left out so that the
  // car stays visible through it.
  engine::Node* selected = AddRect(root, "Selected", vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f), vec2(12.0f));
  AddImage(*selected, "SelectionFrame", engine::Image::Type::SLICED)->SetFillCenter(false);
  engine::Node* check = AddCentered(*selected, "Check", vec2(1.0f), vec2(-34.0f, -34.0f), vec2(76.0f, 76.0f));
  AddImage(*check, "RoundButtonGreen");
  engine::Node* tick = AddCentered(*check, "Tick", vec2(0.5f), vec2(0.0f, 3.0f), vec2(48.0f, 48.0f));
  AddImage(*tick, "Check");
  item->selected = selected;

  // A fresh slot starts with neither the light nor the selection. The locked plate is left active,
  // so a slot shows as locked until its state is set.
  light->SetActive(false);
  selected->SetActive(false);
  root.AddComponent<engine::CanvasGroup>();
}

void BuildShopPageTemplate(engine::Node& root) {
  // A drag that starts between two slots still turns the page.
  AddHitArea(root);
  // The grid lays out whatever slots are placed under the page: the column count is fixed and rows
  // follow from the number of slots. The cell size and gap come from the constants behind
  // PAGE_HEIGHT, so the rows fit the viewport.
  auto* grid = root.AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = vec2(SLOT_SIZE);
  grid->spacing = vec2(SLOT_SPACING);
  grid->constraint = engine::GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT;
  grid->constraintCount = DialogShop::PAGE_COLUMNS;
  grid->SetChildAlignment(engine::TextAnchor::MIDDLE_CENTER);
  root.AddComponent<Morvane::Gapdrive::Tab>();
}

// The pale disc stays visible, and the toggle shows the gold one over it while its page is the
// current one. With no transition the toggle adds no tint of its own for hover or press.
void BuildShopIndicatorTemplate(engine::Node& root) {
  engine::RectTransform::Of(root).SetSizeDelta(vec2(INDICATOR_SIZE));
  AddImage(root, "Circle")->SetColor(WithAlpha(P::WHITE, 0.55f));
  engine::Node* on = AddStretched(root, "On");
  engine::Image* dot = AddImage(*on, "Circle");
  dot->SetColor(P::GOLD);
  auto* toggle = root.AddComponent<engine::Toggle>();
  toggle->graphic = dot;
  toggle->transition = engine::Selectable::Transition::NONE;
  root.AddComponent<Morvane::Gapdrive::Tab>();
}

// The order of the keys in SHOP_TEMPLATES is a contract: dialog, slot, page, dot. The table of
// sizes in AddShopPools relies on the same order, so a reordering must be made in all three
// places.
void RegisterShopTemplates(engine::Templates& templates) {
  templates.Register(std::string(SHOP_TEMPLATES[0]), BuildShopTemplate);
  templates.Register(std::string(SHOP_TEMPLATES[1]), BuildShopItemTemplate);
  templates.Register(std::string(SHOP_TEMPLATES[2]), BuildShopPageTemplate);
  templates.Register(std::string(SHOP_TEMPLATES[3]), BuildShopIndicatorTemplate);
}

void AddShopPools(Morvane::Utils::PoolerPart& dialogPools) {
  // Registration comes first because the pools below look the templates up by key, at once if the
  // pooler is already running.
  RegisterShopTemplates(engine::Engine::Instance().GetTemplates());
  struct Sizes {
    int ready;
    int kept;
  };
  // One entry per key, in key order. The dialog is the only one with an instance made in advance;
  // the others start empty and keep at most 36 slots, 4 pages and 4 dots when a page has nine
  // slots. A fifth template needs a fifth entry, or the loop would read past the end.
  const std::array<Sizes, 4> sizes{Sizes{1, 1}, Sizes{0, MAX_SLOTS}, Sizes{0, MAX_PAGES}, Sizes{0, MAX_PAGES}};
  const auto& running = Morvane::Utils::Pooler::Poolers();
  // Compares addresses to see whether this very pooler is already in the running list. That
  // decides between creating the pools directly and only adding definitions for the pooler to use
  // later.
  const bool created = std::any_of(running.begin(), running.end(),
                                   [&](const auto& part) { return part.Get() == &dialogPools; });
  for (size_t i = 0; i < SHOP_TEMPLATES.size(); ++i) {
    const std::string key(SHOP_TEMPLATES[i]);
    if (created) {
      // A template that gives no PoolableUI is skipped without an error, and the remaining pools
      // are still created.
      if (auto* poolable = TemplateComponent<Morvane::Utils::PoolableUI>(dialogPools, key)) {
        dialogPools.CreatePool(poolable, key, {}, sizes[i].ready, sizes[i].kept);
      }
      continue;
    }
    Morvane::Utils::PoolDefinition definition;
    definition.templateObject = key;
    definition.initialInstanceCount = sizes[i].ready;
    definition.maxInstanceCount = sizes[i].kept;
    dialogPools.PoolDefinitions.push_back(definition);
  }
}

}  // namespace content
