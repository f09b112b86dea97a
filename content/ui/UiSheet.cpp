/*
 * Draws a catalogue of the interface sprites and a set of sample controls into one tall PNG.
 * RenderUiSheet builds a temporary node tree from the top down, with BuildSpriteGrid and
 * BuildControls each returning the height they took, and sizes the canvas from the sum.
 * RenderCanvasToPng then batches the canvas's graphics, draws them into an offscreen target, reads
 * the pixels back and writes the file; it works on other canvases too. Both entry points need a
 * running engine with a current graphics context, and report failure by logging an error and
 * returning false.
 */
#include "content/ui/UiSheet.h"

// Sections: layout helpers, the sprite grid, the control samples, rendering and writing.

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "content/ui/UiPalette.h"
#include "content/ui/UiSprites.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/PngFile.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "ui/ButtonBase.h"
#include "ui/ProgressBase.h"
#include "ui/ToggleBase.h"

namespace content {

namespace {

using engine::Color;
using glm::vec2;
namespace P = UiPalette;

constexpr int SHEET_WIDTH = 1080;
constexpr int COLUMNS = 4;
// The cells fill the sheet's width exactly, 4 x 270 = 1080, so the width, the column count and
// this value have to change together.
constexpr float CELL_WIDTH = 270.0f;
constexpr float CELL_HEIGHT = 310.0f;
constexpr float TILE = 250.0f;  // the coloured square each sprite sits on
constexpr float MARGIN = 40.0f;
// Also the clear colour of RenderCanvasToPng, so it shows behind any canvas that is rendered
// there.
const Color BACKGROUND = P::Rgb(0xE4ECF5);
const Color TILE_COLOR = P::Rgb(0x5B7DB1);

// --- layout helpers -------------------------------------------------------------------------

// A node whose rectangle has its lower-left corner at `position` in the sheet (y up from the
// sheet's bottom edge) and `size`.
engine::Node* Place(engine::Node& parent, const std::string& name, vec2 position, vec2 size, vec2 pivot = vec2(0.0f)) {
  engine::Node* node = parent.AddChild(name);
  engine::RectTransform& rect = engine::RectTransform::Of(*node);
  // Both anchors sit on the parent's lower-left corner, so a nested part is placed in the
  // coordinates of its own parent rather than those of the sheet.
  rect.SetAnchors(vec2(0.0f), vec2(0.0f));
  // The pivot decides which point of the rectangle lands on `position`: the lower-left corner by
  // default, the centre for callers that pass 0.5.
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return node;
}

// A child filling its parent, inset by `inset` on every side.
engine::Node* Fill(engine::Node& parent, const std::string& name, float inset = 0.0f) {
  engine::Node* node = parent.AddChild(name);
  engine::RectTransform& rect = engine::RectTransform::Of(*node);
  rect.SetAnchors(vec2(0.0f), vec2(1.0f));
  rect.SetPivot(vec2(0.5f));
  // The size delta is relative to the parent's size, and the pivot is central, so an inset of 6
  // takes 12 off each dimension and 6 off each side.
  rect.SetSizeDelta(vec2(-2.0f * inset));
  rect.SetAnchoredPosition(vec2(0.0f));
  return node;
}

// Picks the image type from the sprite: one with a border is sliced so that its corners keep their
// shape when stretched, and one without a border, or a null sprite, is drawn simple.
engine::Image* AddImage(engine::Node& node, const std::shared_ptr<engine::Sprite>& sprite, const Color& color = P::WHITE) {
  auto* image = node.AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetType(sprite && sprite->HasBorder() ? engine::Image::Type::SLICED : engine::Image::Type::SIMPLE);
  image->SetColor(color);
  return image;
}

engine::Text* AddText(engine::Node& node, const std::string& text, int size, const Color& color, bool bold = false,
                      engine::TextAnchor alignment = engine::TextAnchor::MIDDLE_CENTER) {
  auto* label = node.AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetBold(bold);
  label->SetAlignment(alignment);
  label->SetColor(color);
  label->wrap = false;
  return label;
}

// --- the sprite grid ------------------------------------------------------------------------

// Size a sprite is shown at in its tile: sliced ones stretched to show their borders hold,
// others at their own size, shrunk only when they would not fit.
vec2 ShownSize(const engine::Sprite& sprite) {
  // For bordered sprites the proportions pick the case. A 48 x 280 sprite counts as a vertical bar
  // (48 < 168) and is shown 48 x 220; a 440 x 56 one is a horizontal bar, shown 230 x 56. A 160 x
  // 150 one is neither, so it becomes 230 x 155, since 150 * 0.85 = 127.5 is under the minimum of
  // 155.
  const vec2 native = sprite.Size();
  if (sprite.HasBorder()) {
    if (native.x < native.y * 0.6f) return vec2(native.x, TILE - 30.0f);          // vertical bars
    if (native.y < native.x * 0.6f) return vec2(TILE - 20.0f, native.y);          // horizontal bars
    return vec2(TILE - 20.0f, std::max(native.y * 0.85f, TILE * 0.62f));        // panels and buttons
  }
  // The longer side is limited to 238, and the cap of 1 prevents enlarging. A 476 x 238 sprite is
  // halved to 238 x 119, while a 100 x 100 one stays as it is.
  const float fit = std::min(1.0f, (TILE - 12.0f) / std::max(native.x, native.y));
  return native * fit;
}

// Returns the height used.
float BuildSpriteGrid(engine::Node& root, float top) {
  const std::vector<std::string>& names = UiSprites::Names();
  // Rounds up, so a partly filled last row still counts: 9 names give (9 + 3) / 4 = 3 rows. An
  // empty list gives 0 rows and a height of 0.
  const int rows = static_cast<int>((names.size() + COLUMNS - 1) / COLUMNS);
  for (size_t i = 0; i < names.size(); ++i) {
    const int column = static_cast<int>(i) % COLUMNS, row = static_cast<int>(i) / COLUMNS;
    // The cell's lower-left corner. y grows upwards, so each further row is subtracted from `top`:
    // with `top` at -110, row 0 starts at -420 and row 1 at -730.
    const vec2 cell(static_cast<float>(column) * CELL_WIDTH,
                    top - static_cast<float>(row + 1) * CELL_HEIGHT);
    // Inside a cell the tile covers heights 54 to 304 and the caption below covers 4 to 48, so the
    // two do not overlap. Sideways the tile has 10 units free on either side.
    engine::Node* tile = Place(root, names[i], cell + vec2((CELL_WIDTH - TILE) * 0.5f, CELL_HEIGHT - TILE - 6.0f),
                               vec2(TILE));
    AddImage(*tile, UiSprites::Get("RoundedRect"), TILE_COLOR);
    // A name without a sprite still gets its tile and caption, so the gap is visible on the sheet
    // and the other cells keep their places.
    if (std::shared_ptr<engine::Sprite> sprite = UiSprites::Get(names[i])) {
      engine::Node* shown = Place(*tile, "Sprite", vec2(TILE * 0.5f), ShownSize(*sprite), vec2(0.5f));
      AddImage(*shown, sprite);
    }
    engine::Node* caption = Place(root, names[i] + "Caption", cell + vec2(0.0f, 4.0f), vec2(CELL_WIDTH, 44.0f));
    AddText(*caption, names[i], 21, P::NAVY, true);
  }
  return static_cast<float>(rows) * CELL_HEIGHT;
}

// --- the control samples --------------------------------------------------------------------

Morvane::Utils::ButtonBase* SampleButton(engine::Node& root, const std::string& name, vec2 position, vec2 size,
                                         const char* back, const char* caption, const char* icon) {
  // Icon and caption are both optional, with null meaning absent; the matching field of the
  // wrapper is then not assigned. The layout follows the button's height, so the same code serves
  // wide and round buttons.
  engine::Node* node = Place(root, name, position, size);
  auto* backImage = AddImage(*node, UiSprites::Get(back));
  auto* button = node->AddComponent<engine::Button>();
  button->targetGraphic = backImage;
  auto* base = node->AddComponent<Morvane::Utils::ButtonBase>();
  base->button = button;
  base->back = backImage;
  if (icon) {
    const float iconSize = caption ? size.y * 0.62f : size.y * 0.72f;
    // Next to a caption the icon is centred near the left end: on a button 150 high it is 93 wide
    // and centred at (82.5, 84). Alone it is 108 wide and sits 4 above the middle of the button.
    const vec2 at = caption ? vec2(size.y * 0.55f, size.y * 0.56f) : size * 0.5f + vec2(0.0f, 4.0f);
    engine::Node* iconNode = Place(*node, "Icon", at, vec2(iconSize), vec2(0.5f));
    base->icon = AddImage(*iconNode, UiSprites::Get(icon));
  }
  if (caption) {
    // With an icon the text box starts half a button height in, and its width shrinks by the same
    // amount, so the box still ends at the button's right edge. On a 420 x 150 button it runs from
    // 75 to 420.
    engine::Node* textNode = Place(*node, "Text", vec2(icon ? size.y * 0.5f : 0.0f, 10.0f),
                                   vec2(size.x - (icon ? size.y * 0.5f : 0.0f), size.y - 10.0f));
    base->text = AddText(*textNode, caption, 56, P::WHITE, true);
    base->text->effect = engine::Text::Effect::SHADOW;
    base->text->effectColor = Color(0.0f, 0.0f, 0.1f, 0.3f);
    base->text->effectDistance = vec2(0.0f, -3.0f);
  }
  return base;
}

}  // namespace

// A switch: the track is the bottom part, the knob the top part; both take the toggle's colour.
engine::Node* AddSampleSwitch(engine::Node& root, const std::string& name, vec2 position, bool on) {
  engine::Node* node = Place(root, name, position, vec2(220.0f, 110.0f));
  engine::Node* track = Place(*node, "Track", vec2(0.0f, 20.0f), vec2(140.0f, 70.0f));
  auto* bottom = AddImage(*track, UiSprites::Get("RoundedRect"));
  // The knob's centre stays half the track's height from the end it rests at, 35 of 70 on the left
  // or 105 of 140 on the right. At 58 across it therefore has 6 units of track around it at either
  // end.
  engine::Node* knob = Place(*track, "Knob", vec2(on ? 105.0f : 35.0f, 35.0f), vec2(58.0f), vec2(0.5f));
  auto* top = AddImage(*knob, UiSprites::Get("Circle"));
  auto* toggle = node->AddComponent<engine::Toggle>();
  // The starting state is set without a change notification, because this is setup and not a
  // press.
  toggle->SetIsOnWithoutNotify(on);
  auto* base = node->AddComponent<Morvane::Utils::ToggleBase>();
  base->partBottom = bottom;
  base->partTop = top;
  base->toggle = toggle;
  engine::Node* label = Place(*node, "Text", vec2(146.0f, 20.0f), vec2(80.0f, 70.0f));
  base->text = AddText(*label, on ? "ON" : "OFF", 34, P::NAVY, true);
  // The toggle's colour goes to both parts, so this has to come before the knob is set back to
  // white; in the other order the knob would end up in the state's colour.
  base->SetColor(on ? P::GREEN_TOP : P::GREY_TOP);
  // The knob stays white: only the track shows the state's colour.
  top->SetColor(P::WHITE);
  return node;
}

namespace {

void SampleProgress(engine::Node& root, const std::string& name, vec2 position, int value, int max) {
  engine::Node* node = Place(root, name, position, vec2(440.0f, 56.0f));
  auto* back = AddImage(*node, UiSprites::Get("ProgressBack"));
  // The bar moves its right anchor inside an inset track, so an empty bar has no width.
  engine::Node* track = Fill(*node, "Track", 6.0f);
  // The bar fills the track rather than the whole back. With an inset of 6 the 440 x 56 back
  // leaves a track of 428 x 44, which is the room the bar moves in.
  engine::Node* barNode = Fill(*track, "Bar");
  auto* bar = AddImage(*barNode, UiSprites::Get("ProgressFill"));
  engine::Node* textNode = Fill(*node, "Text");
  auto* base = node->AddComponent<Morvane::Utils::ProgressBase>();
  base->back = back;
  base->bar = bar;
  base->text = AddText(*textNode, "", 34, P::WHITE, true);
  base->text->effect = engine::Text::Effect::SHADOW;
  base->text->effectColor = Color(0.0f, 0.0f, 0.1f, 0.45f);
  base->text->effectDistance = vec2(0.0f, -2.0f);
  // Called last, once the back, bar and text are all assigned. The label is created empty and has
  // no text of its own before this point.
  base->SetProgress(value, 0, max);
}

void SampleGauges(engine::Node& root, vec2 position) {
  engine::Node* dial = Place(root, "Dial", position, vec2(320.0f));
  AddImage(*dial, UiSprites::Get("SpeedometerDial"));
  // Filling the dial gives the needle a centred pivot, so turning the node swings it about the
  // dial's middle. The angle of -67.5 degrees is (135 + 67.5) / 270 = 0.75 of the whole sweep.
  engine::Node* needle = Fill(*dial, "Needle");
  AddImage(*needle, UiSprites::Get("SpeedometerNeedle"));
  // About three quarters of full speed: 135 degrees either side of straight up.
  needle->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -135.0f * 0.5f));

