#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace vorn {

class Node;

/// A screen point at which the pointer reaches each thing that would react to it, by the thing's path in the tree. The
/// paths are without their digits, so the cells of a list or a board count as one kind of control.
using Controls = std::map<std::string, std::vector<Vec2>>;

Controls FindControls();
/// The kind of control that a node is: its path without digits.
std::string KindOf(const Node& control);

}  // namespace vorn
