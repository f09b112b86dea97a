#include "content/models/CarModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Two faces of different colours that lie in one plane, face the same way and overlap fight for
// depth: the picture flickers between them as the car moves. Wheels stand against the body on
// every car, so their faces are checked against everything else. Faces closer than this count as
// one plane at the distances the game camera sees cars from.
constexpr float SAME_PLANE = 0.004f;
// Faces that only touch along an edge do not fight.
constexpr float OVERLAP = 1e-4f;

struct Face {
  std::array<glm::vec3, 3> corners;
  glm::vec3 normal;
  engine::Color color;
};

std::vector<Face> Faces(const engine::MeshData& mesh) {
  std::vector<Face> faces;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Face f;
    for (int k = 0; k < 3; ++k) f.corners[k] = mesh.positions[mesh.indices[i + k]];
    const glm::vec3 cross = glm::cross(f.corners[1] - f.corners[0], f.corners[2] - f.corners[0]);
    if (glm::length(cross) < 1e-8f) continue;
    f.normal = glm::normalize(cross);
    f.color = mesh.colors[mesh.indices[i]];
    faces.push_back(f);
  }
  return faces;
}

// Separating-axis test of two triangles in their common plane.
bool OverlapInPlane(const Face& a, const Face& b) {
  const glm::vec3 u = glm::normalize(a.corners[1] - a.corners[0]);
  const glm::vec3 v = glm::cross(a.normal, u);
  auto flat = [&](const Face& f) {
    std::array<glm::vec2, 3> p;
    for (int k = 0; k < 3; ++k) p[k] = {glm::dot(f.corners[k], u), glm::dot(f.corners[k], v)};
    return p;
  };
  const auto pa = flat(a), pb = flat(b);
  for (const auto* tri : {&pa, &pb}) {
    for (int e = 0; e < 3; ++e) {
      const glm::vec2 edge = (*tri)[(e + 1) % 3] - (*tri)[e];
      const glm::vec2 axis = glm::normalize(glm::vec2(-edge.y, edge.x));
      float minA = 1e9f, maxA = -1e9f, minB = 1e9f, maxB = -1e9f;
      for (int k = 0; k < 3; ++k) {
        minA = std::min(minA, glm::dot(pa[k], axis));
        maxA = std::max(maxA, glm::dot(pa[k], axis));
        minB = std::min(minB, glm::dot(pb[k], axis));
        maxB = std::max(maxB, glm::dot(pb[k], axis));
      }
      if (std::min(maxA, maxB) - std::max(minA, minB) < OVERLAP) return false;
    }
  }
  return true;
}

bool IsWheel(const Face& f) { return f.color == content::CAR_TYRE || f.color == content::CAR_RIM; }

// A text naming every pair of a wheel face and another face that fight, empty when none do.
std::string DepthFights(const engine::MeshData& mesh) {
  const std::vector<Face> faces = Faces(mesh);
  std::ostringstream out;
  for (size_t i = 0; i < faces.size(); ++i) {
    for (size_t j = i + 1; j < faces.size(); ++j) {
      const Face& a = faces[i];
      const Face& b = faces[j];
      if (a.color == b.color || IsWheel(a) == IsWheel(b) || glm::dot(a.normal, b.normal) < 0.9999f) continue;
      bool samePlane = true;
      for (const glm::vec3& p : b.corners) samePlane = samePlane && std::abs(glm::dot(p - a.corners[0], a.normal)) < SAME_PLANE;
      if (!samePlane || !OverlapInPlane(a, b)) continue;
      auto describe = [&out](const Face& f) {
        out << "(" << f.corners[0].x << ", " << f.corners[0].y << ", " << f.corners[0].z << ") coloured (" << f.color.r
            << ", " << f.color.g << ", " << f.color.b << ")";
      };
      out << " faces facing (" << a.normal.x << ", " << a.normal.y << ", " << a.normal.z << ") at ";
      describe(a);
      out << " and ";
      describe(b);
      out << ";";
    }
  }
  return out.str();
}

TEST(CarModelsTest, NoWheelSharesASurfaceWithTheBodyOnAnyCar) {
  std::vector<content::CarStyle> styles = content::PlayerCarStyles();
  const auto& traffic = content::TrafficCarStyles();
  styles.insert(styles.end(), traffic.begin(), traffic.end());
  for (const content::CarStyle& style : styles) {
    EXPECT_EQ(DepthFights(content::BuildCar(style)), "") << style.name;
  }
}

TEST(CarModelsTest, TheCheckSeesAWheelOnTheBodysSurface) {
  engine::MeshData mesh;
  mesh.AddBox({0, 0, 0}, {1, 1, 1}, engine::Colors::RED);
  mesh.AddBox({0.5f, 0, 0}, {0.4f, 0.4f, 0.4f}, content::CAR_TYRE);  // its left face inside, right one proud
  EXPECT_EQ(DepthFights(mesh), "");
  mesh.AddBox({0.4f, 0, 0}, {0.2f, 0.3f, 0.3f}, content::CAR_RIM);  // right face exactly on the red one
  EXPECT_NE(DepthFights(mesh), "");
}

}  // namespace