  engine::Node* track = Place(root, "SpeedTrack", position + vec2(360.0f, 20.0f), vec2(48.0f, 280.0f));
  AddImage(*track, UiSprites::Get("SpeedTrack"));
  engine::Node* fill = Fill(*track, "Fill");
  auto* fillImage = AddImage(*fill, UiSprites::Get("SpeedFill"));
  // Replaces the type that AddImage chose from the sprite's border, so it has to follow that call;
  // the fill method and amount below belong to this type.
  fillImage->SetType(engine::Image::Type::FILLED);
  fillImage->SetFillMethod(engine::Image::FillMethod::VERTICAL);
  fillImage->SetFillAmount(0.7f);
  // The hand points at the same 0.7 as the fill amount above, so change the two together. The
  // track is 280 high with 5 units left out at each end, which puts the hand at 5 + 270 * 0.7 =
  // 194.
  engine::Node* hand = Place(*track, "Hand", vec2(70.0f, 5.0f + (280.0f - 10.0f) * 0.7f), vec2(96.0f, 48.0f), vec2(0.5f));
  AddImage(*hand, UiSprites::Get("SpeedHand"));

  engine::Node* coinBox = Place(root, "CoinBox", position + vec2(470.0f, 190.0f), vec2(300.0f, 110.0f));
  AddImage(*coinBox, UiSprites::Get("PanelDark"));
  engine::Node* coin = Place(*coinBox, "Coin", vec2(55.0f, 55.0f), vec2(96.0f), vec2(0.5f));
  AddImage(*coin, UiSprites::Get("Coin"));
  engine::Node* amount = Place(*coinBox, "Amount", vec2(100.0f, 0.0f), vec2(190.0f, 110.0f));
  AddText(*amount, "1250", 56, P::WHITE, true);

