#include "content/ui/UiSprites.h"

// Sections: shared looks (glyph shadow, button faces), backgrounds, buttons, bars and gauges,
// shapes, icons, the table of sprites, the public API.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <unordered_map>

#include "content/ui/SdfCanvas.h"
#include "content/ui/UiPalette.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

using engine::Color;
using glm::vec2;
using namespace sdf;
namespace P = UiPalette;

constexpr float PI = std::numbers::pi_v<float>;

// Replaces the alpha and does not multiply it, so any alpha already in the colour is lost. The
// colour is taken by value, which leaves the palette constant as it was.
Color WithAlpha(Color c, float a) {
  c.a = a;
  return c;
}

// --- shared looks ---------------------------------------------------------------------------

// White glyphs get a soft shadow below them so they read on light panels and coloured buttons.
void Glyph(SdfCanvas& c, const Shape& shape) {
  // The shadow has to go down before the white fill, which then covers the part of it lying under
  // the shape.
  c.Shadow(shape, P::SHADOW, 4.0f, vec2(0.0f, -4.0f));
  c.Fill(shape, P::WHITE);
}

// The three colours of one pressable look: `top` and `bottom` are the ends of the face's gradient,
// and `lip` is the flat colour of the edge showing below the face.
struct FaceColors {
  Color top, bottom, lip;
};

const FaceColors GREEN{P::GREEN_TOP, P::GREEN_BOTTOM, P::GREEN_LIP};
const FaceColors BLUE{P::BLUE_TOP, P::BLUE_BOTTOM, P::BLUE_LIP};
const FaceColors ORANGE{P::ORANGE_TOP, P::ORANGE_BOTTOM, P::ORANGE_LIP};
const FaceColors GREY{P::GREY_TOP, P::GREY_BOTTOM, P::GREY_LIP};

// A pressable face: soft shadow, a darker lip under the face, a vertical gradient, a glossy
// band on the upper half and a bright rim along the top edge. `face` is the face's outline;
// the lip is the same outline `lip` pixels lower.
void Face(SdfCanvas& c, const Shape& face, float faceBottom, float faceTop, const FaceColors& colors, float lip) {
  // Face and lip are joined into one shape so that they cast a single shadow; two separate shadows
  // would darken where they overlap.
  const Shape body = Union(face, Translate(face, vec2(0.0f, -lip)));
  c.Shadow(body, WithAlpha(P::SHADOW, 0.32f), 7.0f, vec2(0.0f, -5.0f));
  // The lip is a full copy of the face moved down, so it must be filled before the face, which
  // then hides all but its lowest strip.
  c.Fill(Translate(face, vec2(0.0f, -lip)), colors.lip);
  c.Fill(face, VerticalGradient(faceBottom, colors.bottom, faceTop, colors.top));
  const float middle = (faceBottom + faceTop) * 0.5f;
  // The box is centred on the top edge, so its lower edge lies 4 pixels above the middle. For a
  // face from 28 to 148 the middle is 88, the half height 56, and the gloss starts at 92.
  // Shrinking the face by 6 keeps the gloss off the outline, ending it at 142. The box is far
  // wider than the canvas needs, so only the face limits it sideways.
  c.Fill(Intersect(Offset(face, -6.0f), Box(vec2(c.Width() * 0.5f, faceTop), vec2(c.Width(), faceTop - middle - 4.0f))),
         VerticalGradient(middle, Color(1.0f, 1.0f, 1.0f, 0.06f), faceTop, Color(1.0f, 1.0f, 1.0f, 0.30f)));
  // Subtracting a copy moved 3 pixels down leaves a thin crescent along the edges that face
  // upwards, and nothing along the bottom.
  c.Fill(Subtract(face, Translate(face, vec2(0.0f, -3.0f))), Color(1.0f, 1.0f, 1.0f, 0.45f));
}

// --- backgrounds ----------------------------------------------------------------------------

void Panel(SdfCanvas& c) {
  const Shape card = Box(vec2(96, 102), vec2(80, 78), 40);
  c.Shadow(card, WithAlpha(P::SHADOW, 0.25f), 10.0f, vec2(0, -8));
  c.Fill(Translate(card, vec2(0, -6)), P::PANEL_LIP);
  c.Fill(card, VerticalGradient(24, P::PANEL_BOTTOM, 180, P::WHITE));
}

