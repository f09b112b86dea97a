/*
 * Builds triangle geometry as parallel vertex lists plus an index list. The shape methods all end
 * in AddVertex and AddTriangle, mostly by way of AddQuad, and give each flat face its own
 * vertices, so neighbouring faces keep separate normals. FaceNormal carries the winding rule: the
 * cylinder and prism compare its result with an outward direction and swap two corners when the
 * two disagree. Shapes only append indices, so EndSubMesh can close a range after any group of
 * them.
 */
#include "engine/render/MeshData.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Winding follows the world's convention (x right, y up, z forward): triangles are
// counter-clockwise when seen from their front, so their face normal is cross(c - a, b - a).
glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  glm::vec3 n = glm::cross(c - a, b - a);
  float len = glm::length(n);
  // A zero-area triangle has no direction of its own; +y stands in and avoids a division by zero.
  return len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec3 AxisVector(Axis axis) {
  switch (axis) {
    case Axis::X: return {1.0f, 0.0f, 0.0f};
    case Axis::Y: return {0.0f, 1.0f, 0.0f};
    default: return {0.0f, 0.0f, 1.0f};
  }
}

}  // namespace

void MeshData::Clear() {
  positions.clear();
  normals.clear();
  colors.clear();
  uvs.clear();
  indices.clear();
  submeshes.clear();
}