  engine::Node* item = Place(root, "ShopItem", position + vec2(470.0f, 0.0f), vec2(160.0f));
  AddImage(*item, UiSprites::Get("ShopItemFrame"));
  engine::Node* car = Place(*item, "Car", vec2(80.0f, 84.0f), vec2(136.0f, 68.0f), vec2(0.5f));
  AddImage(*car, UiSprites::Get("Car"), P::BLUE_BOTTOM);
  engine::Node* selection = Fill(*item, "Selection");
  // The frame is stretched over the item, so its centre is left out to keep the car underneath
  // visible.
  AddImage(*selection, UiSprites::Get("SelectionFrame"))->SetFillCenter(false);

  engine::Node* locked = Place(root, "ShopItemLocked", position + vec2(640.0f, 0.0f), vec2(160.0f));
  AddImage(*locked, UiSprites::Get("ShopItemFrameLocked"));
  engine::Node* lock = Place(*locked, "Lock", vec2(80.0f, 84.0f), vec2(96.0f), vec2(0.5f));
  AddImage(*lock, UiSprites::Get("Lock"));
  engine::Node* badge = Place(root, "Badge", position + vec2(760.0f, 200.0f), vec2(64.0f));
  AddImage(*badge, UiSprites::Get("Badge"));
  engine::Node* badgeText = Fill(*badge, "Text");
  AddText(*badgeText, "1", 34, P::WHITE, true);
}

