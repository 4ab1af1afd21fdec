#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vorn {

class Text;

/// The pointing hand, with its node at the fingertip. It stays on its target while that moves, and keeps its picture
/// and its caption on the screen.
class TutorialHand : public Component {
 public:
  /// An empty key shows no caption.
  void PointAt(const Ref<Node>& newTarget, const std::string& captionKey);
  /// Points at a place beside the target's pivot, in canvas units, instead of at its middle.
  void SetOffset(Vec2 fromPivot);
  Ref<Node> Target() const { return target; }

 private:
  void LateUpdate() override { follow(); }
  void follow();
  void placeCaption(Vec2 tip);

  Ref<Node> finger, caption;
  Ref<Text> txtCaption;
  FIELDS(finger, caption, txtCaption)

  Ref<Node> target;
  std::optional<Vec2> offset;
};

}  // namespace vorn
