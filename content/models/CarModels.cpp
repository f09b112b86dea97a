/*
 * Turns rows of compact style numbers into car meshes. The player and traffic tables are each
 * built once, on first request, and a lookup by name returns a reference into one of them, falling
 * back to its first row, so the order of rows matters. BuildCar then works from one style alone:
 * it fixes a few shared heights and z positions (bottom, belt, roof, cabin ends) and hangs the
 * body, cabin, lights and extras on those, so changing one moves the parts that rest on it. The
 * wheels instead stand on the ground at y = 0.
 */
#include "content/models/CarModels.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace content {
namespace {

using engine::Color;
using Extra = CarStyle::Extra;

constexpr Color GLASS{0.16f, 0.24f, 0.36f, 1.0f};
constexpr Color TYRE = CAR_TYRE;
constexpr Color RIM = CAR_RIM;
constexpr Color HEADLIGHT{1.0f, 0.96f, 0.75f, 1.0f};
constexpr Color TAILLIGHT{0.85f, 0.08f, 0.08f, 1.0f};
constexpr Color UNDERBODY{0.18f, 0.18f, 0.2f, 1.0f};

// Alpha is kept. The factors used here are below 1, so the result is darker and stays in range.
Color Shade(const Color& c, float f) { return Color(glm::vec3(c) * f, c.a); }

// Unpacks 0xRRGGBB with alpha fixed at 1: 0xFFC93C gives 255, 201 and 60, so about (1.0, 0.79,
// 0.24).
Color Hex(unsigned rgb) {
  return Color(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f);
}

// A compact way to write the style tables below.
CarStyle Make(std::string name, float length, float width, float bodyHeight, float cabinStart, float cabinEnd,
              float cabinHeight, unsigned body, unsigned accent, std::vector<Extra> extras = {}) {
  // Fields not set below keep the CarStyle defaults, such as clearance 0.22, noseDrop 0.18 and
  // wheelRadius 0.3; a table row changes them by editing the returned style.
  CarStyle s;
  s.name = std::move(name);
  s.length = length;
  s.width = width;
  s.bodyHeight = bodyHeight;
  s.cabinStart = cabinStart;
  s.cabinEnd = cabinEnd;
  s.cabinHeight = cabinHeight;
  s.body = Hex(body);
  s.accent = Hex(accent);
  s.extras = std::move(extras);
  return s;
}

std::vector<CarStyle> MakePlayerStyles() {
  std::vector<CarStyle> s;
  // The tweak runs on the local copy before that is moved into the list, so a row is complete once
  // stored.
  auto add = [&](CarStyle style, auto&& tweak) {
    tweak(style);
    s.push_back(std::move(style));
  };
  auto none = [](CarStyle&) {};
  add(Make("Car01_Bubble", 2.7f, 1.35f, 0.5f, -0.4f, 0.3f, 0.55f, 0x7ED3F7, 0xFFFFFF), [](CarStyle& c) {
    c.noseDrop = 0.25f;
    c.tailDrop = 0.2f;
    c.cabinRake = 0.28f;
    c.wheelRadius = 0.26f;
    c.wheelbase = 0.66f;
  });
  add(Make("Car02_Zippy", 3.0f, 1.35f, 0.5f, -0.32f, 0.2f, 0.42f, 0xFFC93C, 0x333333, {Extra::STRIPES}), none);
  add(Make("Car03_Rookie", 3.5f, 1.42f, 0.55f, -0.3f, 0.16f, 0.44f, 0xE63946, 0xFFFFFF), none);
  // With tailDrop 0 the last profile point rises to the belt line, so the tail ends in a
  // full-height vertical face instead of a bevel.
  add(Make("Car04_Hatch", 3.3f, 1.42f, 0.56f, -0.45f, 0.12f, 0.48f, 0x2A9D8F, 0xE9F5DB), [](CarStyle& c) { c.tailDrop = 0.0f; });
  add(Make("Car05_Pickup", 4.1f, 1.5f, 0.62f, -0.1f, 0.22f, 0.5f, 0x8D5524, 0xF4E3C1, {Extra::LOAD_BED}),
      [](CarStyle& c) { c.clearance = 0.3f; c.wheelRadius = 0.36f; });
  add(Make("Car06_Cab", 3.8f, 1.45f, 0.56f, -0.3f, 0.15f, 0.45f, 0xFFD000, 0x111111, {Extra::ROOF_SIGN}), none);
  add(Make("Car07_Minivan", 4.0f, 1.5f, 0.62f, -0.46f, 0.25f, 0.62f, 0x9BC1BC, 0x5D576B), [](CarStyle& c) {
    c.tailDrop = 0.0f;
    c.cabinRake = 0.12f;
  });
  add(Make("Car08_Retro", 3.6f, 1.45f, 0.5f, -0.25f, 0.12f, 0.42f, 0xF4A261, 0xFFF8E7, {Extra::STRIPES}),
      [](CarStyle& c) { c.noseDrop = 0.24f; c.tailDrop = 0.2f; });
  add(Make("Car09_Jeep", 3.5f, 1.5f, 0.66f, -0.38f, 0.12f, 0.5f, 0x4F772D, 0xDDE5B6, {Extra::ROLL_BAR}), [](CarStyle& c) {
    c.clearance = 0.36f;
    c.wheelRadius = 0.4f;
    c.noseDrop = 0.04f;
    c.tailDrop = 0.0f;
    c.cabinRake = 0.06f;
  });
  add(Make("Car10_Coupe", 3.8f, 1.45f, 0.5f, -0.28f, 0.12f, 0.38f, 0x3A86FF, 0xFFFFFF), none);
  add(Make("Car11_Roadster", 3.6f, 1.45f, 0.45f, -0.18f, 0.02f, 0.3f, 0xD62828, 0xF1FAEE), [](CarStyle& c) { c.cabinRake = 0.12f; });
  add(Make("Car12_Muscle", 4.1f, 1.5f, 0.55f, -0.25f, 0.08f, 0.38f, 0x1D1D1D, 0xFF7B00, {Extra::STRIPES, Extra::SPOILER}),
      [](CarStyle& c) { c.noseDrop = 0.08f; });
  add(Make("Car13_Rally", 3.6f, 1.45f, 0.55f, -0.32f, 0.12f, 0.44f, 0x0077B6, 0xFFD60A, {Extra::STRIPES, Extra::SPOILER}),
      [](CarStyle& c) { c.clearance = 0.28f; });
  add(Make("Car14_Drifter", 3.9f, 1.45f, 0.48f, -0.26f, 0.08f, 0.36f, 0xFF006E, 0x3A0CA3, {Extra::SPOILER}), none);
  add(Make("Car15_GT", 4.3f, 1.5f, 0.46f, -0.22f, 0.08f, 0.36f, 0xC0C0C0, 0x1B263B, {Extra::STRIPES}), [](CarStyle& c) {
    c.noseDrop = 0.22f;
  });
  // No wheelRadius is set, so BIG_WHEELS lifts the default 0.3 to 0.42 in BuildCar. Both cabin
  // fractions are negative, which puts the cabin wholly behind the middle, from z = -1.41 to
  // -0.19.
  add(Make("Car16_HotRod", 3.7f, 1.4f, 0.5f, -0.38f, -0.05f, 0.42f, 0x6A040F, 0xFFBA08, {Extra::BIG_WHEELS}), [](CarStyle& c) {
    c.noseDrop = 0.02f;
    c.cabinRake = 0.05f;
  });
  add(Make("Car17_Turbo", 3.8f, 1.48f, 0.48f, -0.25f, 0.1f, 0.37f, 0x80FFDB, 0x222222, {Extra::SPOILER}), none);
  add(Make("Car18_Cabrio", 3.9f, 1.45f, 0.48f, -0.15f, 0.05f, 0.22f, 0xFFAFCC, 0xFFFFFF), [](CarStyle& c) { c.cabinRake = 0.08f; });
  add(Make("Car19_Supercar", 4.3f, 1.5f, 0.42f, -0.2f, 0.1f, 0.32f, 0xF77F00, 0x111111, {Extra::SPOILER}), [](CarStyle& c) {
    c.noseDrop = 0.24f;
    c.clearance = 0.16f;
    c.cabinRake = 0.26f;
  });
  add(Make("Car20_Hypercar", 4.4f, 1.5f, 0.4f, -0.16f, 0.14f, 0.3f, 0x9D4EDD, 0xE0AAFF, {Extra::FINS, Extra::SPOILER}),
      [](CarStyle& c) { c.noseDrop = 0.26f; c.clearance = 0.14f; c.cabinRake = 0.28f; });
  add(Make("Car21_Interceptor", 4.2f, 1.5f, 0.54f, -0.28f, 0.1f, 0.42f, 0x14213D, 0xFCA311, {Extra::POLICE_BAR}), none);
  // A radius of 0.55 is already above the 0.42 minimum that BIG_WHEELS sets, so it is used as
  // given.
  add(Make("Car22_Monster", 3.8f, 1.5f, 0.6f, -0.3f, 0.1f, 0.45f, 0x38B000, 0xFFFFFF, {Extra::BIG_WHEELS, Extra::ROLL_BAR}),
      [](CarStyle& c) { c.clearance = 0.6f; c.wheelRadius = 0.55f; c.wheelbase = 0.7f; });
  add(Make("Car23_Racer", 4.4f, 1.45f, 0.38f, -0.12f, 0.06f, 0.26f, 0xFFFFFF, 0xE63946, {Extra::STRIPES, Extra::FINS}),
      [](CarStyle& c) { c.noseDrop = 0.2f; c.clearance = 0.12f; });
  // The sill reaches 0.01 below the body, so a clearance of 0.08 leaves 0.07 above the ground.
  add(Make("Car24_Lowrider", 4.3f, 1.5f, 0.46f, -0.25f, 0.15f, 0.38f, 0x7209B7, 0xF72585, {Extra::STRIPES}), [](CarStyle& c) {
    c.clearance = 0.08f;
    c.wheelRadius = 0.26f;
    c.tailDrop = 0.02f;
  });
  add(Make("Car25_Limo", 4.9f, 1.5f, 0.55f, -0.38f, 0.2f, 0.42f, 0x111111, 0xD4AF37), none);
  add(Make("Car26_Electro", 3.7f, 1.45f, 0.5f, -0.36f, 0.22f, 0.44f, 0xEDF6F9, 0x00B4D8, {Extra::STRIPES}), [](CarStyle& c) {
    c.noseDrop = 0.2f;
    c.cabinRake = 0.3f;
  });
  add(Make("Car27_Rocket", 4.6f, 1.45f, 0.44f, -0.3f, -0.02f, 0.32f, 0xE5E5E5, 0xD00000, {Extra::FINS, Extra::SPOILER}),
      [](CarStyle& c) { c.noseDrop = 0.3f; c.clearance = 0.18f; c.cabinRake = 0.2f; });
  return s;
}

std::vector<CarStyle> MakeTrafficStyles() {
  std::vector<CarStyle> s;
  s.push_back(Make("Traffic_Sedan", 3.7f, 1.42f, 0.55f, -0.3f, 0.15f, 0.45f, 0x6C8EAD, 0xFFFFFF));
  s.push_back(Make("Traffic_Hatchback", 3.2f, 1.4f, 0.56f, -0.45f, 0.12f, 0.48f, 0xA7C957, 0xFFFFFF));
  s.push_back(Make("Traffic_Taxi", 3.8f, 1.45f, 0.56f, -0.3f, 0.15f, 0.45f, 0xFFCB05, 0x111111, {Extra::ROOF_SIGN}));
  // Rows with several changes are edited as a named style first. The edits must come before
  // push_back, which copies the style.
  CarStyle van = Make("Traffic_Van", 4.3f, 1.5f, 0.9f, -0.48f, 0.28f, 0.55f, 0xF1F1F1, 0x2B6CB0, {Extra::STRIPES});
  van.tailDrop = 0.0f;
  van.noseDrop = 0.25f;
  van.cabinRake = 0.06f;
  s.push_back(van);
  CarStyle bus = Make("Traffic_Bus", 7.0f, 1.5f, 1.2f, -0.48f, 0.47f, 0.7f, 0xE76F51, 0xFFFFFF, {Extra::STRIPES});
  bus.noseDrop = 0.0f;
  bus.tailDrop = 0.0f;
  bus.cabinRake = 0.02f;
  bus.wheelRadius = 0.42f;
  bus.wheelbase = 0.7f;
  s.push_back(bus);
  // A positive cabinStart puts the cab ahead of the middle, from z = 1.14 to 2.34, and leaves the
  // length behind it to the load bed.
  CarStyle truck = Make("Traffic_Truck", 5.2f, 1.5f, 0.85f, 0.22f, 0.45f, 0.65f, 0x457B9D, 0xF1FAEE, {Extra::LOAD_BED});
  truck.noseDrop = 0.05f;
  truck.tailDrop = 0.0f;
  truck.cabinRake = 0.05f;
  truck.wheelRadius = 0.42f;
  truck.clearance = 0.35f;
  s.push_back(truck);
  // The cab has to start ahead of the container, whose front end BuildCar puts at 0.26 of the
  // length less 0.1. Here that is 1.82, and the cab starts at 0.3 * 7.4 = 2.22.
  CarStyle container = Make("Traffic_ContainerTruck", 7.4f, 1.5f, 0.8f, 0.3f, 0.48f, 0.7f, 0xC1121F, 0x003049, {Extra::CONTAINER});
  container.noseDrop = 0.05f;
  container.tailDrop = 0.0f;
  container.cabinRake = 0.04f;
  container.wheelRadius = 0.42f;
  container.clearance = 0.35f;
  container.wheelbase = 0.78f;
  s.push_back(container);
  CarStyle pickup = Make("Traffic_Pickup", 4.2f, 1.5f, 0.62f, -0.1f, 0.22f, 0.5f, 0xB5651D, 0xF4E3C1, {Extra::LOAD_BED});
  pickup.clearance = 0.3f;
  pickup.wheelRadius = 0.36f;
  s.push_back(pickup);
  s.push_back(Make("Traffic_Limo", 4.85f, 1.5f, 0.55f, -0.4f, 0.22f, 0.42f, 0x222222, 0xCCCCCC));
  CarStyle sports = Make("Traffic_SportsCar", 4.1f, 1.48f, 0.45f, -0.2f, 0.1f, 0.34f, 0xE9C46A, 0x264653, {Extra::SPOILER});
  sports.noseDrop = 0.22f;
  sports.clearance = 0.16f;
  s.push_back(sports);
  s.push_back(Make("Traffic_Police", 4.0f, 1.46f, 0.55f, -0.3f, 0.13f, 0.44f, 0xF8F9FA, 0x1D3557, {Extra::POLICE_BAR, Extra::STRIPES}));
  return s;
}

// Compares names exactly and returns the first match. The result points into the list, so the list
// must outlive it and must not be empty: front() on an empty vector is undefined.
template <class List>
const CarStyle& FindStyle(const List& list, std::string_view name) {
  for (const CarStyle& s : list) {
    if (s.name == name) return s;
  }
  return list.front();
}

bool Has(const CarStyle& s, Extra e) { return std::find(s.extras.begin(), s.extras.end(), e) != s.extras.end(); }

// The point is the wheel's centre, and the sign of its x decides which way the hub faces, so
// wheels must be placed on the side of the car they belong to.
void AddWheel(engine::MeshData& mesh, glm::vec3 at, float radius, float width) {
  mesh.AddCylinder(at, radius, width, 12, engine::Axis::X, TYRE);
  // The hub's centre moves out by 0.3 of the width and its half width is 0.25, so its outer face
  // lies at 0.55, past the tyre's 0.5. BuildCar uses the same 0.55 to place the wheels; change
  // both together.
  float side = at.x > 0 ? 1.0f : -1.0f;
  // The hub stands slightly proud of the tyre so their faces never fight for depth.
  mesh.AddCylinder(at + glm::vec3(side * width * 0.3f, 0, 0), radius * 0.55f, width * 0.5f, 10, engine::Axis::X, RIM);
}

}  // namespace

