#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace vorn {

/// The side panel of a tooltip in the bag, with a row for each screen where the item can be had.
class WaysOfObtainingPanel : public Component {
 public:
  /// Hides the panel and puts the tooltip's main panel in the middle.
  void Reset(const Ref<Node>& mainPanel);
  /// Opens or closes the panel, and moves the main one to suit. True when it opens.
  bool Toggle(const Ref<Node>& mainPanel, const std::vector<std::string>& modules, const Action<>& closeTooltip);

 private:
  void reveal();

  Ref<Node> transContainerObtain, prefabWayOfObtianItem;
  FIELDS(transContainerObtain, prefabWayOfObtianItem)
};

}  // namespace vorn
