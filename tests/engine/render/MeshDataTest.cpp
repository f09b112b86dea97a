/*
 * Checks geometry built on the CPU: shapes are appended to a MeshData, and their winding, normals,
 * UVs, bounds and submesh ranges are then examined as plain arrays. The shape tests share a helper
 * that walks the index list three at a time and needs a point enclosed by the solid. Two tests
 * pass the data on to a Mesh to see what it derives or fills in, and one expects Bind to fail
 * because no GL context exists.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshData.h"

using namespace engine;

namespace {

// Every triangle's winding normal (cross(c - a, b - a)) must point away from `inside`, and
// agree with its vertex normals.
void ExpectOutwardFaces(const MeshData& data, const glm::vec3& inside, const char* what) {
  ASSERT_EQ(data.indices.size() % 3, 0u) << what;
  for (size_t i = 0; i < data.indices.size(); i += 3) {
    const glm::vec3& a = data.positions[data.indices[i]];
    const glm::vec3& b = data.positions[data.indices[i + 1]];
    const glm::vec3& c = data.positions[data.indices[i + 2]];
    // The operand order sets the winding rule: a = (0,0,0), b = (1,0,0), c = (0,0,1) gives
    // (0,1,0), which is up. A triangle with no area gives zero and fails both strict checks below.
    glm::vec3 n = glm::cross(c - a, b - a);
    glm::vec3 centre = (a + b + c) / 3.0f;
    EXPECT_GT(glm::dot(n, centre - inside), 0.0f) << what << " triangle " << i / 3;
    EXPECT_GT(glm::dot(n, data.normals[data.indices[i]]), 0.0f) << what << " normal of triangle " << i / 3;
  }
}

TEST(MeshDataTest, ShapesFaceOutwards) {
  MeshData box;
  box.AddBox({1, 2, 3}, {2, 1, 4}, Colors::RED);
  ExpectOutwardFaces(box, {1, 2, 3}, "box");
  EXPECT_EQ(box.VertexCount(), 24u);

  MeshData wheel;
  wheel.AddCylinder({0, 0.3f, 0}, 0.3f, 0.2f, 12, Axis::X, Colors::BLACK);
  ExpectOutwardFaces(wheel, {0, 0.3f, 0}, "wheel");

  MeshData roof;
  roof.AddPrism({0, 0, 0}, {{-1, 0}, {1, 0}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, 1.5f, Colors::BLUE);
  ExpectOutwardFaces(roof, {0, 0.25f, 0}, "prism");

  MeshData rotated;
  rotated.AddBox(glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(0, 1, 0)), Colors::WHITE);
  ExpectOutwardFaces(rotated, {0, 0, 0}, "rotated box");

  MeshData mirrored;
  // A scale of -1 on x reverses every triangle's winding, so the copy passes only if Append turns
  // the triangles round again.
  mirrored.Append(box, glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)));
  ExpectOutwardFaces(mirrored, {-1, 2, 3}, "mirrored copy");
}

TEST(MeshDataTest, PlaneFacesUp) {
  MeshData road;
  road.AddPlane({0, 0, 4}, {8, 8}, Colors::GREY, {1, 4});
  // A plane encloses nothing, so a point one unit below it serves as the inside.
  ExpectOutwardFaces(road, {0, -1, 4}, "plane");
  EXPECT_EQ(road.normals[0], glm::vec3(0, 1, 0));
  EXPECT_EQ(road.uvs[2], glm::vec2(1, 4));
}

TEST(MeshDataTest, BoundsCoverPositions) {
  MeshData data;
  EXPECT_EQ(data.ComputeBounds(), Bounds());
  data.AddBox({1, 0, 0}, {2, 2, 2}, Colors::WHITE);
  data.AddBox({-3, 0, 0}, {1, 1, 1}, Colors::WHITE);
  Bounds b = data.ComputeBounds();
  // The second box is centred at x = -3 with width 1, so it reaches -3.5; the first supplies the
  // other limits.
  EXPECT_EQ(b.Min(), glm::vec3(-3.5f, -1, -1));
  EXPECT_EQ(b.Max(), glm::vec3(2, 1, 1));
  Mesh mesh(data);
  EXPECT_EQ(mesh.GetBounds(), b);
}

TEST(MeshDataTest, SubMeshesSplitIndices) {
  MeshData data;
  data.AddBox({0, 0, 0}, {1, 1, 1}, Colors::RED);
  data.EndSubMesh();
  data.AddBox({0, 1, 0}, {1, 1, 1}, Colors::BLUE);
  data.EndSubMesh();
  data.EndSubMesh();  // nothing new: no empty submesh
  ASSERT_EQ(data.SubMeshCount(), 2u);
  EXPECT_EQ(data.GetSubMesh(0).indexStart, 0u);
  // A box has 6 faces of 2 triangles, so 36 indices.
  EXPECT_EQ(data.GetSubMesh(1).indexStart, 36u);
  EXPECT_EQ(data.GetSubMesh(1).indexCount, 36u);
  MeshData single;
  single.AddBox({0, 0, 0}, {1, 1, 1}, Colors::RED);
  EXPECT_EQ(single.SubMeshCount(), 1u);
  EXPECT_EQ(single.GetSubMesh(0).indexCount, 36u);
}

TEST(MeshDataTest, MeshFillsMissingAttributes) {
  MeshData data;
  data.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  data.indices = {0, 1, 2};
  Mesh mesh(data);
  EXPECT_EQ(mesh.Data().colors.size(), 3u);
  EXPECT_EQ(mesh.Data().colors[0], Colors::WHITE);
  EXPECT_EQ(mesh.Data().uvs.size(), 3u);
  EXPECT_FALSE(mesh.Bind()) << "no GL context here";
}

TEST(BoundsTest, TransformedBoxEnclosesRotatedCorners) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  Bounds t = b.Transformed(glm::rotate(glm::translate(glm::mat4(1.0f), {5, 0, 0}), glm::radians(45.0f), {0, 1, 0}));
  EXPECT_NEAR(t.center.x, 5.0f, 1e-5f);
  // Half extents of 1 turned by 45 degrees reach cos 45 + sin 45 = 1.414 along x.
  EXPECT_NEAR(t.extents.x, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(t.extents.y, 1.0f, 1e-5f);
  Bounds e;
  // A default Bounds is a point at the origin and counts in the union, so the minimum x stays 0,
  // not 2.
  e.Encapsulate(Bounds({3, 0, 0}, {2, 2, 2}));
  EXPECT_EQ(e.Min(), glm::vec3(0, -1, -1));
  EXPECT_EQ(e.Max(), glm::vec3(4, 1, 1));
}

}  // namespace