void PanelDark(SdfCanvas& c) {
  const Shape box = Box(c.Center(), vec2(58), 30);
  c.Fill(box, WithAlpha(P::NAVY, 0.55f));
  c.Fill(Outline(Offset(box, -2.0f), 3.0f), Color(1, 1, 1, 0.14f));
}

void RoundedRect(SdfCanvas& c) {
  c.Fill(Box(c.Center(), vec2(47), 32), P::WHITE);
}

void ShopItemFrame(SdfCanvas& c, bool locked) {
  const Shape outer = Box(vec2(80, 84), vec2(68), 30);
  c.Shadow(outer, WithAlpha(P::SHADOW, 0.25f), 7.0f, vec2(0, -5));
  c.Fill(Translate(outer, vec2(0, -4)), P::PANEL_LIP);
  c.Fill(outer, P::WHITE);
  const Shape inner = Offset(outer, -9.0f);
  if (locked) {
    c.Fill(inner, VerticalGradient(20, P::Rgb(0xB8C3D3), 150, P::Rgb(0xD9E0EA)));
  } else {
    c.Fill(inner, VerticalGradient(20, P::Rgb(0xCDEBFF), 150, P::Rgb(0xF2FAFF)));
  }
}

void SelectionFrame(SdfCanvas& c) {
  const Shape frame = Box(c.Center(), vec2(68), 30);
  c.Shadow(Outline(frame, 8.0f), WithAlpha(P::GOLD, 0.55f), 6.0f);
  c.Fill(Outline(frame, 9.0f), VerticalGradient(12, P::GOLD_DARK, 148, P::GOLD_LIGHT));
  c.Fill(Outline(Offset(frame, 2.0f), 2.0f), Color(1, 1, 1, 0.5f));
}

// --- buttons --------------------------------------------------------------------------------

void Button(SdfCanvas& c, const FaceColors& colors) {
  // Face from y 28 to 148 above a 10 pixel lip; corners stay inside the 64 pixel border.
  Face(c, Box(vec2(96, 88), vec2(82, 60), 44), 28, 148, colors, 10);
}

void RoundButton(SdfCanvas& c, const FaceColors& colors) {
  Face(c, Circle(vec2(88, 96), 72), 24, 168, colors, 9);
}

// --- bars and gauges ------------------------------------------------------------------------

// Bars keep a few straight pixels between their round ends, so the nine-slice centre is a
// uniform band and stretching never smears the curve.
void ProgressBack(SdfCanvas& c) {
  const Shape bar = Box(c.Center(), vec2(62, 22), 20);
  c.Fill(bar, WithAlpha(P::NAVY, 0.45f));
  // Inner shadow along the top: the track reads as a groove. It stays inside the top border so
  // the stretched centre rows are untouched.
  c.Fill(Intersect(bar, Box(vec2(64, 40), vec2(64, 10))),
         VerticalGradient(30, Color(0, 0, 0, 0), 46, Color(0, 0, 0, 0.22f)));
}

void ProgressFill(SdfCanvas& c) {
  const Shape bar = Box(c.Center(), vec2(62, 22), 20);
  c.Fill(bar, VerticalGradient(2, P::GREEN_BOTTOM, 46, P::GREEN_TOP));
  c.Fill(Intersect(Offset(bar, -5.0f), Box(vec2(64, 40), vec2(64, 8))), Color(1, 1, 1, 0.35f));
}

void SpeedTrack(SdfCanvas& c) {
  const Shape bar = Box(c.Center(), vec2(22, 62), 20);
  c.Fill(bar, WithAlpha(P::NAVY, 0.45f));
  c.Fill(Intersect(bar, Box(vec2(8, 64), vec2(10, 64))), [](vec2 p) {
    return Color(0, 0, 0, 0.22f * std::clamp((18.0f - p.x) / 16.0f, 0.0f, 1.0f));
  });
}

