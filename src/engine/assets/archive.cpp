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

/// Bytes as a stream of the library's. Its own stream over memory is never freed.
struct MemoryStream {
  static PHYSFS_Io* Open(std::string_view bytes) { return &(new MemoryStream(bytes))->io; }

 private:
  explicit MemoryStream(std::string_view bytes) : bytes(bytes) {
    io.opaque = this;
    io.read = [](PHYSFS_Io* io, void* buffer, PHYSFS_uint64 count) -> PHYSFS_sint64 {
      const size_t copied = of(io).bytes.copy(static_cast<char*>(buffer), count, of(io).position);
      of(io).position += copied;
      return static_cast<PHYSFS_sint64>(copied);
    };
    io.seek = [](PHYSFS_Io* io, PHYSFS_uint64 offset) -> int {
      if (offset <= of(io).bytes.size()) of(io).position = offset;
      return of(io).position == offset;
    };
    io.tell = [](PHYSFS_Io* io) { return static_cast<PHYSFS_sint64>(of(io).position); };
    io.length = [](PHYSFS_Io* io) { return static_cast<PHYSFS_sint64>(of(io).bytes.size()); };
    io.duplicate = [](PHYSFS_Io* io) { return Open(of(io).bytes); };
    io.destroy = [](PHYSFS_Io* io) { delete &of(io); };
  }

  static MemoryStream& of(PHYSFS_Io* io) { return *static_cast<MemoryStream*>(io->opaque); }

  PHYSFS_Io io{};
  std::string_view bytes;
  size_t position = 0;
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
  if (!ready()) return std::nullopt;
  PHYSFS_Io* stream = MemoryStream::Open(bytes);
  if (PHYSFS_mountIo(stream, kMount, nullptr, 0)) return readAndUnmount(kMount);
  stream->destroy(stream);
  return std::nullopt;
}

}  // namespace vorn
