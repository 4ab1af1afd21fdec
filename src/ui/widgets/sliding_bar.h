#pragma once

#include "engine/anim/tween.h"
#include "engine/scene/node.h"

namespace vorn {

/// A bar that shows how far it has come by where its moving end lies rather than by a fill amount, or the marker that
/// rides on the end of a bar. The template anchors the end at the bar's empty end, so that its anchored position is the
/// distance along the bar whatever the pivots of the bar and its track. A sibling of a sideways end named "Fill",
/// anchored at the empty end too, is stretched up to the end, so that the track is filled as far as the end has come.
namespace SlidingBar {

/// Puts the end of a bar that grows to the right `along` units from its empty end, keeping its height.
void Place(const Ref<Node>& end, float along);
/// Slides the end there from where it is.
Tween Slide(const Ref<Node>& end, float along, float seconds);
/// Puts the end of a bar that grows upward `along` units above its empty end, keeping its x.
void Raise(const Ref<Node>& end, float along);

}  // namespace SlidingBar
}  // namespace vorn
