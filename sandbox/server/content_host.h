#pragma once

#include <optional>
#include <string>

namespace vorn::sandbox {

/// Whether the path lies under "StreamingAssets/" (start-up files) or "asset/" (pictures, sounds and bundles).
bool IsContentPath(const std::string& path);
std::optional<std::string> HostedFile(const std::string& path);

}  // namespace vorn::sandbox
