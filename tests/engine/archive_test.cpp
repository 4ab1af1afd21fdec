#include <gtest/gtest.h>

#include "engine/assets/archive.h"
#include "tests/support/zip_file.h"

namespace vorn {
namespace {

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

}  // namespace
}  // namespace vorn
