/*
 * Builds the meshes of the roadside buildings out of boxes, cylinders and prisms, looked up by
 * style name. BuildBuilding finds the style's row in the Entries table, seeds a Dice with the
 * name, fetches the city's palette and runs the row's builder, which collects ordinary surfaces in
 * the model's lit mesh and luminous parts in its glow mesh. The builders share one local frame:
 * the street side lies near x = FRONT, depth grows towards +x, the ground is y = 0 and z runs
 * along the street. They compose shared helpers such as Block, WindowGrid and ShopFront, which
 * take the wall position and a z span. The Dice is passed by reference through all of them, so
 * adding, removing or reordering a draw changes everything drawn after it in that building.
 */
#include "content/models/BuildingModels.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "content/models/CityPalette.h"

namespace content {

namespace {

using engine::Color;

// Walls are set back by adding to this value, and details stick out towards the street by
// subtracting from the wall's own x.
constexpr float FRONT = -3.0f;      // street front, local x
// Taken off both ends of a footprint, so two neighbours stand 0.7 apart.
constexpr float GAP = 0.35f;        // half the gap between neighbouring buildings
// Height of one storey. WindowGrid divides by it to count floors, so block heights are best given
// as multiples of it.
constexpr float STOREY = 2.6f;

// Scales the colour channels but leaves alpha alone. Factors above 1 brighten and are not clamped
// here, so a channel can go past 1.
Color Shade(const Color& c, float f) { return Color(glm::vec3(c) * f, c.a); }

// Deterministic per building, so a template always looks the same.
class Dice {
 public:
  // The seed is the style name, so renaming a style gives it a different sequence and usually a
  // new facade and window pattern.
  explicit Dice(std::string_view seed) {
    // The cast to an unsigned byte keeps the result the same whether or not plain char is signed
    // on the platform.
    for (char ch : seed) state_ = (state_ ^ static_cast<uint8_t>(ch)) * 1099511628211ull;
  }
  // Returns a value from 0 up to but not including 1. The 64-bit state wraps on overflow, which is
  // well defined for unsigned types, and the result comes from its top 24 bits, as many as a float
  // can hold exactly; the largest result is therefore 16777215 / 16777216.
  float Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>((state_ >> 40) & 0xFFFFFF) / static_cast<float>(0x1000000);
  }
  // Costs one draw and returns a reference into the list, so the list must outlive its use. The
  // list must not be empty, because its size is the divisor of the remainder.
  template <class T>
  const T& Pick(const std::vector<T>& list) {
    return list[static_cast<size_t>(Next() * static_cast<float>(list.size())) % list.size()];
  }

 private:
  uint64_t state_ = 1469598103934665603ull;
};

// A stretch along the street, with z0 the lower end. Helpers rely on z0 < z1 for positive box
// sizes and for loops that step from z0 to z1.
struct Span {
  float z0, z1;
  float Length() const { return z1 - z0; }
  float Mid() const { return (z0 + z1) * 0.5f; }
};

// A slot is 8 units long and extra slots extend towards negative z, while the upper end stays at
// 7.65. Size 1 gives 0.35 to 7.65 with its middle at 4, size 2 gives -7.65 to 7.65 with its middle
// at 0, and size 3 gives -15.65 to 7.65 with its middle at -4. Builders must therefore centre
// things on Mid(), not on z = 0.
Span Footprint(int size) { return {-(static_cast<float>(size) - 1.0f) * 8.0f + GAP, 8.0f - GAP}; }

// Callers use designated initialisers and name only what differs from these defaults. C++ requires
// the names in declaration order, so moving a field here stops those callers from compiling.
struct WindowStyle {
  float width = 1.1f;
  float height = 1.3f;
  float spacing = 2.0f;
  float sill = 0.7f;       // from the floor of each storey
  float litChance = 0.15f;
  int skipFloors = 0;      // storeys without windows at the bottom (shop fronts)
};

// Windows in a grid over one face. `axisU` runs along the face, `normal` out of it.
void WindowGrid(Model& m, const CityPalette& p, Dice& dice, glm::vec3 origin, glm::vec3 axisU, glm::vec3 normal,
                float faceWidth, float faceHeight, const WindowStyle& w) {
  // Leaves a margin of 0.6 in total and keeps at least one column on a narrow face. A shop front
  // 7.3 wide with spacing 2 gives 6.7 / 2 = 3.35, so 3 columns at u = -2, 0 and 2, centred on the
  // face.
  int columns = std::max(1, static_cast<int>(std::floor((faceWidth - 0.6f) / w.spacing)));
  // A partial storey at the top gets no windows. If skipFloors is not below this count the face
  // stays blank and takes no draws: a block 1.5 storeys high has one floor, and skipFloors = 1
  // removes it.
  int floors = static_cast<int>(std::floor(faceHeight / STOREY));
  float used = static_cast<float>(columns) * w.spacing;
  for (int f = w.skipFloors; f < floors; ++f) {
    for (int c = 0; c < columns; ++c) {
      float u = -used * 0.5f + (static_cast<float>(c) + 0.5f) * w.spacing;
      glm::vec3 centre = origin + axisU * u + glm::vec3(0, static_cast<float>(f) * STOREY + w.sill + w.height * 0.5f, 0) +
                         normal * 0.02f;
      // Both directions must be unit vectors along an axis. The absolute values turn a normal such
      // as -x into a positive thickness. The pane is 0.06 thick and centred 0.02 outside the wall,
      // so it stands out by 0.05 with its back sunk into the wall.
      glm::vec3 size = glm::abs(axisU) * w.width + glm::vec3(0, w.height, 0) + glm::abs(normal) * 0.06f;
      // One draw per window, lit or not, so changing the size or spacing of a grid shifts the
      // random choices that follow it.
      bool lit = dice.Next() < w.litChance;
      if (lit) {
        m.glow.AddBox(centre, size, p.windowLit);
      } else {
        // The bar added next sits 0.02 further out than this pane, which keeps their front faces
        // from sharing a plane and flickering.
        m.lit.AddBox(centre, size, p.window);
        // A frame bar across the middle reads as a window even from far away.
        m.lit.AddBox(centre + normal * 0.02f, glm::abs(axisU) * w.width + glm::vec3(0, 0.08f, 0) + glm::abs(normal) * 0.06f,
                     p.trim);
      }
    }
  }
}

// A box-shaped block with windows on the street front and on both ends (the end facing the
// camera shows on either side of the road).
void Block(Model& m, const CityPalette& p, Dice& dice, float front, float depth, Span span, float height,
           const Color& facade, const WindowStyle& w, bool cornice = true) {
  // The block always stands on the ground and reaches from the front wall towards +x. To stack
  // volumes, callers let a taller block start at y = 0 inside a lower one.
  glm::vec3 centre(front + depth * 0.5f, height * 0.5f, span.Mid());
  m.lit.AddBox(centre, {depth, height, span.Length()}, facade);
  if (cornice) {
    // Rests on the top of the walls, from height to height + 0.24, and overhangs them by 0.15 on
    // every side. Houses with a gable roof switch it off, since that roof sits directly on the
    // walls.
    m.lit.AddBox({centre.x, height + 0.12f, centre.z}, {depth + 0.3f, 0.24f, span.Length() + 0.3f}, p.trim);
  }
  // The order front, lower end, upper end fixes which draws light which windows. The back wall
  // gets no grid.
  WindowGrid(m, p, dice, {front, 0, span.Mid()}, {0, 0, 1}, {-1, 0, 0}, span.Length(), height, w);
  WindowGrid(m, p, dice, {front + depth * 0.5f, 0, span.z0}, {1, 0, 0}, {0, 0, -1}, depth, height, w);
  WindowGrid(m, p, dice, {front + depth * 0.5f, 0, span.z1}, {1, 0, 0}, {0, 0, 1}, depth, height, w);
}

void Awning(Model& m, float front, Span span, float y, const Color& a, const Color& b) {
  // The stripe count is rounded down and the width then stretched to fill the span exactly: 7.3 /
  // 0.8 gives 9 stripes of about 0.81. At least two are made, so both colours appear.
  int stripes = std::max(2, static_cast<int>(span.Length() / 0.8f));
  float step = span.Length() / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i) {
    float z = span.z0 + (static_cast<float>(i) + 0.5f) * step;
    glm::mat4 t = glm::translate(glm::mat4(1.0f), {front - 0.6f, y, z});
    t = glm::rotate(t, glm::radians(-20.0f), glm::vec3(0, 0, 1));
    // The matrix product applies this scale first, then the tilt, then the move. Scaling after the
    // tilt would skew the stripe.
    t = glm::scale(t, {1.4f, 0.08f, step});
    m.lit.AddBox(t, i % 2 == 0 ? a : b);
  }
}

