#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/ask_when_due.h"
#include "core/json.h"
#include "engine/render/sprite.h"

namespace vorn {

class Animator;
class BackComponent;
class Button;
class GuardianBoss;
class HuntGuardianGiftChest;
class HuntGuardianGiftItem;
class Image;
class Text;
class TimerController;

/// The lobby of the guardian hunt: a guardian of each element with its level, stars and wounds, the chest that the
/// hunt fills, the countdown to its weekly reset, the chest's rewards by level, and the opening of the chest after a
/// reset.
class HuntGuardianController : public BasicModule {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
  /// What the lobby last fetched is out of date.
  static inline bool NEED_NEW_DATA = false;
  static void DisposeEvent();

  /// The picture and animation number of a chest level.
  static int ChestArt(int level);
  /// The level that the experience is in, and the one before it; the last level beyond the end, and none before the
  /// first.
  static JsonMap CurrentLevelConfig(const std::vector<JsonMap>& levels, ClampedLong experience);
  static JsonMap PreviousLevelConfig(const std::vector<JsonMap>& levels, ClampedLong experience);
  /// How far into the level the chest has been filled, from none to all that the level asks: experience past the last
  /// level fills it, and none is less than empty.
  static ClampedLong ChestProgress(const JsonMap& level, ClampedLong experience);

  void InitData(const JsonMap& data);
  void ShowBackComponent(bool show);
  const std::vector<Sprite>& Sprites() const { return sprites; }

 private:
  void OnCreate() override;

  void showChest();
  void startResetCountdown(int seconds);
  void layOutBosses(const JsonList& records);
  void openGiftReset(const JsonMap& reset);
  void prepareGifts(const JsonMap& gift);
  Routine revealGifts();
  void closeGiftReset();
  void onChooseBoss(const Ref<GuardianBoss>& boss);
  void onStartGame(const JsonMap& team);
  void showGiftReward();
  void closeGiftReward();
  void onBuyTicket();
  void onBuyTicketComplete(const std::string& result);
  void showTopBar();
  void onClose();

  std::vector<Ref<GuardianBoss>> guardianBosses;
  Ref<Image> imageChest;
  Ref<Text> txtLevelChest, txtExpChest, txtNextTime;
  Ref<Node> transformExp, transformChest;
  std::vector<Sprite> sprites;
  Ref<Node> gameObjectGiftReward;
  Ref<Button> btnGiftReward, btnCloseGiftReward;
  std::vector<Ref<HuntGuardianGiftChest>> huntGuardianGiftChests;
  Ref<Node> gameObjectGiftReset, transformGift;
  Ref<Animator> chestAnimation;
  Ref<Text> txtResetChestLevel;
  Ref<Button> btnCloseGiftReset;
  std::vector<Ref<HuntGuardianGiftItem>> huntGuardianGiftItems;
  FIELDS(guardianBosses, imageChest, txtLevelChest, txtExpChest, txtNextTime, transformExp, transformChest, sprites,
         gameObjectGiftReward, btnGiftReward, btnCloseGiftReward, huntGuardianGiftChests, gameObjectGiftReset,
         transformGift, chestAnimation, txtResetChestLevel, btnCloseGiftReset, huntGuardianGiftItems)

  Ref<BackComponent> backComponent;
  Ref<GuardianBoss> currentGuardianBoss;
  std::vector<JsonMap> listConfigLevel;
  ClampedLong currentExpChest;
  ClampedInt requireTicket{5};
  bool runningGiftReset = false;
  std::vector<JsonMap> listGiftReset;
  int indexGift = 0;
  Ref<TimerController> timerController;
  RoutineHandle reveal, reload;
  AskWhenDue resetAsks;
};

}  // namespace vorn
