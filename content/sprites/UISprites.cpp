/*
 * Draws the interface sprites from distance shapes and hands them to the renderer. Each drawing
 * function makes its own canvas, layers shadows, bodies and highlights from back to front, and
 * returns it. The table in Entries ties a name to its function and nine-slice border, and the
 * public functions all work from that table, except UISprite, which asks the renderer.
 * RegisterUISprites must therefore have run on the current renderer before UISprite can find a
 * sprite, while DrawUISprite works without one.
 */
#include "content/sprites/UISprites.h"

#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

using engine::Color;
using S = SpriteCanvas;

constexpr float PI = std::numbers::pi_v<float>;
constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color SHADOW{0.0f, 0.0f, 0.08f, 0.28f};

// Glyph icons get a soft drop shadow so they read on light and dark buttons alike.
void Glyph(SpriteCanvas& c, const S::Distance& shape) {
  // Sampling 5 pixels higher moves the shadow 5 pixels down: the canvas point at y = 10 takes the
  // distance at y = 15. The glyph is filled afterwards so that it covers the shadow.
  c.Glow([&shape](glm::vec2 p) { return shape(p + glm::vec2(0.0f, 5.0f)); }, SHADOW, 5.0f);
  c.Fill(shape, WHITE);
}

SpriteCanvas Panel() {
  SpriteCanvas c(128, 128);
  c.Glow(S::RoundedBox({64, 60}, {58, 56}, 34), Color(0, 0, 0.1f, 0.22f), 6.0f);
  c.Fill(S::RoundedBox({64, 66}, {58, 56}, 34), Color(0.86f, 0.88f, 0.92f, 1.0f));
  // The face spans y = 16 to 120, the same range as its gradient. The grey base spans 10 to 122,
  // which leaves a rim of 6 pixels below, 2 above and 4 at the sides.
  c.Fill(S::RoundedBox({64, 68}, {54, 52}, 30), S::VerticalGradient(16, Color(0.95f, 0.96f, 0.98f, 1), 120, WHITE));
  return c;
}

SpriteCanvas Button() {
  SpriteCanvas c(128, 128);
  c.Glow(S::RoundedBox({64, 58}, {58, 52}, 36), Color(0, 0, 0.1f, 0.25f), 5.0f);
  // The darker lip under the face makes the button look pressable.
  c.Fill(S::RoundedBox({64, 60}, {58, 52}, 36), Color(0.70f, 0.72f, 0.76f, 1.0f));
  // The face starts at y = 20 and the lip at y = 8, so 12 pixels of lip stay visible underneath.
  c.Fill(S::RoundedBox({64, 70}, {58, 50}, 36), S::VerticalGradient(20, Color(0.90f, 0.91f, 0.93f, 1), 120, WHITE));
  // The overlap of the two boxes confines the gloss to y = 88 to 112, inside the top of the face.
  c.Fill(S::Intersect(S::RoundedBox({64, 70}, {50, 42}, 30), S::RoundedBox({64, 102}, {50, 14}, 14)),
         Color(1, 1, 1, 0.45f));
  return c;
}

