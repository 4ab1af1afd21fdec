#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace vorn {

/// A dialog of the guide, about one button. It goes when that button goes or gives way to another. It keeps its place
/// in the template unless it would hide there what must stay in sight: its button and the button's labels, what it
/// speaks of, the hand, its caption and what they point at, and the other buttons that can be tapped; then it moves to
/// where it hides the least of them, and of everything else.
class TutorialBubble : public Component {
 public:
  /// `subjects` are what the words speak of besides the button.
  void About(const Ref<Node>& button, std::vector<Ref<Node>> subjects = {});
  /// The button first, then its labels and what the words speak of.
  std::vector<Ref<Node>> KeptInSight() const;
  /// Where the dialog stands on the screen, whole.
  Rect Placed() const;

 private:
  void OnEnable() override;
  void LateUpdate() override;
  std::vector<Rect> mustSee() const;
  void choosePlace();

  Ref<Node> button;
  bool aboutButton = false;
  std::vector<Ref<Node>> subjects;

  bool homeKnown = false;
  Vec2 home;  // the template's anchored position
  bool placed = false;
  Rect placedFor;                   // the button's place on the screen when the dialog's was chosen
  std::vector<Rect> handPlacedFor;  // and the hand's
};

}  // namespace vorn