// Covers the ground floor from 0.3 to 2.5, below the first storey line, so the wall behind is
// normally built with skipFloors = 1 or its windows would show through the panes.
void ShopFront(Model& m, const CityPalette& p, float front, Span span, const Color& frame) {
  m.lit.AddBox({front - 0.03f, 1.3f, span.Mid()}, {0.06f, 2.0f, span.Length() - 1.0f}, Shade(p.window, 1.3f));
  m.lit.AddBox({front - 0.06f, 2.4f, span.Mid()}, {0.08f, 0.2f, span.Length() - 0.8f}, frame);
  // Divides the glass into three bays with four posts. For a span from 0.35 to 7.65 the step is
  // 2.1 and the posts stand at 0.85, 2.95, 5.05 and 7.15; the limit of 7.25 leaves 0.1 of slack,
  // so rounding cannot drop the last one. The span must be longer than 1, otherwise the step is
  // not positive.
  for (float z = span.z0 + 0.5f; z <= span.z1 - 0.4f; z += (span.Length() - 1.0f) / 3.0f) {
    m.lit.AddBox({front - 0.06f, 1.3f, z}, {0.08f, 2.0f, 0.12f}, frame);
  }
}

// The board is centred on the span, but its length is given separately and does not follow the
// span. The glow flag moves only the letters into the glow mesh; the board stays lit.
void Sign(Model& m, float front, float y, Span span, float length, const Color& board, const Color& letters, bool glow) {
  m.lit.AddBox({front - 0.12f, y, span.Mid()}, {0.16f, 0.9f, length}, board);
  engine::MeshData& target = glow ? m.glow : m.lit;
  // Blocky "letters": a row of bars of varying height.
  int count = static_cast<int>(length / 0.55f);
  // A board of length 4 takes 7 letters, from 1.65 before the middle to 1.65 after it. The bars
  // begin at the board's front face, so they lie on it and not inside it.
  for (int i = 0; i < count; ++i) {
    float z = span.Mid() - length * 0.5f + 0.35f + static_cast<float>(i) * 0.55f;
    float h = (i % 3 == 1) ? 0.4f : 0.55f;
    target.AddBox({front - 0.22f, y, z}, {0.04f, h, 0.36f}, letters);
  }
}

void Tree(Model& m, glm::vec3 at, float scale, const Color& leaves) {
  m.lit.AddCylinder(at + glm::vec3(0, 0.8f * scale, 0), 0.15f * scale, 1.6f * scale, 6, engine::Axis::Y, Color(0.45f, 0.3f, 0.18f, 1));
  m.lit.AddCylinder(at + glm::vec3(0, 2.2f * scale, 0), 1.1f * scale, 1.6f * scale, 7, engine::Axis::Y, leaves);
  m.lit.AddCylinder(at + glm::vec3(0, 3.2f * scale, 0), 0.7f * scale, 0.9f * scale, 7, engine::Axis::Y, Shade(leaves, 1.1f));
}

void RoofUnits(Model& m, const CityPalette& p, Dice& dice, float front, float depth, Span span, float height) {
  // A draw below 1 gives one to three units. Each unit then takes two more draws for its place, so
  // the number of draws depends on this one.
  int count = 1 + static_cast<int>(dice.Next() * 3.0f);
  for (int i = 0; i < count; ++i) {
    float x = front + depth * (0.3f + 0.4f * dice.Next());
    float z = span.z0 + 1.5f + (span.Length() - 3.0f) * dice.Next();
    // The bottom is at height + 0.15, inside the cornice that ends at height + 0.24, so the unit
    // does not seem to float. The ranges above keep it off the roof's edges, which needs a span
    // longer than 3.
    m.lit.AddBox({x, height + 0.6f, z}, {1.2f, 0.9f, 1.4f}, Shade(p.roof, 1.2f));
  }
}

// Pitched roof: a prism along z over a block.
void GableRoof(Model& m, float front, float depth, Span span, float height, float rise, const Color& c) {
  std::vector<glm::vec2> profile = {{front - 0.3f, height}, {front + depth + 0.3f, height}, {front + depth * 0.5f, height + rise}};
  // AddPrism extrudes along x with the profile in (z, y); build it in a rotated frame.
  engine::MeshData roof;
  std::vector<glm::vec2> yz;
  for (auto& q : profile) yz.push_back({q.x, q.y});
  roof.AddPrism({0, 0, 0}, yz, span.Length() + 0.4f, c);
  // Rotate so the prism's x (extrusion) becomes z, and its z (profile) becomes x.
  glm::mat4 t = glm::translate(glm::mat4(1.0f), {0, 0, span.Mid()});
  t = glm::rotate(t, glm::radians(-90.0f), glm::vec3(0, 1, 0));
  // The rotation alone would send profile position q to x = -q. Mirroring z first cancels that
  // sign, so an eave at -2.8 lands at x = -2.8 over its own wall and not on the far side of the
  // origin.
  t = glm::scale(t, {1.0f, 1.0f, -1.0f});
  m.lit.Append(roof, t);
}