void SpeedFill(SdfCanvas& c) {
  const Shape bar = Box(c.Center(), vec2(22, 62), 20);
  c.Fill(bar, VerticalGradient(2, P::ORANGE_TOP, 126, P::ORANGE_BOTTOM));
  c.Fill(Intersect(Offset(bar, -5.0f), Box(vec2(14, 64), vec2(6, 64))), Color(1, 1, 1, 0.35f));
}

void SpeedHand(SdfCanvas& c) {
  const Shape hand = Union(Segment(vec2(30, 24), vec2(76, 24), 26), Polygon({{8, 24}, {30, 36}, {30, 12}}));
  c.Shadow(hand, P::SHADOW, 4.0f, vec2(0, -3));
  c.Fill(hand, P::WHITE);
  c.Fill(Segment(vec2(40, 24), vec2(68, 24), 8), P::RED);
}

// The dial's sweep: 270 degrees clockwise from lower left (slow) to lower right (fast).
constexpr float DIAL_FROM = -PI * 0.25f;
// Angles grow counter-clockwise from the right, so this larger angle, 225 degrees, is the slow end
// and the smaller one, -45 degrees, the fast end. Speed therefore rises as the angle falls.
constexpr float DIAL_TO = PI * 1.25f;

void SpeedometerDial(SdfCanvas& c) {
  const vec2 o = c.Center();
  c.Shadow(Circle(o, 150), P::SHADOW, 6.0f, vec2(0, -5));
  c.Fill(Circle(o, 152), VerticalGradient(8, P::NAVY, 312, P::Rgb(0x2C4170)));
  c.Fill(Ring(o, 147, 4), Color(1, 1, 1, 0.25f));
  // Coloured band: green when slow, through yellow, to red at full speed.
  const Paint band = [o](vec2 p) {
    const vec2 d = p - o;
    float angle = std::atan2(d.y, d.x);
    // Measured from just below the slow end, so both round caps take their own end's colour.
    if (angle < DIAL_FROM - 0.5f) angle += 2.0f * PI;
    const float speed = std::clamp((DIAL_TO - angle) / (DIAL_TO - DIAL_FROM), 0.0f, 1.0f);
    return speed < 0.5f ? glm::mix(P::GREEN_TOP, P::GOLD, speed * 2.0f) : glm::mix(P::GOLD, P::RED, speed * 2.0f - 1.0f);
  };
  c.Fill(Arc(o, 128, 16, DIAL_FROM, DIAL_TO), band);
  std::vector<Shape> ticks;
  for (int i = 0; i <= 20; ++i) {
    const float angle = DIAL_TO - (DIAL_TO - DIAL_FROM) * static_cast<float>(i) / 20.0f;
    const vec2 dir(std::cos(angle), std::sin(angle));
    const bool major = i % 4 == 0;
    ticks.push_back(Segment(o + dir * (major ? 92.0f : 102.0f), o + dir * 112.0f, major ? 7.0f : 3.5f));
  }
  c.Fill(Union(std::move(ticks)), Color(1, 1, 1, 0.92f));
}

void SpeedometerNeedle(SdfCanvas& c) {
  const vec2 o = c.Center();
  const Shape needle = Polygon({o + vec2(-9, -18), o + vec2(9, -18), o + vec2(2.5f, 118), o + vec2(-2.5f, 118)});
  c.Shadow(needle, P::SHADOW, 4.0f, vec2(0, -4));
  c.Fill(needle, VerticalGradient(o.y, P::Rgb(0xE02D3C), o.y + 118, P::Rgb(0xFF6A4D)));
  c.Shadow(Circle(o, 20), P::SHADOW, 4.0f, vec2(0, -3));
  c.Fill(Circle(o, 20), VerticalGradient(o.y - 20, P::Rgb(0xC9D4E4), o.y + 20, P::WHITE));
  c.Fill(Circle(o, 7), P::NAVY);
}

// --- shapes ---------------------------------------------------------------------------------

void CircleSprite(SdfCanvas& c) {
  c.Fill(Circle(c.Center(), 63), P::WHITE);
}

void RingSprite(SdfCanvas& c) {
  c.Fill(Ring(c.Center(), 56, 12), P::WHITE);
}

