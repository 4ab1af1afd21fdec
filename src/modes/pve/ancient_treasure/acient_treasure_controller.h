#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/enums.h"
#include "core/json.h"
#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "modes/pve/item_bonus.h"

namespace vorn {

class AcientTreasureItem;
class AcientTreasureMovingCount;
class AcientTreasureRewardItem;
class AcientTreasureScroller;
class AcientTreasureTopItem;
class BackComponent;
class Button;
class Graphic;
class Image;
class NumberImage;
class ScrollView;
class Text;
class TimerController;
struct AcientTreasureBossModel;

/// The lobby of the ancient treasure. Each season the player chooses one element's line of floors on a wheel, and then
/// climbs it with lives, battle tickets and boosts; its floor list, ranking and rewards are panels of the same screen.
class AcientTreasureController : public BasicModule {
 public:
  using ItemBonus = vorn::ItemBonus;

  /// The boosts of the last list shown, bought or not; the battle sends the bought ones.
  static inline ItemBonusMap DicOrderItem;
  /// Each runs once: when the screen has been filled, and when it closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  static constexpr int kBranches = 6;
  /// The wheel's order of the elements.
  static constexpr std::array<const char*, kBranches> configCircleBranch{"f", "w", "e", "l", "d", "t"};
  /// The wheel's angle while each of them is chosen.
  static constexpr std::array<float, kBranches> configCircleDegree{0, -60, -120, -180, -240, -300};
  /// The floor record of a branch's floor; the branch's last for a floor beyond it, and none for an empty branch.
  static Shared<AcientTreasureBossModel> FloorRecord(const std::string& branch, int node);
  static int FloorCount(const std::string& branch);
  /// 9999 for a rank that is none, or too far down to tell.
  static int ShownRank(int rank);
  static std::string RankIconName(int rank);

  void InitData(const JsonMap& dataObj);
  /// Turns the wheel at once to the branch and shows its page.
  void ForceEnterInfo(const std::string& branch);
  void SelectBranch_Editor(int index);
  void OnSelectBoost_Editor(const std::string& key);
  /// The floor list of the chosen branch.
  void initInfoBranch();
  void initPool();
  void SelectTopByBranch_Editor(const std::string& branch);

  const std::string& MainBranch() const { return mainBranch; }
  Enums::TypeTimer TimerState() const { return typeTimer; }
  const std::vector<Sprite>& Sprites() const { return sprites; }
  /// Deactivates the screen while the line-up opens a pet's upgrade, and brings it back after.
  static void SetUpgradeHooks();

 private:
  void OnCreate() override;
  void LateUpdate() override;

  // acient_treasure_controller.cpp
  void prepare();
  void placeBadgeTargets();
  void moveBadges();
  void showBranchCounts();
  void startSeasonClock(const std::string& key);
  void turnWheel(int index, int previous, float time);
  void onTurned(int index);
  void onNextBranch();
  void onPrevBranch();
  void onChoseBranchStartSeason();
  void onChoseBranchComplete(const std::string& result);
  std::string allowedNames() const;
  bool allows(const std::string& branch) const;
  void onClose();

  // acient_treasure_info.cpp
  void enterInfo();
  void showRanks();
  void startBossFigure();
  void layOutBoosts(const JsonList& items);
  void showBoughtTip(const std::string& key);
  void buyBoost(const std::string& key);
  void showLives();
  void showBattleTickets();
  bool canFightHere() const;
  void onFight();
  void buyLives(int quantity);
  /// What `quantity` lives cost, at the price that the season gave.
  ClampedLong livesPrice(int quantity) const;
  void onBuyLifeComplete(const std::string& result);
  void onStartGame(const JsonMap& team);
  void onClickBattleTicket();
  void onBuyTicketComplete(const std::string& result);

  // acient_treasure_panels.cpp
  void closeFloors();
  void showPooledList();
  void showRecycledList();
  void onTopComplete(const std::string& result);
  void closeTops();
  void onShowRewards();
  void onRewardsComplete(const std::string& result);
  void closeRewards();

