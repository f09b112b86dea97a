#pragma once
// Object templates: builder functions registered under a key or a resource path
// ("Cars/Models/Sedan"). Instantiating runs the builder on a fresh, inactive root node, then
// activates it, so the components' OnCreate sees the fields the builder set.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Node;

class Templates {
 public:
  using Builder = std::function<void(Node& root)>;

  /// Registers (or replaces) the builder for `key`.
  void Register(std::string key, Builder builder);
  bool Has(std::string_view key) const;
  /// Builds a new instance under `parent` (null: a root of the active scene), named after the
  /// last path segment of `key`. An unknown key logs a warning and returns null.
  Node* Instantiate(std::string_view key, Node* parent = nullptr, bool active = true) const;
  /// Builds an instance without activating it; the caller activates it when ready.
  Node* InstantiateInactive(std::string_view key, Node* parent = nullptr) const;
  size_t Count() const { return builders_.size(); }
  /// All registered keys (unordered).
  std::vector<std::string> Keys() const;

 private:
  std::unordered_map<std::string, Builder> builders_;
};

/// The text after the last '/' of a resource path.
std::string_view FileNamePart(std::string_view path);

}  // namespace engine
