#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "battle/screen/fight_wait.h"
#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/anim/tween.h"
#include "engine/render/sprite.h"
#include "engine/scene/input.h"

namespace vorn {

class Button;
class HellGateGiftItem;
class HellGateLineUp;
class HellGateStatusPet;
class HellGateTeamItem;
class Image;
class NumberImage;
class SFSHellGate;
class ShopHellGateController;
class SmartFoxBasic;
class Text;
class TimerController;
class Toggle;

/// The lobby of the hell gate: a season in which three locked teams climb floor after floor against the gate's
/// bosses, keeping their wounds between fights. It owns the mode's realtime connection, which the battle borrows, and
/// shows the countdown to the season, the line-up, the main lobby or the sweep, as the season's data says.
class HellGateController : public BasicModule, public InertTaps {
 public:
  static constexpr int kMaxTeam = 3;
  static constexpr int kItems = 4;

  /// Runs once, when the screen has opened.
  static inline Action<> OnComplete;
  /// The player's counts of the four items, "hell_gate_item_1" to "hell_gate_item_4".
  static inline JsonMap HELL_ITEM;
  /// The offer that a battle has put in front of the player; absent when there is none.
  static inline JsonMap SHOP_ITEM;
  static void DisposeEvent();
  /// Adds a gift whose items the season's data will not bring until the next login, such as a bought offer's: the
  /// lobby's items with the rest of it, all of it or, refused, none.
  static void TakeGift(const JsonMap& gift, const std::string& nameEvent);

  Ref<SmartFoxBasic> GetSmartFoxBasic() const override;
  void DisConnectSmartfox();
  /// Hides the content; the connection and its listener stay, as they must while a battle runs.
  void HideHellGate();
  void ClearDataShop() { DataShop = {}; }
  /// A team's card chooses its team only in the main lobby; the sweep shows the teams without letting one be chosen.
  std::string_view WhyTapInertBelow(const Node& control) const override;

  // For the shop screen and the cells.
  void OnCallServiceBuyItem(int id);
  void ShowRank(int floor, int rank, const Ref<Image>& image, const Ref<NumberImage>& number);

 private:
  void OnCreate() override;
  /// Whether a tap on a team's card chooses that team.
  bool choosesTeam() const;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void handleReponse(const std::string& cmd, const RealtimeObject& params);

  // The season (hell_gate_controller.cpp).
  void onLoginCompleteHandler(const RealtimeObject& message);
  void hideAllTab();
  void showWaitingOpenGate();
  void setTextTimeOpen(int seconds);
  void onOpenEvent();
  void initTimeEnd();
  void setTextTimeEnd(int seconds);
  void onEndEvent();
  Routine askAgainLater();
  void showLineUpTeam();
  /// Shows the content again, with the line-up if it was showing, after a pet's upgrade.
  void reshow();
  void onLockLineupHellGateComplete(const RealtimeObject& lineUp);
  void onStartGame(const RealtimeObject& params);
  void onBackAction();
  void onShowHelp();
  void onCloseHellGate();

  // The main lobby (hell_gate_teams.cpp).
  void showMainLobby();
  void showQuantityItem();
  void setCurrentFloor(ClampedInt floor);
  void onShowLineUpItems();
  bool checkStatusTeam(int index) const;
  int autoSelectNextTeam() const;
  void loadTeamByIndex(int index);
  void updateStatusPet(const RealtimeObject& record);
  void onSelectTeam(int index);
  void OnUsedItem_Editor(int item);
  void onUseHellGateItem(const RealtimeObject& params);
  void onFightBoss();
  void loadAssetHandler(const RealtimeObject& params);
  /// A fight that the server refused, or whose battle never came.
  void onFightLost();
  void showBuyTicket();
  void onBuyTicketComplete(const std::string& result);
  void showTicket();
  void loadBoss();
  void addPetAnimation(const Ref<Node>& holder, int petId);
  void createPet(const Ref<Node>& holder, int petId, int request);

  // The sweep and the leaderboard (hell_gate_sweep.cpp).
  void showSweep();
  void onGetSweepGift();
  void onGetSweepGiftComplete(const std::string& result);
  void onGenerateInfoBossHellgate();
  void onGenerateBossCompleteHandler(const RealtimeObject& params);
  void OnShowPanelGift(const std::vector<JsonMap>& entries);
  Routine showItemGift(float step, int index);
  void onCloseSweep();
  Routine waitForBoss();
  void showLearderBoard();
  void showTabLeaderBoard(int tab);
  void onShowDataTop(const RealtimeObject& params);
  void onCloseTop();

