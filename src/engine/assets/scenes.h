#pragma once

#include <string>

#include "engine/base/action.h"
#include "engine/base/shared.h"

namespace vorn {

class TemplateLibrary;

/// A scene load under way.
struct SceneLoad {
  std::string name;
  float progress = 0;
  /// While false, the load waits at 0.9 and the old scene stays.
  bool allowActivation = true;
  bool isDone = false;
};

/// Scenes are the templates of `scenes/` in the content folder. Loading one destroys every top-level node that is not
/// kept across scenes.
class Scenes {
 public:
  /// The scene's name, once all its components have been created.
  static inline Action<std::string> OnLoaded;

  /// Loads happen one after another, each over a few frames. Gives none, and reports a fault, for an unknown scene.
  static Shared<SceneLoad> LoadAsync(const std::string& name);
  /// At once. For the first scene and for tests; never from a hook or handler.
  static void LoadNow(const std::string& name);
  static const std::string& ActiveName();
  static TemplateLibrary& Templates();

 private:
  friend class Application;

  static void step();
  static void reset();
};

}  // namespace vorn
