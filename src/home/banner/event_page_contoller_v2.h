#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;
class ScrollBar;
class Text;

/// A page view that snaps to the nearest page when it is let go, with a marker for each page. The template holds the
/// first marker.
class EventPageContollerV2 : public Component {
 private:
  void OnCreate() override;
  void Update() override;
  void updateNode(int page);

  Ref<ScrollBar> scrollBar;
  Ref<Text> textButton;
  Ref<Node> nodeTransform, node;
  std::vector<Ref<Node>> eventPageItem;
  /// The markers of the current page and of the others.
  Sprite nodeIMG, nodeIMGNorm;
  FIELDS(scrollBar, textButton, nodeTransform, node, eventPageItem, nodeIMG, nodeIMGNorm)

  std::vector<Ref<Image>> listNode;
  float distance = 0;  // between two pages, on the scroll bar
  float scroll_pos = 0;
  bool isRunning = false;  // a drag has ended, and its page has not been reported yet
};

}  // namespace vorn
