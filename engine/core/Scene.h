#pragma once
// A loaded scene: a named list of root nodes that it owns.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  /// Creates a root node at the end of the root list.
  Node* CreateNode(std::string name);
  /// Takes ownership of a detached node as a new root.
  Node* Adopt(std::unique_ptr<Node> node);
  size_t RootCount() const { return roots_.size(); }
  Node* Root(size_t index) const { return roots_[index].get(); }
  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
  /// First root node with this name, or null.
  Node* FindRoot(std::string_view name) const;

 private:
  friend class Node;
  friend class Engine;
  std::unique_ptr<Node> Release(Node* root);
  std::string name_;
  std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace engine
