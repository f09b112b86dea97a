/*
 * Turns node matrices into oriented boxes and tests them against each other, points and rays.
 * Overlap and Contact share one separating-axis pass, which stops at the first axis with a gap;
 * Contact also has it record the shallowest axis. A face axis then leads to clipping one box's
 * face against the sides of the other, an edge axis to the closest points of two edges. The pass
 * works with normals from a towards b, while the manifold holds them from b towards a.
 */
#include "engine/physics/Obb.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Added to each absolute dot product, so that for nearly parallel edges, whose cross product is
// almost zero, rounding does not show up as a gap.
constexpr float PARALLEL = 1e-5f;

// Zero counts as positive, so a normal multiplied by this keeps its length even when the centres
// coincide along the axis.
float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

struct Axis {
  enum Kind { FACE_A, FACE_B, EDGE } kind = FACE_A;
  int i = 0;  // axis of a (FACE_A, EDGE)
  int j = 0;  // axis of b (FACE_B, EDGE)
  float overlap = INFINITY;
  glm::vec3 normal{0.0f};  // from a towards b
};

// Separating-axis test; when the boxes overlap `best` is the axis of least penetration.
bool Separated(const Obb& a, const Obb& b, Axis* best) {
  float R[3][3];
  float absR[3][3];
  const glm::vec3 d = b.center - a.center;
  glm::vec3 t;
  for (int i = 0; i < 3; ++i) {
    t[i] = glm::dot(d, a.axes[i]);
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(R[i][j]) + PARALLEL;
    }
  }
  const glm::vec3& ea = a.halfExtents;
  const glm::vec3& eb = b.halfExtents;
  auto consider = [&](Axis::Kind kind, int i, int j, float overlap, const glm::vec3& normal) {
    // Face axes win over edge axes of nearly the same depth: their contacts are more stable.
    const float biased = kind == Axis::EDGE ? overlap * 1.05f + 1e-4f : overlap;
    if (best && biased < best->overlap) *best = Axis{kind, i, j, biased, normal};
  };
  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    // Half sizes along the axis minus the distance of the centres: two aligned unit cubes 0.8
    // apart overlap by about 0.5 + 0.5 - 0.8 = 0.2. An overlap of exactly 0 still counts as
    // touching.
    const float overlap = ea[i] + rb - std::abs(t[i]);
    if (overlap < 0.0f) return true;
    consider(Axis::FACE_A, i, 0, overlap, a.axes[i] * Sign(t[i]));
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float dist = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    const float overlap = ra + eb[j] - std::abs(dist);
    if (overlap < 0.0f) return true;
    consider(Axis::FACE_B, 0, j, overlap, b.axes[j] * Sign(dist));
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // Both radii and the distance are measured along the cross product before it is normalised,
      // so they carry its length as a factor. That leaves the sign test intact, but the depth has
      // to be divided by it below.
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      const float overlap = ra + rb - std::abs(dist);
      if (overlap < 0.0f) return true;
      glm::vec3 axis = glm::cross(a.axes[i], b.axes[j]);
      const float length = glm::length(axis);
      if (length < 1e-3f) continue;  // parallel edges: covered by the face axes
      axis /= length;
      consider(Axis::EDGE, i, j, overlap / length, axis * Sign(glm::dot(axis, d)));
    }
  }
  return false;
}

// Clips a convex polygon against the half space dot(n, p) <= offset.
int ClipPolygon(const glm::vec3* in, int count, const glm::vec3& n, float offset, glm::vec3* out) {
  int written = 0;
  for (int k = 0; k < count; ++k) {
    const glm::vec3& p = in[k];
    const glm::vec3& q = in[(k + 1) % count];
    const float dp = glm::dot(n, p) - offset;
    const float dq = glm::dot(n, q) - offset;
    if (dp <= 0.0f) out[written++] = p;
    // An edge that crosses the plane adds the crossing point: with dp = -1 and dq = 3 it lies -1 /
    // -4 = 0.25 of the way to q. A corner exactly on the plane is kept by the line above and adds
    // no second point.
    if ((dp < 0.0f && dq > 0.0f) || (dp > 0.0f && dq < 0.0f)) out[written++] = p + (q - p) * (dp / (dp - dq));
  }
  return written;
}

