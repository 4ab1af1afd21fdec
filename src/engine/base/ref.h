#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/base/faults.h"

namespace vorn {

/// A counted handle to the fact that an `Object` still exists. Main thread only.
class Lifeline {
 public:
  Lifeline() = default;
  Lifeline(const Lifeline& other) : state(other.state) {
    if (state) ++state->handles;
  }
  Lifeline& operator=(const Lifeline& other);
  ~Lifeline();

  bool Alive() const { return state && state->alive; }
  /// False for a lifeline that never belonged to an object.
  bool Attached() const { return state; }

 private:
  friend class Object;
  friend class Hold;

  struct State {
    int handles = 1;
    int holds = 0;
    bool alive = true;
  };
  State* state = nullptr;
};

/// Base of everything that a `Ref` can point at and that can own an action's binding.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const Lifeline& Life() const { return life; }
  /// True while a `Hold` keeps this object from being freed.
  bool IsHeld() const { return life.state->holds > 0; }

 private:
  Lifeline life;
};

/// Keeps a destroyed node or component, and the tree that it was destroyed with, from being freed.
class Hold {
 public:
  explicit Hold(const Lifeline& life);
  Hold(const Hold& other) : Hold(other.life) {}
  Hold& operator=(const Hold& other);
  ~Hold();

 private:
  Lifeline life;
};

/// A non-owning pointer to a node or component. It reads as empty once its target is freed, and throws when it is
/// followed then. `T` may be incomplete where the `Ref` is only declared, copied or tested.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(U* object) : target(object) {
    if (object) life = object->Life();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : target(other.Get()), life(other.Life()) {}

  /// The target, or null. For the call at hand only: never store or capture the result.
  T* Get() const { return life.Alive() ? target : nullptr; }
  T* operator->() const {
    if (!life.Alive()) ThrowEmptyReference(typeid(T*));
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return life.Alive(); }

  /// The same target as a `U`; empty when it is none.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }

  const Lifeline& Life() const { return life; }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* target = nullptr;
  Lifeline life;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace vorn
