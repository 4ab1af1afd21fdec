#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace vorn {

class Text;

/// The pointing hand, with its node at the fingertip. The fingertip rests on the edge of its target, and the hand and
/// its caption lie beside it where they hide neither the target nor its labels nor the guide's dialogs, the caption
/// none of the texts of the button or card that holds the target either, and as little else as they can: the other
/// buttons that can be tapped least of all.
class TutorialHand : public Component {
 public:
  /// An empty key shows no caption. The target's own texts are its labels; `labels` adds what a step speaks of that
  /// lies outside it, such as a price beside a button, and `spokenOf` what only the caption must leave in sight, such
  /// as the team that a pet joins.
  void PointAt(const Ref<Node>& newTarget, const std::string& captionKey, std::vector<Ref<Node>> labels = {},
               std::vector<Ref<Node>> spokenOf = {});
  Ref<Node> Target() const { return target; }
  /// Everything that the hand and its caption keep in sight: the target, its texts and the labels given.
  std::vector<Ref<Node>> KeptInSight() const;
  /// What the caption keeps in sight besides: the texts of the button or card that holds the target and of the labels,
  /// and what it speaks of.
  std::vector<Ref<Node>> KeptFromWords() const;
  /// Where the hand and its caption lie on the screen; nothing while the target is hidden.
  std::vector<Rect> Drawn() const;

 private:
  /// Where the hand lies beside its target.
  enum class Side { Right, Below, Left, Above };
  struct Placement {
    Side side = Side::Right;
    int captionSpot = 0;
    Vec2 shift;  // of the caption from its spot, on the screen
  };

  void LateUpdate() override { follow(); }
  void follow();
  void choosePlacement(const Rect& onScreen);
  bool hidesWhatMatters(const Rect& onScreen) const;
  bool coversWhatCameSince(const Rect& onScreen);
  /// How much of what can be read or tapped the caption covers at `words`.
  float covered(const Rect& words) const;
  void apply(const Placement& placement, const Rect& onScreen);
  Vec2 tipOf(Side side, const Rect& onScreen) const;
  Rect handAround(Side side, Vec2 tip) const;
  Rect captionAt(int spot, Side side, const Rect& hand, const Rect& onScreen) const;
  Rect wordsAt(const Placement& at, const Rect& hand, const Rect& onScreen) const;

  Ref<Node> finger, caption;
  Ref<Text> txtCaption;
  FIELDS(finger, caption, txtCaption)

  Ref<Node> target;
  std::vector<Ref<Node>> extraLabels, spokenOf;
  Placement placement;
  Rect placedFor;  // the target's place on the screen when the placement was chosen
  float coveredWhenPlaced = 0;
  double lookedRound = 0;  // when the caption last looked at what it covers
};

}  // namespace vorn
