#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorn {

// Numbers of `count` bytes from `at` in a file's bytes; bytes beyond its end count as absent.

/// The lowest byte first.
inline uint64_t LittleEndian(std::string_view bytes, size_t at, size_t count) {
  const std::string_view number = at < bytes.size() ? bytes.substr(at, count) : std::string_view();
  uint64_t value = 0;
  for (size_t byte = number.size(); byte-- > 0;) value = value << 8 | static_cast<unsigned char>(number[byte]);
  return value;
}

/// The highest byte first.
inline uint64_t BigEndian(std::string_view bytes, size_t at, size_t count) {
  const std::string_view number = at < bytes.size() ? bytes.substr(at, count) : std::string_view();
  uint64_t value = 0;
  for (const unsigned char byte : number) value = value << 8 | byte;
  return value;
}

}  // namespace vorn
