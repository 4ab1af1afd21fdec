#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "engine/ui/image.h"

namespace vorn {

class Button;
class NewbieMissionItem;
class Text;
class TimerController;

/// The missions of a new player's first days. They are withdrawn when their countdown ends.
class NewbieMissionController : public BasicModule {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  /// The artwork of one type of mission.
  struct MissionTexture {
    std::string mission;
    Sprite texture;
    Sprite sprite;
    FIELDS(mission, texture, sprite)
  };

  void OnShow();
  void CallClose();

 private:
  void OnCreate() override;
  void fillRows();
  void showTimeLeft(int seconds);
  void endMissions();
  void goToModule(const std::string& type);
  void receiveGift(int id);
  void onReceiveGiftComplete(const std::string& result);
  void closeQuietly();
  void onClickClose();

  Ref<Text> txtRefresh;
  Ref<Button> btnClose;
  Ref<Node> transformTimer;
  std::vector<MissionTexture> sprDefault;
  std::vector<Ref<NewbieMissionItem>> missionItems;
  FIELDS(txtRefresh, btnClose, transformTimer, sprDefault, missionItems)

  Ref<TimerController> timerController;
  int curIdReceive = 0;
};

}  // namespace vorn
