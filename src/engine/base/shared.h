#pragma once

#include <memory>
#include <utility>

#include "engine/base/faults.h"

namespace vorn {

/// A record that several holders share. Like `std::shared_ptr`, but following an empty one throws, so that the loop
/// can report the mistake and carry on.
template <class T>
class Shared : public std::shared_ptr<T> {
 public:
  Shared() = default;
  Shared(std::nullptr_t) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Shared(std::shared_ptr<U> pointer) : std::shared_ptr<T>(std::move(pointer)) {}

  T* operator->() const {
    if (!this->get()) ThrowEmptyReference(typeid(T*));
    return this->get();
  }
  T& operator*() const { return *operator->(); }
};

template <class T, class... Args>
Shared<T> MakeShared(Args&&... args) {
  return std::shared_ptr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace vorn
