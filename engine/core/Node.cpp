/*
 * Keeps a tree in which a parent owns its children and the scene its roots, while parent_ and
 * scene_ are plain back pointers. Moving a node means taking its owning pointer out with Detach()
 * and handing it to the new owner. World transforms are not cached: each query walks parent_ up to
 * the root, so writes to the public local fields take effect at once. Changing the parent or the
 * active flag, or attaching a component, ends in ComponentLifecycle::Refresh().
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

Node::Node(std::string name) : Object(std::move(name)) {}

Node::~Node() {
  // Children first, then components, so a component never outlives what it may point at below.
  children_.clear();
  components_.clear();
}

Node* Node::AddChild(std::string name) {
  auto child = std::make_unique<Node>(std::move(name));
  Node* raw = child.get();
  raw->parent_ = this;
  raw->SetSceneRecursive(scene_);
  children_.push_back(std::move(child));
  return raw;
}

// Hands the owning pointer to the caller, who must store it or the node dies. Leaving a parent
// keeps scene_ as it was, which SetParent() needs to find the scene when it moves a node to the
// root. A node with neither parent nor scene yields null.
std::unique_ptr<Node> Node::Detach() {
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy this node.
    std::unique_ptr<Node> owned = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return owned;
  }
  if (scene_) return scene_->Release(this);
  return nullptr;
}

void Node::SetParent(Node* parent, bool keepWorldTransform) {
  if (parent == parent_ && (parent || scene_)) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // World values must be read while the old parent_ is still linked, since they are computed
  // through it.
  glm::vec3 worldPos = Position();
  glm::quat worldRot = Rotation();
  glm::vec3 worldScale = LossyScale();
  std::unique_ptr<Node> owned = Detach();
  if (!owned) return;
  if (parent) {
    parent_ = parent;
    SetSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(owned));
  } else {
    Scene* target = scene_;
    if (!target && Engine::HasInstance()) target = Engine::Instance().ActiveScene();
    if (target) target->Adopt(std::move(owned));
  }
  if (keepWorldTransform) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
    // A world scale of 6 under a parent scale of 2 gives a local 3; the lower bound avoids
    // dividing by zero.
    localScale = worldScale / glm::max(parentScale, glm::vec3(1e-6f));
  }
  ComponentLifecycle::Refresh(*this);
}

// Takes the first live child that matches each part and does not backtrack: with two children "A",
// "A/B" is looked up only in the first. An empty path returns this node.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (const auto& child : current->children_) {
      if (!child->IsDestroyed() && child->Name() == part) {
        next = child.get();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Node*>(current);
}

int Node::SiblingIndex() const {
  const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void Node::SetSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  int current = SiblingIndex();
  int target = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (current == target) return;
  std::unique_ptr<Node> owned = std::move((*list)[current]);
  list->erase(list->begin() + current);
  // The index counts in the list without this node: moving A to 2 in A B C D leaves B C D, then
  // gives B C A D.
  list->insert(list->begin() + target, std::move(owned));
}

void Node::SetAsLastSibling() {
  const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_) {
    if (n == ancestor) return true;
  }
  return false;
}

Scene* Node::GetScene() const { return scene_; }

void Node::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->activeSelf_) return false;
  }
  return true;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  ComponentLifecycle::Refresh(*this);
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The back pointer and the list entry are set before the refresh, because it can run OnCreate,
  // which may already use the node.
  raw->node_ = this;
  components_.push_back(std::move(component));
  ComponentLifecycle::Refresh(*raw);
}

// --- transform --------------------------------------------------------------------------------

glm::mat4 Node::LocalMatrix() const {
  // Scale acts first, then rotation, then translation: with scale 2 and position 1 on x, an
  // unrotated point at 3 lands at 3 * 2 + 1 = 7.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 Node::WorldMatrix() const {
  glm::mat4 m = LocalMatrix();
  for (const Node* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

glm::vec3 Node::Position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Node::SetPosition(const glm::vec3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Node::Rotation() const {
  glm::quat q = localRotation;
  for (const Node* p = parent_; p; p = p->parent_) q = p->localRotation * q;
  return q;
}

void Node::SetRotation(const glm::quat& world) {
  // Solves parent rotation * local = world for the local part.
  localRotation = parent_ ? glm::inverse(parent_->Rotation()) * world : world;
}

// Multiplies the scales axis by axis and ignores rotations, so under a rotated parent with uneven
// scale it only approximates the true world scale.
glm::vec3 Node::LossyScale() const {
  glm::vec3 s = localScale;
  for (const Node* p = parent_; p; p = p->parent_) s *= p->localScale;
  return s;
}

namespace {
// Rotation about z, then x, then y (the order the game's data assumes).
glm::quat EulerZXY(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  // Quaternion products act from right to left, so the z factor stands last.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}
}  // namespace

// The inverse of EulerZXY, so that reading the angles and writing them back changes nothing.
glm::vec3 Node::LocalEulerAngles() const {
  // Normalized first, because repeated Rotate() calls let rounding errors build up in the length.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(localRotation));
  // glm matrices are column-major: m[column][row].
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  // For this rotation order m[2][1] is -sin(x). With x between -90 and 90 degrees, cos(x) is not
  // negative and cancels out of both atan2 calls below.
  float x = std::asin(sinX);
  float y;
  float z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: y and z turn about the same axis; put it all in y.
    y = std::atan2(-m[0][2], m[0][0]);
    // At x = 90 only y - z counts: angles (90, 30, 10) read back as (90, 20, 0), which is the same
    // rotation.
    z = 0.0f;
  }
  return glm::degrees(glm::vec3(x, y, z));
}

void Node::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = EulerZXY(degrees); }

void Node::Rotate(const glm::vec3& degrees) { localRotation = localRotation * EulerZXY(degrees); }

glm::vec3 Node::TransformPoint(const glm::vec3& local) const { return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f)); }

glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
  // Needs nonzero scales all the way up, as the matrix has no inverse otherwise.
  return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

// Uses rotation alone, so scale and position do not affect the result and its length is kept.
glm::vec3 Node::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

}  // namespace engine
