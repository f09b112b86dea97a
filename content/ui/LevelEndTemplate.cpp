// The level end dialog: "GREAT DRIVE!" over turning gold rays, a white card with the counted
// reward beside a big coin, the speed-bonus strip that rises from behind the card's top edge,
// the player's coins in the top right corner (over the HUD's counter) and the buttons under the
// card: the video multiplier above, claim below.

#include <memory>

#include "content/ui/DialogAnimations.h"
#include "content/ui/DialogTemplates.h"
#include "content/ui/Hud.h"
#include "content/ui/LevelEndMedia.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiPalette.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ButtonBase.h"
#include "ui/dialogs/DialogLevelEnd.h"

namespace content {

namespace {
namespace P = UiPalette;
using namespace UiKit;
using glm::vec2;

// Shared by the card, the strip's slot and the video, so that moving the card takes the other two
// along.
constexpr vec2 CARD_ANCHOR{0.5f, 0.53f};
constexpr vec2 CARD_SIZE{900.0f, 620.0f};
constexpr vec2 STRIP_SIZE{640.0f, 120.0f};
// The slot is moved down by the tuck and shortened by twice as much, so its bottom edge stays
// level with the card's while its top drops by 48: half of 572 less 24 is 262 above the anchor,
// against 310 for the card.
constexpr float STRIP_TUCK = 24.0f;

// Wraps a button in a canvas group of its own, so that each button can be faded apart from the
// other and from the whole dialog.
engine::CanvasGroup* AddHolder(engine::Node& parent, const char* name, vec2 position, vec2 size) {
  engine::Node* node = AddCentered(parent, name, vec2(0.5f), position, size);
  return node->AddComponent<engine::CanvasGroup>();
}

// The strip sits behind the card: at its place it shows above the card's top edge, moved down
// by its height it hides behind the card.
engine::RectTransform* BuildTimeStrip(engine::Node& root, engine::RawImage*& stripes) {
  // The slot's top edge is a little below the card's, under the card's rounded top and shadow,
  // so that the hidden strip does not peek out.
  engine::Node* slot = AddCentered(root, "StripSlot", CARD_ANCHOR, vec2(0.0f, -STRIP_TUCK), CARD_SIZE - vec2(0.0f, 2.0f * STRIP_TUCK));
  // The pivot is on the strip's bottom edge and the anchor on the slot's top edge, so position
  // zero is the raised place: 48 of the 120 units stay behind the card and 72 show. Moved down by
  // 120, the strip's top is level with the slot's, 48 under the card's edge.
  engine::Node* strip = AddRect(*slot, "TimeStrip", vec2(0.5f, 1.0f), vec2(0.5f, 1.0f), vec2(0.5f, 0.0f),
                                vec2(0.0f), STRIP_SIZE);
  AddImage(*strip, "RoundedRect", engine::Image::Type::SLICED)->SetColor(P::BLUE_BOTTOM);
  // Shifted up by 10, like the label, because the lower part of the strip is behind the card.
  engine::Node* lines = AddRect(*strip, "Stripes", vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f, 10.0f),
                                vec2(-24.0f, -34.0f));
  stripes = lines->AddComponent<engine::RawImage>();
  stripes->SetTexture(LevelEndMedia::SpeedStripes());
  // One texture tile is 64 pixels wide, so (640 - 24) / 64 = 9.625 tiles span the box at one pixel
  // per unit. Going past 1 relies on the texture's repeat wrap mode.
  stripes->SetUvRect(engine::Rect(0.0f, 0.0f, (STRIP_SIZE.x - 24.0f) / 64.0f, 1.0f));
  stripes->raycastTarget = false;
  engine::Node* label = AddRect(*strip, "Label", vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f, 10.0f), vec2(0.0f));
  Shadowed(*AddText(*label, "SPEED BONUS", 56, P::WHITE), 4.0f);
  return &engine::RectTransform::Of(*strip);
}
}  // namespace

