#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/template_library.h"

namespace vorn {

/// All files of a folder or zip file; none when it is missing, broken or unreasonably large.
std::optional<FileSet> ReadArchive(const std::string& path);
/// The same for a zip file in memory.
std::optional<FileSet> ReadArchiveBytes(std::string_view bytes);

}  // namespace vorn
