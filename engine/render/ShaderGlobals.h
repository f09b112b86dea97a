#pragma once
// Renderer-wide shader state: switched-on keywords and global parameter values. Owned by the
// engine's Renderer; read through Shader's static functions.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct ShaderGlobals {
  struct Value {
    int id = -1;
    glm::vec4 value{0.0f};
    bool isFloat = false;
  };
  std::vector<std::string> keywords;
  std::vector<Value> values;
  /// Changes whenever a keyword or value changes.
  uint64_t version = 1;

  bool HasKeyword(std::string_view keyword) const;
  const Value* Find(int id) const;
  void Set(int id, const glm::vec4& value, bool isFloat);

  /// The globals of the current engine's renderer, or a process-wide set without an engine.
  static ShaderGlobals& Current();
};

}  // namespace engine
