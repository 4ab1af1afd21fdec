#pragma once

#include <set>
#include <string>

namespace vorn {

/// Screens by the name of their class: every screen and popup that the router opens (`BasicModule`), and the battles.
using Screens = std::set<std::string>;

/// Every screen that the client has, whether or not a player can reach it.
Screens AllScreens();
/// Those that are open now.
Screens OpenScreens();

}  // namespace vorn
