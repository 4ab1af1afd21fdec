#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"

namespace vorn {

class Button;
class QuestDailyItem;
class ScrollView;
class Text;
class TimerController;

/// The daily quests, with the gift for finishing them all. During the tutorial it lists the tutorial's own.
class QuestDailyController : public BasicModule {
 public:
  /// Each runs once: when the list has been laid out, when the big gift has been paid, and when the screen closes.
  static inline Action<> OnComplete, OnReceiveComplete, OnClose;
  static void DisposeEvent();
  /// The late tutorial, which picks one daily quest after another for the player.
  static bool IsGuided();

  void InitData();
  /// Hides it, but leaves it on the back stack.
  void CloseQuestDaily();
  /// The close button.
  void ForceClose();

  // For the tutorial.
  Ref<QuestDailyItem> GetQuestItemById(int questId) const;
  Ref<Node> GetTransformButtonBigReward() const;
  void SetAllowScroll(bool allow);

 private:
  void OnCreate() override;
  void showListQuest();
  void onListShown();
  void showBigGiftStatus();
  void onClickBigGift();
  void claimBigGift(bool isAds);
  void onBigGiftAnswer(const std::string& result);
  void startCountdown();
  void stopCountdown();
  void onDayEnd();
  void onBackKey();
  void registerBackKey();

  Ref<Text> txtTitle, txtTextRefresh, txtTimerRefresh, txtCountQuest;
  Ref<Button> btnGetReward, btnClose;
  Ref<Node> containerReward, containerQuest, rewardReceived, prefabQuest;
  Ref<ScrollView> scrollRect;
  FIELDS(txtTitle, txtTextRefresh, txtTimerRefresh, txtCountQuest, btnGetReward, btnClose, containerReward,
         containerQuest, rewardReceived, prefabQuest, scrollRect)

  Ref<TimerController> timerController;
  std::vector<Ref<QuestDailyItem>> questDailyItems;
};

}  // namespace vorn
