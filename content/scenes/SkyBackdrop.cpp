#include "content/scenes/SkyBackdrop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/models/CityPalette.h"
#include "content/ui/SdfCanvas.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

std::shared_ptr<engine::Texture> DrawSky(int city, float horizon) {
  const CityPalette& p = PaletteOf(city);
  const int width = 270, height = 480;
  SdfCanvas sky(width, height);
  const float h0 = horizon * static_cast<float>(height);
  auto whole = sdf::Box({width * 0.5f, height * 0.5f}, {width * 0.5f + 2, height * 0.5f + 2}, 0);
  // The colour depends on the height alone: worked out once a row.
  float rowY = -1.0f;
  engine::Color rowColor;
  sky.Fill(whole, [&](glm::vec2 q) {
    if (q.y != rowY) {
      rowY = q.y;
      float t = std::clamp((q.y - h0) / (static_cast<float>(height) - h0), 0.0f, 1.0f);
      rowColor = glm::mix(p.fog, p.skyTop, std::pow(t, 0.7f));
    }
    return rowColor;
  });
  if (p.night) {
    unsigned seed = 12345u;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 70; ++i) {
      glm::vec2 at(next() * width, h0 + 30.0f + next() * (height - h0 - 30.0f));
      sky.Fill(sdf::Circle(at, 0.6f + next() * 0.9f), engine::Color(1, 1, 1, 0.5f + next() * 0.5f));
    }
    sky.Glow(sdf::Circle({width * 0.74f, height * 0.93f}, 16), engine::Color(0.9f, 0.7f, 1.0f, 0.35f), 20.0f);
    sky.Fill(sdf::Subtract(sdf::Circle({width * 0.74f, height * 0.93f}, 16),
                           sdf::Circle({width * 0.74f + 7, height * 0.93f + 5}, 14)),
             engine::Color(1.0f, 0.95f, 0.85f, 1));
  } else {
    // A few clouds made of overlapping puffs, flatter near the horizon.
    const glm::vec3 clouds[] = {{0.2f, 0.90f, 1.0f}, {0.75f, 0.84f, 0.8f}, {0.5f, 0.97f, 1.2f}, {0.95f, 0.93f, 0.7f}};
    for (const glm::vec3& c : clouds) {
      glm::vec2 at(c.x * width, c.y * height);
      float s = c.z * 14.0f;
      sdf::Shape puff = sdf::Box(at, {s * 2.6f, s * 0.7f}, s * 0.7f);
      puff = sdf::Union(puff, sdf::Circle(at + glm::vec2(-s * 0.9f, s * 0.6f), s * 1.0f));
      puff = sdf::Union(puff, sdf::Circle(at + glm::vec2(s * 0.5f, s * 0.9f), s * 1.25f));
      sky.Fill(sdf::Translate(puff, {0, -3}), engine::Color(0.75f, 0.85f, 0.95f, 0.5f));
      sky.Fill(puff, engine::Color(1, 1, 1, 0.92f));
    }
  }
  auto texture = sky.ToTexture("Sky" + std::to_string(city));
  texture->SetWrapMode(engine::WrapMode::CLAMP);
  return texture;
}

}  // namespace

std::shared_ptr<engine::Texture> BuildSkyTexture(int city, float horizon) {
  // A level asks for its sky twice (the camera's backdrop and the environment's), and the next
  // level of the same city once more: the last one drawn is kept. Nothing draws into it.
  static int lastCity = 0;
  static float lastHorizon = 0.0f;
  static std::shared_ptr<engine::Texture> last;
  if (!last || city != lastCity || horizon != lastHorizon) {
    last = DrawSky(city, horizon);
    lastCity = city;
    lastHorizon = horizon;
  }
  return last;
}

}  // namespace content
