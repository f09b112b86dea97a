#include "content/ui/Splash.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "content/ui/SdfCanvas.h"
#include "content/ui/SplashNotice.h"
#include "content/ui/SplashProgress.h"
#include "content/ui/UiPalette.h"
#include "content/ui/UiKit.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CanvasScale.h"

namespace content {

namespace {

using engine::Color;
using glm::vec2;
using UiKit::AddImage;
using UiKit::AddLayoutFrame;
using UiKit::AddRect;
using UiKit::FitWidth;
namespace P = UiPalette;

// Drawn above the dialogs and the HUD while the boot scene is up.
constexpr int SPLASH_SORTING_ORDER = 1000;
// The backdrop is drawn at the screen's own resolution (so its stripes stay sharp), but never
// above the reference screen's, which bounds the time it takes to draw.
constexpr int MAX_BACKDROP_WIDTH = 1080;
constexpr int MAX_BACKDROP_HEIGHT = 1920;
constexpr float HORIZON = 0.44f;  // height of the horizon, as a fraction of the screen

float Saturate(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Coverage of a stripe `width` pixels wide at `distance` pixels from its centre line; stripes
// thinner than a pixel fade instead of flickering into gaps near the horizon.
float StripeCoverage(float distance, float width) {
  return Saturate(width * 0.5f + 0.5f - std::abs(distance)) * std::min(1.0f, width);
}

struct Cloud {
  vec2 center;  // fractions of the screen width (x) and height (y)
  float size;   // fraction of the screen width
};
constexpr std::array<Cloud, 3> CLOUDS{{{{0.18f, 0.88f}, 0.09f}, {{0.80f, 0.80f}, 0.07f}, {{0.58f, 0.94f}, 0.05f}}};

// Signed distance to a puffy cloud: a flat-bottomed row of overlapping circles.
float CloudDistance(vec2 p, vec2 c, float s) {
  float d = std::max(glm::length(p - c) - s, c.y - s * 0.35f - p.y);
  d = std::min(d, std::max(glm::length(p - (c + vec2(-s * 1.1f, -s * 0.25f))) - s * 0.7f, c.y - s * 0.35f - p.y));
  d = std::min(d, std::max(glm::length(p - (c + vec2(s * 1.05f, -s * 0.3f))) - s * 0.6f, c.y - s * 0.35f - p.y));
  return d;
}

// Skyline blocks: left edge, width, height (fractions of the screen width).
constexpr std::array<std::array<float, 3>, 12> BLOCKS{{{0.00f, 0.07f, 0.05f},
                                                       {0.06f, 0.05f, 0.09f},
                                                       {0.12f, 0.08f, 0.06f},
                                                       {0.21f, 0.04f, 0.12f},
                                                       {0.26f, 0.09f, 0.07f},
                                                       {0.36f, 0.06f, 0.10f},
                                                       {0.58f, 0.05f, 0.08f},
                                                       {0.64f, 0.08f, 0.13f},
                                                       {0.73f, 0.05f, 0.06f},
                                                       {0.79f, 0.07f, 0.10f},
                                                       {0.87f, 0.05f, 0.07f},
                                                       {0.93f, 0.07f, 0.11f}}};

// The backdrop is drawn at the screen's resolution while the game starts, a million pixels on
// a phone, so whatever depends on the row alone is worked out once a row.
struct Backdrop {
  float width, height, horizon, cx, roadHalf, skylineTop;

  Backdrop(int w, int h)
      : width(static_cast<float>(w)),
        height(static_cast<float>(h)),
        horizon(height * HORIZON),
        cx(width * 0.5f),
        roadHalf(width * 0.62f),  // half the road's width at the bottom edge
        skylineTop(horizon) {
    for (const auto& b : BLOCKS) skylineTop = std::max(skylineTop, horizon + b[2] * width + 1.0f);
  }

  // Sky over a city skyline: a gradient, the blocks of the skyline and puffy clouds. A pixel
  // that no block or cloud reaches has the row's own colour: mixing in at no coverage leaves a
  // colour exactly as it was.
  void SkyRow(float py, uint8_t* out, int w) const {
    const float t = Saturate((py - horizon) / (height - horizon));
    const Color sky = glm::mix(P::SKY_HORIZON, P::SKY_TOP, std::sqrt(t));
    uint8_t plain[4];
    Store(sky, plain);
    for (int x = 0; x < w; ++x, out += 4) {
      const vec2 p(static_cast<float>(x) + 0.5f, py);
      Color c = sky;
      bool touched = false;
      // Each row is tested only against what can reach it.
      if (p.y <= skylineTop) {
        for (const auto& b : BLOCKS) {
          const float x0 = b[0] * width, x1 = x0 + b[1] * width, top = horizon + b[2] * width;
          const float d = std::max(std::max(x0 - p.x, p.x - x1), p.y - top);
          if (d < 0.5f) {
            c = glm::mix(c, P::Rgb(0x8FC3E6), Saturate(0.5f - d) * 0.9f);
            touched = true;
          }
        }
      }
      for (const Cloud& cloud : CLOUDS) {
        const vec2 center = cloud.center * vec2(width, height);
        const float size = cloud.size * width;
        if (std::abs(p.x - center.x) > size * 2.0f || std::abs(p.y - center.y) > size * 1.2f) continue;
        const float d = CloudDistance(p, center, size);
        if (d < 0.5f) {
          c = glm::mix(c, P::WHITE, Saturate(0.5f - d) * 0.92f);
          touched = true;
        }
      }
      if (touched) {
        Store(c, out);
      } else {
        std::memcpy(out, plain, 4);
      }
    }
  }

  // A four-lane road running to the horizon through green verges, with white edge lines and
  // dashed lane stripes in perspective.
  void RoadRow(float py, uint8_t* out, int w) const {
    constexpr float DASH_PERIOD = 1.6f;  // depth units from one dash to the next
    // Depth 1 at the bottom edge, growing without bound towards the horizon.
    const float z = horizon / (horizon - py);
    const float scale = roadHalf / z;  // pixels per road unit at this row
    const float fade = Saturate(py / horizon);
    const Color verge = glm::mix(P::Rgb(0x4CBF5A), P::Rgb(0x9FE39A), fade);
    const Color road = glm::mix(P::ROAD_NEAR, P::ROAD_FAR, fade);
    const float roadHalfWidth = scale * 1.08f;
    const float lineWidth = scale * 0.05f;
    const float laneLineWidth = lineWidth * 0.8f;
    // Dashes: on for the first half of each period along the depth.
    const float phase = z / DASH_PERIOD - std::floor(z / DASH_PERIOD);
    const float pixelsPerDepth = (horizon - py) * (horizon - py) / horizon;
    const float along = (0.25f - std::abs(phase - 0.25f)) * DASH_PERIOD * pixelsPerDepth;
    const float dash = 0.9f * Saturate(along + 0.5f);
    // Haze where the road meets the sky.
    const float fade3 = fade * fade * fade;
    const float haze = 0.55f * fade3 * fade3;
    // Off the stripes a pixel is verge or road alone, the same all along the row (mixing in
    // at a coverage of 0 or 1 gives one of the two colours exactly).
    uint8_t plainVerge[4], plainRoad[4];
    Store(glm::mix(verge, P::SKY_HORIZON, haze), plainVerge);
    Store(glm::mix(road, P::SKY_HORIZON, haze), plainRoad);
    constexpr std::array<float, 2> EDGES{-1.0f, 1.0f};
    constexpr std::array<float, 3> LANES{-0.5f, 0.0f, 0.5f};
    for (int x = 0; x < w; ++x, out += 4) {
      const float px = static_cast<float>(x) + 0.5f;
      const float lateral = (px - cx) / scale;
      const float onRoad = Saturate(0.5f - (std::abs(px - cx) - roadHalfWidth));
      std::array<float, 2> edge;
      std::array<float, 3> lane;
      bool striped = false;
      for (size_t i = 0; i < EDGES.size(); ++i) {
        edge[i] = StripeCoverage((lateral - EDGES[i]) * scale, lineWidth);
        striped = striped || edge[i] != 0.0f;
      }
      for (size_t i = 0; i < LANES.size(); ++i) {
        lane[i] = dash * StripeCoverage((lateral - LANES[i]) * scale, laneLineWidth);
        striped = striped || lane[i] != 0.0f;
      }
      if (!striped && (onRoad == 0.0f || onRoad == 1.0f)) {
        std::memcpy(out, onRoad == 0.0f ? plainVerge : plainRoad, 4);
        continue;
      }
      Color c = glm::mix(verge, road, onRoad);
      for (float coverage : edge) c = glm::mix(c, P::WHITE, coverage);
      for (float coverage : lane) c = glm::mix(c, P::WHITE, coverage);
      Store(glm::mix(c, P::SKY_HORIZON, haze), out);
    }
  }

  static void Store(const Color& c, uint8_t* out) {
    for (int k = 0; k < 3; ++k) out[k] = SdfCanvas::ToByte(c[k]);
    out[3] = 255;
  }
};

}  // namespace

std::shared_ptr<engine::Texture> DrawSplashBackdrop(int w, int h) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const Backdrop backdrop(w, h);
  for (int y = 0; y < h; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    uint8_t* row = &pixels[static_cast<size_t>(y) * static_cast<size_t>(w) * 4];
    if (py >= backdrop.horizon) {
      backdrop.SkyRow(py, row, w);
    } else {
      backdrop.RoadRow(py, row, w);
    }
  }
  auto texture = engine::Texture::FromPixels(w, h, pixels, engine::TextureFormat::RGBA8, "UI/SplashBackdrop");
  texture->SetFilterMode(engine::FilterMode::BILINEAR);
  return texture;
}

engine::Node* BuildSplash(engine::Node& parent) {
  engine::Node* root = parent.AddChild("Splash");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = SPLASH_SORTING_ORDER;
  auto* scaler = root->AddComponent<Morvane::Utils::CanvasScale>();

  const int screenW = engine::Screen::Width() > 0 ? engine::Screen::Width() : 540;
  const int screenH = engine::Screen::Height() > 0 ? engine::Screen::Height() : 960;
  const float shrink = std::min({1.0f, static_cast<float>(MAX_BACKDROP_WIDTH) / static_cast<float>(screenW),
                                 static_cast<float>(MAX_BACKDROP_HEIGHT) / static_cast<float>(screenH)});
  engine::Node* backdrop = AddRect(*root, "Backdrop", vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f), vec2(0.0f));
  auto* raw = backdrop->AddComponent<engine::RawImage>();
  raw->SetTexture(DrawSplashBackdrop(static_cast<int>(std::lround(static_cast<float>(screenW) * shrink)),
                               static_cast<int>(std::lround(static_cast<float>(screenH) * shrink))));
  raw->raycastTarget = false;
  // The backdrop fills the window; the texts and the bar keep to the frame.
  engine::Node* frame = AddLayoutFrame(*root, *scaler);