void Glow(SdfCanvas& c) {
  const vec2 o = c.Center();
  c.Fill(Circle(o, 128), [o](vec2 p) {
    const float t = std::clamp(glm::length(p - o) / 128.0f, 0.0f, 1.0f);
    const float fade = (1.0f - t) * (1.0f - t);
    return Color(1, 1, 1, fade);
  });
}

void Shade(SdfCanvas& c) {
  const vec2 o = c.Center();
  // Covers the whole texture; darker towards the corners so the dialog in the middle stands out.
  c.Fill(Box(o, o, 0), [o](vec2 p) {
    const float t = std::clamp(glm::length((p - o) / o) / 1.4142f, 0.0f, 1.0f);
    return WithAlpha(P::Rgb(0x070D1C), 0.72f + 0.28f * t * t);
  });
}

void Badge(SdfCanvas& c) {
  const vec2 o = c.Center() + vec2(0, 2);
  c.Shadow(Circle(o, 28), P::SHADOW, 3.0f, vec2(0, -3));
  c.Fill(Circle(o, 29), P::WHITE);
  c.Fill(Circle(o, 24), VerticalGradient(o.y - 24, P::Rgb(0xE8304A), o.y + 24, P::Rgb(0xFF6B78)));
}

// --- icons ----------------------------------------------------------------------------------

void Coin(SdfCanvas& c) {
  const vec2 o = c.Center() + vec2(0, 3);
  c.Shadow(Circle(o, 56), P::SHADOW, 4.0f, vec2(0, -4));
  c.Fill(Circle(o, 58), VerticalGradient(o.y - 58, P::Rgb(0xC27408), o.y + 58, P::GOLD_DARK));
  c.Fill(Circle(o, 50), VerticalGradient(o.y - 50, P::Rgb(0xFFB21E), o.y + 50, P::Rgb(0xFFDC55)));
  c.Fill(Ring(o, 41, 4), WithAlpha(P::GOLD_DARK, 0.65f));
  // Embossed star: a darker copy below, a lighter face on top.
  const Shape star = Offset(Star(o, 25, 11), 2.0f);
  c.Fill(Translate(star, vec2(0, -3)), WithAlpha(P::Rgb(0xB86A06), 0.85f));
  c.Fill(star, P::GOLD_LIGHT);
  // Shine across the upper left of the face.
  c.Fill(Intersect(Circle(o, 50), Subtract(Circle(o + vec2(-10, 12), 44), Circle(o + vec2(-4, 4), 44))),
         Color(1, 1, 1, 0.45f));
}

void Pause(SdfCanvas& c) {
  Glyph(c, Union(Box(vec2(62, 82), vec2(14, 42), 9), Box(vec2(98, 82), vec2(14, 42), 9)));
}

void Play(SdfCanvas& c) {
  Glyph(c, Offset(Polygon({{62, 44}, {62, 120}, {122, 82}}), 7.0f));
}

// `at` is the middle of the small box at the back; the cone opens to the right and ends 37 pixels
// from it. The offset joins both parts into one outline and rounds the corners.
Shape Speaker(vec2 at) {
  return Offset(Union(Box(at + vec2(0, 0), vec2(12, 16), 3),
                      Polygon({at + vec2(8, -15), at + vec2(8, 15), at + vec2(34, 38), at + vec2(34, -38)})),
                3.0f);
}

void SoundOn(SdfCanvas& c) {
  const vec2 at(46, 82);
  const vec2 waves = at + vec2(36, 0);
  Glyph(c, Union({Speaker(at), Arc(waves, 20, 10, -0.85f, 0.85f), Arc(waves, 40, 10, -0.85f, 0.85f)}));
}

void SoundOff(SdfCanvas& c) {
  const vec2 at(40, 82);
  const vec2 x(116, 82);
  Glyph(c, Union({Speaker(at), Segment(x + vec2(-17, -17), x + vec2(17, 17), 11),
                  Segment(x + vec2(-17, 17), x + vec2(17, -17), 11)}));
}

