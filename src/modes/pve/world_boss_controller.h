#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "battle/screen/fight_wait.h"
#include "core/enums.h"
#include "core/json.h"
#include "core/realtime_object.h"
#include "modes/pve/world_boss_state.h"
#include "net/realtime/mode_connections.h"

namespace vorn {

class BackComponent;
class Button;
class Image;
class NumberImage;
class PetController;
class PetSupport;
class Text;
class TimerController;
class WorldBossDamageRewardItem;
class WorldBossTopItem;
class WorldBossTopRewardItem;

/// The lobby of the world boss: the week's clock, the three boss slots, the current boss with what is left of it, the
/// player's rank and damage, the entries and their tickets, the damage ranking and the rewards. The fight is asked for
/// on the lobby's own realtime connection, which the battle borrows, so the lobby lives on, hidden, while it lasts.
class WorldBossController : public BasicModule, public WorldBossState {
 public:
  /// One card of a boss slot.
  struct BossFight {
    Ref<Node> TransformObject;
    Ref<PetSupport> PetSupport;
    Ref<Text> TxtTimer;
    Ref<Image> ImageFocus;
    FIELDS(TransformObject, PetSupport, TxtTimer, ImageFocus)
  };

  static constexpr int kUnranked = 999999;

  /// Runs once, when the screen has opened.
  static inline Action<> OnComplete;
  /// One of the two runs, once, when `MainGameController::GetInfoWorldBoss` has its answer.
  static inline Action<> OnGetDataComplete, OnGetDataRefused;
  /// The latest information, and the copy from which the home screen reads the boss's weeks.
  static inline JsonMap DataInit, DataInitToNotify;
  /// The battle's map: "world_boss_" and the current boss's element.
  static inline std::string CURRENT_BG;
  /// How the next fight is paid: "battle_ticktet" or "free"; and its tickets.
  static inline std::string TYPE_COST;
  static inline ClampedInt COST_GEM;
  /// Read by the home's gate; the lobby leaves it alone.
  static inline std::string CURRENT_BRANCH;
  static void DisposeEvent();

  /// "1250K" above a hundred thousand, "2480M" above a thousand million.
  static std::string ConvertStringDamage(int64_t value);
  /// The badge of a rank; with a text the rank is written there, else drawn in digits where the badge has room.
  static void ShowRank(int rank, const Ref<Image>& imageRank, const Ref<NumberImage>& numberImage,
                       const Ref<Text>& txtRank);

  /// Lays the lobby out from the "data" of "worldboss/info".
  void InitData(const JsonMap& dataObj);
  /// The content hides and shows again; the connection and its listener stay.
  void HideWorldBoss();
  void ReshowWorldBoss();
  /// Forgets a waiting fight request, drops every listener and disconnects.
  void DisConnectSmartfox();
  /// The lobby's realtime connection, which the battle borrows.
  Ref<SmartFoxBasic> GetSmartFoxBasic() const override { return _SFSWorldBoss; }
  void OnCloseReward_Editor() { onCloseReward(); }

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void handleResponse(const std::string& cmd, const RealtimeObject& params);
  /// Logs in afresh; the lobby does so whenever it is enabled.
  void connectSmartfox();
  void onLoginCompleteHandler(const RealtimeObject& response);

  // world_boss_controller.cpp: the layout.
  void showOwnRank(const JsonMap& myInfo);
  void showWeekClock(const JsonMap& time);
  void showBossCards(const JsonMap& time);
  void showSlot(const JsonMap& window, size_t slot);
  void showCurrentBoss();
  void startBossFigure(int bossId);
  void createBossFigure(int bossId);
  void showFightInfo();
  void showRanking();
  void showBackground();
  void showTopBar();
  void refresh();

  // world_boss_actions.cpp: what the player does.
  void onStart();
  void onLineUpChosen();
  void sendFight();
  void onClientLoadAsset(const RealtimeObject& params);
  void onFightRefused();
  void onBuyTicket();
  void onBuyTicketComplete(const std::string& result);
  void onShowReward();
  void onCloseReward();
  void onClose();

  Ref<Node> transformController, transformSFS, transformBoss, transformHp, transformBossInfo, transformStart,
      transformNextWeek, transformEntries, transformCost, txtStart, containerTop, canvasReward;
  std::vector<BossFight> bossFights, nextBosses;
  Ref<Image> imageBG, imageRank, imageHpRed, imageHpGreen;
  Ref<NumberImage> numberRank;
  Ref<Text> txtTitle, txtRank, txtDamage, txtTimeLabel, txtTime, txtHp, txtEntries, txtCost, txtBossName;
  Ref<Button> btnStart, btnReward, btnCloseReward;
  Ref<WorldBossTopItem> prefabTopItem;
  std::vector<Ref<WorldBossTopRewardItem>> worldBossTopRewardItems;
  std::vector<Ref<WorldBossDamageRewardItem>> worldBossDamageRewardItem;
  FIELDS(transformController, transformSFS, transformBoss, transformHp, transformBossInfo, transformStart,
         transformNextWeek, transformEntries, transformCost, txtStart, containerTop, canvasReward, bossFights,
         nextBosses, imageBG, imageRank, imageHpRed, imageHpGreen, numberRank, txtTitle, txtRank, txtDamage,
         txtTimeLabel, txtTime, txtHp, txtEntries, txtCost, txtBossName, btnStart, btnReward, btnCloseReward,
         prefabTopItem, worldBossTopRewardItems, worldBossDamageRewardItem)
  OPERATIONS(OnCloseReward_Editor)

  Ref<SFSWorldBoss> _SFSWorldBoss;
  Ref<BackComponent> backComponent;
  /// The information laid out last.
  JsonMap currentData;
  JsonMap currentBossConfig, currentBossProcess;
  ClampedInt currentTotalTurn;
  Enums::TypeTimer typeTimer = Enums::TypeTimer::ToEnd;
  Ref<TimerController> timerController;
  Ref<TimerController> timerControllerBoss[3];
  JsonMap currentTeamSearch;
  /// The fight request that waits for the login.
  Action<const RealtimeObject&> onLoginComplete;
  bool isCreatingPet = false;
  Action<> callbackAfterLoadPet;
  Ref<PetController> petDummyController;
  /// A countdown ended while the lobby was hidden.
  bool refreshWhenShown = false;
  FightWait fight;
};

}  // namespace vorn
