#include "content/models/PropModels.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

namespace content {

namespace {

using engine::Color;

const Color ORANGE{1.0f, 0.45f, 0.08f, 1};
const Color WHITE{0.97f, 0.97f, 0.97f, 1};
const Color RED{0.9f, 0.12f, 0.12f, 1};
const Color CONCRETE{0.78f, 0.78f, 0.76f, 1};
const Color DARK{0.16f, 0.16f, 0.18f, 1};
const Color AMBER{1.0f, 0.75f, 0.1f, 1};

void Cone(Model& m, glm::vec3 at) {
  m.lit.AddBox(at + glm::vec3(0, 0.03f, 0), {0.55f, 0.06f, 0.55f}, DARK);
  // Stacked discs taper to a point; a white band across the middle.
  const float h = 0.8f;
  for (int i = 0; i < 4; ++i) {
    float y0 = 0.06f + h * static_cast<float>(i) / 4.0f;
    float r = 0.24f * (1.0f - static_cast<float>(i) / 4.5f);
    m.lit.AddCylinder(at + glm::vec3(0, y0 + h / 8.0f, 0), r, h / 4.0f, 10, engine::Axis::Y, i == 2 ? WHITE : ORANGE);
  }
}

// A striped barrier board between two legs, `length` along x.
void Board(Model& m, glm::vec3 at, float length, float y, const Color& a, const Color& b) {
  int stripes = std::max(2, static_cast<int>(length / 0.5f));
  float step = length / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i) {
    float x = at.x - length * 0.5f + (static_cast<float>(i) + 0.5f) * step;
    m.lit.AddBox({x, y, at.z}, {step, 0.3f, 0.08f}, i % 2 ? b : a);
  }
  for (float side : {-1.0f, 1.0f}) {
    float x = at.x + side * (length * 0.5f - 0.15f);
    m.lit.AddBox({x, y * 0.5f, at.z}, {0.08f, y, 0.08f}, WHITE);
    m.lit.AddBox({x, 0.04f, at.z}, {0.5f, 0.08f, 0.4f}, DARK);
  }
}

void Lamp(Model& m, glm::vec3 at) {
  m.lit.AddBox(at - glm::vec3(0, 0.12f, 0), {0.1f, 0.1f, 0.1f}, DARK);
  m.glow.AddBox(at + glm::vec3(0, 0.02f, 0), {0.18f, 0.18f, 0.18f}, AMBER);
}

void ArrowSign(Model& m, glm::vec3 at, float direction) {
  m.lit.AddBox(at + glm::vec3(0, 0.6f, 0), {0.08f, 1.2f, 0.08f}, Color(0.5f, 0.5f, 0.52f, 1));
  m.lit.AddCylinder(at + glm::vec3(0, 1.6f, 0), 0.42f, 0.06f, 16, engine::Axis::Z, Color(0.1f, 0.35f, 0.85f, 1));
  // An arrow pointing down and to the side that stays open.
  glm::mat4 t = glm::translate(glm::mat4(1.0f), at + glm::vec3(0, 1.6f, -0.05f));
  t = glm::rotate(t, glm::radians(45.0f * direction), glm::vec3(0, 0, 1));
  m.lit.AddBox(glm::scale(t, {0.1f, 0.5f, 0.04f}), WHITE);
  m.lit.AddBox(glm::translate(glm::mat4(1.0f), at + glm::vec3(direction * 0.12f, 1.42f, -0.05f)) *
                   glm::scale(glm::mat4(1.0f), {0.26f, 0.08f, 0.04f}),
               WHITE);
}

ObstacleModel Roadworks() {
  ObstacleModel o;
  Model& m = o.model;
  // Left two lanes: a fenced pit with a sand heap and boards, lamps on top.
  Board(m, {-2.0f, 0, 0.0f}, 3.9f, 1.0f, RED, WHITE);
  Board(m, {-2.0f, 0, 3.0f}, 3.9f, 1.0f, RED, WHITE);
  for (float z : {0.6f, 1.5f, 2.4f}) m.lit.AddBox({-0.12f, 0.5f, z}, {0.08f, 1.0f, 0.5f}, z == 1.5f ? RED : WHITE);
  m.lit.AddBox({-2.0f, 0.01f, 1.5f}, {3.6f, 0.02f, 2.8f}, Color(0.36f, 0.3f, 0.26f, 1));
  m.lit.AddCylinder({-2.6f, 0.3f, 1.6f}, 0.9f, 0.6f, 9, engine::Axis::Y, Color(0.85f, 0.68f, 0.4f, 1));
  m.lit.AddCylinder({-2.6f, 0.7f, 1.6f}, 0.5f, 0.4f, 9, engine::Axis::Y, Color(0.88f, 0.72f, 0.45f, 1));
  for (float x : {-3.7f, -2.0f, -0.3f}) Lamp(m, {x, 1.3f, 0.0f});
  // A warning triangle in front.
  m.lit.AddBox({-1.0f, 0.55f, -1.2f}, {0.06f, 1.1f, 0.06f}, Color(0.5f, 0.5f, 0.52f, 1));
  engine::MeshData sign;
  sign.AddPrism({0, 0, 0}, {{-0.5f, 1.1f}, {0.5f, 1.1f}, {0.0f, 1.95f}}, 0.05f, RED);
  sign.AddPrism({0, 0, 0}, {{-0.34f, 1.2f}, {0.34f, 1.2f}, {0.0f, 1.78f}}, 0.07f, WHITE);
  // The prism lies in the y-z plane; turn it to face the road (-z).
  m.lit.Append(sign, glm::translate(glm::mat4(1.0f), {-1.0f, 0, -1.2f}) * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 1, 0}));
  Cone(m, {-3.4f, 0, -0.8f});
  Cone(m, {-0.6f, 0, -0.8f});
  o.solids.push_back({{-2.0f, 0.7f, 1.3f}, {4.0f, 1.4f, 4.4f}});
  return o;
}

