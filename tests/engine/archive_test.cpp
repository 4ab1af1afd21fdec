#include <gtest/gtest.h>

#include "engine/assets/archive.h"

namespace vorn {
namespace {

std::string littleEndian(size_t value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i));
  return text;
}

/// A zip file with one uncompressed entry, "note.txt", written on Unix with the given file mode.
std::string zipWithNote(const std::string& note, unsigned mode) {
  const std::string name = "note.txt";
  const std::string header = littleEndian(10, 2) + std::string(12, '\0') + littleEndian(note.size(), 4) +
                             littleEndian(note.size(), 4) + littleEndian(name.size(), 2) + littleEndian(0, 2);
  const std::string entry = "PK\3\4" + header + name + note;
  const std::string directory = "PK\1\2" + littleEndian(0x031e, 2) + header + std::string(6, '\0') +
                                littleEndian(size_t{mode} << 16, 4) + littleEndian(0, 4) + name;
  return entry + directory + "PK\5\6" + littleEndian(0, 4) + littleEndian(1, 2) + littleEndian(1, 2) +
         littleEndian(directory.size(), 4) + littleEndian(entry.size(), 4) + littleEndian(0, 2);
}

// The archive library resolves a link as a path within the archive; a link to arbitrary text kept it busy for ever.
TEST(Archive, AZipThatHoldsASymbolicLinkIsRefusedUnread) {
  const std::string target = R"(<Node name="x" fill="0"><Image picture="a/../b/./c"/></Node>)";
  const std::optional<FileSet> file = ReadArchiveBytes(zipWithNote(target, 0100644));
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), 1u);
  EXPECT_EQ(file->begin()->first, "note.txt");
  EXPECT_EQ(file->begin()->second, target);
  EXPECT_FALSE(ReadArchiveBytes(zipWithNote(target, 0120777)));
}

}  // namespace
}  // namespace vorn
