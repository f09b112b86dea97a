#pragma once
// A stable sort that never allocates, for the short lists the frame sorts every frame (cameras,
// overlays, particle systems, root canvases): std::stable_sort takes a temporary buffer on every
// call.

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// Sorts `items` by `less`, keeping the order of equal items.
template <class T, class Less>
void InsertionSort(std::vector<T>& items, Less less) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    T value = std::move(items[i]);
    std::size_t j = i;
    for (; j > 0 && less(value, items[j - 1]); --j) items[j] = std::move(items[j - 1]);
    items[j] = std::move(value);
  }
}

}  // namespace engine
