#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/enums.h"
#include "core/json.h"
#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "events/minigames/milestone_track.h"
#include "ui/rewards/claims_by_tap.h"

namespace vorn {

class FadeGroup;
class Image;
class Text;

/// One milestone of a mini-game's track: its gift, its number, and a look for ahead, claimable and claimed. A track
/// whose template gives three backgrounds (`sprBG`) shows the state by its background; the others by a highlight.
class MilestoneItem : public ClaimsByTap {
 public:
  int Mile = 0;
  Enums::StatusReceive Status = Enums::StatusReceive::None;
  /// With `Mile`, when it is tapped while claimable.
  Action<int> OnClickReceive;

  void Init(int mile, Enums::StatusReceive status, const JsonMap& gift, bool framed);
  void SetStatus(Enums::StatusReceive status);
  void SetStatusUI();
  void OnClickItem();
  bool CanClaimByTap() const override { return Status == Enums::StatusReceive::Claim; }
  float X() const;

 private:
  void OnCreate() override;

  Ref<Text> txtMile;
  Ref<Node> transGiftContainer, transEffectCanReceive, transChecked, transBackground2, maskClick;
  Ref<FadeGroup> transAlpha;
  Ref<Image> imgBackground;
  std::vector<Sprite> sprBG;
  FIELDS(txtMile, transGiftContainer)
  OPTIONAL_FIELDS(transEffectCanReceive, transChecked, transBackground2, maskClick, transAlpha, imgBackground, sprBG)
  OPERATIONS(OnClickItem)

  Color colorText;
};

/// The milestones of a mini-game and the bar that shows how far the points have come. Each screen keeps one, with the
/// items of its template and the shape of its bar.
class MilestoneTrackView {
 public:
  MilestoneTrackView() = default;
  MilestoneTrackView(std::vector<Ref<MilestoneItem>> items, MilestoneTrack shape, bool framedGifts);

  /// From a map of milestones in decimal to {"status", "gift"}: item k takes the k-th smallest.
  void FillFromMap(const JsonMap& progress);
  /// From records of {"id", "status", "gift"}, item k taking record k.
  void FillFromList(const JsonList& progress);
  /// The first item, in item order, that is ahead and that the points reach becomes claimable: one at most each time
  /// the points grow, the others waiting for the next growth. True when one did.
  bool Reach(int points);
  void MarkClaimed(int mile);
  /// Every shown item is claimed; false on an empty track.
  bool AllClaimed() const;
  /// Each shown item becomes claimable when the points reach it, and ahead otherwise.
  void Restart(int points);
  /// The x of the bar's end for the points.
  float BarX(int points) const;
  const std::vector<int>& Miles() const { return miles; }
  int Highest() const { return miles.empty() ? 0 : miles.back(); }
  const std::vector<Ref<MilestoneItem>>& Items() const { return items; }
  /// Calls `claim` with the milestone whenever a claimable item is tapped.
  void OnClaim(const Action<int>& claim);

 private:
  void fill(const std::vector<std::tuple<int, std::string, JsonMap>>& rows);

  std::vector<Ref<MilestoneItem>> items;
  MilestoneTrack shape;
  bool framed = false;
  std::vector<int> miles;
};

}  // namespace vorn
