#include <gtest/gtest.h>

#include "engine/assets/archive.h"
#include "tests/support/zip_file.h"

namespace vorn {
namespace {

constexpr size_t kEndSize = 22;

const ZipEntry kNote{"note.txt", "Hello", 0100644};
// The library leaves a link out of what it lists, but resolves it: this one to the note, others for ever.
const ZipEntry kLink{"link", "note.txt", 0120777};

/// The zip file with the bytes from `fromEnd` bytes before its end replaced.
std::string patched(std::string zip, size_t fromEnd, const std::string& bytes) {
  return zip.replace(zip.size() - fromEnd, bytes.size(), bytes);
}

std::string plainZip(const std::vector<ZipEntry>& files) { return ZipWithFiles(files); }

std::string zip64(const std::vector<ZipEntry>& files) { return ZipWithFiles(files, ZipEnd::Zip64); }

// The library goes by the Zip64 end record whenever its locator is there, even when the plain end record gives an
// empty directory of its own.
std::string zip64ThatThePlainEndDoesNotDeferTo(const std::vector<ZipEntry>& files) {
  return patched(zip64(files), kEndSize - 8, std::string(12, '\0'));
}

// The library takes entries written on most systems besides Unix, such as 19, macOS, to be able to hold links.
std::string writtenOnMacOs(const std::vector<ZipEntry>& files) {
  std::string zip = ZipWithFiles(files);
  for (size_t at = zip.find("PK\1\2"); at != std::string::npos; at = zip.find("PK\1\2", at + 1)) zip[at + 5] = 19;
  return zip;
}

// The archive library resolves a link as a path within the archive; a link to arbitrary text kept it busy for ever.
TEST(Archive, AZipThatHoldsASymbolicLinkIsRefusedUnread) {
  const std::string target = R"(<Node name="x" fill="0"><Image picture="a/../b/./c"/></Node>)";
  const std::optional<FileSet> file = ReadArchiveBytes(ZipWithOneFile("note.txt", target, 0100644));
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), 1u);
  EXPECT_EQ(file->begin()->first, "note.txt");
  EXPECT_EQ(file->begin()->second, target);
  EXPECT_FALSE(ReadArchiveBytes(ZipWithOneFile("note.txt", target, 0120777)));
}

TEST(Archive, AZipThatHoldsASymbolicLinkIsRefusedInEveryLayout) {
  const std::pair<const char*, std::string (*)(const std::vector<ZipEntry>&)> kLayouts[] = {
      {"plain", plainZip},
      {"Zip64", zip64},
      {"Zip64, with a plain end record of its own", zip64ThatThePlainEndDoesNotDeferTo},
      {"written on macOS", writtenOnMacOs},
  };
  for (const auto& [layout, zip] : kLayouts) {
    SCOPED_TRACE(layout);
    EXPECT_EQ(ReadArchiveBytes(zip({kNote})), (FileSet{{kNote.name, kNote.contents}}));
    EXPECT_FALSE(ReadArchiveBytes(zip({kNote, kLink})));
  }
}

// The library finds a directory by where it ends, so bytes before the archive would hide a link from a walk that
// starts where the end record says.
TEST(Archive, AZipWhoseDirectoryIsNotWhereItsEndRecordSaysIsRefused) {
  EXPECT_FALSE(ReadArchiveBytes("SFX" + plainZip({kNote, kLink})));
  EXPECT_FALSE(ReadArchiveBytes("SFX" + zip64({kNote, kLink})));
}

// Its numbers are read whole and held against the file's size, in sums that cannot wrap.
TEST(Archive, AZip64EndRecordWithNumbersBeyondTheFileIsRefused) {
  constexpr size_t kPlace = kEndSize + 12;
  constexpr size_t kWideEnd = kEndSize + 20 + 56;
  constexpr size_t kCount = kWideEnd - 32;
  constexpr size_t kDirectorySize = kWideEnd - 40;
  constexpr size_t kDirectoryPlace = kWideEnd - 48;
  constexpr uint64_t kLargest = UINT64_MAX;
  constexpr uint64_t kHalf = uint64_t{1} << 63;
  const std::string plain = plainZip({kNote});
  const uint64_t directoryPlace = plain.find("PK\1\2");
  const uint64_t directorySize = plain.size() - kEndSize - directoryPlace;
  const std::pair<const char*, std::vector<std::pair<size_t, uint64_t>>> kCases[] = {
      {"Zip64 end record", {{kPlace, kLargest}}},
      {"count", {{kCount, kLargest}}},
      {"directory", {{kDirectoryPlace, kLargest}}},
      {"directory that wraps round to its end",
       {{kDirectoryPlace, directoryPlace + kHalf}, {kDirectorySize, directorySize + kHalf}}},
  };
  for (const auto& [what, fields] : kCases) {
    SCOPED_TRACE(what);
    std::string zip = zip64({kNote});
    for (const auto& [fromEnd, number] : fields) zip = patched(zip, fromEnd, LittleEndian(number, 8));
    EXPECT_FALSE(ReadArchiveBytes(zip));
  }
}

}  // namespace
}  // namespace vorn
