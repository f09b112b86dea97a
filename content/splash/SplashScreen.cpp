/*
 * Builds the splash screen: a painted road scene as backdrop, with title, car and loading bar on
 * top. BuildSplashBackdrop() draws a 540 x 960 texture, half the 1080 x 1920 layout in both
 * directions, and BuildSplashScreen() stretches it over the canvas. Positions are given as
 * fractions of the screen, sizes in layout units that the canvas scale turns into pixels. After
 * that only the bar changes: its SplashLoadingBar component widens the fill on update.
 */
#include "content/splash/SplashScreen.h"

#include <algorithm>
#include <cmath>

#include "content/splash/SplashLoadingBar.h"
#include "content/sprites/SpriteCanvas.h"
#include "content/sprites/UISprites.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

using engine::Color;
using S = SpriteCanvas;

constexpr float REFERENCE_HEIGHT = 1920.0f;

// Adds a child pinned to a single point of its parent. Because both anchors are the same, the size
// delta is the element's whole size, and the centred pivot puts its middle on the anchor.
engine::Node* Element(engine::Node& parent, const char* name, glm::vec2 anchor, glm::vec2 size) {
  engine::Node* node = parent.AddChild(name);
  engine::RectTransform& rect = engine::RectTransform::Of(*node);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  rect.SetSizeDelta(size);
  return node;
}

}  // namespace

// Paints from back to front: sky, skyline, ground, road, markings. The y axis points up, with the
// horizon at half height, and the road parts share the vanishing point so that they line up.
std::shared_ptr<engine::Texture> BuildSplashBackdrop() {
  const int w = 540, h = 960;
  const float horizon = h * 0.5f;
  const glm::vec2 vanish(w * 0.5f, horizon);
  S c(w, h);
  S::Distance whole = S::RoundedBox({w * 0.5f, h * 0.5f}, {w * 0.5f + 1, h * 0.5f + 1}, 0);
  c.Fill(whole, S::VerticalGradient(horizon, Color(0.85f, 0.94f, 1.0f, 1), static_cast<float>(h), Color(0.25f, 0.55f, 0.95f, 1)));
  // A pale skyline on the horizon.
  for (int i = 0; i < 14; ++i) {
    // The remainder varies the heights without random numbers: the first three buildings are 30,
    // 67 and 34 high. They stand on the horizon, 32 wide and 38 apart, which leaves gaps of 6.
    float x = 10.0f + static_cast<float>(i) * 38.0f, bh = 30.0f + static_cast<float>((i * 37) % 70);
    c.Fill(S::RoundedBox({x, horizon + bh * 0.5f}, {16.0f, bh * 0.5f}, 2), Color(0.62f, 0.74f, 0.88f, 1));
  }
  // Ground below the horizon, darker towards the viewer.
  c.Fill(S::RoundedBox({w * 0.5f, horizon * 0.5f}, {w * 0.5f + 1, horizon * 0.5f}, 0),
         S::VerticalGradient(0, Color(0.30f, 0.62f, 0.35f, 1), horizon, Color(0.62f, 0.82f, 0.6f, 1)));
  // The road in perspective, its edges meeting at the vanishing point.
  const float bottomHalf = w * 0.62f;
  // At the bottom the road is about 335 to either side of the centre, wider than the 270
  // available, so its lower corners lie outside the picture. At the horizon it narrows to 6
  // pixels.
  c.Fill(S::Polygon({{vanish.x - bottomHalf, -2}, {vanish.x + bottomHalf, -2}, {vanish.x + 3, horizon}, {vanish.x - 3, horizon}}),
         S::VerticalGradient(0, Color(0.30f, 0.33f, 0.40f, 1), horizon, Color(0.55f, 0.58f, 0.64f, 1)));
  auto along = [&](float lane, float y) {
    // x of a line that is `lane` (-1..1 of the half width) across the road at height y.
    float t = 1.0f - y / horizon;
    // The half width shrinks linearly to nothing at the horizon. For lane 0.46 at y = 240, t is
    // 0.5 and x is 270 + 0.46 * 334.8 * 0.5, about 347.
    return vanish.x + lane * bottomHalf * t;
  };
  // Edge lines and dashed lane lines; dashes shorten with distance.
  for (float lane : {-0.92f, 0.92f}) {
    // The line tapers from 12 pixels wide to 1 and stops 4 pixels short of the horizon.
    c.Fill(S::Polygon({{along(lane, 0) - 6, 0}, {along(lane, 0) + 6, 0}, {along(lane, horizon - 4) + 0.5f, horizon - 4},
                       {along(lane, horizon - 4) - 0.5f, horizon - 4}}),
           Color(1, 1, 1, 0.9f));
  }
  for (float lane : {-0.46f, 0.0f, 0.46f}) {
    float depth = 0.0f;
    for (int i = 0; i < 12; ++i) {
      // Equal steps in world distance map to shrinking steps on screen.
      float y0 = horizon * (1.0f - 1.0f / (1.0f + depth));
      // A dash covers 0.35 of depth and the next starts 0.8 further on. The first runs from y = 0
      // to about 124, the second from about 213 to 257, so both dashes and gaps shrink with
      // distance.
      float y1 = horizon * (1.0f - 1.0f / (1.0f + depth + 0.35f));
      depth += 0.8f;
      if (y1 > horizon - 6) break;
      // Width follows the same perspective as the road: half a dash is 7 pixels at the bottom and
      // about 5.2 at y = 124.
      float half0 = 7.0f * (1.0f - y0 / horizon), half1 = 7.0f * (1.0f - y1 / horizon);
      c.Fill(S::Polygon({{along(lane, y0) - half0, y0}, {along(lane, y0) + half0, y0}, {along(lane, y1) + half1, y1},
                         {along(lane, y1) - half1, y1}}),
             lane == 0.0f ? Color(1.0f, 0.85f, 0.3f, 1) : Color(1, 1, 1, 0.95f));
    }
  }
  auto texture = c.ToTexture("SplashBackdrop");
  return texture;
}

