#pragma once

#include "engine/scene/component.h"
#include "engine/scene/stage.h"

namespace vorn {

/// What all services share, whatever their type.
class ServiceComponent : public Component {
 protected:
  /// Keeps the node across scene loads. A service that overrides this without calling it goes with its scene.
  void OnCreate() override;

  bool isDontDestroyOnLoad = true;
  FIELDS(isDontDestroyOnLoad)
};

/// Base of a long-lived service: the one component of type T in the loaded scenes.
template <class T>
class Singleton : public ServiceComponent {
 public:
  /// Throws when there is none.
  static T& Instance() { return *FindInstance(); }

  /// Empty when there is none. Only an active service is found, but once found it may be hidden.
  static Ref<T> FindInstance() {
    if (!instance || instance->IsDestroyed()) instance = Stage::Find<T>();
    return instance;
  }

  /// Forgets the instance, so that the next request searches again.
  static void DestroyInstance() { instance = nullptr; }

 private:
  static inline Ref<T> instance;
};

}  // namespace vorn
