#pragma once

#include <vector>

#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ui/lists/optimize_scroll_view.h"

namespace vorn {

class Image;
class Text;
class UserAvatar;

/// One row of an arena's ranking. Positions 1 to 3 show a medal in place of the number; in the world's list the name
/// follows the player's server. Tapping the avatar opens the player's profile.
class TopItem : public Component {
 public:
  /// With `streak`, the row shows "streak_max" without an elo icon, as the live arena's all-server list does.
  void InitData(const JsonMap& entry, bool isWorld, const std::string& eloKey = "elo", bool streak = false);

 private:
  Ref<Text> txtTop, txtElo, txtPower, txtName;
  Ref<Image> topIcon, eloIcon;
  Ref<UserAvatar> userAvatar;
  FIELDS(txtTop, txtElo, txtPower, txtName, topIcon, eloIcon, userAvatar)
};

/// A row of the live arena's rankings: the all-server list ranks by the best win streak.
class TopItemPVP : public TopItem {
 public:
  void InitData(const JsonMap& entry, bool isTopWorld) { TopItem::InitData(entry, isTopWorld, "elo_pvp", isTopWorld); }
};

/// An arena's ranking, of which only the rows in view exist.
class RankingList : public OptimizeScrollView {
 public:
  static constexpr int kRowSize = 84;

  void Show(const JsonList& entries, bool isWorld, const std::string& eloKey, bool streak);
  Ref<CellView> GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) override;

 private:
  std::vector<JsonMap> rows;
  bool world = false;
  std::string key = "elo";
  bool byStreak = false;
};

/// One row of an arena's season rewards: a medal for ranks 1 and 2, the row's own text for the others.
class RewardItem : public Component {
 public:
  /// A row whose "rank" is at most this draws its medal; a later one writes its "des_rank".
  static constexpr int kMedals = 2;
  void InitData(const JsonMap& row);

 private:
  Ref<Text> txtTop;
  Ref<Image> topIcon;
  Ref<Node> transformReward;
  FIELDS(txtTop, topIcon, transformReward)
};

}  // namespace vorn
