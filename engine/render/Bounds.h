#pragma once
// Axis-aligned bounding box in 3D as centre and half-size (extents).

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  Bounds() = default;
  /// A box of full `size` around `center`.
  Bounds(const glm::vec3& center_, const glm::vec3& size) : center(center_), extents(size * 0.5f) {}
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
  }

  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  glm::vec3 Size() const { return extents * 2.0f; }
  void SetMinMax(const glm::vec3& min, const glm::vec3& max) {
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
  }
  /// Grows the box to contain `point`.
  void Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
  /// Grows the box to contain `other`.
  void Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
  }
  bool Contains(const glm::vec3& p) const {
    return glm::all(glm::greaterThanEqual(p, Min())) && glm::all(glm::lessThanEqual(p, Max()));
  }
  bool Intersects(const Bounds& o) const {
    return glm::all(glm::lessThanEqual(Min(), o.Max())) && glm::all(glm::greaterThanEqual(Max(), o.Min()));
  }
  /// The axis-aligned box around this box after transforming it by `matrix`.
  Bounds Transformed(const glm::mat4& matrix) const {
    glm::vec3 c = glm::vec3(matrix * glm::vec4(center, 1.0f));
    glm::mat3 m(matrix);
    glm::vec3 e(0.0f);
    for (int i = 0; i < 3; ++i) e += glm::abs(m[i]) * extents[i];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
  }
  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
