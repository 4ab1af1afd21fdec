#pragma once

#include <functional>
#include <set>
#include <string>

namespace vorn {

class Component;

/// The names of the registered component classes whose sample `is` accepts, each a class of its own and not one
/// registered under another's name. A sample is only asked what it is, never attached to a node.
std::set<std::string> RegisteredKinds(const std::function<bool(const Component&)>& is);

}  // namespace vorn