// Creates the "Splash" root in `scene` and returns it. The children are added from back to front,
// the backdrop first.
engine::Node* BuildSplashScreen(engine::Scene& scene) {
  engine::Node* root = scene.CreateNode("Splash");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 100;
  // Laid out for 1080 x 1920 and scaled to the screen's height.
  int screenHeight = engine::Screen::Height();
  // A 2400 pixel high screen gives a scale of 1.25. If no height is known yet, the scale stays 1
  // instead of collapsing the layout to nothing.
  canvas->SetScaleFactor(screenHeight > 0 ? static_cast<float>(screenHeight) / REFERENCE_HEIGHT : 1.0f);

  engine::Node* backdrop = root->AddChild("Backdrop");
  engine::RectTransform& full = engine::RectTransform::Of(*backdrop);
  // Anchors in opposite corners with zero offsets make the backdrop follow the canvas size,
  // whatever the screen's shape.
  full.SetAnchors({0, 0}, {1, 1});
  full.SetOffsetMin({0, 0});
  full.SetOffsetMax({0, 0});
  auto* raw = backdrop->AddComponent<engine::RawImage>();
  raw->SetTexture(BuildSplashBackdrop());
  raw->raycastTarget = false;

  // The shadow is created before the title so that it comes first among the siblings. The loop
  // below gives both the same text settings, which keeps their letters matching; only colour and
  // outline differ.
  engine::Node* titleShadow = Element(*root, "TitleShadow", {0.5f, 0.74f}, {1040, 300});
  engine::RectTransform::Of(*titleShadow).SetAnchoredPosition({6, -10});
  for (engine::Node* node : {titleShadow, Element(*root, "Title", {0.5f, 0.74f}, {1040, 300})}) {
    auto* text = node->AddComponent<engine::Text>();
    text->SetText(GAME_TITLE);
    text->SetBold(true);
    text->SetFontSize(200);
    text->bestFit = true;
    text->minSize = 60;
    text->wrap = false;
    text->SetAlignment(engine::TextAnchor::MIDDLE_CENTER);
    text->raycastTarget = false;
    if (node == titleShadow) {
      text->SetColor(Color(0.06f, 0.16f, 0.38f, 0.55f));
    } else {
      text->SetColor(Color(1, 1, 1, 1));
      text->effect = engine::Text::Effect::OUTLINE;
      text->effectColor = Color(0.1f, 0.25f, 0.6f, 1);
      text->effectDistance = {4, -4};
    }
  }

  engine::Node* car = Element(*root, "Car", {0.5f, 0.2f}, {440, 220});
  auto* carImage = car->AddComponent<engine::Image>();
  carImage->SetSprite(UISprite("Car"));
  carImage->SetColor(Color(0.92f, 0.22f, 0.27f, 1));
  carImage->SetPreserveAspect(true);
  carImage->raycastTarget = false;

  engine::Node* bar = Element(*root, "LoadingBar", {0.5f, 0.09f}, {760, 72});
  auto* barImage = bar->AddComponent<engine::Image>();
  barImage->SetSprite(UISprite("ProgressBar"));
  barImage->SetType(engine::Image::Type::SLICED);
  barImage->raycastTarget = false;
  engine::Node* fill = bar->AddChild("Fill");
  engine::RectTransform& fillRect = engine::RectTransform::Of(*fill);
  // Anchor and pivot both lie on the left edge, so a growing width extends the fill to the right
  // only. The 4 unit inset matches the height: 72 - 2 * 4 = 64.
  fillRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  fillRect.SetPivot({0.0f, 0.5f});
  fillRect.SetAnchoredPosition({4.0f, 0.0f});
  fillRect.SetSizeDelta({64.0f, 64.0f});
  auto* fillImage = fill->AddComponent<engine::Image>();
  fillImage->SetSprite(UISprite("ProgressFill"));
  fillImage->SetType(engine::Image::Type::SLICED);
  fillImage->SetColor(Color(1.0f, 0.78f, 0.15f, 1));
  fillImage->raycastTarget = false;
  auto* loading = bar->AddComponent<SplashLoadingBar>();
  // The fill can be set after the component is added, since SplashLoadingBar::Apply() does nothing
  // while it is null.
  loading->fill = fill;
  // The smallest width equals the fill's height of 64, which leaves room for the rounded ends. The
  // largest is the bar's 760 less 4 at either side. With the default 2 s duration, progress after
  // 1 s is 0.75 and the width 64 + 688 * 0.75 = 580.
  loading->minWidth = 64.0f;
  loading->fullWidth = 752.0f;
  return root;
}

}  // namespace content