void NoAds(SdfCanvas& c) {
  const float w = 9.0f;
  const Shape badge = Outline(Box(vec2(80, 82), vec2(56, 38), 15), w);
  // "AD" drawn as strokes so the icon needs no font.
  const Shape letterA = Union({Segment(vec2(42, 64), vec2(56, 100), w), Segment(vec2(56, 100), vec2(70, 64), w),
                               Segment(vec2(48, 77), vec2(64, 77), w)});
  const Shape letterD = Union({Segment(vec2(88, 64), vec2(88, 100), w), Segment(vec2(88, 100), vec2(99, 100), w),
                               Segment(vec2(88, 64), vec2(99, 64), w), Arc(vec2(99, 82), 18, w, -PI * 0.5f, PI * 0.5f)});
  const Shape strike = Segment(vec2(28, 32), vec2(132, 132), 10);
  // A gap either side of the strike keeps the letters readable where it crosses them.
  Glyph(c, Subtract(Union({badge, letterA, letterD}), Offset(strike, 5.0f)));
  Glyph(c, strike);
}

void Lock(SdfCanvas& c) {
  const Shape shackle =
      Union({Arc(vec2(64, 78), 23, 12, 0.0f, PI), Segment(vec2(41, 78), vec2(41, 60), 12), Segment(vec2(87, 78), vec2(87, 60), 12)});
  const Shape body = Box(vec2(64, 46), vec2(36, 29), 10);
  const Shape keyhole = Union(Circle(vec2(64, 51), 7.5f), Segment(vec2(64, 50), vec2(64, 34), 7));
  Glyph(c, Union(shackle, Subtract(body, keyhole)));
}

// Side view of a friendly compact car facing right: a rounded body, a rounded cabin, wheels
// cut free of the body.
void Car(SdfCanvas& c) {
  const vec2 rear(68, 36), front(190, 36);
  const Shape lower = Union(Box(vec2(130, 56), vec2(114, 19), 16), Box(vec2(218, 52), vec2(28, 15), 12));
  const Shape cabin = Offset(Polygon({{70, 66}, {182, 66}, {154, 96}, {100, 96}}), 9.0f);
  const Shape windows = Union(Offset(Polygon({{172, 72}, {150, 93}, {134, 93}, {134, 72}}), 2.0f),
                              Offset(Polygon({{122, 72}, {122, 93}, {104, 93}, {86, 72}}), 2.0f));
  const Shape arches = Union(Circle(rear, 27), Circle(front, 27));
  const Shape wheels = Union(Subtract(Circle(rear, 21), Circle(rear, 7)), Subtract(Circle(front, 21), Circle(front, 7)));
  Glyph(c, Union(Subtract(Subtract(Union(lower, cabin), windows), arches), wheels));
}

void StarIcon(SdfCanvas& c) {
  Glyph(c, Offset(Star(vec2(80, 82), 62, 27), 5.0f));
}

void Check(SdfCanvas& c) {
  Glyph(c, Union(Segment(vec2(30, 68), vec2(54, 44), 18), Segment(vec2(54, 44), vec2(100, 94), 18)));
}

void Close(SdfCanvas& c) {
  Glyph(c, Union(Segment(vec2(38, 38), vec2(90, 90), 18), Segment(vec2(38, 90), vec2(90, 38), 18)));
}

void Arrow(SdfCanvas& c) {
  Glyph(c, Union({Segment(vec2(28, 66), vec2(92, 66), 18), Segment(vec2(66, 98), vec2(98, 66), 18),
                  Segment(vec2(66, 34), vec2(98, 66), 18)}));
}

void Restart(SdfCanvas& c) {
  const vec2 o(80, 78);
  const float r = 40.0f, start = PI * 0.32f;
  const vec2 radial(std::cos(start), std::sin(start));
  const vec2 tangent(-radial.y, radial.x);  // counter-clockwise
  const vec2 end = o + radial * r;
  // The head sits on the arc's end and points clockwise, the way the arrow turns.
  const Shape head = Offset(Polygon({end - tangent * 22.0f, end + radial * 15.0f, end - radial * 15.0f}), 2.0f);
  Glyph(c, Union(Arc(o, r, 15, start, start + PI * 1.62f), head));
}

void Video(SdfCanvas& c) {
  const Shape body = Box(vec2(70, 82), vec2(42, 30), 12);
  const Shape lens = Offset(Polygon({{108, 82}, {132, 104}, {132, 60}}), 3.0f);
  const Shape play = Offset(Polygon({{62, 70}, {62, 94}, {82, 82}}), 2.0f);
  Glyph(c, Union(Subtract(body, play), lens));
}

