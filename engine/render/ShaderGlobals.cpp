/*
 * Keeps keywords and global parameter values in unsorted lists searched from the front, and picks
 * which set is in force: the running engine's own, or a fallback when there is no engine.
 */
#include "engine/render/ShaderGlobals.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

bool ShaderGlobals::HasKeyword(std::string_view keyword) const {
  return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

const ShaderGlobals::Value* ShaderGlobals::Find(int id) const {
  for (const Value& v : values) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

void ShaderGlobals::Set(int id, const glm::vec4& value, bool isFloat) {
  for (Value& v : values) {
    if (v.id == id) {
      v.value = value;
      v.isFloat = isFloat;
      // Moves even when the same value is written again, so an unchanged version means no Set has
      // happened since.
      ++version;
      return;
    }
  }
  values.push_back(Value{id, value, isFloat});
  ++version;
}

ShaderGlobals& ShaderGlobals::Current() {
  if (Engine::HasInstance()) return Engine::Instance().GetSystem<Renderer>().Globals();
  static ShaderGlobals detached;
  return detached;
}

}  // namespace engine
