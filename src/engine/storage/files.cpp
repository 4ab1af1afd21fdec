/*
 * Builds paths from names that may not leave their folder, and reads, replaces and removes files
 * at given paths. `DataPath` goes through `Inside`, which refuses unsafe names, while the
 * functions that touch the disk take a path as it is. Reading reports failure as none, but writing
 * throws, so that lost data does not go unnoticed.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

namespace vorn {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kOwnerOnlyMode = 0600;
constexpr mode_t kDefaultMode = 0644;

std::string defaultDataFolder() {
  // An unset, empty or relative value falls through to HOME. Without HOME the folder is relative
  // to the working directory.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && *data == '/') return std::string(data) + "/vorn-pets";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : ".") + "/.local/share/vorn-pets";
}

std::string& dataFolder() {
  static std::string folder = defaultDataFolder();
  return folder;
}

/// False with errno set.
bool writeAll(int file, std::string_view bytes) {
  // One call may take only part of the bytes, so the rest is offered again. An interrupted call is
  // simply repeated.
  while (!bytes.empty()) {
    const ssize_t written = ::write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool FileError::IsDiskFull() const {
  // An exhausted quota counts as a full disk too. `std::errc` has no name for it, hence the raw
  // number.
  return code() == std::errc::no_space_on_device || code() == std::error_condition(EDQUOT, std::generic_category());
}

std::string Files::DataFolder() { return dataFolder(); }
void Files::SetDataFolder(std::string folder) { dataFolder() = std::move(folder); }

bool Files::IsSafeName(std::string_view name) {
  // The length is given because the NUL would otherwise end the literal.
  constexpr std::string_view kForbidden("\\\0", 2);
  if (name.empty() || name.starts_with('/') || name.find_first_of(kForbidden) != name.npos) return false;
  // With a slash at both ends, one search finds the step anywhere: "a/.." becomes "/a/../" and is
  // refused, while "a..b" passes.
  return ("/" + std::string(name) + "/").find("/../") == std::string::npos;
}

std::string Files::Inside(std::string_view folder, std::string_view name) {
  if (!IsSafeName(name)) {
    throw FileError(std::make_error_code(std::errc::invalid_argument),
                    "unsafe file name \"" + std::string(name) + "\"");
  }
  // Joining an absolute name would discard the folder, which the check above rules out.
  return (fs::path(folder) / name).string();
}

std::string Files::DataPath(std::string_view name) { return Inside(dataFolder(), name); }

bool Files::Exists(const std::string& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

std::optional<std::string> Files::Read(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return std::nullopt;
  std::string bytes(size, '\0');
  std::ifstream file(path, std::ios::binary);
  // A file that shrank after its size was taken gives a short read, and so none.
  if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

void Files::Write(const std::string& path, std::string_view bytes, Access access) {
  std::error_code error;
  if (const fs::path folder = fs::path(path).parent_path(); !folder.empty()) fs::create_directories(folder, error);
  if (error) throw FileError(error, path);

  // The draft lies beside its target because a rename is atomic only within one file system.
  std::string draft = path + ".XXXXXX";
  const int file = ::mkostemp(draft.data(), O_CLOEXEC);
  if (file < 0) throw FileError(errno, std::generic_category(), path);
  // The order matters: the mode is set before any content is there, and the data reaches the disk
  // before the rename, so a crash cannot leave the name on an incomplete file. The first failure
  // stops the chain.
  const bool replaced = ::fchmod(file, access == Access::OwnerOnly ? kOwnerOnlyMode : kDefaultMode) == 0 &&
                        writeAll(file, bytes) && ::fdatasync(file) == 0 && ::rename(draft.c_str(), path.c_str()) == 0;
  // Saved at once, since closing and unlinking may overwrite `errno`.
  const int failure = errno;
  ::close(file);
  if (replaced) return;
  ::unlink(draft.c_str());
  throw FileError(failure, std::generic_category(), path);
}

bool Files::Remove(const std::string& path) {
  std::error_code error;
  const auto removed = fs::remove_all(path, error);
  // On an error the count is the largest possible number, so the error must be checked as well.
  return !error && removed > 0;
}

}  // namespace vorn
