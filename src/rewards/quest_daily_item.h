#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "rewards/goal.h"

namespace vorn {

class Button;
class Text;

/// A row of the quest screen. Its button claims the reward, or leads to the screen where the quest is done.
class QuestDailyItem : public Component {
 public:
  /// Runs once, when one of the tutorial's quests is claimed.
  static inline Action<> OnActionClick_Tutorial;

  /// Closes the quest screen.
  Action<> OnActionHandle;
  Action<> OnReloadQuest;

  void InitData(const Goal& quest);
  int QuestId() const { return questId; }
  Enums::StatusReceive Status() const { return status; }
  Ref<Node> TransformAction() const;

 private:
  void OnCreate() override;
  void showStatus();
  void onClickAction();
  void goToQuest();
  void claim();
  void claimDaily(bool isAds);
  void claimInTutorial(int nextStep);
  Action<const std::string&> claimAnswer(bool ofTutorial, Action<bool> settled = {});

  Ref<Button> btnAction;
  Ref<Text> txtQuestName, txtAction, txtProgress;
  Ref<Image> barProgress;
  Ref<Node> goReceived, containerGift, transformEffect;
  Sprite sprClaim, sprGo;
  FIELDS(btnAction, txtQuestName, txtAction, txtProgress, barProgress, goReceived, containerGift, transformEffect,
         sprClaim, sprGo)

  Enums::StatusReceive status = Enums::StatusReceive::None;
  std::string keyQuest;
  int questId = 0;
  JsonMap giftObj;
};

}  // namespace vorn
