#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "engine/ui/recycling_list.h"
#include "ui/lists/optimize_scroll_view.h"

namespace vorn {

class AcientTreasureController;
class Button;
class Image;
class NumberImage;
class Text;
struct AcientTreasureBossModel;

/// One floor of a branch's list: passed, to be fought, or locked.
class AcientTreasureItem : public CellView {
 public:
  void InitData(const Shared<AcientTreasureBossModel>& model, int node, int userNode);

 private:
  void onFight();
  void onStartGame(const JsonMap& dataTeam);

  Ref<Text> txtNode;
  Ref<Node> transformGift, transformLock, transformPass;
  Ref<Button> btnFight;
  FIELDS(txtNode, transformGift, transformLock, transformPass, btnFight)

  Shared<AcientTreasureBossModel> acientTreasureBossModel;
  /// The reward last laid out, so that a recycled cell with an equal one keeps its widgets.
  std::string currentJsonGift;
  int floor = 0;
};

/// The recycled list of a branch's floors.
class AcientTreasureScroller : public OptimizeScrollView {
 public:
  using OptimizeScrollView::SetData;
  void SetData(std::vector<Shared<AcientTreasureBossModel>> floors, ClampedInt userNode);
  Ref<CellView> GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) override;

 private:
  std::vector<Shared<AcientTreasureBossModel>> listData;
  ClampedInt currentNode;
};

/// A climber of the branch's ranking, of the player's server or of all.
class AcientTreasureTopItem : public Component {
 public:
  void InitData(const JsonMap& dataObj, const std::vector<Sprite>& sprites, bool isAllServer);

 private:
  Ref<Image> imageBg, imageRank;
  Ref<Text> txtName, txtClub, txtNode;
  Ref<NumberImage> numberRank;
  FIELDS(imageBg, imageRank, txtName, txtClub, txtNode, numberRank)
};

/// What a band of ranks wins at the season's end.
class AcientTreasureRewardItem : public Component {
 public:
  /// A row whose "rank" is at most this draws its medal and number; a later one writes its "des_rank".
  static constexpr int kMedalRanks = 3;
  void InitData(const JsonMap& dataObj, const std::vector<Sprite>& sprites, bool isAllServer);

 private:
  Ref<Image> imageBg, imageRank;
  Ref<Text> txtRank;
  Ref<NumberImage> numberRank;
  Ref<Node> transformGift;
  FIELDS(imageBg, imageRank, txtRank, numberRank, transformGift)
};

/// A branch's count badge, which follows its place on the turning wheel.
class AcientTreasureMovingCount : public Component {
 public:
  Ref<Node> Target;

 private:
  OPTIONAL_FIELDS(Target)
};

}  // namespace vorn
