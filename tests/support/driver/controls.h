#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace vorn {

/// A screen point at which the pointer reaches each thing that would react to it, by the thing's path in the tree. The
/// paths are without their digits, so the cells of a list or a board count as one kind of control.
using Controls = std::map<std::string, std::vector<Vec2>>;

/// With `pagers`, also the kinds of control that change what a screen shows without leaving it: tabs not shown yet, and
/// the buttons and bars of a scroll view that are not among its items. With `nodes`, the controls of each kind, in the
/// order of their points.
Controls FindControls(std::set<std::string>* pagers = nullptr,
                      std::map<std::string, std::vector<Ref<Node>>>* nodes = nullptr);
/// The kind of control that a node is: its path without digits.
std::string KindOf(const Node& control);
/// Whether the control lies in a scroll view, where the wheel moves what the view shows.
bool IsInScrollView(const Node& control);

}  // namespace vorn
