#pragma once

#include <cstddef>
#include <string>

namespace vorn {

/// A zip file with one uncompressed entry and no checksum. With a `unixMode` the entry is marked as written on Unix
/// with that file mode.
inline std::string ZipWithOneFile(const std::string& name, const std::string& contents, unsigned unixMode = 0) {
  const auto littleEndian = [](size_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i));
    return text;
  };
  constexpr size_t kMadeByUnix = 0x031e;
  constexpr size_t kMadeByDefault = 10;
  const std::string header = littleEndian(10, 2) + std::string(12, '\0') + littleEndian(contents.size(), 4) +
                             littleEndian(contents.size(), 4) + littleEndian(name.size(), 2) + littleEndian(0, 2);
  const std::string entry = "PK\3\4" + header + name + contents;
  const std::string directory = "PK\1\2" + littleEndian(unixMode ? kMadeByUnix : kMadeByDefault, 2) + header +
                                std::string(6, '\0') + littleEndian(size_t{unixMode} << 16, 4) + littleEndian(0, 4) +
                                name;
  return entry + directory + "PK\5\6" + littleEndian(0, 4) + littleEndian(1, 2) + littleEndian(1, 2) +
         littleEndian(directory.size(), 4) + littleEndian(entry.size(), 4) + littleEndian(0, 2);
}

}  // namespace vorn