SpriteCanvas Coin() {
  SpriteCanvas c(128, 128);
  c.Glow(S::Circle({64, 60}, 56), Color(0, 0, 0, 0.25f), 5.0f);
  c.Fill(S::Circle({64, 64}, 58), Color(0.78f, 0.47f, 0.05f, 1.0f));
  // The face is 5 pixels smaller and 3 higher than the base, so the dark rim is 8 pixels thick at
  // the bottom and 2 at the top.
  c.Fill(S::Circle({64, 67}, 53), S::VerticalGradient(14, Color(0.98f, 0.70f, 0.10f, 1), 120, Color(1.0f, 0.90f, 0.35f, 1)));
  c.Fill(S::Ring({64, 67}, 42, 5), Color(0.85f, 0.55f, 0.05f, 1.0f));
  // A five-pointed star embossed in the middle.
  std::vector<glm::vec2> star;
  for (int i = 0; i < 10; ++i) {
    float r = (i % 2 == 0) ? 30.0f : 13.0f;
    // Starting at a quarter turn points the first tip straight up; the following points go
    // counter-clockwise in steps of 36 degrees, alternating between the two radii.
    float a = PI * 0.5f + static_cast<float>(i) * PI / 5.0f;
    star.push_back(glm::vec2(64, 66) + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  // The star is concave, so it is the union of five triangles from the centre.
  S::Distance shape = nullptr;
  for (int i = 0; i < 5; ++i) {
    glm::vec2 tip = star[static_cast<size_t>(i * 2)];
    // Adding 9 modulo 10 steps back one point, so i = 0 reads point 9 and not a negative index.
    glm::vec2 left = star[static_cast<size_t>((i * 2 + 9) % 10)];
    glm::vec2 right = star[static_cast<size_t>(i * 2 + 1)];
    S::Distance tri = S::Polygon({left, right, tip}, 0.0f);
    S::Distance core = S::Polygon({left, right, glm::vec2(64, 66)}, 0.0f);
    S::Distance part = S::Union(tri, core);
    // An empty function tests false, so the first part starts the union; calling it while empty
    // would throw.
    shape = shape ? S::Union(shape, part) : part;
  }
  c.Fill([&shape](glm::vec2 p) { return shape(p + glm::vec2(0, 3)); }, Color(0.80f, 0.50f, 0.04f, 1.0f));
  c.Fill(shape, Color(1.0f, 0.97f, 0.75f, 1.0f));
  // The shine circle reaches past the face, so it is intersected with the face to keep it off the
  // rim.
  c.Fill(S::Intersect(S::Circle({64, 67}, 53), S::Circle({40, 96}, 22)), Color(1, 1, 1, 0.35f));
  return c;
}

SpriteCanvas Pause() {
  SpriteCanvas c(128, 128);
  Glyph(c, S::Union(S::RoundedBox({46, 66}, {12, 38}, 7), S::RoundedBox({82, 66}, {12, 38}, 7)));
  return c;
}

SpriteCanvas Play() {
  SpriteCanvas c(128, 128);
  Glyph(c, S::Polygon({{38, 26}, {106, 66}, {38, 106}}, 8.0f));
  return c;
}

// Both sound icons use this same shape, so the speaker stays in place when one replaces the other.
S::Distance Speaker() {
  return S::Union(S::RoundedBox({30, 66}, {12, 16}, 4), S::Polygon({{26, 66}, {58, 30}, {58, 102}}, 5.0f));
}

SpriteCanvas SoundOn() {
  SpriteCanvas c(128, 128);
  // The two arcs share a centre and open to the right, about 52 degrees either side of the x axis.
  S::Distance waves = S::Union(S::Arc({60, 66}, 22, 9, -0.9f, 0.9f), S::Arc({60, 66}, 42, 9, -0.9f, 0.9f));
  Glyph(c, S::Union(Speaker(), waves));
  return c;
}

SpriteCanvas SoundOff() {
  SpriteCanvas c(128, 128);
  S::Distance cross = S::Union(S::Capsule({76, 48}, {108, 84}, 10), S::Capsule({76, 84}, {108, 48}, 10));
  Glyph(c, S::Union(Speaker(), cross));
  return c;
}

SpriteCanvas NoAds() {
  SpriteCanvas c(128, 128);
  // "AD" drawn with strokes, crossed by a red prohibition sign.
  S::Distance a = S::Union(S::Union(S::Capsule({26, 44}, {41, 88}, 10), S::Capsule({41, 88}, {56, 44}, 10)),
                           S::Capsule({32, 60}, {50, 60}, 8));
  // The bowl of the D is a half circle around (76, 66) with radius 22, so it ends at y = 44 and
  // 88, exactly where the short horizontal strokes meet it.
  S::Distance d = S::Union(S::Capsule({70, 44}, {70, 88}, 10),
                           S::Union(S::Arc({76, 66}, 22, 10, -PI * 0.5f, PI * 0.5f),
                                    S::Union(S::Capsule({70, 88}, {76, 88}, 10), S::Capsule({70, 44}, {76, 44}, 10))));
  Glyph(c, S::Union(a, d));
  // The slash is clipped at the ring's centre line, which hides its ends under the ring and keeps
  // them from showing past the outer edge.
  S::Distance sign = S::Union(S::Ring({64, 66}, 52, 11), S::Intersect(S::Capsule({28, 102}, {100, 30}, 11), S::Circle({64, 66}, 52)));
  c.Glow([&sign](glm::vec2 p) { return sign(p + glm::vec2(0, 4)); }, SHADOW, 4.0f);
  c.Fill(sign, Color(0.93f, 0.20f, 0.22f, 1.0f));
  return c;
}

SpriteCanvas Lock() {
  SpriteCanvas c(128, 128);
  // The square box keeps the ring only above y = 76, forming an arch. The body reaches up to y =
  // 82 and covers the cut.
  S::Distance shackle = S::Intersect(S::Ring({64, 78}, 26, 12), S::RoundedBox({64, 100}, {40, 24}, 0));
  S::Distance legs = S::Union(S::RoundedBox({38, 74}, {6, 8}, 2), S::RoundedBox({90, 74}, {6, 8}, 2));
  S::Distance body = S::RoundedBox({64, 50}, {40, 32}, 10);
  Glyph(c, S::Union(S::Union(shackle, legs), body));
  S::Distance hole = S::Union(S::Circle({64, 56}, 8), S::Polygon({{58, 32}, {70, 32}, {66, 54}, {62, 54}}, 1.0f));
  // The keyhole is painted grey and not erased, so the background does not show through it.
  c.Fill(hole, Color(0.55f, 0.58f, 0.64f, 1.0f));
  return c;
}

// The car's silhouette, side view facing right; used by the shop and the splash.
S::Distance CarShape(float s, glm::vec2 o) {
  // Positions are scaled and then shifted; lengths and radii below need the factor s separately.
  // The lambda captures by reference, which is fine because it is used only while the shapes are
  // being built, and they keep the computed values.
  auto P = [&](float x, float y) { return o + s * glm::vec2(x, y); };
  S::Distance body = S::RoundedBox(P(128, 52), s * glm::vec2(112, 22), s * 16);
  S::Distance cabin = S::Polygon({P(62, 60), P(190, 60), P(160, 104), P(92, 104)}, s * 10);
  S::Distance car = S::Union(body, cabin);
  S::Distance wheels = S::Union(S::Circle(P(66, 34), s * 24), S::Circle(P(190, 34), s * 24));
  S::Distance arches = S::Union(S::Circle(P(66, 34), s * 30), S::Circle(P(190, 34), s * 30));
  S::Distance windows = S::Union(S::Polygon({P(80, 68), P(122, 68), P(122, 96), P(98, 96)}, s * 4),
                                 S::Polygon({P(132, 68), P(174, 68), P(154, 96), P(132, 96)}, s * 4));
  // The wheels must be added last. Subtracting the arches afterwards would remove them, since each
  // arch is a larger circle around the same centre; the difference of 6 units is the gap around
  // the wheel.
  return S::Union(S::Subtract(S::Subtract(car, arches), windows), wheels);
}

SpriteCanvas CarIcon() {
  SpriteCanvas c(256, 128);
  // The car runs from y = 10 to 104 in its own coordinates, so the shift of 8 leaves similar
  // margins above and below on the 128-pixel canvas.
  Glyph(c, CarShape(1.0f, {0, 8}));
  return c;
}

SpriteCanvas ProgressBar() {
  SpriteCanvas c(64, 64);
  // The radius equals half the height, so the ends are half circles. They finish 28 pixels in,
  // within the 30-pixel border, and are not stretched when sliced.
  c.Fill(S::RoundedBox({32, 32}, {30, 26}, 26), Color(0.05f, 0.08f, 0.18f, 0.55f));
  c.Fill(S::RoundedBox({32, 34}, {26, 20}, 20), Color(0.02f, 0.04f, 0.10f, 0.35f));
  return c;
}

SpriteCanvas ProgressFill() {
  SpriteCanvas c(64, 64);
  c.Fill(S::RoundedBox({32, 32}, {26, 20}, 20), S::VerticalGradient(12, Color(0.82f, 0.84f, 0.88f, 1), 52, WHITE));
  c.Fill(S::RoundedBox({32, 42}, {20, 5}, 5), Color(1, 1, 1, 0.6f));
  return c;
}

SpriteCanvas Speedometer() {
  SpriteCanvas c(256, 160);
  const glm::vec2 centre(128, 24);
  c.Glow(S::Circle(centre, 122), Color(0, 0, 0.05f, 0.25f), 6.0f);
  // The box cuts the disc off at y = 20, just below the dial's centre, leaving a half dial that
  // tops out at y = 144.
  c.Fill(S::Intersect(S::Circle(centre, 120), S::RoundedBox({128, 90}, {124, 70}, 0)), Color(0.08f, 0.10f, 0.20f, 0.85f));
  // The scale runs from green on the left through yellow to red on the right.
  const int steps = 48;
  for (int i = 0; i < steps; ++i) {
    float t0 = static_cast<float>(i) / steps, t1 = static_cast<float>(i + 1) / steps;
    float a0 = PI * (1.0f - t0), a1 = PI * (1.0f - t1);
    // Each half of the scale has its own blend: segment 12 has t0 = 0.25 and is midway from green
    // to yellow, segment 36 has 0.75 and is midway from yellow to red.
    Color col = t0 < 0.5f ? glm::mix(Color(0.25f, 0.85f, 0.35f, 1), Color(1.0f, 0.85f, 0.2f, 1), t0 * 2.0f)
                          : glm::mix(Color(1.0f, 0.85f, 0.2f, 1), Color(0.95f, 0.22f, 0.2f, 1), t0 * 2.0f - 1.0f);
    // Angles fall as the scale advances, so a1 is the smaller one and has to come first. Segment 0
    // covers 176.25 to 180 degrees. Swapped angles would give Arc a negative span and draw only
    // the end caps.
    c.Fill(S::Arc(centre, 100, 16, a1 - 0.002f, a0 + 0.002f), col);
  }
  for (int i = 0; i <= 10; ++i) {
    float a = PI * (1.0f - static_cast<float>(i) / 10.0f);
    glm::vec2 dir(std::cos(a), std::sin(a));
    // Ticks 0, 5 and 10 are the long, thick ones.
    float inner = i % 5 == 0 ? 66.0f : 76.0f;
    c.Fill(S::Capsule(centre + dir * inner, centre + dir * 86.0f, i % 5 == 0 ? 6.0f : 4.0f), WHITE);
  }
  return c;
}

SpriteCanvas SpeedometerNeedle() {
  SpriteCanvas c(32, 128);
  c.Fill(S::Polygon({{10, 16}, {22, 16}, {17, 122}, {15, 122}}, 1.5f), Color(1.0f, 0.35f, 0.25f, 1.0f));
  c.Fill(S::Circle({16, 16}, 12), WHITE);
  c.Fill(S::Circle({16, 16}, 5), Color(0.3f, 0.3f, 0.35f, 1.0f));
  return c;
}

SpriteCanvas Shade() {
  SpriteCanvas c(64, 64);
  // Darker towards the edges so the dialog in the middle stands out.
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      glm::vec2 d = (glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(32.0f)) / 32.0f;
      // Opacity grows from about 0.5 in the centre to 0.75 at the middle of each side; the clamp
      // holds the corners, where the squared distance nears 2, at 0.75 too.
      float a = 0.5f + 0.25f * std::min(glm::dot(d, d), 1.0f);
      // A box one pixel wide has distance -0.5 at its own centre and at least 0.5 at the
      // neighbouring ones, so each call colours exactly one pixel at full coverage and none is
      // blended twice.
      c.Fill(S::RoundedBox({x + 0.5f, y + 0.5f}, {0.5f, 0.5f}, 0), Color(0.02f, 0.03f, 0.08f, a));
    }
  }
  return c;
}

