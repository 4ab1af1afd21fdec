#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace vorn {

enum class Key { None, Escape, Enter, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End };

/// One thing that the player or the window system did.
struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, Wheel, Text, KeyDown, FocusGained, FocusLost, Quit };

  Type type = Type::PointerMove;
  Vec2 position;  // screen pixels, y up
  Vec2 wheel;     // notches; positive y is away from the player
  Key key = Key::None;
  std::string text;  // UTF-8, typed or pasted
};

}  // namespace vorn
