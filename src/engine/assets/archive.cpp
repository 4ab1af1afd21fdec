#include "engine/assets/archive.h"

#include <physfs.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/byte_order.h"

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

/// Whether a zip file's directory lies where the records that close the file say, and marks no entry as a symbolic
/// link. The library resolves a link as a path within the archive, and one whose target is arbitrary text can keep it
/// busy for ever. The library also finds a directory that lies elsewhere, by its end rather than its start, and
/// misreads an end record that some lengths of comment follow, so only the plain layout, with no comment, is let
/// through.
bool isSafeZip(std::string_view zip) {
  constexpr std::string_view kEndMark = "PK\5\6";
  constexpr std::string_view kLocatorMark = "PK\6\7";
  constexpr std::string_view kWideEndMark = "PK\6\6";
  constexpr std::string_view kEntryMark = "PK\1\2";
  constexpr size_t kEndSize = 22;
  constexpr size_t kLocatorSize = 20;
  constexpr size_t kWideEndSize = 56;
  constexpr size_t kEntrySize = 46;
  constexpr uint32_t kTypeBits = 0170000;
  constexpr uint32_t kLinkType = 0120000;
  // Whether `size` bytes from `at` lie within the file and start with the mark.
  const auto holds = [&](uint64_t at, size_t size, std::string_view mark) {
    return at <= zip.size() && size <= zip.size() - at && zip.substr(at, mark.size()) == mark;
  };
  if (zip.size() < kEndSize) return false;
  uint64_t end = zip.size() - kEndSize;
  if (!holds(end, kEndSize, kEndMark)) return false;
  uint64_t entries = LittleEndian(zip, end + 10, 2);
  uint64_t directorySize = LittleEndian(zip, end + 12, 4);
  uint64_t at = LittleEndian(zip, end + 16, 4);
  // Whenever the locator of a Zip64 end record stands before the end record, the library reads only the Zip64 one.
  if (end >= kLocatorSize && holds(end - kLocatorSize, kLocatorSize, kLocatorMark)) {
    end = LittleEndian(zip, end - kLocatorSize + 8, 8);
    if (!holds(end, kWideEndSize, kWideEndMark)) return false;
    entries = LittleEndian(zip, end + 32, 8);
    directorySize = LittleEndian(zip, end + 40, 8);
    at = LittleEndian(zip, end + 48, 8);
  }
  if (at > end || end - at != directorySize) return false;
  // Each entry takes at least its fixed part, so however large the count, the walk soon leaves the file.
  for (; entries > 0; --entries) {
    if (!holds(at, kEntrySize, kEntryMark)) return false;
    // The library takes most systems that an entry says it was written on to have links, so all are checked.
    if ((LittleEndian(zip, at + 38, 4) >> 16 & kTypeBits) == kLinkType) return false;
    at += kEntrySize + LittleEndian(zip, at + 28, 2) + LittleEndian(zip, at + 30, 2) + LittleEndian(zip, at + 32, 2);
  }
  return at == end;
}

/// Whether the path is a file that is refused as a zip file. A folder is read as it is.
bool isUnsafeZipFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return true;
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return !isSafeZip(bytes);
}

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
  if (!ready() || isUnsafeZipFile(path) || !PHYSFS_mount(path.c_str(), nullptr, 0)) return std::nullopt;
  return readAndUnmount(path.c_str());
}

std::optional<FileSet> ReadArchiveBytes(std::string_view bytes) {
  constexpr const char* kMount = "bundle.zip";
  if (!ready() || !isSafeZip(bytes)) return std::nullopt;
  PHYSFS_Io* stream = MemoryStream::Open(bytes);
  if (PHYSFS_mountIo(stream, kMount, nullptr, 0)) return readAndUnmount(kMount);
  stream->destroy(stream);
  return std::nullopt;
}

}  // namespace vorn
