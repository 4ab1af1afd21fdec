#pragma once

#include "engine/anim/tween.h"
#include "engine/scene/node.h"

namespace vorn {

/// A bar that shows how far it has come by where its moving end lies rather than by a fill amount. The template anchors
/// that end at the bar's empty end, so that its anchored x is the distance along the bar whatever the pivots of the bar
/// and its track. A sibling of the end named "Fill", anchored at the empty end too, is stretched up to the end, so that
/// the track is filled as far as the end has come.
namespace SlidingBar {

/// Puts the end `along` units from the empty end, keeping its height.
void Place(const Ref<Node>& end, float along);
/// Slides the end there from where it is.
Tween Slide(const Ref<Node>& end, float along, float seconds);

}  // namespace SlidingBar
}  // namespace vorn