using Builder = std::function<Model(const BuildingStyle&, const CityPalette&, Dice&)>;

// --- Downtown ------------------------------------------------------------------------------

Model Shop(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  Color facade = d.Pick(p.facades);
  Block(m, p, d, FRONT + 0.4f, 5.0f, span, STOREY * 3, facade, {.skipFloors = 1});
  ShopFront(m, p, FRONT + 0.4f, span, p.trim);
  Awning(m, FRONT + 0.4f, span, 2.9f, p.accent, Color(1, 1, 1, 1));
  Sign(m, FRONT + 0.4f, 3.8f, span, 4.0f, Shade(p.accent, 0.8f), Color(1, 1, 1, 1), false);
  RoofUnits(m, p, d, FRONT + 0.4f, 5.0f, span, STOREY * 3);
  return m;
}

Model Office(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  Color facade = d.Pick(p.facades);
  float h = STOREY * 7;
  Block(m, p, d, FRONT + 0.8f, 6.0f, span, h, facade, {.width = 1.5f, .height = 1.6f, .spacing = 2.2f, .sill = 0.5f});
  // Vertical fins break up the glass front.
  for (float z = span.z0 + 0.1f; z <= span.z1; z += span.Length() / 3.0f) {
    m.lit.AddBox({FRONT + 0.7f, h * 0.5f, z}, {0.25f, h, 0.2f}, p.trim);
  }
  // This low slab comes out 0.2 in front of the wall and is 0.3 high, which stays under the ground
  // floor windows that start at 0.5.
  m.lit.AddBox({FRONT + 0.8f + 1.0f, 0.15f, span.Mid()}, {2.4f, 0.3f, span.Length()}, Shade(p.sidewalk, 0.9f));
  RoofUnits(m, p, d, FRONT + 0.8f, 6.0f, span, h);
  return m;
}

Model Tower(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  Color facade = d.Pick(p.facades);
  WindowStyle glass{.width = 1.6f, .height = 1.8f, .spacing = 2.0f, .sill = 0.4f, .litChance = 0.1f};
  Block(m, p, d, FRONT + 1.0f, 8.0f, {span.z0 + 1.0f, span.z1 - 1.0f}, STOREY * 6, Shade(facade, 0.95f), {.skipFloors = 1});
  ShopFront(m, p, FRONT + 1.0f, {span.z0 + 1.0f, span.z1 - 1.0f}, p.trim);
  // The shaft also starts at the ground, so its lowest six storeys are buried in the base block.
  // Their windows are hidden but still take draws.
  Block(m, p, d, FRONT + 2.5f, 6.0f, {span.z0 + 3.0f, span.z1 - 3.0f}, STOREY * 16, facade, glass);
  // The parts above overlap in turn: at 41.6 the roof house takes the first 2.4, the mast runs
  // from 2.25 to 6.75 above the roof, and the lamp encloses its tip.
  float top = STOREY * 16;
  m.lit.AddBox({FRONT + 5.5f, top + 1.2f, span.Mid()}, {3.0f, 2.4f, 4.0f}, Shade(p.roof, 1.1f));
  m.lit.AddBox({FRONT + 5.5f, top + 4.5f, span.Mid()}, {0.15f, 4.5f, 0.15f}, p.trim);
  m.glow.AddBox({FRONT + 5.5f, top + 6.8f, span.Mid()}, {0.35f, 0.35f, 0.35f}, Color(1.0f, 0.2f, 0.2f, 1));
  return m;
}

Model Mall(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  Color facade = d.Pick(p.facades);
  Block(m, p, d, FRONT + 1.2f, 9.0f, span, STOREY * 3, facade, {.width = 2.4f, .height = 1.4f, .spacing = 3.0f, .skipFloors = 1});
  // A tall glass entrance hall in the middle of the front.
  Span hall{span.Mid() - 4.0f, span.Mid() + 4.0f};
  // The hall stands 1.3 in front of the main wall and reaches 0.1 into it, so no slit shows. It is
  // 10.4 high against 7.8 for the wings.
  m.lit.AddBox({FRONT + 0.6f, STOREY * 2.0f, hall.Mid()}, {1.4f, STOREY * 4.0f, hall.Length()}, Shade(p.window, 1.4f));
  // Five posts at 2-unit steps over the 8-unit hall. The extra 0.01 keeps the last one when the
  // additions round upwards.
  for (float z = hall.z0; z <= hall.z1 + 0.01f; z += 2.0f) m.lit.AddBox({FRONT - 0.12f, STOREY * 2.0f, z}, {0.1f, STOREY * 4.0f, 0.12f}, p.trim);
  m.lit.AddBox({FRONT + 0.6f, STOREY * 4.0f + 0.15f, hall.Mid()}, {1.6f, 0.3f, hall.Length() + 0.2f}, p.trim);
  // The shop windows stop 0.5 short of the hall on either side, which leaves two fronts of 7.15
  // for a size 3 footprint.
  ShopFront(m, p, FRONT + 1.2f, {span.z0, hall.z0 - 0.5f}, p.trim);
  ShopFront(m, p, FRONT + 1.2f, {hall.z1 + 0.5f, span.z1}, p.trim);
  Sign(m, FRONT, STOREY * 4.0f + 1.0f, span, 6.0f, p.accent, Color(1, 1, 1, 1), true);
  RoofUnits(m, p, d, FRONT + 1.2f, 9.0f, span, STOREY * 3);
  return m;
}

// --- Harbour -------------------------------------------------------------------------------

Model Cafe(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  Color facade = d.Pick(p.facades);
  Block(m, p, d, FRONT + 0.5f, 5.5f, span, STOREY * 2, facade, {.skipFloors = 1});
  ShopFront(m, p, FRONT + 0.5f, span, Color(0.2f, 0.3f, 0.25f, 1));
  Awning(m, FRONT + 0.5f, span, 2.9f, Color(0.15f, 0.45f, 0.35f, 1), Color(0.95f, 0.95f, 0.9f, 1));
  // Raised by 0.05 so the flat underside of the roof does not share a plane with the top of the
  // walls.
  GableRoof(m, FRONT + 0.5f, 5.5f, span, STOREY * 2 + 0.05f, 2.0f, Shade(p.roof, 1.3f));
  // Tables and parasols on the pavement in front.
  for (float z : {span.z0 + 2.0f, span.z1 - 2.0f}) {
    m.lit.AddCylinder({FRONT - 0.5f, 0.45f, z}, 0.4f, 0.08f, 8, engine::Axis::Y, Color(1, 1, 1, 1));
    m.lit.AddBox({FRONT - 0.5f, 1.2f, z}, {0.06f, 2.4f, 0.06f}, Color(0.3f, 0.3f, 0.3f, 1));
    m.lit.AddCylinder({FRONT - 0.5f, 2.4f, z}, 0.9f, 0.12f, 8, engine::Axis::Y, p.accent);
  }
  return m;
}