  engine::Node* title = AddRect(*frame, "Title", vec2(0.5f, 0.72f), vec2(0.5f, 0.72f), vec2(0.5f), vec2(0.0f),
                                vec2(960.0f, 260.0f));
  auto* text = title->AddComponent<engine::Text>();
  text->SetText("GAPDRIVE");
  text->SetBold(true);
  text->SetFontSize(176);
  text->SetAlignment(engine::TextAnchor::MIDDLE_CENTER);
  text->wrap = false;
  text->SetColor(P::WHITE);
  text->effect = engine::Text::Effect::SHADOW;
  text->effectColor = Color(P::NAVY.r, P::NAVY.g, P::NAVY.b, 0.55f);
  text->effectDistance = vec2(0.0f, -10.0f);
  text->raycastTarget = false;
  FitWidth(*text);

  engine::Node* bar = AddRect(*frame, "LoadingBar", vec2(0.5f, 0.0f), vec2(0.5f, 0.0f), vec2(0.5f), vec2(0.0f, 300.0f),
                              vec2(760.0f, 56.0f));
  AddImage(*bar, "ProgressBack", engine::Image::Type::SLICED);
  engine::Node* fill =
      AddRect(*bar, "Fill", vec2(0.0f, 0.5f), vec2(0.0f, 0.5f), vec2(0.0f, 0.5f), vec2(6.0f, 0.0f), vec2(44.0f, 44.0f));
  AddImage(*fill, "ProgressFill", engine::Image::Type::SLICED);
  // The car rides on the front end of the fill.
  engine::Node* car =
      AddRect(*fill, "Car", vec2(1.0f, 0.5f), vec2(1.0f, 0.5f), vec2(0.62f, 0.0f), vec2(0.0f, 22.0f), vec2(256.0f, 128.0f));
  AddImage(*car, "Car", engine::Image::Type::SIMPLE)->SetColor(P::RED);

