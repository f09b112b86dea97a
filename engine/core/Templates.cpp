/*
 * Maps keys to builder functions and runs them to make node trees. Both ways of instantiating
 * share one path, which builds the node inactive; activation is a separate last step.
 */
#include "engine/core/Templates.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Accepts either slash: "Cars/Models/Sedan" gives "Sedan", and a trailing slash gives an empty
// name. The result views into path and must not outlive it.
std::string_view FileNamePart(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void Templates::Register(std::string key, Builder builder) { builders_[std::move(key)] = std::move(builder); }

bool Templates::Has(std::string_view key) const { return builders_.count(std::string(key)) > 0; }

std::vector<std::string> Templates::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(builders_.size());
  for (const auto& [key, builder] : builders_) keys.push_back(key);
  return keys;
}

Node* Templates::InstantiateInactive(std::string_view key, Node* parent) const {
  auto it = builders_.find(std::string(key));
  // Checked before a node is created, so an unknown key leaves the scene untouched.
  if (it == builders_.end()) {
    Log::Warning("Template not found: " + std::string(key));
    return nullptr;
  }
  Engine& engine = Engine::Instance();
  std::string name(FileNamePart(key));
  Node* root = parent ? parent->AddChild(name) : engine.CreateNode(name);
  // Must precede the builder, so that components are added under an inactive root.
  root->SetActive(false);
  engine.BeginConstruction();
  it->second(*root);
  engine.EndConstruction(nullptr);
  return root;
}

Node* Templates::Instantiate(std::string_view key, Node* parent, bool active) const {
  Node* root = InstantiateInactive(key, parent);
  if (root && active) root->SetActive(true);
  return root;
}

}  // namespace engine