Model Crane(const BuildingStyle& s, const CityPalette&, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  const Color yellow(0.98f, 0.74f, 0.15f, 1), red(0.85f, 0.2f, 0.15f, 1);
  // A stack of shipping containers with the crane's portal over it.
  std::vector<Color> boxes = {Color(0.2f, 0.45f, 0.75f, 1), red, Color(0.25f, 0.6f, 0.35f, 1), Color(0.9f, 0.55f, 0.15f, 1),
                              Color(0.85f, 0.85f, 0.8f, 1)};
  for (int level = 0; level < 3; ++level) {
    for (int row = 0; row < 2; ++row) {
      // Leaves five containers, with the single top one on the street side. Skipping before the
      // colour is picked means the empty place takes no draw.
      if (level == 2 && row == 1) continue;
      glm::vec3 c(FRONT + 1.6f + static_cast<float>(row) * 2.6f, 1.3f + static_cast<float>(level) * 2.6f, span.Mid());
      Color col = d.Pick(boxes);
      m.lit.AddBox(c, {2.4f, 2.5f, 6.0f}, col);
      // Ribs only on the side facing the street. The face is at -1.2 from the centre and the ribs
      // lie on it; the limit of 2.71 keeps the tenth rib despite rounding.
      for (float z = -2.7f; z <= 2.71f; z += 0.6f) m.lit.AddBox(c + glm::vec3(-1.22f, 0, z), {0.04f, 2.3f, 0.12f}, Shade(col, 0.8f));
    }
  }
  for (float z : {span.z0 + 0.3f, span.z1 - 0.3f}) {
    // The legs stand just outside the stack, which fills FRONT + 0.4 to FRONT + 5.4 and ends at
    // 7.75, so it also clears the cross beams whose underside is at 8.35.
    for (float x : {FRONT + 0.2f, FRONT + 6.0f}) m.lit.AddBox({x, 6.0f, z}, {0.4f, 12.0f, 0.4f}, yellow);
    m.lit.AddBox({FRONT + 3.1f, 8.5f, z}, {6.2f, 0.3f, 0.3f}, yellow);
  }
  // The boom reaches out over the sidewalk, high above the traffic.
  m.lit.AddBox({FRONT + 3.0f, 12.2f, span.Mid()}, {10.0f, 0.8f, 1.0f}, yellow);
  m.lit.AddBox({FRONT + 6.0f, 11.6f, span.Mid()}, {2.0f, 1.6f, 1.8f}, red);
  // The cable hangs from 12 down to 8, on the street side of the stack, and its lower end is
  // inside the load plate drawn next.
  m.lit.AddBox({FRONT - 1.0f, 10.0f, span.Mid()}, {0.08f, 4.0f, 0.08f}, Color(0.2f, 0.2f, 0.2f, 1));
  m.lit.AddBox({FRONT - 1.0f, 7.9f, span.Mid()}, {1.2f, 0.3f, 1.0f}, Color(0.25f, 0.25f, 0.28f, 1));
  m.glow.AddBox({FRONT - 1.8f, 12.7f, span.Mid()}, {0.3f, 0.3f, 0.3f}, Color(1.0f, 0.3f, 0.2f, 1));
  return m;
}

Model Warehouse(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  Color facade = d.Pick(p.facades);
  float h = 6.0f;
  // A plain box in place of Block, so there are no windows and the facade colour is the only draw.
  m.lit.AddBox({FRONT + 0.5f + 4.0f, h * 0.5f, span.Mid()}, {8.0f, h, span.Length()}, facade);
  // Corrugated cladding: thin ribs over the front.
  for (float z = span.z0 + 0.25f; z < span.z1; z += 0.5f) {
    m.lit.AddBox({FRONT + 0.47f, h * 0.5f, z}, {0.06f, h, 0.14f}, Shade(facade, 0.85f));
  }
  GableRoof(m, FRONT + 0.5f, 8.0f, span, h, 2.2f, p.roof);
  // Roller doors and a loading dock.
  for (float z : {span.Mid() - 4.0f, span.Mid() + 4.0f}) {
    // The door's face lies further out than the ribs, which end at FRONT + 0.44, so it covers the
    // ribs behind it.
    m.lit.AddBox({FRONT + 0.4f, 1.9f, z}, {0.12f, 3.6f, 3.4f}, Color(0.75f, 0.75f, 0.72f, 1));
    for (float y = 0.4f; y < 3.6f; y += 0.4f) m.lit.AddBox({FRONT + 0.32f, y, z}, {0.06f, 0.05f, 3.4f}, Color(0.6f, 0.6f, 0.58f, 1));
    m.lit.AddBox({FRONT + 0.4f, 4.0f, z}, {0.2f, 0.4f, 3.8f}, p.accent);
  }
  m.lit.AddBox({FRONT + 0.5f, 5.0f, span.Mid()}, {0.2f, 0.9f, 3.0f}, p.trim);
  return m;
}

Model Terminal(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  float h = STOREY * 2.5f;
  m.lit.AddBox({FRONT + 1.0f + 5.0f, h * 0.5f, span.Mid()}, {10.0f, h, span.Length()}, Color(0.9f, 0.92f, 0.94f, 1));
  m.lit.AddBox({FRONT + 0.95f, h * 0.5f + 0.3f, span.Mid()}, {0.1f, h - 1.4f, span.Length() - 2.0f}, Shade(p.window, 1.6f));
  for (float z = span.z0 + 1.0f; z <= span.z1 - 0.99f; z += 2.0f) m.lit.AddBox({FRONT + 0.88f, h * 0.5f + 0.3f, z}, {0.1f, h - 1.4f, 0.14f}, p.trim);
  // A wave-shaped roof of segments rising and falling along the building.
  int segments = 12;
  for (int i = 0; i < segments; ++i) {
    float t0 = static_cast<float>(i) / segments, t1 = static_cast<float>(i + 1) / segments;
    // Half a sine wave: the roof starts at h, rises 1.2 at the middle and returns to h. Twelve
    // straight segments follow it.
    float y0 = h + 1.2f * std::sin(t0 * std::numbers::pi_v<float>), y1 = h + 1.2f * std::sin(t1 * std::numbers::pi_v<float>);
    float z0 = span.z0 + span.Length() * t0, z1 = span.z0 + span.Length() * t1;
    glm::vec3 c(FRONT + 6.0f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f);
    // The chord is longer than its step in z. For size 3 the first segment covers 1.94 in z and
    // rises 0.31, so it must be about 1.97 long and tilted about 9 degrees.
    float len = std::sqrt((z1 - z0) * (z1 - z0) + (y1 - y0) * (y1 - y0));
    glm::mat4 t = glm::translate(glm::mat4(1.0f), c);
    // A positive turn about x lowers the +z end, so the angle is negated to make a rising segment
    // rise.
    t = glm::rotate(t, -std::atan2(y1 - y0, z1 - z0), glm::vec3(1, 0, 0));
    // The extra 0.05 lets neighbouring segments overlap and closes the cracks at the bends.
    t = glm::scale(t, {11.5f, 0.35f, len + 0.05f});
    m.lit.AddBox(t, Color(0.3f, 0.55f, 0.8f, 1));
  }
  Sign(m, FRONT + 1.0f, h - 0.5f, span, 8.0f, Color(0.15f, 0.3f, 0.5f, 1), Color(1, 1, 1, 1), true);
  (void)d;
  return m;
}