  // The wheel page.
  Ref<Node> transformWheelPage, transformCircle;
  std::vector<Ref<Node>> configCircleTransform;
  std::vector<Ref<Node>> badgeTargets;
  std::vector<Ref<AcientTreasureMovingCount>> countBadges;
  Ref<Image> imageMap;
  std::vector<Sprite> textures;
  Ref<Graphic> effectMain, effectLarge;
  std::vector<Color> configColorMain, configColorLarge;
  Ref<Button> btnNextBranch, btnPrevBranch, btnJoin;
  Ref<Text> txtSelectOnce, txtTimeWheel;
  Ref<Node> decorLeft, decorRight;
  // The info page.
  Ref<Node> transformInfoPage, transformPet, transformGift;
  Ref<Image> imageInfoBg, imageBranch, imageRankServer, imageRankAll;
  Ref<NumberImage> numberRankServer, numberRankAll;
  Ref<Text> txtServer, txtFloor, txtBattleTicket, txtTimeInfo;
  std::vector<Ref<Button>> btnBoosts;
  std::vector<Ref<Image>> imageLives;
  Ref<Button> btnStart, btnPlusTicket, btnTopServer, btnTopAll, btnReward, btnFloors;
  int maxLife = 10;
  // The floor list, the ranking and the rewards.
  Ref<Node> transformFloors;
  Ref<Button> btnCloseFloors;
  bool enableNewScroller = true;
  Ref<AcientTreasureScroller> optimizeScrollView;
  Ref<Node> transformContent;
  Ref<ScrollView> scrollRect;
  Ref<AcientTreasureItem> prefabPoolCell, prefabRecycledCell;
  Ref<Node> transformTops, transformTopServer, transformTopMultiServer;
  Ref<Image> imageTopBranch;
  Ref<Text> txtTopServer;
  Ref<Button> btnCloseTops;
  Ref<AcientTreasureTopItem> prefabTopItem;
  Ref<Node> transformRewards, transformRewardServer, transformRewardMultiServer;
  Ref<Image> imageRewardRankServer, imageRewardRankAll;
  Ref<NumberImage> numberRewardServer, numberRewardAll;
  Ref<Text> txtRewardServer, txtRewardAll;
  Ref<Button> btnCloseRewards;
  Ref<AcientTreasureRewardItem> prefabRewardItem;
  std::vector<Sprite> sprites;
  FIELDS(transformWheelPage, transformCircle, configCircleTransform, badgeTargets, countBadges, imageMap, textures,
         effectMain, effectLarge, configColorMain, configColorLarge, btnNextBranch, btnPrevBranch, btnJoin,
         txtSelectOnce, txtTimeWheel, decorLeft, decorRight, transformInfoPage, transformPet, transformGift,
         imageInfoBg, imageBranch, imageRankServer, imageRankAll, numberRankServer, numberRankAll, txtServer, txtFloor,
         txtBattleTicket, txtTimeInfo, btnBoosts, imageLives, btnStart, btnPlusTicket, btnTopServer, btnTopAll,
         btnReward, btnFloors, maxLife, transformFloors, btnCloseFloors, enableNewScroller, optimizeScrollView,
         transformContent, scrollRect, prefabPoolCell, prefabRecycledCell, transformTops, transformTopServer,
         transformTopMultiServer, imageTopBranch, txtTopServer, btnCloseTops, prefabTopItem, transformRewards,
         transformRewardServer, transformRewardMultiServer, imageRewardRankServer, imageRewardRankAll,
         numberRewardServer, numberRewardAll, txtRewardServer, txtRewardAll, btnCloseRewards, prefabRewardItem, sprites)
  OPERATIONS(SelectBranch_Editor, OnSelectBoost_Editor, initInfoBranch, initPool, SelectTopByBranch_Editor)

  Ref<BackComponent> backComponent;
  JsonMap currentDataObj, currentSeassonObj, nodeObj;
  int indexBranch = 0;
  std::string mainBranch = "f";
  bool canNext = true;
  std::vector<std::string> currentListAllowBranch;
  ClampedInt currentNode{1};
  Shared<AcientTreasureBossModel> currentModel;
  int currentLife = 3;
  ClampedInt currentCostLife;
  int currentQuantityBuyLife = 0;
  std::vector<ItemBonus> listItemBonus;
  Enums::TypeTimer typeTimer = Enums::TypeTimer::ToEnd;
  std::string strTimer;
  Ref<TimerController> timerController;
  bool isCreatingPet = false;
  Action<> callbackAfterLoadPet;
  bool turning = false;
  std::vector<Ref<AcientTreasureItem>> listItem;
};

}  // namespace vorn