// Returns the height used.
float BuildControls(engine::Node& root, float top) {
  // `y` is a reference height that steps down from row to row, and the controls are placed at
  // small offsets from it. The first row stands at y - 20, which is 160 below `top`; being 150
  // high, it ends 10 below `top`.
  float y = top - 140.0f;
  SampleButton(root, "PlayButton", vec2(MARGIN, y - 20.0f), vec2(420.0f, 150.0f), "ButtonGreen", "PLAY", "Play");
  auto* buy = SampleButton(root, "BuyButton", vec2(MARGIN + 450.0f, y - 20.0f), vec2(340.0f, 150.0f), "ButtonOrange",
                           "250", "Coin");
  buy->Icon()->SetPreserveAspect(true);
  // With a null caption the icon is centred on the face and no text node is made.
  SampleButton(root, "DisabledButton", vec2(MARGIN + 820.0f, y - 20.0f), vec2(180.0f, 150.0f), "ButtonGrey", nullptr,
               "Lock");
  y -= 190.0f;
  SampleButton(root, "PauseButton", vec2(MARGIN, y - 20.0f), vec2(160.0f), "RoundButtonBlue", nullptr, "Pause");
  auto* sound = SampleButton(root, "SoundButton", vec2(MARGIN + 180.0f, y - 20.0f), vec2(160.0f), "RoundButtonBlue",
                             nullptr, "SoundOn");
  // The muted look, shown through the button's override sprites.
  sound->iconOverride = UiSprites::Get("SoundOff");
  sound->SetOverride(true);
  SampleButton(root, "AdsButton", vec2(MARGIN + 360.0f, y - 20.0f), vec2(160.0f), "RoundButtonOrange", nullptr, "NoAds");
  SampleButton(root, "CloseButton", vec2(MARGIN + 540.0f, y - 20.0f), vec2(160.0f), "RoundButtonGrey", nullptr,
               "Close");
  SampleButton(root, "VideoButton", vec2(MARGIN + 720.0f, y - 20.0f), vec2(280.0f, 160.0f), "ButtonBlue", nullptr,
               "Video");
  y -= 150.0f;
  AddSampleSwitch(root, "ToggleOn", vec2(MARGIN, y - 20.0f), true);
  AddSampleSwitch(root, "ToggleOff", vec2(MARGIN + 240.0f, y - 20.0f), false);
  SampleProgress(root, "Progress", vec2(MARGIN + 520.0f, y + 10.0f), 7, 10);
  y -= 130.0f;
  SampleProgress(root, "ProgressEmpty", vec2(MARGIN + 520.0f, y + 60.0f), 0, 10);
  SampleProgress(root, "ProgressFull", vec2(MARGIN, y + 60.0f), 10, 10);
  y -= 360.0f;
  SampleGauges(root, vec2(MARGIN, y));
  // The steps down add up to 140 + 190 + 150 + 130 + 360 = 970, which is also where the gauges
  // have their lower edge. Two margins below them make the section 1050 high. A new row needs its
  // own step in `y`, or the sheet will be too short for it.
  return top - y + 2.0f * MARGIN;
}

