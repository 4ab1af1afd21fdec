#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn {

/// What two peers send to the sandbox's realtime zones and its battle host, in one process with the sandbox.
void FuzzSandboxHost(std::string_view input);
std::vector<std::string> SandboxHostSamples();

}  // namespace vorn