void Gear(SdfCanvas& c) {
  const vec2 o(80, 82);
  std::vector<Shape> parts{Circle(o, 40)};
  for (int i = 0; i < 8; ++i) {
    parts.push_back(Rotate(Box(o + vec2(0, 46), vec2(11, 12), 4), o, PI * 0.25f * static_cast<float>(i)));
  }
  Glyph(c, Subtract(Union(std::move(parts)), Circle(o, 17)));
}

// A phone shaking: the handset with a screen cut out and a pair of strokes on either side.
void Vibrate(SdfCanvas& c) {
  const vec2 o(80, 82);
  const Shape phone = Subtract(Box(o, vec2(25, 44), 9), Box(o + vec2(0, 4), vec2(15, 30), 3));
  const Shape waves = Union({Arc(o, 44, 8, -0.55f, 0.55f), Arc(o, 62, 8, -0.45f, 0.45f),
                             Arc(o, 44, 8, PI - 0.55f, PI + 0.55f), Arc(o, 62, 8, PI - 0.45f, PI + 0.45f)});
  Glyph(c, Union(phone, waves));
}

void Wheel(SdfCanvas& c) {
  const vec2 o(80, 82);
  const Shape spokes = Union({Segment(o, o + vec2(-48, 6), 13), Segment(o, o + vec2(48, 6), 13), Segment(o, o + vec2(0, -48), 13)});
  Glyph(c, Union({Ring(o, 50, 13), Circle(o, 17), spokes}));
}

// Two arrows passing each other: the sides of the screen change places.
void Swap(SdfCanvas& c) {
  const float w = 14.0f;
  const Shape left = Union({Segment(vec2(38, 104), vec2(122, 104), w), Segment(vec2(38, 104), vec2(60, 126), w),
                            Segment(vec2(38, 104), vec2(60, 82), w)});
  const Shape right = Union({Segment(vec2(38, 60), vec2(122, 60), w), Segment(vec2(122, 60), vec2(100, 82), w),
                             Segment(vec2(122, 60), vec2(100, 38), w)});
  Glyph(c, Union(left, right));
}

// Four corners reaching outwards: the game takes the whole screen.
void FullScreenIcon(SdfCanvas& c) {
  const float w = 14.0f;
  const float lo = 34.0f;
  const float hi = 126.0f;
  const float arm = 32.0f;
  std::vector<Shape> corners;
  for (float x : {lo, hi}) {
    for (float y : {lo, hi}) {
      const float dx = x == lo ? arm : -arm;
      const float dy = y == lo ? arm : -arm;
      corners.push_back(Segment(vec2(x, y), vec2(x + dx, y), w));
      corners.push_back(Segment(vec2(x, y), vec2(x, y + dy), w));
    }
  }
  Glyph(c, Union(corners));
}

void Stopwatch(SdfCanvas& c) {
  const vec2 o(80, 76);
  const Shape crown = Union(Box(vec2(80, 138), vec2(14, 7), 3), Segment(vec2(80, 126), vec2(80, 132), 9));
  const Shape hands = Union(Segment(o, o + vec2(0, 28), 9), Segment(o, o + vec2(18, -12), 9));
  Glyph(c, Union({Ring(o, 46, 11), crown, hands, Segment(vec2(118, 116), vec2(126, 124), 10)}));
}

// --- controls -------------------------------------------------------------------------------

void SwitchTrack(SdfCanvas& c) {
  // Straight for a few rows at the ends, so the nine-slice centre rows stretch cleanly.
  const Shape pill = Box(c.Center(), vec2(92, 44), 40);
  c.Fill(pill, P::WHITE);
  // A soft groove along the top so the track reads as sunk into the panel.
  c.Fill(Intersect(pill, Box(vec2(96, 80), vec2(96, 12))), VerticalGradient(68, Color(0, 0, 0, 0), 90, Color(0, 0, 0, 0.16f)));
}