// --- rendering ------------------------------------------------------------------------------

engine::DrawList ToDrawList(const engine::CanvasBatcher& batcher) {
  // Turns the batcher's shared vertex and index arrays into one triangle list per batch, each with
  // just the range of vertices it uses. Batches keep their order, which decides what is painted
  // over what.
  engine::DrawList list;
  const std::vector<engine::UIVertex>& vertices = batcher.Vertices();
  const std::vector<uint32_t>& indices = batcher.Indices();
  std::vector<uint32_t> local;
  for (const engine::UIDrawBatch& batch : batcher.Batches()) {
    // An empty batch has to be skipped: min_element and max_element return the end of an empty
    // range, which must not be dereferenced.
    if (batch.indexCount == 0) continue;
    const auto first = indices.begin() + batch.firstIndex;
    const auto last = first + batch.indexCount;
    // The indices refer to the whole vertex array, so they are shifted to start at the batch's own
    // first vertex. Indices 100, 101, 102, 102, 103, 100 give low 100 and high 103, hence a span
    // of 4 vertices and local indices 0, 1, 2, 2, 3, 0.
    const uint32_t low = *std::min_element(first, last), high = *std::max_element(first, last);
    local.assign(first, last);
    for (uint32_t& index : local) index -= low;
    list.AddTriangles(batch.texture.get(), std::span(vertices).subspan(low, high - low + 1), local,
                      batch.material.get());
  }
  return list;
}

