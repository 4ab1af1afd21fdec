#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

class BackComponent;
class Button;
class ScrollView;
class Text;
class TimerController;
class VipImage;

/// One line of a VIP level's privileges.
class VipPrivilegeItem : public Component {
 public:
  void Show(const std::string& line);

 private:
  Ref<Text> txtContent;
  Ref<Node> transItem;
  FIELDS(txtContent, transItem)
};

/// The VIP levels: a page for each with its privileges and its reward, the player's progress, and while the VIP event
/// runs a second reward for each level.
class VipController : public BasicModule {
 public:
  /// The width of the progress bar's track.
  static constexpr float kBarWidth = 450;

  /// Each runs once: when the screen has opened, when it closes, and when the shop opened from it closes.
  static inline Action<> OnComplete, OnClose, OnCloseShop;
  static void DisposeEvent();

  /// A negative level opens the default page; without event data the event panel stays hidden.
  void Init(int lvVip, const JsonMap& dataEvent);
  int CurrentTab() const { return curTab; }

 private:
  void OnCreate() override;
  void startEvent(const JsonMap& dataEvent);
  void showEventPanel(bool shown);
  void showTabVip(int level);
  void showPrivileges(int level);
  void showRewardButtons();
  void showProgress();
  void onClickNext();
  void onClickPre();
  void onClickReceive();
  void onClickReceiveEvent();
  void onReceiveAnswer(int level, bool ofEvent, const std::string& result);
  void onClickShop();
  void onClickClose();

  Ref<Button> btnReceive, btnNext, btnPre, btnShop, btnReceiveEvent;
  Ref<Node> transReceived, transContentContainer, transGiftContainer, transProgress, transTxtGemx2, transEvent,
      transGiftContainerEvent, transReceivedEvent, transBtnFake;
  Ref<ScrollView> scrollContent;
  Ref<Text> txtPrivilegeVip, txtRewardVip, txtProgress, txtExpReachVip, txtTimeEvent;
  std::vector<Ref<VipPrivilegeItem>> listVipItem;
  Ref<VipImage> vipImage;
  FIELDS(btnReceive, btnNext, btnPre, btnShop, btnReceiveEvent, transReceived, transContentContainer,
         transGiftContainer, transProgress, transTxtGemx2, transEvent, transGiftContainerEvent, transReceivedEvent,
         transBtnFake, scrollContent, txtPrivilegeVip, txtRewardVip, txtProgress, txtExpReachVip, txtTimeEvent,
         listVipItem, vipImage)

  Ref<BackComponent> backComponent;
  Ref<TimerController> timerEvent;
  std::string strTimer;
  int curTab = 1;
};

}  // namespace vorn