ObstacleModel Barrier() {
  ObstacleModel o;
  Model& m = o.model;
  // Right two lanes: concrete barriers in alternating red and white, a chevron board on top.
  for (int i = 0; i < 4; ++i) {
    float x = 0.5f + static_cast<float>(i) * 1.0f;
    Color c = i % 2 ? WHITE : RED;
    m.lit.AddBox({x, 0.2f, 0}, {0.95f, 0.4f, 0.7f}, CONCRETE);
    m.lit.AddBox({x, 0.62f, 0}, {0.95f, 0.45f, 0.42f}, c);
  }
  for (float x : {0.3f, 3.7f}) m.lit.AddBox({x, 1.2f, 0}, {0.1f, 1.0f, 0.1f}, Color(0.5f, 0.5f, 0.52f, 1));
  m.lit.AddBox({2.0f, 1.55f, 0}, {3.6f, 0.55f, 0.06f}, RED);
  for (int i = 0; i < 6; ++i) {
    float x = 0.55f + static_cast<float>(i) * 0.58f;
    glm::mat4 t = glm::translate(glm::mat4(1.0f), {x, 1.55f, -0.05f}) * glm::rotate(glm::mat4(1.0f), glm::radians(-35.0f), {0, 0, 1});
    m.lit.AddBox(glm::scale(t, {0.14f, 0.5f, 0.03f}), WHITE);
  }
  for (float x : {0.3f, 3.7f}) Lamp(m, {x, 1.9f, 0});
  o.solids.push_back({{2.0f, 0.6f, 0}, {4.0f, 1.2f, 0.8f}});
  return o;
}

ObstacleModel Cones() {
  ObstacleModel o;
  Model& m = o.model;
  // Middle two lanes: a wedge of cones and a sign on each side telling drivers to keep out.
  for (int i = 0; i < 5; ++i) {
    float x = -1.6f + static_cast<float>(i) * 0.8f;
    Cone(m, {x, 0, 0});
    Cone(m, {x, 0, 1.6f});
  }
  for (float x : {-1.6f, 1.6f}) Cone(m, {x, 0, 0.8f});
  m.lit.AddBox({0, 0.01f, 0.8f}, {3.2f, 0.02f, 1.6f}, Color(0.95f, 0.8f, 0.2f, 1));
  for (float z = 0.1f; z < 1.6f; z += 0.5f) m.lit.AddBox({0, 0.025f, z}, {3.2f, 0.01f, 0.18f}, DARK);
  ArrowSign(m, {-0.4f, 0, 0.8f}, -1.0f);
  ArrowSign(m, {0.4f, 0, 0.8f}, 1.0f);
  o.solids.push_back({{0, 0.5f, 0.8f}, {3.6f, 1.0f, 2.2f}});
  return o;
}

ObstacleModel Gate() {
  ObstacleModel o;
  Model& m = o.model;
  // Both outer lanes: toll-style booms close them; a gantry spans the road.
  for (float side : {-1.0f, 1.0f}) {
    float post = side * 4.7f;
    m.lit.AddBox({post, 0.6f, 0}, {0.5f, 1.2f, 0.5f}, Color(0.95f, 0.8f, 0.15f, 1));
    m.lit.AddBox({post, 2.6f, 0}, {0.3f, 5.2f, 0.3f}, Color(0.55f, 0.56f, 0.6f, 1));
    // The boom arm from the post across the outer lane.
    for (int i = 0; i < 5; ++i) {
      float x = side * (4.45f - 0.25f - static_cast<float>(i) * 0.44f);
      m.lit.AddBox({x, 1.0f, 0}, {0.44f, 0.16f, 0.12f}, i % 2 ? WHITE : RED);
    }
    m.lit.AddBox({side * 2.9f, 0.4f, 0}, {2.2f, 0.8f, 0.6f}, CONCRETE);
    m.lit.AddBox({side * 2.9f, 0.82f, 0}, {2.2f, 0.06f, 0.62f}, RED);
    Lamp(m, {side * 4.7f, 1.35f, -0.25f});
  }
  m.lit.AddBox({0, 5.3f, 0}, {9.8f, 0.5f, 0.4f}, Color(0.55f, 0.56f, 0.6f, 1));
  m.lit.AddBox({0, 4.75f, -0.2f}, {3.2f, 0.7f, 0.06f}, Color(0.1f, 0.45f, 0.25f, 1));
  m.lit.AddBox({0, 4.75f, -0.24f}, {2.6f, 0.12f, 0.02f}, WHITE);
  for (float side : {-1.0f, 1.0f}) m.glow.AddBox({side * 2.9f, 4.75f, -0.22f}, {0.5f, 0.5f, 0.04f}, RED);
  for (float side : {-1.0f, 1.0f}) o.solids.push_back({{side * 2.9f, 0.6f, 0}, {2.2f, 1.2f, 0.8f}});
  return o;
}

}  // namespace

