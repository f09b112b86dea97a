#pragma once
// Scene nodes: a transform tree with active flags, sibling order, layers and components.
// A node owns its children and its components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  // --- hierarchy ---------------------------------------------------------------------------
  Node* Parent() const { return parent_; }
  /// Creates a child at the end of the sibling list. Its transform is identity.
  Node* AddChild(std::string name);
  /// Moves this node under `parent` (null: to the root of its scene). With
  /// `keepWorldTransform` the world position, rotation and scale stay as they were.
  void SetParent(Node* parent, bool keepWorldTransform = true);
  size_t ChildCount() const { return children_.size(); }
  /// Makes room for `count` children, so that a container that pooled copies come and go under
  /// does not grow its list while the game runs.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  Node* Child(size_t index) const { return children_[index].get(); }
  /// Finds a descendant by a path of names separated by '/' ("Panel/Button"); null if none.
  Node* Find(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// True if `ancestor` is this node or one of its parents.
  bool IsChildOf(const Node* ancestor) const;
  Scene* GetScene() const;

  // --- activation --------------------------------------------------------------------------
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  int layer = 0;
  std::string tag;

  // --- transform (local fields are public: plain data) -------------------------------------
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 LossyScale() const;
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }
  glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
  glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }
  /// Rotates by Euler angles in degrees (about z, then x, then y) in local space.
  void Rotate(const glm::vec3& degrees);

  // --- components --------------------------------------------------------------------------
  /// Adds a component constructed from `args`; its OnCreate/OnEnable run now when the node is
  /// active and not under construction, otherwise when it becomes active.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsDestroyed()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (c->IsDestroyed()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  /// This node first, then descendants depth first; inactive nodes only if asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (child->IsDestroyed()) continue;
      if (!includeInactive && !child->activeSelf_) continue;
      if (T* t = child->GetComponentInChildren<T>(true)) {
        if (includeInactive || t->GetNode()->ActiveInHierarchy()) return t;
      }
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (IsDestroyed() || (!includeInactive && !activeSelf_)) return;
    GetComponents<T>(out);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_) {
      if (T* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }

 private:
  friend class Scene;
  friend class Engine;
  friend class ComponentLifecycle;
  void Attach(std::unique_ptr<Component> component);
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<Node> Detach();

  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
