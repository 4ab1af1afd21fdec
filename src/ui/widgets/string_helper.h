#pragma once

#include <string>
#include <string_view>

namespace vorn {

struct StringHelper {
  // One text builder for all callers: finish a text before starting the next.
  static std::string& NewString() { return sb = ""; }
  static std::string& Append(std::string_view text) { return sb += text; }
  static std::string Build() { return sb; }

  /// How a character is written in the name of its sprite.
  static std::string FormatSpriteString(const std::string& character) { return character == "/" ? "slash" : character; }

 private:
  static inline std::string sb;
};

}  // namespace vorn