  // The shop and the quick offer (hell_gate_shop.cpp).
  void getDataShop();
  void OnGetDataShopComplete(const std::string& result);
  void checkNotifyShop();
  void showNotifyShop();
  void showShop();
  bool isShopLoaded() const { return isLoadShopComplete; }
  Routine waitForShop();
  void onShowShop();
  void hideShop();
  void quickShowItemShop();
  void onSkipGiftShop();
  void onQuickBuyItem();
  void onBuyShopItemComplete(const std::string& result);
  void resetQuickShop();

  // The views and their parts.
  Ref<Node> transformController, transformSFS, transWaitingOpenGate, transMainLobby, transSweep, transBoss, transPet,
      transTeamItem, transCostStart, transTimeEnd;
  /// The plate that names the boss, shown with its figure.
  Ref<Node> transBossName;
  Ref<HellGateStatusPet> statusPet;
  std::vector<Ref<HellGateTeamItem>> teamLineUpItems;
  std::vector<Ref<Text>> txtItems;
  Ref<Text> txtFloor, txtCostStart, txtTicket, txtTimeEnd, txtTimeRemain;
  Ref<Image> imgFloor;
  Ref<Button> btnStart, btnShop, btnTicketPlus, btnTop;
  // The shop and the quick offer.
  Ref<Node> transQuickShop, transGiftContainer, transCostType, transNotifyShop;
  Ref<Text> txtCostItem, txtNotifyShop;
  Ref<Button> btnQuickBuy, btnSkip;
  Ref<ShopHellGateController> shopHellGate;
  // The sweep.
  Ref<Button> btnSweep, btnCloseSweep, btnReceiveSweep;
  Ref<Node> transSweepGiftPanel, transSweepGiftContainer;
  Ref<HellGateGiftItem> prefabGiftItem;
  // The leaderboard.
  Ref<Node> transLeaderBoard, transLeaderBoardContainer, prefabLeaderBoardItem;
  Ref<Button> btnCloseTop;
  Ref<Toggle> togTopServer, togTopWorld;
  Ref<Text> txtTopServerName;
  FIELDS(transformController, transformSFS, transWaitingOpenGate, transMainLobby, transSweep, transBoss, transBossName,
         transPet, transTeamItem, transCostStart, transTimeEnd, statusPet, teamLineUpItems, txtItems, txtFloor,
         txtCostStart, txtTicket, txtTimeEnd, txtTimeRemain, imgFloor, btnStart, btnShop, btnTicketPlus, btnTop,
         transQuickShop, transGiftContainer, transCostType, transNotifyShop, txtCostItem, txtNotifyShop, btnQuickBuy,
         btnSkip, shopHellGate, btnSweep, btnCloseSweep, btnReceiveSweep, transSweepGiftPanel, transSweepGiftContainer,
         prefabGiftItem, transLeaderBoard, transLeaderBoardContainer, prefabLeaderBoardItem, btnCloseTop, togTopServer,
         togTopWorld, txtTopServerName)
  int costStart = 5;
  OPTIONAL_FIELDS(costStart)
  OPERATIONS(OnUsedItem_Editor, onBackAction)

  /// The floor icons, "iconFloor" and four digits, and the digits of the ranks, "number-num_".
  std::vector<Sprite> sprFloor;
  Sprite floorIcon(int floor) const;

  Ref<SFSHellGate> _SFSHellGate;
  FightWait fight;
  Ref<HellGateLineUp> hellGateLineUp;
  /// The line-up was showing when a pet's upgrade hid the lobby.
  bool lineUpHidden = false;

  RealtimeObject dataInit, dataAllLineUp;
  ClampedInt curFloor;
  ClampedInt curIdBoss;
  int curSelectTeam = -1;
  int timeRemainOpen = 0;
  int timeRemainEnd = 0;
  std::string strTimeOpen, strTimeEnd;
  Ref<TimerController> timerControllerOpen, timerControllerEnd;
  RoutineHandle askAgain;
  /// Figures whose bundles are still loading; back waits for them.
  int numPetUnfinished = 0;
  /// So that the bundle of a team that is no longer chosen does not replace the chosen team's figure.
  int figureRequests = 0;
  int latestPetFigure = 0;
  /// The teams that the item requests in flight were sent for, oldest first.
  std::deque<int> itemRequests;

  // The shop.
  JsonList DataShop;
  bool isLoadShopComplete = true;
  int quanNotifyShop = 0;
  RoutineHandle shopWait;
  Tween quickShopMove, quickShopScale;

  // The sweep and the leaderboard.
  bool isShowDone = true;
  bool isGenerateBossComplete = true;
  std::vector<Ref<HellGateGiftItem>> sweepCells;
  RoutineHandle revealRoutine, bossWait;
  int curTabTop = 1;
  RealtimeObject cacheDataTop, cacheDataTopWorld;
  int64_t cacheTime = 0, cacheTimeWorld = 0;
};

}  // namespace vorn
