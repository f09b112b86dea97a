#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace Morvane::Utils {

/// A pool of plain (non-scene) objects: Get reuses a released element or makes a new one with
/// T's default constructor. The pool owns every element it made; an element handed out stays
/// valid until the pool goes.
template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

  /// Elements made so far.
  int countAll() const { return static_cast<int>(all_.size()); }
  /// Elements waiting in the pool.
  int countInactive() const { return static_cast<int>(m_Stack.size()); }
  /// Elements handed out.
  int countActive() const { return countAll() - countInactive(); }

  /// The most recently released element, or a new one; then the get action.
  T& Get() {
    T* element;
    if (m_Stack.empty()) {
      all_.push_back(std::make_unique<T>());
      element = all_.back().get();
    } else {
      element = m_Stack.back();
      m_Stack.pop_back();
    }
    if (m_ActionOnGet) m_ActionOnGet(*element);
    return *element;
  }

  /// Gives `element` back: the release action, then onto the stack. Releasing the element that
  /// was released last logs an error and is refused, so that one element is never handed out
  /// twice.
  void Release(T& element) {
    if (!m_Stack.empty() && m_Stack.back() == &element) {
      engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
      return;
    }
    if (m_ActionOnRelease) m_ActionOnRelease(element);
    m_Stack.push_back(&element);
  }

 private:
  std::vector<T*> m_Stack;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
  std::vector<std::unique_ptr<T>> all_;
};

}  // namespace Morvane::Utils
