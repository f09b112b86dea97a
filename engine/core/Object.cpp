/*
 * Gives each object a process-unique id, a readable type name and a shared life token; Ref watches
 * the token weakly and reads empty once it is reset.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace engine {
namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object() : Object("Object") {}

Object::Object(std::string name) : life_(std::make_shared<char>(0)), name_(std::move(name)), id_(nextId++) {}

Object::~Object() = default;

std::string Object::TypeName() const { return ShortTypeName(typeid(*this)); }

std::string Object::ToString() const { return name_ + " (" + TypeName() + ")"; }

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string full = (status == 0 && demangled) ? demangled : type.name();
  std::free(demangled);
  // Cut template arguments, then namespaces.
  size_t angle = full.find('<');
  // Templates go first, or the "::" search could hit an argument: "engine::Ref<engine::Node>"
  // becomes "engine::Ref", then "Ref".
  if (angle != std::string::npos) full.resize(angle);
  size_t colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace engine
