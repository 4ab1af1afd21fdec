#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorn {

/// The lowest `bytes` bytes of the number, the lowest first.
inline std::string LittleEndian(uint64_t value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i));
  return text;
}

struct ZipEntry {
  std::string name;
  std::string contents;
  /// With one, the entry is marked as written on Unix with this file mode.
  unsigned unixMode = 0;
};

enum class ZipEnd {
  Plain,
  /// The end record leaves the directory's place and size to a Zip64 end record before it, as a large zip file must.
  Zip64,
};

/// A zip file of uncompressed entries with no checksums.
inline std::string ZipWithFiles(const std::vector<ZipEntry>& files, ZipEnd end = ZipEnd::Plain) {
  constexpr size_t kMadeByUnix = 0x031e;
  constexpr size_t kMadeByDefault = 10;
  constexpr size_t kWideEndSize = 56;
  std::string entries;
  std::string directory;
  for (const auto& [name, contents, unixMode] : files) {
    const std::string header = LittleEndian(10, 2) + std::string(12, '\0') + LittleEndian(contents.size(), 4) +
                               LittleEndian(contents.size(), 4) + LittleEndian(name.size(), 2) + LittleEndian(0, 2);
    directory += "PK\1\2" + LittleEndian(unixMode ? kMadeByUnix : kMadeByDefault, 2) + header + std::string(6, '\0') +
                 LittleEndian(uint64_t{unixMode} << 16, 4) + LittleEndian(entries.size(), 4) + name;
    entries += "PK\3\4" + header + name + contents;
  }
  const size_t count = files.size();
  if (end == ZipEnd::Plain) {
    return entries + directory + "PK\5\6" + LittleEndian(0, 4) + LittleEndian(count, 2) + LittleEndian(count, 2) +
           LittleEndian(directory.size(), 4) + LittleEndian(entries.size(), 4) + LittleEndian(0, 2);
  }
  const std::string wideEnd = "PK\6\6" + LittleEndian(kWideEndSize - 12, 8) + LittleEndian(45, 2) +
                              LittleEndian(45, 2) + LittleEndian(0, 8) + LittleEndian(count, 8) +
                              LittleEndian(count, 8) + LittleEndian(directory.size(), 8) +
                              LittleEndian(entries.size(), 8);
  const std::string locator =
      "PK\6\7" + LittleEndian(0, 4) + LittleEndian(entries.size() + directory.size(), 8) + LittleEndian(1, 4);
  const std::string deferringEnd = "PK\5\6" + LittleEndian(0, 4) + LittleEndian(0xFFFF, 2) + LittleEndian(0xFFFF, 2) +
                                   LittleEndian(0xFFFFFFFF, 4) + LittleEndian(0xFFFFFFFF, 4) + LittleEndian(0, 2);
  return entries + directory + wideEnd + locator + deferringEnd;
}

/// A zip file with one such entry.
inline std::string ZipWithOneFile(const std::string& name, const std::string& contents, unsigned unixMode = 0,
                                  ZipEnd end = ZipEnd::Plain) {
  return ZipWithFiles({{name, contents, unixMode}}, end);
}

}  // namespace vorn