void Knob(SdfCanvas& c) {
  const vec2 o = c.Center() + vec2(0, 3);
  c.Shadow(Circle(o, 42), WithAlpha(P::SHADOW, 0.45f), 7.0f, vec2(0, -5));
  c.Fill(Circle(o, 44), VerticalGradient(o.y - 44, P::PANEL_BOTTOM, o.y + 44, P::WHITE));
  c.Fill(Ring(o, 42, 3), WithAlpha(P::PANEL_LIP, 0.8f));
}

// --- the table of sprites -------------------------------------------------------------------

struct Entry {
  std::string name;
  int width;
  int height;
  glm::vec4 border;  // nine-slice border (left, bottom, right, top); zero when not sliced
  std::function<void(SdfCanvas&)> draw;
};

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries{
      {"Panel", 192, 192, glm::vec4(72), Panel},
      {"PanelDark", 128, 128, glm::vec4(44), PanelDark},
      {"RoundedRect", 96, 96, glm::vec4(40), RoundedRect},
      {"ShopItemFrame", 160, 160, glm::vec4(56), [](SdfCanvas& c) { ShopItemFrame(c, false); }},
      {"ShopItemFrameLocked", 160, 160, glm::vec4(56), [](SdfCanvas& c) { ShopItemFrame(c, true); }},
      {"SelectionFrame", 160, 160, glm::vec4(56), SelectionFrame},
      {"ButtonGreen", 192, 160, glm::vec4(64), [](SdfCanvas& c) { Button(c, GREEN); }},
      {"ButtonBlue", 192, 160, glm::vec4(64), [](SdfCanvas& c) { Button(c, BLUE); }},
      {"ButtonOrange", 192, 160, glm::vec4(64), [](SdfCanvas& c) { Button(c, ORANGE); }},
      {"ButtonGrey", 192, 160, glm::vec4(64), [](SdfCanvas& c) { Button(c, GREY); }},
      {"RoundButtonGreen", 176, 176, glm::vec4(0), [](SdfCanvas& c) { RoundButton(c, GREEN); }},
      {"RoundButtonBlue", 176, 176, glm::vec4(0), [](SdfCanvas& c) { RoundButton(c, BLUE); }},
      {"RoundButtonOrange", 176, 176, glm::vec4(0), [](SdfCanvas& c) { RoundButton(c, ORANGE); }},
      {"RoundButtonGrey", 176, 176, glm::vec4(0), [](SdfCanvas& c) { RoundButton(c, GREY); }},
      {"ProgressBack", 128, 48, glm::vec4(24, 22, 24, 22), ProgressBack},
      {"ProgressFill", 128, 48, glm::vec4(24, 22, 24, 22), ProgressFill},
      {"SpeedTrack", 48, 128, glm::vec4(22, 24, 22, 24), SpeedTrack},
      {"SpeedFill", 48, 128, glm::vec4(22, 24, 22, 24), SpeedFill},
      {"SpeedHand", 96, 48, glm::vec4(0), SpeedHand},
      {"SpeedometerDial", 320, 320, glm::vec4(0), SpeedometerDial},
      {"SpeedometerNeedle", 320, 320, glm::vec4(0), SpeedometerNeedle},
      {"Circle", 128, 128, glm::vec4(0), CircleSprite},
      {"Ring", 128, 128, glm::vec4(0), RingSprite},
      {"Glow", 256, 256, glm::vec4(0), Glow},
      {"Shade", 256, 256, glm::vec4(0), Shade},
      {"Badge", 64, 64, glm::vec4(0), Badge},
      {"Coin", 128, 128, glm::vec4(0), Coin},
      {"Pause", 160, 160, glm::vec4(0), Pause},
      {"Play", 160, 160, glm::vec4(0), Play},
      {"SoundOn", 160, 160, glm::vec4(0), SoundOn},
      {"SoundOff", 160, 160, glm::vec4(0), SoundOff},
      {"NoAds", 160, 160, glm::vec4(0), NoAds},
      {"Lock", 128, 128, glm::vec4(0), Lock},
      {"Car", 256, 128, glm::vec4(0), Car},
      {"Star", 160, 160, glm::vec4(0), StarIcon},
      {"Check", 128, 128, glm::vec4(0), Check},
      {"Close", 128, 128, glm::vec4(0), Close},
      {"Arrow", 128, 128, glm::vec4(0), Arrow},
      {"Restart", 160, 160, glm::vec4(0), Restart},
      {"Video", 160, 160, glm::vec4(0), Video},
      {"Gear", 160, 160, glm::vec4(0), Gear},
      {"Vibrate", 160, 160, glm::vec4(0), Vibrate},
      {"Wheel", 160, 160, glm::vec4(0), Wheel},
      {"Swap", 160, 160, glm::vec4(0), Swap},
      {"Stopwatch", 160, 160, glm::vec4(0), Stopwatch},
      {"FullScreen", 160, 160, glm::vec4(0), FullScreenIcon},
      {"SwitchTrack", 192, 96, glm::vec4(48, 46, 48, 46), SwitchTrack},
      {"Knob", 112, 112, glm::vec4(0), Knob},
  };
  return entries;
}