// --- Suburbs -------------------------------------------------------------------------------

void Lawn(Model& m, Span span, const CityPalette& p) {
  m.lit.AddBox({FRONT + 3.0f, 0.03f, span.Mid()}, {6.0f, 0.06f, span.Length()}, Shade(p.ground, 1.08f));
}

// Fills its whole span without an opening. Callers place two fences and leave the space between
// them as the entrance.
void Fence(Model& m, Span span) {
  const Color white(0.97f, 0.97f, 0.95f, 1);
  m.lit.AddBox({FRONT + 0.15f, 0.55f, span.Mid()}, {0.06f, 0.1f, span.Length()}, white);
  for (float z = span.z0 + 0.1f; z < span.z1; z += 0.5f) m.lit.AddBox({FRONT + 0.15f, 0.4f, z}, {0.08f, 0.8f, 0.1f}, white);
}

Model House(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  Lawn(m, span, p);
  Fence(m, {span.z0, span.Mid() - 0.8f});
  Fence(m, {span.Mid() + 0.8f, span.z1});
  Color facade = d.Pick(p.facades);
  Span body{span.z0 + 0.8f, span.z1 - 0.8f};
  Block(m, p, d, FRONT + 2.2f, 5.0f, body, STOREY * 2, facade, {.width = 1.0f, .height = 1.1f, .spacing = 1.7f, .litChance = 0.1f},
        false);
  GableRoof(m, FRONT + 2.2f, 5.0f, body, STOREY * 2, 2.2f, p.roof);
  m.lit.AddBox({FRONT + 2.15f, 1.05f, body.Mid()}, {0.1f, 2.1f, 1.0f}, Color(0.55f, 0.35f, 0.25f, 1));
  // The path's top is 0.02 above the lawn's and it runs up to the front wall, in line with the
  // door and the 1.6 wide gap in the fence.
  m.lit.AddBox({FRONT + 1.2f, 0.04f, body.Mid()}, {2.0f, 0.08f, 1.0f}, Color(0.85f, 0.82f, 0.76f, 1));
  // The chimney starts at 6.2, below the roof surface, which is about 6.3 at its lowest edge
  // there. Raising it or flattening the roof would leave a gap underneath.
  m.lit.AddBox({FRONT + 5.8f, STOREY * 2 + 1.8f, body.z0 + 1.2f}, {0.6f, 1.6f, 0.6f}, Color(0.7f, 0.4f, 0.35f, 1));
  Tree(m, {FRONT + 1.0f, 0, span.z0 + 0.8f}, 0.9f, Color(0.35f, 0.7f, 0.3f, 1));
  return m;
}

Model Garage(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  Lawn(m, span, p);
  Color facade = d.Pick(p.facades);
  // The house has a fixed width of 3.8 measured from the lower end and the garage takes what is
  // left, which is 2.5 for a size 1 footprint.
  Span house{span.z0 + 0.5f, span.z0 + 4.3f};
  Span garage{span.z0 + 4.5f, span.z1 - 0.3f};
  Block(m, p, d, FRONT + 2.5f, 5.0f, house, STOREY * 2, facade, {.width = 1.0f, .height = 1.1f, .spacing = 1.6f}, false);
  GableRoof(m, FRONT + 2.5f, 5.0f, house, STOREY * 2, 1.8f, p.roof);
  m.lit.AddBox({FRONT + 1.5f + 2.5f, 1.4f, garage.Mid()}, {5.0f, 2.8f, garage.Length()}, Shade(facade, 0.92f));
  m.lit.AddBox({FRONT + 4.0f, 2.9f, garage.Mid()}, {5.4f, 0.2f, garage.Length() + 0.3f}, p.trim);
  m.lit.AddBox({FRONT + 1.45f, 1.1f, garage.Mid()}, {0.1f, 2.2f, garage.Length() - 0.8f}, Color(0.92f, 0.92f, 0.9f, 1));
  for (float y = 0.3f; y < 2.2f; y += 0.45f) m.lit.AddBox({FRONT + 1.38f, y, garage.Mid()}, {0.05f, 0.05f, garage.Length() - 0.8f}, Color(0.75f, 0.75f, 0.74f, 1));
  m.lit.AddBox({FRONT + 0.7f, 0.03f, garage.Mid()}, {1.6f, 0.06f, garage.Length() - 0.6f}, Color(0.6f, 0.6f, 0.62f, 1));
  return m;
}

Model School(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  Lawn(m, span, p);
  const Color brick(0.78f, 0.42f, 0.32f, 1);
  // The brick colour is fixed, so the dice decide only which windows are lit.
  Block(m, p, d, FRONT + 2.0f, 7.0f, {span.z0 + 0.5f, span.z1 - 0.5f}, STOREY * 2, brick, {.width = 1.6f, .height = 1.3f, .spacing = 2.2f});
  // The entrance tower with a clock.
  m.lit.AddBox({FRONT + 3.0f, STOREY * 1.7f, span.Mid()}, {3.0f, STOREY * 3.4f, 3.0f}, Shade(brick, 1.08f));
  GableRoof(m, FRONT + 1.5f, 3.0f, {span.Mid() - 1.5f, span.Mid() + 1.5f}, STOREY * 3.4f, 1.6f, p.roof);
  m.lit.AddCylinder({FRONT + 1.45f, STOREY * 2.8f, span.Mid()}, 0.7f, 0.1f, 16, engine::Axis::X, Color(1, 1, 1, 1));
  // Both hands start at the centre of the dial, one pointing up and one towards +z, and lie on the
  // dial's outer face.
  m.lit.AddBox({FRONT + 1.38f, STOREY * 2.8f + 0.25f, span.Mid()}, {0.04f, 0.5f, 0.08f}, Color(0.1f, 0.1f, 0.1f, 1));
  m.lit.AddBox({FRONT + 1.38f, STOREY * 2.8f, span.Mid() + 0.2f}, {0.04f, 0.08f, 0.4f}, Color(0.1f, 0.1f, 0.1f, 1));
  m.lit.AddBox({FRONT + 1.45f, 1.2f, span.Mid()}, {0.1f, 2.4f, 1.6f}, Color(0.3f, 0.45f, 0.7f, 1));
  // Flag pole and a yellow school sign.
  m.lit.AddBox({FRONT + 0.8f, 3.5f, span.z0 + 2.0f}, {0.08f, 7.0f, 0.08f}, Color(0.85f, 0.85f, 0.85f, 1));
  m.lit.AddBox({FRONT + 0.8f, 6.5f, span.z0 + 2.7f}, {0.04f, 0.9f, 1.3f}, p.accent);
  Fence(m, {span.z0, span.Mid() - 2.0f});
  Fence(m, {span.Mid() + 2.0f, span.z1});
  return m;
}