// The local static is initialised once, even with several threads calling, and lives until the
// program ends, so references into it stay valid.
const std::vector<CarStyle>& PlayerCarStyles() {
  static const std::vector<CarStyle> styles = MakePlayerStyles();
  return styles;
}

const std::vector<CarStyle>& TrafficCarStyles() {
  static const std::vector<CarStyle> styles = MakeTrafficStyles();
  return styles;
}

// An unknown name gives Car01_Bubble, the first row.
const CarStyle& PlayerCarStyle(std::string_view modelName) { return FindStyle(PlayerCarStyles(), modelName); }
// An unknown name gives Traffic_Sedan, the first row.
const CarStyle& TrafficCarStyle(std::string_view templateName) { return FindStyle(TrafficCarStyles(), templateName); }

namespace {
// A nominal width of 1.5 comes out as 1.5 * 0.84 - 0.04 = 1.22.
constexpr float BODY_WIDTH_SCALE = 0.84f;
}  // namespace

// Boxes take a centre and full sizes; prisms take a profile of (z, y) points that is extruded
// along x. The profiles here go round in the same direction, starting at the lower rear point.
engine::MeshData BuildCar(const CarStyle& s) {
  engine::MeshData mesh;
  // Wheels and trim stand a little proud of the body; keep the whole car within 1.5 so it fits
  // its lane. Bodies are drawn a little slimmer than their nominal width: two cars side by side
  // then touch only when their centres are under about 1.2 apart, which leaves a real window
  // before the 1.5 at which passing counts as a near miss.
  const float L = s.length, W = std::min(s.width, 1.5f) * BODY_WIDTH_SCALE - 0.04f;
  const float bottom = s.clearance;
  // The belt line is the top of the body, where the cabin starts. The defaults give 0.22 + 0.55 =
  // 0.77.
  const float belt = s.clearance + s.bodyHeight;
  const float front = L * 0.5f, rear = -L * 0.5f;

  // Body: a side profile extruded across the width; the nose and tail are bevelled down.
  std::vector<glm::vec2> body = {
      {rear, bottom},
      {front, bottom},
      {front, belt - s.noseDrop},
      {front - L * 0.12f, belt},
      {rear + L * 0.06f, belt},
      {rear, belt - s.tailDrop},
  };
  mesh.AddPrism({0, 0, 0}, body, W, s.body);
  // Dark sill under the body so the car sits on its wheels rather than floating; narrow enough
  // that the tyres' outer faces stay clear of its sides.
  mesh.AddBox({0, bottom + 0.04f, 0}, {W * 0.9f, 0.1f, L * 0.9f}, UNDERBODY);

  if (Has(s, Extra::CONTAINER)) {
    float cabinLength = L * 0.24f;
    // The box runs from 0.1 ahead of the tail to 0.1 short of the part kept for the cab. At length
    // 7.4 the cab part is 1.776, so the box is 5.424 long.
    mesh.AddBox({0, belt + 0.55f, rear + (L - cabinLength) * 0.5f}, {W * 0.98f, 1.1f, L - cabinLength - 0.2f}, s.accent);
    for (int i = 0; i < 6; ++i) {
      // Five equal gaps spread the six ribs from 0.3 to 0.2 inside the two ends of that space.
      // They are slightly wider and taller than the box, so they stand out from its faces.
      float z = rear + 0.3f + i * (L - cabinLength - 0.5f) / 5.0f;
      mesh.AddBox({0, belt + 0.55f, z}, {W * 1.0f, 1.12f, 0.05f}, Shade(s.accent, 0.8f));
    }
  }

  // Cabin: windows lean in towards a roof in the body colour.
  const float c0 = L * s.cabinStart, c1 = L * s.cabinEnd;
  // cabinRake is the lean of a cabin 0.45 high. Scaling it by the real height keeps the slope of
  // the windows the same: 0.28 on a cabin 0.55 high leans in by 0.34.
  const float rake = s.cabinHeight * s.cabinRake / 0.45f;
  const float roof = belt + s.cabinHeight;
  std::vector<glm::vec2> cabin = {{c0, belt}, {c1, belt}, {c1 - rake, roof}, {c0 + rake * 0.7f, roof}};
  mesh.AddPrism({0, 0, 0}, cabin, W * 0.84f, GLASS);
  // The front window leans by the full rake and the rear one by 0.7 of it. A short cabin with a
  // strong rake could bring the two tops together, and then no roof panel is drawn.
  const float roofLength = (c1 - rake) - (c0 + rake * 0.7f);
  if (roofLength > 0.05f) {
    // The centre works out as the cabin's middle less 0.15 of the rake, the same shift the pillar
    // below uses. The panel overhangs the glass by 0.02 at each end.
    mesh.AddBox({0, roof + 0.03f, (c1 - rake + c0 + rake * 0.7f) * 0.5f}, {W * 0.8f, 0.06f, roofLength + 0.04f}, s.body);
  }
  // Pillars between the windows, so the glass reads as windows.
  mesh.AddBox({0, (belt + roof) * 0.5f, (c0 + c1) * 0.5f - rake * 0.15f}, {W * 0.86f, s.cabinHeight * 0.9f, 0.08f}, s.body);

  // Lights.
  const float lightY = belt - s.noseDrop * 0.5f - 0.1f;
  for (float side : {-1.0f, 1.0f}) {
    // Centred 0.01 beyond the end face and 0.04 deep, the lights stick out by 0.03 and never share
    // a plane with the body.
    mesh.AddBox({side * W * 0.33f, lightY, front + 0.01f}, {W * 0.2f, 0.1f, 0.04f}, HEADLIGHT);
    mesh.AddBox({side * W * 0.36f, belt - s.tailDrop - 0.1f, rear - 0.01f}, {W * 0.18f, 0.1f, 0.04f}, TAILLIGHT);
  }
  // Grille and bumpers.
  mesh.AddBox({0, bottom + 0.1f, front + 0.02f}, {W * 0.9f, 0.12f, 0.06f}, Shade(s.body, 0.55f));
  // The bumpers reach 0.05 past each end, so the mesh is 0.1 longer than the style's length.
  mesh.AddBox({0, bottom + 0.1f, rear - 0.02f}, {W * 0.9f, 0.12f, 0.06f}, Shade(s.body, 0.55f));

  // Wheels.
  const float axle = L * s.wheelbase * 0.5f;
  const float r = Has(s, Extra::BIG_WHEELS) ? std::max(s.wheelRadius, 0.42f) : s.wheelRadius;
  const float wheelWidth = Has(s, Extra::BIG_WHEELS) ? 0.36f : 0.26f;
  // The hub's outer face (0.55 of the width out from the wheel's centre) stays a little inside
  // the body's side, not on it, or the two colours fight for the same depth.
  constexpr float HUB_INSET = 0.02f;
  // With W = 1.22 and a 0.26 wheel this is 0.61 - 0.143 - 0.02 = 0.447, which leaves the hub's
  // face at 0.59, inside the body's side at 0.61.
  const float wheelX = W * 0.5f - wheelWidth * 0.55f - HUB_INSET;
  for (float side : {-1.0f, 1.0f}) {
    // The centre height equals the radius, so the tyres touch y = 0 whatever the clearance is.
    for (float z : {-axle, axle}) AddWheel(mesh, {side * wheelX, r, z}, r, wheelWidth);
  }

  // Style extras.
  if (Has(s, Extra::STRIPES)) {
    mesh.AddBox({-W * 0.12f, belt + 0.005f, (front - L * 0.12f + c1) * 0.5f}, {W * 0.1f, 0.02f, front - L * 0.12f - c1}, s.accent);
    mesh.AddBox({W * 0.12f, belt + 0.005f, (front - L * 0.12f + c1) * 0.5f}, {W * 0.1f, 0.02f, front - L * 0.12f - c1}, s.accent);
    for (float side : {-1.0f, 1.0f}) {
      // Sunk 0.005 into the side and standing out by 0.015, so the stripe does not share the
      // body's plane.
      mesh.AddBox({side * (W * 0.5f + 0.005f), bottom + s.bodyHeight * 0.45f, 0}, {0.02f, 0.08f, L * 0.7f}, s.accent);
    }
  }
  if (Has(s, Extra::SPOILER)) {
    float z = rear + 0.15f;
    mesh.AddBox({0, belt + 0.22f, z}, {W * 0.9f, 0.05f, 0.28f}, s.accent);
    // The struts end at belt + 0.2, just inside the wing, whose underside is at belt + 0.195.
    for (float side : {-1.0f, 1.0f}) mesh.AddBox({side * W * 0.3f, belt + 0.1f, z}, {0.06f, 0.2f, 0.1f}, Shade(s.body, 0.6f));
  }
  if (Has(s, Extra::ROOF_SIGN)) {
    mesh.AddBox({0, roof + 0.14f, (c0 + c1) * 0.5f}, {W * 0.42f, 0.18f, 0.22f}, s.accent);
    // Wider than the sign but lower and shallower, so this pale box shows only at the sign's two
    // ends.
    mesh.AddBox({0, roof + 0.14f, (c0 + c1) * 0.5f}, {W * 0.44f, 0.1f, 0.18f}, Color(1.0f, 0.95f, 0.6f, 1.0f));
  }
  if (Has(s, Extra::POLICE_BAR)) {
    // Each half spans 0.01 to 0.29 of W from the middle, which leaves a thin gap between blue on
    // the left and red on the right.
    mesh.AddBox({-W * 0.15f, roof + 0.1f, (c0 + c1) * 0.5f}, {W * 0.28f, 0.1f, 0.2f}, Color(0.1f, 0.35f, 1.0f, 1.0f));
    mesh.AddBox({W * 0.15f, roof + 0.1f, (c0 + c1) * 0.5f}, {W * 0.28f, 0.1f, 0.2f}, Color(1.0f, 0.12f, 0.12f, 1.0f));
  }
  if (Has(s, Extra::LOAD_BED)) {
    // The bed fills the space from the tail to the cabin, so cabinStart must lie more than 0.1
    // ahead of the tail. For Car05_Pickup it runs from -2.0 to -0.46, a length of 1.54.
    const float bedFront = c0 - 0.05f, bedRear = rear + 0.05f;
    const float bedLength = bedFront - bedRear;
    mesh.AddBox({0, belt + 0.01f, (bedFront + bedRear) * 0.5f}, {W * 0.9f, 0.03f, bedLength}, Shade(s.body, 0.45f));
    for (float side : {-1.0f, 1.0f}) {
      mesh.AddBox({side * W * 0.46f, belt + 0.12f, (bedFront + bedRear) * 0.5f}, {0.06f, 0.24f, bedLength}, s.body);
    }
    mesh.AddBox({0, belt + 0.12f, bedRear}, {W * 0.92f, 0.24f, 0.06f}, s.body);
  }
  if (Has(s, Extra::ROLL_BAR)) {
    for (float side : {-1.0f, 1.0f}) mesh.AddBox({side * W * 0.38f, roof + 0.12f, c0 + 0.1f}, {0.07f, 0.24f, 0.07f}, s.accent);
    // Centred on the tops of the posts and just wide enough to cover both.
    mesh.AddBox({0, roof + 0.24f, c0 + 0.1f}, {W * 0.82f, 0.07f, 0.07f}, s.accent);
  }
  if (Has(s, Extra::FINS)) {
    for (float side : {-1.0f, 1.0f}) {
      // The peak is only 0.1 ahead of the tail while the base is 0.7 long, so the fin rises gently
      // from the front and drops steeply behind.
      std::vector<glm::vec2> fin = {{rear, belt}, {rear + 0.7f, belt}, {rear + 0.1f, belt + 0.35f}};
      mesh.AddPrism({side * W * 0.4f, 0, 0}, fin, 0.06f, s.accent);
    }
  }
  return mesh;
}

}  // namespace content