// Contacts when a face of `ref` is the axis of least penetration; `n` points from ref to inc.
void FaceContacts(const Obb& ref, int refAxis, const Obb& inc, const glm::vec3& n, ContactManifold& out, bool flip) {
  // The incident face is the face of `inc` turned most against the reference normal.
  int incAxis = 0;
  float most = -1.0f;
  for (int j = 0; j < 3; ++j) {
    const float d = std::abs(glm::dot(inc.axes[j], n));
    if (d > most) {
      most = d;
      incAxis = j;
    }
  }
  const glm::vec3 incNormal = inc.axes[incAxis] * -Sign(glm::dot(inc.axes[incAxis], n));
  const glm::vec3 faceCenter = inc.center + incNormal * inc.halfExtents[incAxis];
  const int a1 = (incAxis + 1) % 3;
  const int a2 = (incAxis + 2) % 3;
  const glm::vec3 u = inc.axes[a1] * inc.halfExtents[a1];
  const glm::vec3 v = inc.axes[a2] * inc.halfExtents[a2];
  // The corners go round the face in order, since ClipPolygon treats neighbours as edges. Clipping
  // a convex polygon by one plane adds at most one corner, so four planes make at most 8 out of
  // these 4.
  glm::vec3 polygon[16] = {faceCenter + u + v, faceCenter - u + v, faceCenter - u - v, faceCenter + u - v};
  glm::vec3 scratch[16];
  int count = 4;
  // Clips against the side planes of the two axes other than refAxis. Each round goes from polygon
  // to scratch and back, so the result ends in polygon.
  for (int s = 1; s <= 2 && count > 0; ++s) {
    const int m = (refAxis + s) % 3;
    const glm::vec3& axis = ref.axes[m];
    const float c = glm::dot(axis, ref.center);
    count = ClipPolygon(polygon, count, axis, c + ref.halfExtents[m], scratch);
    count = ClipPolygon(scratch, count, -axis, -c + ref.halfExtents[m], polygon);
  }
  const float planeOffset = glm::dot(n, ref.center) + ref.halfExtents[refAxis];
  const glm::vec3 normal = flip ? n : -n;  // from b towards a
  out.count = 0;
  float deepest = INFINITY;
  glm::vec3 deepestPoint = inc.center;
  for (int k = 0; k < count; ++k) {
    const float separation = glm::dot(n, polygon[k]) - planeOffset;
    if (separation < deepest) {
      deepest = separation;
      deepestPoint = polygon[k];
    }
    if (separation > 1e-4f || out.count >= ContactManifold::MAX_POINTS) continue;
    // Halfway between the two surfaces.
    out.points[out.count++] = ContactPoint{polygon[k] - n * (separation * 0.5f), normal, separation};
  }
  // A touching pair must report a point even when no clipped corner is close enough to the face.
  // With no corners at all, deepest is still infinite, and the centre of inc is reported with
  // separation 0.
  if (out.count == 0) out.points[out.count++] = ContactPoint{deepestPoint, normal, std::min(deepest, 0.0f)};
}

// Closest points of two segments p + s*d1 (|s| <= e1) and q + t*d2 (|t| <= e2), unit d1, d2.
void ClosestPoints(glm::vec3 p, glm::vec3 d1, float e1, glm::vec3 q, glm::vec3 d2, float e2, glm::vec3& onP, glm::vec3& onQ) {
  const glm::vec3 r = p - q;
  const float b = glm::dot(d1, d2);
  const float c = glm::dot(d1, r);
  const float f = glm::dot(d2, r);
  const float denom = 1.0f - b * b;
  // For nearly parallel segments the denominator approaches 0, so the search starts from the
  // middle of the first one. Clamping t can move the optimum, which is why s is worked out again
  // afterwards.
  float s = denom > 1e-6f ? std::clamp((b * f - c) / denom, -e1, e1) : 0.0f;
  float t = std::clamp(b * s + f, -e2, e2);
  s = std::clamp(b * t - c, -e1, e1);
  onP = p + d1 * s;
  onQ = q + d2 * t;
}

}  // namespace

