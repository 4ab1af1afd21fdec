#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/enums.h"
#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/ui/recycling_list.h"
#include "ui/lists/optimize_scroll_view.h"

namespace vorn {

class EffectScaleClick;
class EventTournamentController;
class Image;
class Skeleton;
class Text;
class UserAvatar;

/// A chest of the tournament's track: the star coins that open it, and its state.
class EventTournamentMileItem : public Component {
 public:
  static inline const std::vector<std::string> strNameReward{"blue", "violet", "yellow", "red"};
  /// The chest's skin for the answer's "chest": 1 blue up to 4 and above red; none or 0 blue.
  static const std::string& SkinOf(int chest);

  void InitData(const JsonMap& dataItem, int mile, const Ref<EventTournamentController>& eventMain);
  /// A closed chest whose star coins have been reached becomes claimable.
  void checkStatusCanReceive(int curTicket);
  void UpdateStatusReceived();
  void OnHideTooltip();
  void OnHide();

  int Index = 0;
  Enums::StatusReceive status = Enums::StatusReceive::None;

 private:
  void OnCreate() override;
  void onClickReward();
  void showTick();

  Ref<Text> txtMile;
  Ref<Skeleton> skeletonReward;
  Ref<EffectScaleClick> btnClick;
  Ref<Node> tickComplete, transTooltip, transContainerGiftTooltip;
  FIELDS(txtMile, skeletonReward, btnClick, tickComplete, transTooltip, transContainerGiftTooltip)

  Ref<EventTournamentController> EventTournament;
  JsonMap dicGift;
};

/// A row of the tournament's ranking, with the reward of its rank.
class EventTournamentTopItem : public CellView {
 public:
  /// `configGift` holds the rank rewards by rank.
  void Init(const JsonMap& data, const std::map<int, JsonMap>& configGift);
  void ReShowAvatar();

 private:
  Ref<Text> txtName, txtScore, txtRank;
  Ref<Image> imgRank;
  std::vector<Sprite> sprRanks;
  Ref<UserAvatar> avatar;
  Ref<Node> transGiftContainer;
  FIELDS(txtName, txtScore, txtRank, imgRank, sprRanks, avatar, transGiftContainer)

  int avatarId = 0;
};

/// The tournament's ranking, of which only the rows in view exist.
class EventTournamentScroller : public OptimizeScrollView {
 public:
  static constexpr int kRowSize = 54;

  /// The reward of a rank: that of the configured rank at or just below it; none when there is none.
  static JsonMap RewardOfRank(const std::map<int, JsonMap>& configGift, int rank);

  using OptimizeScrollView::SetData;
  void SetData(const JsonList& rows, const JsonList& configGift);
  Ref<CellView> GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) override;

 private:
  void OnCreate() override;
  void onVisibilityChanged(Ref<CellView> cell);

  std::vector<JsonMap> listData;
  std::map<int, JsonMap> dicGiftConfig;
};

}  // namespace vorn