// Searches in table order for an exact, case-sensitive match, so with duplicate names the first
// row would win. Returns null for an unknown name.
const Entry* FindEntry(std::string_view name) {
  for (const Entry& entry : Entries()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// Built sprites: immutable art shared by every image that shows it, and the order they were
// first asked for in, which is the order the warm-up draws them in.
struct Built {
  std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> sprites;
  std::vector<std::string> asked;
  size_t nextToPrepare = 0;
  bool deferred = true;
};

Built& Cache() {
  static Built built;
  return built;
}

}  // namespace

std::shared_ptr<engine::Sprite> UiSprites::Get(std::string_view name) {
  Built& cache = Cache();
  if (auto it = cache.sprites.find(std::string(name)); it != cache.sprites.end()) return it->second;
  const Entry* entry = FindEntry(name);
  if (!entry) {
    engine::Log::Warning("UiSprites: unknown sprite '" + std::string(name) + "'");
    return nullptr;
  }
  // The pixels are drawn when the sprite is first shown or warmed up, not when a layout takes
  // it: the dialogs built at start-up ask for nearly every sprite at once.
  const std::string spriteName = "UI/" + std::string(name);
  auto texture = engine::Texture::Deferred(
      entry->width, entry->height,
      [entry] {
        SdfCanvas canvas(entry->width, entry->height);
        entry->draw(canvas);
        return canvas.ToRGBA8();
      },
      engine::TextureFormat::RGBA8, spriteName);
  texture->SetFilterMode(engine::FilterMode::BILINEAR);
  texture->SetWrapMode(engine::WrapMode::CLAMP);
  auto sprite = engine::Sprite::Create(std::move(texture), entry->border, 100.0f, spriteName);
  cache.sprites.emplace(std::string(name), sprite);
  cache.asked.emplace_back(name);
  if (!cache.deferred) sprite->GetTexture()->MakePixels();
  return sprite;
}

void UiSprites::SetDeferred(bool deferred) { Cache().deferred = deferred; }

bool UiSprites::PrepareNext() {
  Built& cache = Cache();
  while (cache.nextToPrepare < cache.asked.size()) {
    const std::shared_ptr<engine::Sprite>& sprite = cache.sprites.at(cache.asked[cache.nextToPrepare++]);
    if (sprite->GetTexture()->MakePixels()) return true;
  }
  return false;
}

// The list is copied from the table once, in table order, and the same vector is returned on every
// call.
const std::vector<std::string>& UiSprites::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Entry& entry : Entries()) out.push_back(entry.name);
    return out;
  }();
  return names;
}

bool UiSprites::Has(std::string_view name) { return FindEntry(name) != nullptr; }

bool UiSprites::Draw(std::string_view name, SdfCanvas& out, glm::vec4& border) {
  const Entry* entry = FindEntry(name);
  if (!entry) return false;
  out = SdfCanvas(entry->width, entry->height);
  entry->draw(out);
  border = entry->border;
  return true;
}

// Builds every sprite not yet cached, so the first call pays for drawing the whole table. The
// registered names match those given to the sprites, for example "UI/Coin".
void UiSprites::RegisterAll(engine::Renderer& renderer) {
  for (const std::string& name : Names()) renderer.RegisterSprite("UI/" + name, Get(name));
}

void UiSprites::ClearCache() { Cache() = Built{}; }

}  // namespace content
