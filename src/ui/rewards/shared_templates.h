#pragma once

#include <string>

#include "engine/scene/node.h"

namespace vorn {

/// Copies a template of a bundle that is always loaded once the player is in the game. Empty, with a warning, while it
/// is not.
Ref<Node> CloneFromBundle(const std::string& bundleName, const std::string& templateName, const Ref<Node>& parent);

}  // namespace vorn