Model Park(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  m.lit.AddBox({FRONT + 5.0f, 0.04f, span.Mid()}, {10.0f, 0.08f, span.Length()}, Shade(p.ground, 1.12f));
  // Paths, a fountain, benches and trees.
  m.lit.AddBox({FRONT + 5.0f, 0.09f, span.Mid()}, {10.0f, 0.02f, 1.6f}, Color(0.88f, 0.82f, 0.68f, 1));
  m.lit.AddBox({FRONT + 5.0f, 0.09f, span.Mid()}, {1.6f, 0.02f, span.Length()}, Color(0.88f, 0.82f, 0.68f, 1));
  m.lit.AddCylinder({FRONT + 5.0f, 0.35f, span.Mid()}, 2.0f, 0.7f, 16, engine::Axis::Y, Color(0.8f, 0.8f, 0.82f, 1));
  m.lit.AddCylinder({FRONT + 5.0f, 0.72f, span.Mid()}, 1.7f, 0.04f, 16, engine::Axis::Y, Color(0.4f, 0.7f, 0.95f, 1));
  m.lit.AddCylinder({FRONT + 5.0f, 1.3f, span.Mid()}, 0.2f, 1.4f, 8, engine::Axis::Y, Color(0.8f, 0.8f, 0.82f, 1));
  m.glow.AddCylinder({FRONT + 5.0f, 2.1f, span.Mid()}, 0.35f, 0.3f, 8, engine::Axis::Y, Color(0.75f, 0.9f, 1.0f, 1));
  std::vector<Color> leaves = {Color(0.3f, 0.65f, 0.28f, 1), Color(0.42f, 0.75f, 0.3f, 1), Color(0.25f, 0.55f, 0.3f, 1),
                               Color(0.95f, 0.6f, 0.7f, 1)};
  for (float z = span.z0 + 1.5f; z < span.z1 - 1.0f; z += 3.2f) {
    // Keeps the middle free for the fountain and the cross path. For size 3, with its middle at
    // -4, the rows at -4.55 and -1.35 are skipped and five rows remain. Skipped rows take no
    // draws.
    if (std::abs(z - span.Mid()) < 3.0f) continue;
    Tree(m, {FRONT + 1.5f + d.Next() * 0.6f, 0, z}, 0.9f + d.Next() * 0.4f, d.Pick(leaves));
    Tree(m, {FRONT + 7.5f + d.Next() * 1.0f, 0, z + 1.2f}, 1.0f + d.Next() * 0.5f, d.Pick(leaves));
    m.lit.AddBox({FRONT + 3.8f, 0.4f, z + 0.8f}, {0.5f, 0.1f, 1.6f}, Color(0.6f, 0.4f, 0.25f, 1));
    m.lit.AddBox({FRONT + 4.05f, 0.7f, z + 0.8f}, {0.08f, 0.5f, 1.6f}, Color(0.6f, 0.4f, 0.25f, 1));
  }
  Fence(m, {span.z0, span.Mid() - 1.0f});
  Fence(m, {span.Mid() + 1.0f, span.z1});
  return m;
}

// --- Neon Strip ----------------------------------------------------------------------------

const std::vector<Color>& NeonColours() {
  static const std::vector<Color> colours = {Color(1.0f, 0.18f, 0.6f, 1), Color(0.25f, 0.95f, 1.0f, 1), Color(0.75f, 0.35f, 1.0f, 1),
                                             Color(1.0f, 0.85f, 0.2f, 1), Color(0.35f, 1.0f, 0.5f, 1)};
  return colours;
}

// y0 and y1 are the centre lines of the horizontal bars. The upright bars are moved in by half
// their thickness, so the outline stays within the span and does not reach into the neighbour's
// slot.
void NeonOutline(Model& m, float front, Span span, float y0, float y1, const Color& c) {
  m.glow.AddBox({front - 0.06f, y1, span.Mid()}, {0.1f, 0.14f, span.Length()}, c);
  m.glow.AddBox({front - 0.06f, y0, span.Mid()}, {0.1f, 0.14f, span.Length()}, c);
  m.glow.AddBox({front - 0.06f, (y0 + y1) * 0.5f, span.z0 + 0.07f}, {0.1f, y1 - y0, 0.14f}, c);
  m.glow.AddBox({front - 0.06f, (y0 + y1) * 0.5f, span.z1 - 0.07f}, {0.1f, y1 - y0, 0.14f}, c);
}

WindowStyle NightWindows() { return {.width = 1.2f, .height = 1.3f, .spacing = 2.0f, .litChance = 0.45f}; }

Model Arcade(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  // The small lambda copies the night style to change one field, leaving the shared settings as
  // they are. The ground floor is skipped because ShopFront fills it.
  Block(m, p, d, FRONT + 0.5f, 5.5f, span, STOREY * 3, d.Pick(p.facades), [] { auto w = NightWindows(); w.skipFloors = 1; return w; }());
  ShopFront(m, p, FRONT + 0.5f, span, Shade(p.trim, 1.2f));
  // Two separate draws from the same list, so the outline and the letters can get the same colour.
  Color a = d.Pick(NeonColours()), b = d.Pick(NeonColours());
  NeonOutline(m, FRONT + 0.5f, span, 0.2f, STOREY * 3 - 0.2f, a);
  Sign(m, FRONT + 0.5f, 3.2f, span, 5.0f, Color(0.08f, 0.06f, 0.12f, 1), b, true);
  return m;
}