Bounds MeshData::ComputeBounds() const {
  if (positions.empty()) return Bounds();
  // Starting from a real point keeps the origin out of the box when the mesh lies away from it.
  glm::vec3 lo = positions[0], hi = positions[0];
  for (const glm::vec3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Bounds::FromMinMax(lo, hi);
}

// With no explicit submeshes the index is ignored and the whole list is returned. Otherwise an
// index past the end gives an empty range, which draws nothing.
SubMesh MeshData::GetSubMesh(size_t index) const {
  if (submeshes.empty()) return SubMesh{0, static_cast<uint32_t>(indices.size())};
  return index < submeshes.size() ? submeshes[index] : SubMesh{};
}

void MeshData::EndSubMesh() {
  uint32_t start = 0;
  // The new range starts at the furthest end of the existing ones. With 36 indices the first call
  // adds {0, 36}; after 12 more the next adds {36, 12}; a call with nothing new adds no submesh.
  for (const SubMesh& s : submeshes) start = std::max(start, s.indexStart + s.indexCount);
  if (indices.size() > start) submeshes.push_back(SubMesh{start, static_cast<uint32_t>(indices.size()) - start});
}

// resize also cuts lists that are longer than positions, so afterwards one index is valid in all
// four vertex lists.
void MeshData::Complete() {
  normals.resize(positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
  colors.resize(positions.size(), Colors::WHITE);
  uvs.resize(positions.size(), glm::vec2(0.0f));
}

uint32_t MeshData::AddVertex(const glm::vec3& position, const glm::vec3& normal, const Color& color,
                             const glm::vec2& uv) {
  positions.push_back(position);
  normals.push_back(normal);
  colors.push_back(color);
  uvs.push_back(uv);
  return static_cast<uint32_t>(positions.size() - 1);
}

void MeshData::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

// The normal comes from a, b and c alone, so d is expected to lie in their plane. uvRect holds the
// uv of a in x and y and the uv of c in z and w. Both triangles share the diagonal from a to c.
void MeshData::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const Color& color, const glm::vec4& uvRect) {
  glm::vec3 n = FaceNormal(a, b, c);
  uint32_t i0 = AddVertex(a, n, color, {uvRect.x, uvRect.y});
  uint32_t i1 = AddVertex(b, n, color, {uvRect.z, uvRect.y});
  uint32_t i2 = AddVertex(c, n, color, {uvRect.z, uvRect.w});
  uint32_t i3 = AddVertex(d, n, color, {uvRect.x, uvRect.w});
  AddTriangle(i0, i1, i2);
  AddTriangle(i0, i2, i3);
}

// Scales and moves a unit cube: with size.x 4 and center.x 1, its corners at -0.5 and 0.5 land at
// -1 and 3.
void MeshData::AddBox(const glm::vec3& center, const glm::vec3& size, const Color& color) {
  glm::mat4 m(1.0f);
  m[0][0] = size.x;
  m[1][1] = size.y;
  m[2][2] = size.z;
  m[3] = glm::vec4(center, 1.0f);
  AddBox(m, color);
}

void MeshData::AddBox(const glm::mat4& transform, const Color& color) {
  // Each face: outward normal n and the "up" seen from outside; right = cross(n, up).
  static const glm::vec3 faces[6][2] = {
      {{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}},
  };
  for (const auto& face : faces) {
    glm::vec3 n = face[0], v = face[1], u = glm::cross(n, v);
    glm::vec3 c = n * 0.5f;
    // Corners are transformed before AddQuad derives the normal from them, so it stays
    // perpendicular to the face under shear or uneven scale.
    auto at = [&](const glm::vec3& p) { return glm::vec3(transform * glm::vec4(p, 1.0f)); };
    AddQuad(at(c - u * 0.5f - v * 0.5f), at(c + u * 0.5f - v * 0.5f), at(c + u * 0.5f + v * 0.5f),
            at(c - u * 0.5f + v * 0.5f), color);
  }
}

void MeshData::AddCylinder(const glm::vec3& center, float radius, float length, int segments, Axis axis,
                           const Color& color) {
  segments = std::max(3, segments);
  glm::vec3 a = AxisVector(axis);
  // p must not be parallel to the axis, hence the separate choice for Y. q then completes the
  // perpendicular pair that spans the rim circle.
  glm::vec3 p = axis == Axis::Y ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  glm::vec3 q = glm::cross(a, p);
  glm::vec3 half = a * (length * 0.5f);
  auto rim = [&](int i) {
    float t = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    return (p * std::cos(t) + q * std::sin(t)) * radius;
  };
  // Each segment adds a side quad and one cap triangle per end, 10 vertices and 4 triangles in
  // all; 12 segments make 120 and 48.
  for (int i = 0; i < segments; ++i) {
    glm::vec3 r0 = rim(i), r1 = rim(i + 1);
    glm::vec3 outward = glm::normalize(r0 + r1);
    glm::vec3 v0 = center + r0 - half, v1 = center + r1 - half, v2 = center + r1 + half, v3 = center + r0 + half;
    // Exchanging the opposite corners v1 and v3 reverses the winding but keeps the outline and the
    // v0 to v2 diagonal.
    if (glm::dot(FaceNormal(v0, v1, v2), outward) < 0.0f) std::swap(v1, v3);
    float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
    AddQuad(v0, v1, v2, v3, color, {u0, 0.0f, u1, 1.0f});
    // Caps as fans around the centre of each end.
    for (int end = -1; end <= 1; end += 2) {
      glm::vec3 c = center + half * static_cast<float>(end);
      glm::vec3 n = a * static_cast<float>(end);
      glm::vec3 e0 = c + r0, e1 = c + r1;
      if (glm::dot(FaceNormal(c, e0, e1), n) < 0.0f) std::swap(e0, e1);
      uint32_t i0 = AddVertex(c, n, color, {0.5f, 0.5f});
      uint32_t i1 = AddVertex(e0, n, color, {0.5f, 0.5f});
      uint32_t i2 = AddVertex(e1, n, color, {0.5f, 0.5f});
      AddTriangle(i0, i1, i2);
    }
  }
}

// size.y is the depth along z. A uvRepeat of {10, 1} runs u from 0 to 10, which tiles only if the
// texture's wrap mode repeats.
void MeshData::AddPlane(const glm::vec3& center, const glm::vec2& size, const Color& color, const glm::vec2& uvRepeat) {
  float hx = size.x * 0.5f, hz = size.y * 0.5f;
  // Seen from above with +z as up: right is +x.
  AddQuad(center + glm::vec3(-hx, 0, -hz), center + glm::vec3(hx, 0, -hz), center + glm::vec3(hx, 0, hz),
          center + glm::vec3(-hx, 0, hz), color, {0.0f, 0.0f, uvRepeat.x, uvRepeat.y});
}

void MeshData::AddPrism(const glm::vec3& center, const std::vector<glm::vec2>& profile, float width,
                        const Color& color) {
  if (profile.size() < 3) return;
  // Serves only to tell inside from outside: in a convex profile, the step from the centroid to an
  // edge's middle points outwards whichever way round the points are listed.
  glm::vec2 centroid(0.0f);
  for (const glm::vec2& p : profile) centroid += p;
  centroid /= static_cast<float>(profile.size());
  float hw = width * 0.5f;
  auto at = [&](const glm::vec2& p, float x) { return center + glm::vec3(x, p.y, p.x); };
  // Sides.
  for (size_t i = 0; i < profile.size(); ++i) {
    const glm::vec2& p0 = profile[i];
    const glm::vec2& p1 = profile[(i + 1) % profile.size()];
    glm::vec2 mid = (p0 + p1) * 0.5f - centroid;
    glm::vec3 outward(0.0f, mid.y, mid.x);
    glm::vec3 v0 = at(p0, -hw), v1 = at(p1, -hw), v2 = at(p1, hw), v3 = at(p0, hw);
    if (glm::dot(FaceNormal(v0, v1, v2), outward) < 0.0f) std::swap(v1, v3);
    AddQuad(v0, v1, v2, v3, color);
  }
  // Caps (the profile is expected convex).
  for (int end = -1; end <= 1; end += 2) {
    glm::vec3 n(static_cast<float>(end), 0.0f, 0.0f);
    float x = hw * static_cast<float>(end);
    // One ring of vertices serves the whole cap, as its triangles share a normal. They fan out
    // from the first point: four points give (0, 1, 2) and (0, 2, 3).
    uint32_t first = static_cast<uint32_t>(positions.size());
    for (const glm::vec2& p : profile) AddVertex(at(p, x), n, color, {0.5f, 0.5f});
    for (size_t i = 1; i + 1 < profile.size(); ++i) {
      uint32_t a = first, b = first + static_cast<uint32_t>(i), c = first + static_cast<uint32_t>(i + 1);
      if (glm::dot(FaceNormal(positions[a], positions[b], positions[c]), n) < 0.0f) std::swap(b, c);
      AddTriangle(a, b, c);
    }
  }
}

void MeshData::Append(const MeshData& other, const glm::mat4& transform) {
  // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2 turns
  // the direction (1, 1, 0) into (0.5, 1, 0). Lengths change too, so each normal is rescaled
  // below.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // Taken before any vertex is added, as it shifts the incoming indices: with 24 vertices present,
  // index 5 becomes 29.
  uint32_t base = static_cast<uint32_t>(positions.size());
  for (size_t i = 0; i < other.positions.size(); ++i) {
    glm::vec3 n = i < other.normals.size() ? other.normals[i] : glm::vec3(0, 1, 0);
    glm::vec3 tn = normalMatrix * n;
    float len = glm::length(tn);
    AddVertex(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)), len > 0.0f ? tn / len : tn,
              i < other.colors.size() ? other.colors[i] : Colors::WHITE,
              i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
  }
  // A mirroring transform flips the winding; keep faces pointing outwards.
  bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  // One or two leftover indices that do not make a triangle are ignored.
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    if (mirrored) {
      AddTriangle(base + other.indices[i], base + other.indices[i + 2], base + other.indices[i + 1]);
    } else {
      AddTriangle(base + other.indices[i], base + other.indices[i + 1], base + other.indices[i + 2]);
    }
  }
}

// assign also sets the list's length, so this works even when colours were missing.
void MeshData::SetColor(const Color& color) {
  colors.assign(positions.size(), color);
}

}  // namespace engine
