#pragma once

#include <span>
#include <string>

#include "engine/base/action.h"
#include "engine/base/geometry.h"
#include "engine/scene/input_event.h"

namespace vorn {

class AppWindow;
class Renderer;

/// The loop.
class Application {
 public:
  static inline Action<bool> OnFocus;
  static inline Action<> OnQuit;
  static inline Action<> OnLowMemory;

  /// Reads the content's tables and kit. Load the first scene next.
  static void Start(const std::string& contentRoot, Vec2 screenSize);
  /// Frees every node, routine and tween without running their hooks.
  static void Shutdown();

  /// Runs frames on real time until the window is closed or `Quit` is called.
  static void Run(AppWindow& window);
  /// One frame, `seconds` after the last. Without a renderer nothing is drawn.
  static void RunFrame(double seconds, std::span<const InputEvent> events, Renderer* renderer);

  /// Fires `OnQuit` and ends `Run` after this frame.
  static void Quit();
  static bool HasQuit() { return quit; }

 private:
  static void handle(const InputEvent& event);

  static inline bool quit = false;
};

}  // namespace vorn
