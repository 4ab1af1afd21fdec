#pragma once

namespace vorn {

class RemoteConfigService;

/// Copies the active remote configuration into the settings that it controls. A key that is empty or malformed empties
/// its own setting and leaves the others alone.
void fetchComplete(const RemoteConfigService& remote);

}  // namespace vorn
