#pragma once

#include <string>

#include "engine/scene/component.h"
#include "rewards/goal.h"

namespace vorn {

class Button;
class ScrollView;
class Text;

/// A row of the achievements screen: the current tier of one achievement.
class AchievementItem : public Component {
 public:
  /// Set by the screen: the claim button, with the tier's id, and the go button, with the achievement's key.
  Action<int> OnClickReceiveGift;
  Action<const std::string&> OnClickGoToModule;

  void InitData(const Goal& tier);
  int Id() const { return id; }
  const std::string& Key() const { return key; }
  /// The title as shown.
  std::string Title() const;

  /// The screen's, not the tracker's: a claim marks it done before the answer.
  Enums::StatusReceive Status = Enums::StatusReceive::None;

 private:
  void OnCreate() override;

  Ref<Button> btnGo, btnReceive;
  Ref<Node> transComplete, transGiftContainer, transProgress;
  Ref<ScrollView> scrollGift;
  Ref<Text> txtTitle, txtProgress;
  FIELDS(btnGo, btnReceive, transComplete, transGiftContainer, transProgress, scrollGift, txtTitle, txtProgress)

  std::string key;
  int id = 0;
  bool complete = false;
};

}  // namespace vorn
