#pragma once

#include <vector>

#include "utils/ObjectPool.h"

namespace Morvane::Utils {

/// Temporary lists without allocation once warm: Get a list, fill it, Release it (it comes back
/// empty, its capacity kept). Main thread only.
template <class T>
class ListPool {
 public:
  /// An empty list from the shared pool.
  static std::vector<T>& Get() { return Pool().Get(); }
  /// Gives `list` back; a null list is ignored.
  static void Release(std::vector<T>* list) {
    if (list) Pool().Release(*list);
  }
  static void Release(std::vector<T>& list) { Pool().Release(list); }

 private:
  static ObjectPool<std::vector<T>>& Pool() {
    static ObjectPool<std::vector<T>> s_ListPool({}, [](std::vector<T>& list) { list.clear(); });
    return s_ListPool;
  }
};

}  // namespace Morvane::Utils
