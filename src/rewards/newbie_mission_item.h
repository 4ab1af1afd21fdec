/*
 * Declares a component for one mission row: it holds a shared goal and offers two actions, one
 * carrying a string and one an int, for outside code to subscribe to.
 */
#pragma once

#include <string>

#include "engine/base/shared.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "rewards/goal.h"

namespace vorn {

class Button;
class Text;

/// A row of the newbie missions.
class NewbieMissionItem : public Component {
 public:
  /// With the mission's type.
  Action<const std::string&> OnGotoModule;
  /// With the mission's id.
  Action<int> OnClickReceiveGift;

  void SetArtwork(Sprite background, Sprite emblem);
  void InitData(const Shared<Goal>& mission);
  // False while the row holds no mission, so it can be asked before InitData. With goal 7 held,
  // Shows(7) is true and Shows(8) is false.
  bool Shows(int missionId) const { return dataItem && dataItem->Id == missionId; }
  void MarkReceived();

 private:
  void OnCreate() override;
  void onClickGo();
  void onClickReceive();
  void showProgress();
  void showStatus();

  Ref<Image> imgFameName, imgBgClaimed, imgProgress;
  Ref<Text> txtUnlock, txtNameMission, txtProgress;
  Ref<Button> btnGo, btnReceive;
  Ref<Node> transUnlock, transGiftContainer, transEffectFree, transProgress, transClaimed;
  FIELDS(imgFameName, imgBgClaimed, imgProgress, txtUnlock, txtNameMission, txtProgress, btnGo, btnReceive, transUnlock,
         transGiftContainer, transEffectFree, transProgress, transClaimed)

  Shared<Goal> dataItem;
};

}  // namespace vorn
