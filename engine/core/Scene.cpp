/*
 * Keeps a scene's root nodes in order and moves their ownership in and out of the list.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

Node* Scene::CreateNode(std::string name) { return Adopt(std::make_unique<Node>(std::move(name))); }

// The node must not be null. Its whole subtree is pointed at this scene.
Node* Scene::Adopt(std::unique_ptr<Node> node) {
  Node* raw = node.get();
  raw->parent_ = nullptr;
  raw->SetSceneRecursive(this);
  roots_.push_back(std::move(node));
  return raw;
}

Node* Scene::FindRoot(std::string_view name) const {
  for (const auto& root : roots_) {
    if (!root->IsDestroyed() && root->Name() == name) return root.get();
  }
  // Nodes marked destroyed may still be listed, so the search passes over them.
  return nullptr;
}

std::unique_ptr<Node> Scene::Release(Node* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [root](const auto& r) { return r.get() == root; });
  // A child node or another scene's root is not in this list and gives null.
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

}  // namespace engine
