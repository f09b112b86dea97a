#pragma once

#include <string>

namespace Morvane::Utils {

class IPoolable;

/// One pool of a PoolerPart, as set up in a scene. A pool is made either from an object
/// template that is known when the scene is built (`templateObject`, with copies made at start)
/// or from a resource path that is loaded on the first spawn (`resource`).
struct PoolDefinition {
  /// Filled at start-up with the poolable component of the template (owned by the part).
  IPoolable* poolTemplate = nullptr;
  /// Key of the registered object template the pool copies; empty to use `resource`.
  std::string templateObject;
  /// Resource path of the template, used when `templateObject` is empty.
  std::string resource;
  /// Copies created at start-up (only for pools with a `templateObject`).
  int initialInstanceCount = 0;
  /// Most copies kept inactive in the pool.
  int maxInstanceCount = 10;
};

}  // namespace Morvane::Utils