Model NeonSign(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  float h = STOREY * 8;
  Block(m, p, d, FRONT + 1.0f, 6.0f, span, h, d.Pick(p.facades), NightWindows());
  // A tall vertical sign sticking out towards the street.
  Color c = d.Pick(NeonColours());
  m.lit.AddBox({FRONT - 0.2f, h * 0.55f, span.Mid()}, {2.2f, h * 0.6f, 0.4f}, Color(0.06f, 0.05f, 0.1f, 1));
  for (int i = 0; i < 6; ++i) {
    float y = h * 0.3f + 1.0f + static_cast<float>(i) * (h * 0.6f - 2.0f) / 5.0f;
    // The board is 0.4 thick along z, so this tile and the next sit on its two faces and the sign
    // shows from both directions along the street. Even rows are white and odd rows take the drawn
    // colour.
    m.glow.AddBox({FRONT - 0.2f, y, span.Mid() - 0.22f}, {1.5f, 1.1f, 0.05f}, i % 2 ? c : Color(1, 1, 1, 1));
    m.glow.AddBox({FRONT - 0.2f, y, span.Mid() + 0.22f}, {1.5f, 1.1f, 0.05f}, i % 2 ? c : Color(1, 1, 1, 1));
  }
  m.glow.AddBox({FRONT - 0.2f, h * 0.25f, span.Mid()}, {2.3f, 0.12f, 0.5f}, c);
  m.glow.AddBox({FRONT - 0.2f, h * 0.85f, span.Mid()}, {2.3f, 0.12f, 0.5f}, c);
  return m;
}

Model Hotel(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  float h = STOREY * 12;
  Color facade = d.Pick(p.facades);
  Block(m, p, d, FRONT + 1.5f, 7.0f, {span.z0 + 1.0f, span.z1 - 1.0f}, h, facade, NightWindows());
  // The base stands 1 further forward than the tower and 1 wider at each end. At 1.5 storeys it
  // counts as one floor, which is skipped, so it has no windows and takes no draws.
  Block(m, p, d, FRONT + 0.5f, 8.0f, span, STOREY * 1.5f, Shade(facade, 1.2f), {.skipFloors = 1});
  ShopFront(m, p, FRONT + 0.5f, span, p.trim);
  // A canopy over the entrance and a glowing crown.
  m.lit.AddBox({FRONT - 0.7f, 3.0f, span.Mid()}, {2.4f, 0.25f, 5.0f}, Color(0.12f, 0.1f, 0.18f, 1));
  Color c = d.Pick(NeonColours());
  m.glow.AddBox({FRONT - 1.9f, 3.0f, span.Mid()}, {0.08f, 0.3f, 5.0f}, c);
  NeonOutline(m, FRONT + 1.5f, {span.z0 + 1.0f, span.z1 - 1.0f}, h - 1.4f, h - 0.2f, c);
  // The bright panel comes 0.1 out of the larger dark board drawn next, which frames it from the
  // street and covers it from behind.
  m.glow.AddBox({FRONT + 5.0f, h + 1.0f, span.Mid()}, {0.2f, 1.6f, 8.0f}, c);
  m.lit.AddBox({FRONT + 5.1f, h + 1.0f, span.Mid()}, {0.2f, 2.0f, 8.4f}, Color(0.06f, 0.05f, 0.1f, 1));
  return m;
}

Model Casino(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  float h = STOREY * 4;
  Color gold(1.0f, 0.8f, 0.3f, 1);
  Block(m, p, d, FRONT + 1.5f, 10.0f, span, h, Color(0.32f, 0.12f, 0.3f, 1), {.width = 2.0f, .height = 1.6f, .spacing = 3.0f, .litChance = 0.7f, .skipFloors = 1});
  // A dome over the middle, stepped cylinders.
  for (int i = 0; i < 4; ++i) {
    // The radii are 4.5, 3.4, 2.3 and 1.2. Each step is 1.0 high but only 0.9 above the last, so
    // the discs overlap.
    float r = 4.5f - static_cast<float>(i) * 1.1f;
    m.lit.AddCylinder({FRONT + 6.5f, h + 0.5f + static_cast<float>(i) * 0.9f, span.Mid()}, r, 1.0f, 20, engine::Axis::Y,
                      i % 2 ? Color(0.45f, 0.18f, 0.45f, 1) : Color(0.55f, 0.25f, 0.55f, 1));
  }
  m.glow.AddCylinder({FRONT + 6.5f, h + 4.2f, span.Mid()}, 0.5f, 0.8f, 10, engine::Axis::Y, gold);
  // The marquee: a deep glowing canopy with bulbs.
  m.lit.AddBox({FRONT - 0.2f, 3.2f, span.Mid()}, {3.4f, 0.9f, 12.0f}, Color(0.15f, 0.05f, 0.15f, 1));
  m.glow.AddBox({FRONT - 1.92f, 3.2f, span.Mid()}, {0.06f, 0.6f, 11.6f}, gold);
  // Fifteen bulbs from -5.6 to 5.6 around the middle. The limit of 5.61 absorbs the rounding of
  // the repeated additions.
  for (float z = span.Mid() - 5.6f; z <= span.Mid() + 5.61f; z += 0.8f) {
    m.glow.AddBox({FRONT - 1.9f, 3.7f, z}, {0.12f, 0.14f, 0.14f}, Color(1, 1, 0.85f, 1));
  }
  ShopFront(m, p, FRONT + 1.5f, span, gold);
  NeonOutline(m, FRONT + 1.5f, span, 0.2f, h - 0.2f, Color(1.0f, 0.18f, 0.6f, 1));
  Sign(m, FRONT + 1.5f, h - 1.2f, span, 9.0f, Color(0.1f, 0.05f, 0.1f, 1), gold, true);
  return m;
}

// --- shared --------------------------------------------------------------------------------

Model GasStation(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  const Color white(0.96f, 0.96f, 0.96f, 1), brand(0.1f, 0.55f, 0.3f, 1), brand2(1.0f, 0.8f, 0.1f, 1);
  m.lit.AddBox({FRONT + 5.0f, 0.04f, span.Mid()}, {10.0f, 0.08f, span.Length()}, Color(0.55f, 0.56f, 0.58f, 1));
  // The canopy over the pumps, near the street.
  m.lit.AddBox({FRONT + 3.2f, 4.4f, span.Mid() - 1.5f}, {5.0f, 0.6f, 9.0f}, white);
  // Slightly larger than the white canopy but less tall, so it shows as a coloured stripe running
  // around the edge.
  m.lit.AddBox({FRONT + 3.2f, 4.4f, span.Mid() - 1.5f}, {5.1f, 0.25f, 9.1f}, brand);
  for (float z : {span.Mid() - 5.0f, span.Mid() + 2.0f}) {
    m.lit.AddBox({FRONT + 3.2f, 2.1f, z}, {0.3f, 4.2f, 0.3f}, white);
    m.lit.AddBox({FRONT + 2.2f, 0.7f, z}, {0.6f, 1.4f, 0.9f}, brand);
    m.lit.AddBox({FRONT + 1.88f, 1.0f, z}, {0.04f, 0.4f, 0.6f}, Color(0.15f, 0.2f, 0.25f, 1));
    m.lit.AddBox({FRONT + 4.2f, 0.7f, z}, {0.6f, 1.4f, 0.9f}, brand);
  }
  m.glow.AddBox({FRONT + 0.68f, 4.4f, span.Mid() - 1.5f}, {0.06f, 0.22f, 8.6f}, brand2);
  // The shop behind.
  Span shop{span.z1 - 5.5f, span.z1 - 0.2f};
  // The shop is 1.2 storeys high, which counts as one floor, and that floor is skipped. It
  // therefore has no windows and takes no draws, so the station looks the same for any seed.
  Block(m, p, d, FRONT + 6.0f, 4.0f, shop, STOREY * 1.2f, white, {.skipFloors = 1}, true);
  ShopFront(m, p, FRONT + 6.0f, shop, brand);
  // The price pylon.
  m.lit.AddBox({FRONT + 0.5f, 3.0f, span.z0 + 1.0f}, {0.4f, 6.0f, 1.6f}, brand);
  m.glow.AddBox({FRONT + 0.28f, 4.6f, span.z0 + 1.0f}, {0.04f, 1.6f, 1.2f}, brand2);
  m.glow.AddBox({FRONT + 0.28f, 3.0f, span.z0 + 1.0f}, {0.04f, 0.5f, 1.2f}, Color(1, 1, 1, 1));
  return m;
}

