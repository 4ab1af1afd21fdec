#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/input_event.h"

namespace vorn {

class Renderer;
class WindowTarget;

/// The desktop window. It can be resized, and letterboxes the ratio that it was opened with.
class AppWindow {
 public:
  /// Throws `std::runtime_error` with a message for the player when there is no display.
  AppWindow(const std::string& title, int width, int height);
  ~AppWindow();

  /// Its `End` paces the loop at 60 frames a second.
  Renderer& GetRenderer() { return *renderer; }

  /// All input since the last call, with positions in the renderer's screen space.
  std::vector<InputEvent> PollEvents();

 private:
  WindowTarget* target;  // owned by the renderer
  std::unique_ptr<Renderer> renderer;
};

}  // namespace vorn