  engine::Node* caption = AddRect(*bar, "Caption", vec2(0.5f, 0.0f), vec2(0.5f, 0.0f), vec2(0.5f, 1.0f),
                                  vec2(0.0f, -18.0f), vec2(760.0f, 70.0f));
  auto* label = caption->AddComponent<engine::Text>();
  label->SetText("LOADING");
  label->SetBold(true);
  label->SetFontSize(40);
  label->SetAlignment(engine::TextAnchor::MIDDLE_CENTER);
  label->SetColor(Color(1.0f, 1.0f, 1.0f, 0.85f));
  label->raycastTarget = false;

  auto* loading = bar->AddComponent<SplashProgress>();
  loading->fill = &engine::RectTransform::Of(*fill);
  loading->emptyWidth = 44.0f;
  loading->fullWidth = 748.0f;
  loading->duration = SPLASH_FILL_SECONDS;

  // Where the bar was: the reason the first level cannot be loaded, when there is one.
  engine::Node* notice = AddRect(*frame, "Notice", vec2(0.5f, 0.0f), vec2(0.5f, 0.0f), vec2(0.5f), vec2(0.0f, 360.0f),
                                 vec2(920.0f, 420.0f));
  AddImage(*notice, "RoundedRect", engine::Image::Type::SLICED)->SetColor(P::NAVY);
  engine::Node* heading = AddRect(*notice, "Heading", vec2(0.0f, 1.0f), vec2(1.0f, 1.0f), vec2(0.5f, 1.0f),
                                  vec2(0.0f, -40.0f), vec2(-96.0f, 70.0f));
  auto* headingText = heading->AddComponent<engine::Text>();
  headingText->SetText("CANNOT START");
  headingText->SetBold(true);
  headingText->SetFontSize(52);
  headingText->SetAlignment(engine::TextAnchor::MIDDLE_CENTER);
  headingText->SetColor(P::GOLD);
  headingText->raycastTarget = false;
  engine::Node* noticeText = AddRect(*notice, "Message", vec2(0.0f), vec2(1.0f), vec2(0.5f, 0.5f), vec2(0.0f, -40.0f),
                                     vec2(-96.0f, -170.0f));
  auto* message = noticeText->AddComponent<engine::Text>();
  message->SetFontSize(44);
  message->SetAlignment(engine::TextAnchor::MIDDLE_CENTER);
  message->SetColor(P::WHITE);
  message->raycastTarget = false;
  notice->SetActive(false);
  auto* watcher = root->AddComponent<SplashNotice>();
  watcher->panel = notice;
  watcher->message = message;
  watcher->loadingBar = bar;
  return root;
}

}  // namespace content
