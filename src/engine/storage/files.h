#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace vorn {

/// A file that could not be written, or a name that would leave its folder.
class FileError : public std::system_error {
 public:
  using std::system_error::system_error;
  bool IsDiskFull() const;
};

struct Files {
  enum class Access { Default, OwnerOnly };

  /// The user's data folder, without a closing "/": $XDG_DATA_HOME/vorn-pets unless another was set.
  static std::string DataFolder();
  static void SetDataFolder(std::string folder);

  /// False for an empty or absolute name and for one with a ".." step, a backslash or a NUL.
  static bool IsSafeName(std::string_view name);
  /// The path of a name, which may have sub-folders, in a folder. Every name that comes from outside goes through
  /// here. Throws FileError when it is not safe.
  static std::string Inside(std::string_view folder, std::string_view name);
  /// Inside the data folder.
  static std::string DataPath(std::string_view name);

  static bool Exists(const std::string& path);
  /// None when it is missing or unreadable.
  static std::optional<std::string> Read(const std::string& path);
  /// Creates missing folders and replaces the file in one step, so that it is never seen half written. Throws
  /// FileError.
  static void Write(const std::string& path, std::string_view bytes, Access access = Access::Default);
  /// Removes a file or a whole folder; false when nothing was removed.
  static bool Remove(const std::string& path);
};

}  // namespace vorn
