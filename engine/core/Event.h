#pragma once
// Typed events: an ordered list of handlers called in order of subscription. A handler bound to
// (subscriber, member function) is identified by that pair, so adding it twice keeps one entry
// and removing it needs no stored token. Handlers added during a call are not called by that
// call; handlers removed during a call are skipped from then on.
//
// The handlers sit in a deque: a handler may subscribe others while it runs, and appending to a
// deque leaves every entry where it is, so the running handler's own closure is never moved
// away under it. Entries are only erased once no call is running.

#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  /// Subscribes `subscriber->member`. A pair already subscribed is not added again.
  template <class S>
  void Add(S* subscriber, void (S::*member)(Args...)) {
    Key key = MakeKey(subscriber, member);
    if (Find(key) != handlers_.end()) return;
    handlers_.push_back({key, [subscriber, member](Args... args) { (subscriber->*member)(args...); }, true});
  }

  /// Removes `subscriber->member` if subscribed.
  template <class S>
  void Remove(S* subscriber, void (S::*member)(Args...)) {
    auto it = Find(MakeKey(subscriber, member));
    if (it != handlers_.end()) Erase(it);
  }

  /// Subscribes a free-standing handler owned by `owner` (removed with RemoveAll(owner)).
  /// Every call adds a new entry.
  void Add(const void* owner, Function handler) {
    Key key{};
    key.owner = owner;
    key.anonymous = true;
    handlers_.push_back({key, std::move(handler), true});
  }

  /// Removes every handler whose subscriber or owner is `owner`.
  void RemoveAll(const void* owner) {
    for (auto it = handlers_.begin(); it != handlers_.end();) {
      if (it->alive && it->key.owner == owner) {
        it = Erase(it);
      } else {
        ++it;
      }
    }
  }

  /// True if `subscriber->member` is subscribed.
  template <class S>
  bool Contains(S* subscriber, void (S::*member)(Args...)) const {
    Key key = MakeKey(subscriber, member);
    for (const auto& h : handlers_) {
      if (h.alive && h.key == key) return true;
    }
    return false;
  }

  /// Calls every handler in order of subscription.
  void Invoke(Args... args) {
    ++depth_;
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
      if (!handlers_[i].alive) continue;
      Function& fn = handlers_[i].fn;
      fn(args...);
    }
    if (--depth_ == 0 && dirty_) Compact();
  }

  /// Removes every handler.
  void Clear() {
    if (depth_ > 0) {
      for (auto& h : handlers_) h.alive = false;
      dirty_ = true;
    } else {
      handlers_.clear();
    }
  }

  /// Number of subscribed handlers.
  size_t Count() const {
    size_t n = 0;
    for (const auto& h : handlers_) n += h.alive ? 1 : 0;
    return n;
  }

 private:
  struct Key {
    const void* owner = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> member{};
    bool anonymous = false;
    bool operator==(const Key& other) const {
      return owner == other.owner && member == other.member && anonymous == other.anonymous;
    }
  };
  struct Handler {
    Key key;
    Function fn;
    bool alive;
  };

  template <class S, class M>
  static Key MakeKey(S* subscriber, M member) {
    static_assert(sizeof(M) <= 2 * sizeof(void*), "unexpected member pointer size");
    Key key;
    key.owner = subscriber;
    std::memcpy(key.member.data(), &member, sizeof(M));
    return key;
  }

  typename std::deque<Handler>::iterator Find(const Key& key) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->alive && !it->key.anonymous && it->key == key) return it;
    }
    return handlers_.end();
  }

  typename std::deque<Handler>::iterator Erase(typename std::deque<Handler>::iterator it) {
    if (depth_ > 0) {
      it->alive = false;
      dirty_ = true;
      return it + 1;
    }
    return handlers_.erase(it);
  }

  void Compact() {
    std::erase_if(handlers_, [](const Handler& h) { return !h.alive; });
    dirty_ = false;
  }

  std::deque<Handler> handlers_;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