// The function is called on every request and nothing is cached, so repeated draws repeat the
// work.
struct Entry {
  const char* name;
  SpriteCanvas (*draw)();
  glm::vec4 border;
};

const std::vector<Entry>& Entries() {
  // Borders have to contain the rounded corners or slicing would stretch them. Across its width
  // the panel starts 6 pixels in with a radius of 34, which needs 40; the button needs 6 + 36 = 42
  // and has 44.
  static const std::vector<Entry> entries = {
      {"Panel", Panel, {40, 40, 40, 40}},
      {"Button", Button, {44, 44, 44, 44}},
      {"Coin", Coin, {}},
      {"Pause", Pause, {}},
      {"Play", Play, {}},
      {"SoundOn", SoundOn, {}},
      {"SoundOff", SoundOff, {}},
      {"NoAds", NoAds, {}},
      {"Lock", Lock, {}},
      {"Car", CarIcon, {}},
      {"ProgressBar", ProgressBar, {30, 30, 30, 30}},
      {"ProgressFill", ProgressFill, {28, 28, 28, 28}},
      {"Speedometer", Speedometer, {}},
      {"SpeedometerNeedle", SpeedometerNeedle, {}},
      {"Shade", Shade, {}},
  };
  return entries;
}

}  // namespace

const std::vector<std::string>& UISpriteNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Entry& e : Entries()) out.emplace_back(e.name);
    return out;
  }();
  return names;
}

SpriteCanvas DrawUISprite(std::string_view name) {
  for (const Entry& e : Entries()) {
    if (name == e.name) return e.draw();
  }
  return SpriteCanvas(1, 1);
}

// A zero result does not tell an unknown name from a sprite that is not sliced.
glm::vec4 UISpriteBorder(std::string_view name) {
  for (const Entry& e : Entries()) {
    if (name == e.name) return e.border;
  }
  return glm::vec4(0.0f);
}

void RegisterUISprites(engine::Renderer& renderer) {
  for (const Entry& e : Entries()) {
    // UISprite builds the same path from prefix and name, so the two must change together.
    std::string path = std::string(UI_SPRITE_PREFIX) + e.name;
    auto texture = e.draw().ToTexture(path);
    renderer.RegisterTexture(path, texture);
    renderer.RegisterSprite(path, engine::Sprite::Create(texture, e.border, 100.0f, e.name));
  }
}

std::shared_ptr<engine::Sprite> UISprite(std::string_view name) {
  return engine::Renderer::Get().LoadSprite(std::string(UI_SPRITE_PREFIX) + std::string(name));
}

}  // namespace content