// Logs the failure under the caller's name. The engine instance is tested first, so the context is
// not queried when there is no engine.
bool HasContext(const char* who) {
  if (engine::Engine::HasInstance() && engine::GraphicsContext::HasContext()) return true;
  engine::Log::Error(std::string(who) + ": no GL context is current; run it inside the game binary (headless or windowed)");
  return false;
}

}  // namespace

// Expects the canvas to be laid out for `width` by `height` already, as it changes neither the
// canvas's rectangle nor its scale. On failure it logs the step that went wrong and returns false.
bool RenderCanvasToPng(engine::Canvas& canvas, int width, int height, const std::string& pngPath) {
  if (!HasContext("RenderCanvasToPng")) return false;
  // Zero or negative sizes become 1, which keeps the render target and the row arithmetic below
  // valid.
  width = std::max(width, 1);
  height = std::max(height, 1);
  auto& ui = engine::Engine::Instance().GetSystem<engine::UISystem>();
  // The tree may have been built just before this call, as in RenderUiSheet, so the canvases are
  // updated here instead of waiting for the next frame.
  ui.UpdateCanvases();
  engine::CanvasBatcher batcher;
  for (const engine::Graphic* graphic : ui.DrawList(&canvas)) {
    const float alpha = engine::CanvasGroup::GroupAlpha(graphic->GetNode());
    // A graphic that is fully transparent, through its group or its own renderer colour, adds
    // nothing to the picture and is left out. The others pass on the group's alpha to the batcher.
    if (alpha * graphic->GetCanvasRenderer().color.a <= 0.0f) continue;
    batcher.Add(*graphic, alpha);
  }
  // The list is made from raw texture and material pointers taken from the batches, so the batcher
  // has to outlive the drawing below.
  const engine::DrawList list = ToDrawList(batcher);

  engine::RenderTexture target(width, height, 0, "CanvasSnapshot");
  if (!target.Create()) {
    engine::Log::Error("RenderCanvasToPng: could not create a " + std::to_string(width) + " x " + std::to_string(height) +
                       " render target");
    return false;
  }
  // The caller's target is remembered and put back straight after the read, before the result is
  // checked, so a failed read does not leave this local target active.
  engine::RenderTexture* previous = engine::RenderTexture::Active();
  engine::RenderTexture::SetActive(&target);
  engine::CommandBuffer clear;
  clear.ClearRenderTarget(false, true, BACKGROUND);
  engine::Renderer& renderer = engine::Renderer::Get();
  // The clear has to run before the interface is drawn, or it would wipe the picture.
  renderer.RunCommands(clear, width, height);
  renderer.DrawUI(list, width, height);
  std::vector<uint8_t> bottomUp;
  const bool read = target.ReadPixels(bottomUp);
  engine::RenderTexture::SetActive(previous);
  if (!read) {
    engine::Log::Error("RenderCanvasToPng: could not read the image back from the GPU");
    return false;
  }
  // Four bytes per pixel, so a row of the 1080 wide sheet takes 4320 bytes.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> topDown(bottomUp.size());
  // The pixels arrive with the bottom row first, while the PNG is written from the top, so the
  // rows change places: with a height of 3, row 0 goes to 2, row 1 stays and row 2 goes to 0.
  for (int y = 0; y < height; ++y) {
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
                topDown.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row));
  }
  if (!engine::WritePng(pngPath, topDown, width, height)) {
    engine::Log::Error("RenderCanvasToPng: could not write " + pngPath);
    return false;
  }
  return true;
}