const std::vector<std::string>& ObstacleNames() {
  static const std::vector<std::string> names = {"Obstacle_Roadworks", "Obstacle_Barrier", "Obstacle_Cones", "Obstacle_Gate"};
  return names;
}

ObstacleModel BuildObstacle(std::string_view name) {
  if (name == "Obstacle_Barrier") return Barrier();
  if (name == "Obstacle_Cones") return Cones();
  if (name == "Obstacle_Gate") return Gate();
  return Roadworks();
}

Model BuildRewardCoin() {
  Model m;
  const Color rim(0.93f, 0.62f, 0.08f, 1), face(1.0f, 0.84f, 0.2f, 1), starColor(1.0f, 0.95f, 0.6f, 1);
  const glm::vec3 c(0, 0.45f, 0);
  m.lit.AddCylinder(c, 0.45f, 0.12f, 20, engine::Axis::Z, rim);
  m.lit.AddCylinder(c, 0.36f, 0.16f, 20, engine::Axis::Z, face);
  // A raised five-pointed star through the coin, standing proud of both faces. Each arm is a
  // convex kite (centre, inner corner, tip, inner corner) so it extrudes cleanly.
  const float pi = std::numbers::pi_v<float>;
  engine::MeshData star;
  for (int i = 0; i < 5; ++i) {
    float a = pi * 0.5f + static_cast<float>(i) * 2.0f * pi / 5.0f;
    auto at = [](float angle, float r) { return glm::vec2(std::cos(angle) * r, std::sin(angle) * r); };
    // The profile is in (z, y) of the prism; x of each point becomes the coin's x below.
    star.AddPrism({0, 0, 0}, {at(a + pi / 5.0f, 0.11f), {0.0f, 0.0f}, at(a - pi / 5.0f, 0.11f), at(a, 0.27f)}, 0.2f, starColor);
  }
  // The prism extrudes along x with its profile in the y-z plane; turn it to face along z.
  m.lit.Append(star, glm::translate(glm::mat4(1.0f), c) * glm::rotate(glm::mat4(1.0f), -pi * 0.5f, glm::vec3(0, 1, 0)));
  return m;
}

Model BuildFinishGate() {
  Model m;
  const Color post(0.95f, 0.95f, 0.97f, 1), banner(0.1f, 0.1f, 0.12f, 1);
  // Chequered line across the road, its ends under the kerbs.
  for (int col = 0; col < 18; ++col) {
    for (int row = 0; row < 2; ++row) {
      Color c = (col + row) % 2 ? WHITE : banner;
      m.lit.AddPlane({-4.25f + static_cast<float>(col) * 0.5f, 0.02f, 0.25f + static_cast<float>(row) * 0.5f}, {0.5f, 0.5f}, c);
    }
  }
  for (float side : {-1.0f, 1.0f}) {
    m.lit.AddBox({side * FINISH_POST_X, 3.2f, 0.5f}, {0.5f, 6.4f, 0.5f}, post);
    m.lit.AddBox({side * FINISH_POST_X, 0.3f, 0.5f}, {0.8f, 0.6f, 0.8f}, Color(0.9f, 0.15f, 0.2f, 1));
    m.glow.AddBox({side * 4.73f, 3.2f, 0.5f}, {0.05f, 5.6f, 0.16f}, Color(1.0f, 0.85f, 0.2f, 1));
  }
  // The banner: a chequered band with a red frame.
  m.lit.AddBox({0, 6.2f, 0.5f}, {10.5f, 1.5f, 0.3f}, Color(0.9f, 0.15f, 0.2f, 1));
  for (int col = 0; col < 20; ++col) {
    for (int row = 0; row < 2; ++row) {
      Color c = (col + row) % 2 ? WHITE : banner;
      m.lit.AddBox({-4.75f + static_cast<float>(col) * 0.5f, 5.95f + static_cast<float>(row) * 0.5f, 0.33f}, {0.5f, 0.5f, 0.02f}, c);
    }
  }
  for (int i = 0; i < 10; ++i) {
    m.glow.AddBox({-4.7f + static_cast<float>(i) * 1.044f, 7.05f, 0.34f}, {0.18f, 0.18f, 0.04f}, Color(1.0f, 0.95f, 0.6f, 1));
  }
  return m;
}

}  // namespace content
