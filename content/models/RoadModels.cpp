#include "content/models/RoadModels.h"

#include "content/models/CityPalette.h"
#include "game/RoadGeometry.h"

namespace content {

namespace {

using engine::Color;

namespace Road = Morvane::Gapdrive::Road;

constexpr float U = Road::UNIT_DISTANCE;
constexpr float HW = Road::HALF_WIDTH;
constexpr float SIDEWALK_WIDTH = Road::SIDEWALK_WIDTH;
// Markings sit a little above the asphalt so they never fight with it for depth.
constexpr float MARK_Y = 0.015f;
constexpr float KERB_HEIGHT = 0.16f;
constexpr float GROUND_HALF = 22.0f;

Color Shade(const Color& c, float f) { return Color(glm::vec3(c) * f, c.a); }

void Marking(engine::MeshData& m, float x, float z0, float z1, float width, const Color& c) {
  m.AddPlane({x, MARK_Y, (z0 + z1) * 0.5f}, {width, z1 - z0}, c);
}

void LaneLines(Model& model, const CityPalette& p, float z0, float z1) {
  // Dashed lines between the lanes, solid lines along the edges and a double centre line.
  for (float x : {-Road::LANE_DIVIDER_X, Road::LANE_DIVIDER_X}) {
    for (float z = z0 + 1.0f; z + 2.0f <= z1 + 0.001f; z += 4.0f) Marking(model.lit, x, z, z + 2.0f, 0.14f, p.marking);
  }
  for (float x : {-0.09f, 0.09f}) Marking(model.lit, x, z0, z1, 0.08f, p.night ? p.kerb : Color(0.98f, 0.82f, 0.25f, 1));
  for (float x : {-Road::EDGE_LINE_X, Road::EDGE_LINE_X}) Marking(model.lit, x, z0, z1, 0.1f, p.marking);
}

void Sidewalks(Model& model, const CityPalette& p, float z0, float z1) {
  for (float side : {-1.0f, 1.0f}) {
    float inner = side * HW, outer = side * Road::SIDEWALK_OUTER_X;
    model.lit.AddBox({(inner + outer) * 0.5f, KERB_HEIGHT * 0.5f, (z0 + z1) * 0.5f},
                     {SIDEWALK_WIDTH, KERB_HEIGHT, z1 - z0}, p.sidewalk);
    // Paving joints.
    for (float z = z0 + 2.0f; z < z1 - 0.01f; z += 2.0f) {
      model.lit.AddPlane({(inner + outer) * 0.5f + side * 0.12f, KERB_HEIGHT + 0.004f, z}, {SIDEWALK_WIDTH - 0.24f, 0.05f},
                         Shade(p.sidewalk, 0.88f));
    }
    // The kerb stone along the road edge; in the neon city it glows.
    engine::MeshData& kerb = p.night ? model.glow : model.lit;
    kerb.AddBox({inner + side * (Road::KERB_WIDTH * 0.5f), KERB_HEIGHT * 0.5f + 0.005f, (z0 + z1) * 0.5f},
                {Road::KERB_WIDTH, KERB_HEIGHT + 0.01f, z1 - z0},
                p.kerb);
  }
}

void Ground(Model& model, const CityPalette& p, float z0, float z1) {
  for (float side : {-1.0f, 1.0f}) {
    float inner = side * Road::SIDEWALK_OUTER_X, outer = side * GROUND_HALF;
    model.lit.AddPlane({(inner + outer) * 0.5f, 0.0f, (z0 + z1) * 0.5f}, {GROUND_HALF - HW - SIDEWALK_WIDTH, z1 - z0},
                       p.ground);
  }
}

void Zebra(Model& model, const CityPalette& p, float zCentre, float depth) {
  for (float x = -HW + 0.5f; x < Road::EDGE_LINE_X; x += 1.0f) {
    model.lit.AddPlane({x, MARK_Y, zCentre}, {0.55f, depth}, p.marking);
  }
}

Model Straight(const CityPalette& p) {
  Model m;
  m.lit.AddPlane({0, 0, U * 0.5f}, {HW * 2.0f, U}, p.asphalt);
  LaneLines(m, p, 0.0f, U);
  Sidewalks(m, p, 0.0f, U);
  Ground(m, p, 0.0f, U);
  // Street lamps on every other unit would crowd the view: one pair per unit, staggered.
  for (float side : {-1.0f, 1.0f}) {
    float x = side * (HW + 0.5f), z = side < 0 ? 2.0f : 6.0f;
    m.lit.AddBox({x, 1.6f, z}, {0.1f, 3.2f, 0.1f}, Shade(p.roof, 0.8f));
    m.lit.AddBox({x - side * 0.45f, 3.2f, z}, {0.9f, 0.08f, 0.1f}, Shade(p.roof, 0.8f));
    m.glow.AddBox({x - side * 0.8f, 3.12f, z}, {0.3f, 0.06f, 0.18f}, p.windowLit);
  }
  return m;
}

Model Junction(const CityPalette& p) {
  Model m;
  // The crossing street runs across the whole piece; its asphalt covers where the sidewalks
  // would be.
  m.lit.AddPlane({0, 0, U * 0.5f}, {GROUND_HALF * 2.0f, U}, p.asphalt);
  Zebra(m, p, 1.0f, 1.4f);
  Zebra(m, p, U - 1.0f, 1.4f);
  for (float side : {-1.0f, 1.0f}) {
    // Stop lines and the crossing street's centre line.
    m.lit.AddPlane({side * HW * 0.5f, MARK_Y, side < 0 ? 2.0f : U - 2.0f}, {HW, 0.25f}, p.marking);
    for (float x = HW + 1.0f; x < GROUND_HALF; x += 4.0f) m.lit.AddPlane({side * (x + 1.0f), MARK_Y, U * 0.5f}, {2.0f, 0.14f}, p.marking);
    // Corner kerbs where the crossing street meets the sidewalks.
    m.lit.AddBox({side * (HW + SIDEWALK_WIDTH * 0.5f), KERB_HEIGHT * 0.5f, 0.15f}, {SIDEWALK_WIDTH, KERB_HEIGHT, 0.3f}, p.sidewalk);
    m.lit.AddBox({side * (HW + SIDEWALK_WIDTH * 0.5f), KERB_HEIGHT * 0.5f, U - 0.15f}, {SIDEWALK_WIDTH, KERB_HEIGHT, 0.3f}, p.sidewalk);
    // A traffic light on each corner.
    float x = side * (HW + 0.4f), z = side < 0 ? 0.2f : U - 0.2f;
    m.lit.AddBox({x, 1.5f, z}, {0.12f, 3.0f, 0.12f}, Shade(p.roof, 0.6f));
    m.lit.AddBox({x, 3.2f, z}, {0.3f, 0.8f, 0.3f}, Color(0.15f, 0.15f, 0.17f, 1));
    m.glow.AddBox({x, 3.45f, z - 0.16f}, {0.18f, 0.16f, 0.02f}, Color(1.0f, 0.25f, 0.2f, 1));
    m.glow.AddBox({x, 2.95f, z - 0.16f}, {0.18f, 0.16f, 0.02f}, Color(0.3f, 1.0f, 0.45f, 1));
  }
  return m;
}

Model Crosswalk(const CityPalette& p) {
  Model m = Straight(p);
  // The zebra replaces the lane dashes in the middle of the piece: paint it over them, a hair
  // higher so the stripes win.
  for (float x = -HW + 0.5f; x < Road::EDGE_LINE_X; x += 1.0f) m.lit.AddPlane({x, MARK_Y + 0.004f, U * 0.5f}, {0.55f, 2.4f}, p.marking);
  return m;
}

Model Bridge(const CityPalette& p) {
  Model m;
  const Color deck = Shade(p.sidewalk, 0.8f), steel = Color(0.24f, 0.42f, 0.62f, 1);
  m.lit.AddPlane({0, 0, U * 0.5f}, {HW * 2.0f, U}, p.asphalt);
  LaneLines(m, p, 0.0f, U);
  for (float side : {-1.0f, 1.0f}) {
    float x = side * (HW + 0.6f);
    m.lit.AddBox({x, KERB_HEIGHT * 0.5f, U * 0.5f}, {1.2f, KERB_HEIGHT, U}, p.sidewalk);
    // Deck edge and railing.
    m.lit.AddBox({side * (HW + 0.6f), -0.5f, U * 0.5f}, {1.2f, 0.9f, U}, deck);
    m.lit.AddBox({side * (HW + 1.15f), 1.0f, U * 0.5f}, {0.1f, 0.1f, U}, steel);
    for (float z = 0.5f; z < U; z += 2.0f) m.lit.AddBox({side * (HW + 1.15f), 0.55f, z}, {0.1f, 0.9f, 0.1f}, steel);
    // A tall steel arch post every unit gives the bridge its silhouette.
    m.lit.AddBox({side * (HW + 1.3f), 3.0f, 0.3f}, {0.3f, 6.0f, 0.3f}, steel);
    m.lit.AddBox({side * (HW + 1.3f), 6.0f, U * 0.5f}, {0.25f, 0.25f, U}, steel);
    m.lit.AddBox(glm::vec3(side * (HW + 1.3f), 3.0f, U * 0.5f + 0.3f), {0.08f, 6.0f, 0.08f}, steel);
    // Water below.
    m.lit.AddPlane({side * (HW + 1.2f + (GROUND_HALF - HW - 1.2f) * 0.5f), -1.2f, U * 0.5f}, {GROUND_HALF - HW - 1.2f, U}, p.ground);
  }
  // The pillar under the deck.
  m.lit.AddBox({0, -1.0f, U * 0.5f}, {HW * 2.0f + 2.4f, 0.4f, U}, deck);
  return m;
}

}  // namespace

Model BuildRoad(RoadKind kind, int city) {
  const CityPalette& p = PaletteOf(city);
  switch (kind) {
    case RoadKind::JUNCTION: return Junction(p);
    case RoadKind::CROSSWALK: return Crosswalk(p);
    case RoadKind::BRIDGE: return Bridge(p);
    case RoadKind::STRAIGHT: break;
  }
  return Straight(p);
}

}  // namespace content
