#pragma once

// What the skill and element-soul tooltips share.

#include <string>

#include "engine/scene/node.h"

namespace vorn {

class Text;

/// Writes the text and makes the panel as high as it needs to be.
void ShowTooltipDescription(const Ref<Text>& text, std::string description, const Ref<Node>& panel);
/// Writes the cost in short form. Its row, the text's parent, is hidden when there is nothing to pay.
void ShowTooltipCost(const Ref<Text>& text, int cost);
/// Half transparent while what it needs is not there yet.
void ShowTooltipButton(const Ref<Node>& button, bool shown, bool ready);

}  // namespace vorn
