#pragma once
// Base of everything the engine can destroy (nodes and components), and the weak reference
// that reads empty once its target is destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// An engine object with a name and a destruction state. Not copyable.
class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Unique for the process; never reused.
  uint64_t InstanceId() const { return id_; }
  /// True from the moment destruction was requested; the memory stays valid until the end of
  /// the frame so that code on the current call stack can finish.
  bool IsDestroyed() const { return !life_; }
  /// The short class name of the runtime type (no namespace), e.g. "DialogShop".
  std::string TypeName() const;
  /// Text form used in log lines: "<name> (<TypeName>)".
  virtual std::string ToString() const;

 protected:
  /// Makes every Ref to this object read empty. Called by the destruction machinery.
  void MarkDestroyed() { life_.reset(); }

 private:
  template <class T>
  friend class Ref;
  friend class Engine;
  std::shared_ptr<char> life_;
  std::string name_;
  uint64_t id_;
};

/// A weak reference: reads as null once the target is destroyed (or destruction was requested).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.Get());
  }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    if (target) {
      life_ = static_cast<const Object*>(target)->life_;
    } else {
      life_.reset();
    }
  }
  /// The target, or null when empty or destroyed.
  T* Get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

/// Short class name of a type, without namespaces or template arguments ("Explosion").
std::string ShortTypeName(const std::type_info& type);
template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace engine