void BuildLevelEndTemplate(engine::Node& root) {
  Stretch(root);
  auto* group = root.AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.0f);
  AddHitArea(*AddFullBleed(root, "Blocker"));
  // Added before the parts, so that each handle can be set right where its part is built.
  auto* dialog = root.AddComponent<Morvane::Gapdrive::DialogLevelEnd>();

  // The dim keeps a fixed opacity; the second full-screen layer above it is the one handed to the
  // dialog.
  engine::Node* dim = AddFullBleed(root, "Dim");
  AddImage(*dim, "Shade")->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.75f));
  engine::Node* shade = AddFullBleed(root, "Shade");
  dialog->shade = AddImage(*shade, "Shade");
  // Wider than the 1080 screen on purpose: the rays begin to fade at 0.55 of the half side, about
  // 522 units from the centre, which is beyond the card's half width of 450.
  engine::Node* video = AddCentered(root, "Video", CARD_ANCHOR, vec2(0.0f, 160.0f), vec2(1900.0f, 1900.0f));
  auto* videoImage = video->AddComponent<engine::RawImage>();
  videoImage->raycastTarget = false;
  auto* player = root.AddComponent<engine::VideoPlayer>();
  player->clip = LevelEndMedia::CelebrationVideo();
  // The player draws into this texture and the raw image shows it, so both must hold the same one.
  // The clip is shared between builds, the texture is made anew for each.
  player->targetTexture = std::make_shared<engine::RenderTexture>(LevelEndMedia::VIDEO_SIZE, LevelEndMedia::VIDEO_SIZE, 0,
                                                                  "UI/LevelEndVideo");
  player->isLooping = true;
  videoImage->SetTexture(player->targetTexture);
  dialog->videoPlayer = player;
  dialog->videoImage = videoImage;

  // Narrow enough that the show clip's overshoot (x 1.15) stays inside the screen.
  engine::Node* title = AddCentered(root, "Title", vec2(0.5f, 0.785f), vec2(0.0f), vec2(920.0f, 160.0f));
  // At the overshoot the 920 box grows to 1058, just within 1080. Fitting the text to the box is
  // what makes that margin hold.
  engine::Text* titleText = AddText(*title, "GREAT DRIVE!", 116, P::WHITE);
  FitWidth(*titleText);
  Shadowed(*titleText, 8.0f);

  engine::RawImage* stripes = nullptr;
  // Must come before the card, which has to draw over the strip to hide it.
  dialog->timeHolder = BuildTimeStrip(root, stripes);
  dialog->imageTime = stripes;

  engine::Node* card = AddCentered(root, "Card", CARD_ANCHOR, vec2(0.0f), CARD_SIZE);
  AddImage(*card, "Panel", engine::Image::Type::SLICED);
  engine::Node* caption = AddRect(*card, "Caption", vec2(0.5f, 1.0f), vec2(0.5f, 1.0f), vec2(0.5f), vec2(0.0f, -100.0f),
                                  vec2(820.0f, 100.0f));
  AddText(*caption, "REWARD", 64, P::NAVY);
  engine::Node* reward = AddCentered(*card, "Reward", vec2(0.5f), vec2(0.0f, -40.0f), vec2(820.0f, 260.0f));
  dialog->rewardHolder = &engine::RectTransform::Of(*reward);
  // The coin ends at -220 + 95 = -125 and the amount's box starts at 110 - 220 = -110. With the
  // text aligned left, the number stays 15 units from the coin however many digits it has.
  engine::Node* coin = AddCentered(*reward, "Coin", vec2(0.5f), vec2(-220.0f, 0.0f), vec2(190.0f, 190.0f));
  AddImage(*coin, "Coin");
  engine::Node* amount = AddCentered(*reward, "Amount", vec2(0.5f), vec2(110.0f, 0.0f), vec2(440.0f, 240.0f));
  dialog->textReward = AddText(*amount, "0", 170, P::GOLD_DARK, true, engine::TextAnchor::MIDDLE_LEFT);
  FitWidth(*dialog->textReward, NUMBER_MIN_FRACTION);

  // Only the box and the count's place come from the shared constants. The icon's place and size
  // and the text size are repeated from the HUD, so a change there has to be made here too, or the
  // counter will jump when the dialog covers it.
  engine::Node* coins = AddRect(root, "Coins", vec2(1.0f), vec2(1.0f), vec2(1.0f), HUD_COINS_POSITION, HUD_COINS_SIZE);
  AddImage(*coins, "PanelDark", engine::Image::Type::SLICED);
  engine::Node* coinIcon = AddCentered(*coins, "Icon", vec2(0.0f, 0.5f), vec2(64.0f, 0.0f), vec2(92.0f, 92.0f));
  AddImage(*coinIcon, "Coin");
  engine::Node* coinText = AddRect(*coins, "Amount", vec2(0.0f), vec2(1.0f), vec2(0.5f), HUD_COINS_AMOUNT_POSITION,
                                   HUD_COINS_AMOUNT_SIZE);
  dialog->textCoins = AddText(*coinText, "0", 60, P::WHITE, true, engine::TextAnchor::MIDDLE_RIGHT);
  FitWidth(*dialog->textCoins, NUMBER_MIN_FRACTION);

  // The upper button spans 7 to 203 and the lower one -203 to -27 around the middle, a gap of 34.
  engine::Node* buttons = AddCentered(root, "Buttons", vec2(0.5f, 0.2f), vec2(0.0f), vec2(760.0f, 440.0f));
  dialog->ButtonAdHolder = AddHolder(*buttons, "AdHolder", vec2(0.0f, 105.0f), vec2(740.0f, 196.0f));
  ButtonStyle adStyle{"ButtonOrange", "Video", "3x", 84, vec2(130.0f, 130.0f)};
  auto* ad = AddButton(*dialog->ButtonAdHolder->GetNode(), "Multiply", vec2(0.5f), vec2(0.0f), vec2(740.0f, 196.0f), adStyle);
  dialog->ButtonAd = ad;
  // The factor is the button's own label, so "3x" is just its starting text.
  dialog->textRewardFactor = ad->Text();
  dialog->ButtonClaimHolder = AddHolder(*buttons, "ClaimHolder", vec2(0.0f, -115.0f), vec2(560.0f, 176.0f));
  ButtonStyle claimStyle{"ButtonGreen", "", "Claim", 76, vec2(0.0f)};
  dialog->ButtonClaim = AddButton(*dialog->ButtonClaimHolder->GetNode(), "Claim", vec2(0.5f), vec2(0.0f),
                                  vec2(560.0f, 176.0f), claimStyle);

  auto* music = root.AddComponent<engine::AudioSource>();
  // The clip makes its samples on first use, so building the dialog stays cheap.
  music->clip = LevelEndMedia::Music();
  music->loop = true;
  dialog->audioSource = music;
  dialog->animation = DialogAnimations::AddLevelEndAnimation(root);
  dialog->useDefaultAnimation = false;
  dialog->canvasGroup = group;
}

}  // namespace content