Obb Obb::FromLocal(const glm::mat4& world, const glm::vec3& localCenter, const glm::vec3& localSize) {
  Obb box;
  box.center = glm::vec3(world * glm::vec4(localCenter, 1.0f));
  for (int i = 0; i < 3; ++i) {
    glm::vec3 column(world[i]);
    float scale = glm::length(column);
    box.axes[i] = scale > 1e-8f ? column / scale : glm::vec3(i == 0, i == 1, i == 2);
    box.halfExtents[i] = std::abs(localSize[i]) * 0.5f * scale;
  }
  return box;
}

glm::vec3 Obb::AabbHalfExtents() const {
  glm::vec3 e(0.0f);
  // Each axis adds its share: a cube with half size 0.5 turned 45 degrees about y reaches 0.354 +
  // 0.354 = 0.707 along x.
  for (int i = 0; i < 3; ++i) e += glm::abs(axes[i]) * halfExtents[i];
  return e;
}

bool Obb::Contains(const glm::vec3& point, float tolerance) const {
  const glm::vec3 d = point - center;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(glm::dot(d, axes[i])) > halfExtents[i] + tolerance) return false;
  }
  return true;
}

bool Obb::Overlap(const Obb& a, const Obb& b) { return !Separated(a, b, nullptr); }

bool Obb::Contact(const Obb& a, const Obb& b, ContactManifold& out) {
  Axis best;
  if (Separated(a, b, &best)) return false;
  const glm::vec3 n = best.normal;  // from a towards b
  out.normal = -n;
  // Takes the edge bias off again: an overlap of 0.2 was stored as 0.2101, and (0.2101 - 0.0001) /
  // 1.05 is 0.2.
  out.depth = best.kind == Axis::EDGE ? (best.overlap - 1e-4f) / 1.05f : best.overlap;
  if (best.kind == Axis::FACE_A) {
    FaceContacts(a, best.i, b, n, out, false);
  } else if (best.kind == Axis::FACE_B) {
    FaceContacts(b, best.j, a, -n, out, true);
  } else {
    // Edge against edge: the edges of each box that reach furthest into the other.
    glm::vec3 pa = a.center;
    glm::vec3 pb = b.center;
    // Skipping the edge's own axis leaves pa and pb at the midpoints of their edges, from which
    // ClosestPoints measures half a length each way.
    for (int m = 0; m < 3; ++m) {
      if (m != best.i) pa += a.axes[m] * (a.halfExtents[m] * Sign(glm::dot(a.axes[m], n)));
      if (m != best.j) pb -= b.axes[m] * (b.halfExtents[m] * Sign(glm::dot(b.axes[m], n)));
    }
    glm::vec3 onA;
    glm::vec3 onB;
    ClosestPoints(pa, a.axes[best.i], a.halfExtents[best.i], pb, b.axes[best.j], b.halfExtents[best.j], onA, onB);
    out.count = 1;
    out.points[0] = ContactPoint{(onA + onB) * 0.5f, -n, -out.depth};
  }
  return true;
}

bool Obb::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
                  glm::vec3& normal) const {
  if (Contains(origin)) return false;
  const glm::vec3 d = origin - center;
  float tMin = 0.0f;
  float tMax = maxDistance;
  int hitAxis = -1;
  float hitSign = 1.0f;
  for (int i = 0; i < 3; ++i) {
    const float o = glm::dot(d, axes[i]);
    const float dir = glm::dot(direction, axes[i]);
    const float e = halfExtents[i];
    // A ray parallel to these two faces can only hit when it already runs between them; handling
    // it here also avoids dividing by 0.
    if (std::abs(dir) < 1e-8f) {
      if (std::abs(o) > e) return false;
      continue;
    }
    float t1 = (-e - o) / dir;
    float t2 = (e - o) / dir;
    float entrySign = -1.0f;  // entering through the negative face
    if (t1 > t2) {
      std::swap(t1, t2);
      entrySign = 1.0f;
    }
    // The ray is inside the box once it has entered all three slabs, so the latest entry is the
    // hit. From x = -2 along +x towards a unit cube at the origin, t1 is 1.5 and t2 is 2.5: the
    // hit is at 1.5 on the negative face.
    if (t1 > tMin) {
      tMin = t1;
      hitAxis = i;
      hitSign = entrySign;
    }
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  if (hitAxis < 0) return false;
  distance = tMin;
  normal = axes[hitAxis] * hitSign;
  return true;
}

}  // namespace engine
