// Identity of engine objects and the handles that refer to them.
// A Ref is a slot plus a generation: destroying an object bumps its slot's generation at once,
// so every Ref to it reads as absent from then on, even while its memory waits for the end of
// the frame; a reused slot never revives an old Ref.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/errors/contract.h"

namespace Platform {

struct HandleId {
  std::uint32_t slot = 0;  // 0 is never a live slot
  std::uint32_t generation = 0;
  friend constexpr bool operator==(HandleId, HandleId) = default;
};

class Object;

// The process-wide table of live objects. Main thread only.
class HandleTable {
 public:
  static HandleId Register(Object* object);
  static void Invalidate(HandleId id);
  static Object* Resolve(HandleId id);
  static std::size_t LiveCount();
};

class Object {
 public:
  Object() : handle_(HandleTable::Register(this)) {}
  virtual ~Object() { HandleTable::Invalidate(handle_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  HandleId Handle() const { return handle_; }
  bool IsAlive() const { return HandleTable::Resolve(handle_) == this; }

 protected:
  // Makes every Ref to this object read as absent; the object itself lives on until freed.
  void InvalidateHandle() { HandleTable::Invalidate(handle_); }

 private:
  HandleId handle_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object != nullptr ? object->Handle() : HandleId{}) {}
  Ref(T& object) : id_(object.Handle()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The object, or nullptr once it has been destroyed.
  T* Get() const { return static_cast<T*>(HandleTable::Resolve(id_)); }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* object = Get();
    PLATFORM_CHECK(object != nullptr, "use of an absent object through a Ref");
    return object;
  }
  T& operator*() const { return *operator->(); }

  HandleId Id() const { return id_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  HandleId id_;
};

// Existence test of the game: an absent or destroyed object counts as absent.
template <class T>
bool Exists(const Ref<T>& ref) {
  return ref.Get() != nullptr;
}

}  // namespace Platform
