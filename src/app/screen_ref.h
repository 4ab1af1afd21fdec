#pragma once

#include <string>

#include "engine/scene/node.h"

namespace vorn {

/// What can be done to a screen without knowing its class. Nothing happens while it does not exist.
class ScreenSlot {
 public:
  ScreenSlot() = default;
  ScreenSlot(const ScreenSlot&) = default;
  ScreenSlot& operator=(const ScreenSlot&) = default;
  /// Leaves the registry of screens.
  ~ScreenSlot();

  bool Exists() const { return node && !node->IsDestroyed(); }
  bool IsOpen() const { return node && node->ActiveInTree(); }
  /// Empty until the screen has been made.
  const Ref<Node>& GetNode() const { return node; }
  void Show() const;
  void Hide() const;
  void Destroy();
  /// Also unloads the bundle, with everything loaded from it.
  void DestroyWithBundle(const std::string& bundleName);

 protected:
  /// Puts the screen's node under watch for its showings (see `ScreenShowing`), once it has one.
  void watch() const;

  Ref<Node> node;
};

/// The field in which the router keeps a screen. It reads as empty from the moment that the screen is destroyed.
template <class T>
class ScreenRef : public ScreenSlot {
 public:
  ScreenRef& operator=(const Ref<T>& newScreen) {
    screen = newScreen;
    node = screen ? screen->GetNode() : nullptr;
    watch();
    return *this;
  }

  explicit operator bool() const { return Exists(); }
  Ref<T> Get() const { return Exists() ? screen : nullptr; }
  T* operator->() const { return Get().operator->(); }

 private:
  Ref<T> screen;
};

}  // namespace vorn
