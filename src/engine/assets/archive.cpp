#include "engine/assets/archive.h"

#include <physfs.h>

namespace vorn {
namespace {

constexpr PHYSFS_sint64 kMostBytes = 256 << 20;
constexpr int kDeepestFolder = 16;

/// Reads what is mounted, within a budget that a small zip file cannot inflate past.
class MountReader {
 public:
  bool ReadFolder(const std::string& folder, int depth) {
    const std::unique_ptr<char*, decltype(&PHYSFS_freeList)> names(PHYSFS_enumerateFiles(folder.c_str()),
                                                                   PHYSFS_freeList);
    if (!names || depth > kDeepestFolder) return false;
    for (char** name = names.get(); *name; ++name) {
      const std::string path = folder.empty() ? *name : folder + "/" + *name;
      PHYSFS_Stat stat;
      if (!PHYSFS_stat(path.c_str(), &stat)) return false;
      const bool isFolder = stat.filetype == PHYSFS_FILETYPE_DIRECTORY;
      if (!(isFolder ? ReadFolder(path, depth + 1) : readFile(path, stat.filesize))) return false;
    }
    return true;
  }

  FileSet files;

 private:
  bool readFile(const std::string& path, PHYSFS_sint64 size) {
    if (size < 0 || size > budget) return false;
    budget -= size;
    const std::unique_ptr<PHYSFS_File, decltype(&PHYSFS_close)> file(PHYSFS_openRead(path.c_str()), PHYSFS_close);
    std::string& bytes = files[path];
    bytes.resize(size);
    return file && PHYSFS_readBytes(file.get(), bytes.data(), size) == size;
  }

  PHYSFS_sint64 budget = kMostBytes;
};

// The library reads a dozen other formats too, which nothing from outside should reach.
bool ready() {
  if (PHYSFS_isInit()) return true;
  if (!PHYSFS_init("/")) return false;
  std::vector<std::string> formats;
  for (const PHYSFS_ArchiveInfo** format = PHYSFS_supportedArchiveTypes(); *format; ++format) {
    formats.emplace_back((*format)->extension);
  }
  for (const std::string& format : formats) {
    if (format != "ZIP") PHYSFS_deregisterArchiver(format.c_str());
  }
  return true;
}

std::optional<FileSet> readAndUnmount(const char* mount) {
  MountReader reader;
  const bool whole = reader.ReadFolder("", 0);
  PHYSFS_unmount(mount);
  return whole ? std::optional(std::move(reader.files)) : std::nullopt;
}

}  // namespace

std::optional<FileSet> ReadArchive(const std::string& path) {
  if (!ready() || !PHYSFS_mount(path.c_str(), nullptr, 0)) return std::nullopt;
  return readAndUnmount(path.c_str());
}

std::optional<FileSet> ReadArchiveBytes(std::string_view bytes) {
  constexpr const char* kMount = "bundle.zip";
  if (!ready() || !PHYSFS_mountMemory(bytes.data(), bytes.size(), nullptr, kMount, nullptr, 0)) return std::nullopt;
  return readAndUnmount(kMount);
}

}  // namespace vorn