Model Billboard(const BuildingStyle& s, const CityPalette& p, Dice& d) {
  Model m;
  Span span = Footprint(s.size);
  m.lit.AddBox({FRONT + 3.0f, 0.04f, span.Mid()}, {6.0f, 0.08f, span.Length()}, Shade(p.sidewalk, 0.85f));
  for (float z : {span.Mid() - 2.0f, span.Mid() + 2.0f}) m.lit.AddBox({FRONT + 2.0f, 3.0f, z}, {0.3f, 6.0f, 0.3f}, Color(0.35f, 0.36f, 0.4f, 1));
  m.lit.AddBox({FRONT + 2.0f, 7.5f, span.Mid()}, {0.3f, 3.6f, 7.0f}, Color(0.2f, 0.2f, 0.24f, 1));
  // The poster: coloured panels that glow at night.
  Color a = d.Pick(NeonColours());
  // The palette decides, not the city number: the same poster goes into the glow mesh for a night
  // palette and into the lit mesh otherwise.
  engine::MeshData& poster = p.night ? m.glow : m.lit;
  poster.AddBox({FRONT + 1.83f, 7.5f, span.Mid()}, {0.04f, 3.2f, 6.6f}, Color(0.98f, 0.96f, 0.9f, 1));
  // This and the following panels lie 0.03 in front of the cream background, so they are drawn
  // over it without sharing its plane.
  poster.AddBox({FRONT + 1.8f, 7.5f, span.Mid() - 1.4f}, {0.04f, 2.6f, 3.2f}, a);
  poster.AddBox({FRONT + 1.8f, 8.3f, span.Mid() + 1.8f}, {0.04f, 0.5f, 2.4f}, Color(0.15f, 0.15f, 0.2f, 1));
  poster.AddBox({FRONT + 1.8f, 7.5f, span.Mid() + 1.8f}, {0.04f, 0.3f, 2.4f}, Color(0.15f, 0.15f, 0.2f, 1));
  poster.AddBox({FRONT + 1.8f, 6.6f, span.Mid() + 1.8f}, {0.04f, 0.6f, 1.6f}, p.accent);
  m.lit.AddBox({FRONT + 1.6f, 5.6f, span.Mid()}, {0.8f, 0.1f, 7.0f}, Color(0.3f, 0.3f, 0.34f, 1));
  return m;
}

// The style holds a name, a size in slots and a city number, in that order. The name is both the
// lookup key and the dice seed, so it must be unique; a second row with the same name would never
// be reached.
struct Entry {
  BuildingStyle style;
  Builder build;
};

// Created on first use and never changed afterwards, so pointers to its rows stay valid. The size
// comes from the number in the row, not from the name's ending. Shared buildings also name one
// city, whose palette they get.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {{"Building_City1_Shop_S1", 1, 1}, Shop},
      {{"Building_City1_Office_S1", 1, 1}, Office},
      {{"Building_City1_Tower_S2", 2, 1}, Tower},
      {{"Building_City1_Mall_S3", 3, 1}, Mall},
      {{"Building_City2_Cafe_S1", 1, 2}, Cafe},
      {{"Building_City2_Crane_S1", 1, 2}, Crane},
      {{"Building_City2_Warehouse_S2", 2, 2}, Warehouse},
      {{"Building_City2_Terminal_S3", 3, 2}, Terminal},
      {{"Building_City3_House_S1", 1, 3}, House},
      {{"Building_City3_Garage_S1", 1, 3}, Garage},
      {{"Building_City3_School_S2", 2, 3}, School},
      {{"Building_City3_Park_S3", 3, 3}, Park},
      {{"Building_City4_Arcade_S1", 1, 4}, Arcade},
      {{"Building_City4_NeonSign_S1", 1, 4}, NeonSign},
      {{"Building_City4_Hotel_S2", 2, 4}, Hotel},
      {{"Building_City4_Casino_S3", 3, 4}, Casino},
      {{"Building_Shared_GasStation_S2", 2, 1}, GasStation},
      {{"Building_Shared_Billboard_S1", 1, 2}, Billboard},
  };
  return entries;
}

}  // namespace

// A copy of the styles in table order, made once. Its elements are separate objects from those
// FindBuildingStyle points to, so compare styles by name and not by address.
const std::vector<BuildingStyle>& BuildingStyles() {
  static const std::vector<BuildingStyle> styles = [] {
    std::vector<BuildingStyle> out;
    for (const Entry& e : Entries()) out.push_back(e.style);
    return out;
  }();
  return styles;
}

// Returns a pointer into the permanent table, which the caller must not free, or null when no name
// matches exactly.
const BuildingStyle* FindBuildingStyle(std::string_view name) {
  for (const Entry& e : Entries()) {
    if (e.style.name == name) return &e.style;
  }
  return nullptr;
}

// Only the name has to match a row. The size and city are taken from the argument, so a caller can
// build a known style with another footprint or palette.
Model BuildBuilding(const BuildingStyle& style) {
  for (const Entry& e : Entries()) {
    if (e.style.name == style.name) {
      // A new Dice for each call makes the result independent of which buildings were built
      // before.
      Dice dice(style.name);
      return e.build(style, PaletteOf(style.city), dice);
    }
  }
  // An unknown style still gets a plain block so a designer sees something in its slot.
  Model m;
  Dice dice(style.name);
  // The size is raised to at least 1, because Footprint(0) would run from 8.35 to 7.65 and give a
  // negative length. The first facade colour is used without a draw, so the dice affect only the
  // windows.
  Block(m, PaletteOf(style.city), dice, FRONT + 1.0f, 6.0f, Footprint(std::max(1, style.size)), STOREY * 3,
        PaletteOf(style.city).facades.front(), {});
  return m;
}

}  // namespace content