// The sheet's height is known only after everything is placed, so the parts go at negative heights
// under a separate content node, and that node is moved at the end instead of each part.
bool RenderUiSheet(const std::string& pngPath) {
  if (!HasContext("RenderUiSheet")) return false;
  engine::Node* root = engine::Engine::Instance().CreateNode("UiSheet");
  auto* canvas = root->AddComponent<engine::Canvas>();
  // A world-space canvas is not fitted to the screen: one unit is one pixel of the sheet. The
  // canvas was fitted once when it was enabled, so its rectangle is set again here.
  canvas->renderMode = engine::RenderMode::WORLD_SPACE;
  root->localScale = glm::vec3(1.0f);
  engine::RectTransform& rootRect = engine::RectTransform::Of(*root);
  rootRect.SetAnchors(vec2(0.0f), vec2(0.0f));
  rootRect.SetPivot(vec2(0.0f));

  // Build top down from a provisional top, then move everything up by the height it took.
  engine::Node* content = root->AddChild("Content");
  engine::RectTransform::Of(*content).SetPivot(vec2(0.0f));
  const float titleHeight = 110.0f;
  // The title's lower edge is at -110 and it is 90 high, which leaves 20 units free above it.
  engine::Node* title = Place(*content, "Title", vec2(MARGIN, -titleHeight), vec2(SHEET_WIDTH - 2.0f * MARGIN, 90.0f));
  AddText(*title, "Gapdrive interface sprites", 52, P::NAVY, true, engine::TextAnchor::MIDDLE_LEFT);
  float used = titleHeight;
  // `used` is the distance from the top down to the next free spot, so its negative is the `top`
  // that the builders expect.
  used += BuildSpriteGrid(*content, -used);
  engine::Node* heading =
      Place(*content, "ControlsTitle", vec2(MARGIN, -used - 100.0f), vec2(SHEET_WIDTH - 2.0f * MARGIN, 90.0f));
  AddText(*heading, "Controls", 52, P::NAVY, true, engine::TextAnchor::MIDDLE_LEFT);
  used += 100.0f;
  used += BuildControls(*content, -used);
  // Rounded up so that a fractional height does not cut off the lowest row of pixels. With 9
  // sprites in 3 rows the sum is 110 + 930 + 100 + 1050 = 2190.
  const int height = static_cast<int>(std::ceil(used));
  rootRect.SetSizeDelta(vec2(SHEET_WIDTH, static_cast<float>(height)));
  rootRect.SetAnchoredPosition(vec2(0.0f));
  engine::RectTransform& contentRect = engine::RectTransform::Of(*content);
  contentRect.SetAnchors(vec2(0.0f), vec2(0.0f));
  contentRect.SetSizeDelta(vec2(0.0f));
  // Lifts the content so that its zero height meets the sheet's top edge. At a height of 2190 the
  // title, placed at -110, ends up at 2080 above the bottom.
  contentRect.SetAnchoredPosition(vec2(0.0f, static_cast<float>(height)));

  const bool ok = RenderCanvasToPng(*canvas, SHEET_WIDTH, height, pngPath);
  // The result is held in `ok` so that the temporary tree is switched off and destroyed whether or
  // not the rendering succeeded.
  root->SetActive(false);
  engine::Destroy(root);
  return ok;
}

}  // namespace content
