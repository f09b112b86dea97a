#include "engine/platform/UserGesture.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

std::vector<std::function<void()>>& Listeners() {
  static std::vector<std::function<void()>> listeners;
  return listeners;
}

}  // namespace

void OnNextUserGesture(std::function<void()> listener) { Listeners().push_back(std::move(listener)); }

void NotifyUserGesture() {
  // A listener may wait for the next gesture again: it joins the list for that one.
  std::vector<std::function<void()>> now = std::move(Listeners());
  Listeners().clear();
  for (auto& listener : now) listener();
}

}  // namespace engine
