#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/enums.h"
#include "core/json.h"

namespace vorn {

class BackComponent;
class Button;
class Image;
class NewPetEventNodeBossItem;
class Text;
class TimerController;

/// The lobby of the new-pet event: a chain of bosses around a featured pet, each with a gift that opens after enough
/// wins, the event's time left, the player's battle tickets and a way to a running event linked to this one.
class NewPetEventController : public BasicModule {
 public:
  /// Each runs once: when the lobby has been laid out, and when it closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  void Init(const JsonMap& answer);
  ClampedInt CurrentNode() const { return curNodeBoss; }

 private:
  void OnCreate() override;

  void onNodeTimerEnd();
  void onBattle(const Ref<NewPetEventNodeBossItem>& node);
  void onStartGame(const JsonMap& team);
  void onReceive(int node);
  void onReceiveComplete(const std::string& result);
  /// The first linked event that runs; empty when none does.
  std::string runningLink() const;
  void onGetNow();
  void onGetTicket();
  void onBuyTicketComplete(const std::string& result);
  void onEventEnd();
  void showTopBar();
  void updateRedDot() const;
  void close();

  std::vector<Ref<NewPetEventNodeBossItem>> listNodeBoss;
  Ref<Image> imgBgEvent, imgBranch;
  Ref<Text> txtName, txtTimeEvent, txtQuantityTicket;
  Ref<Button> btnGetNow, btnGetTicket;
  FIELDS(listNodeBoss, imgBgEvent, imgBranch, txtName, txtTimeEvent, txtQuantityTicket, btnGetNow, btnGetTicket)

  Ref<BackComponent> backComponent;
  ClampedInt curNodeBoss;
  Ref<NewPetEventNodeBossItem> currentBossItem;
  int curReceive = 0;
  ClampedInt ID_PET;
  std::vector<std::string> keyLinkEvents;
  std::string strTime;
  Ref<TimerController> timerControllerEndEvent;
};

/// One boss of the event's chain, with its gift and the wins that open it.
class NewPetEventNodeBossItem : public Component {
 public:
  void InitData(const JsonMap& record);
  /// Opens a node that may be fought: as the current one, or locked.
  void ActiveNode(bool isBattle);
  void SetClaimed();

  ClampedInt GetID() const { return idNode; }
  Enums::StatusReceive GetStatus() const { return status; }
  ClampedInt GetRequireTicket() const { return requiredTicket; }
  ClampedInt GetLimitStar() const { return limitStar; }
  const std::vector<std::string>& GetRestrictBranch() const { return restrictBranch; }

  JsonMap DataItem;
  Action<Ref<NewPetEventNodeBossItem>> OnBattle;
  Action<int> OnReceive;
  Action<> OnTimerEnd;

 private:
  void OnCreate() override;
  void showState();
  void onReceive();

  Ref<Node> transGiftContainer, transReceived, transLock;
  Ref<Button> btnBattle, btnReceive;
  Ref<Text> txtVipRequired, txtVipValue, txtRequiredTime, txtRequiredTicket, txtTimeRemain, txtNode;
  FIELDS(transGiftContainer, transReceived, transLock, btnBattle, btnReceive, txtVipRequired, txtVipValue,
         txtRequiredTime, txtRequiredTicket, txtTimeRemain, txtNode)

  ClampedInt idNode;
  Enums::StatusReceive status = Enums::StatusReceive::None;
  ClampedInt requiredTime;
  ClampedInt curProgress;
  ClampedInt vipRequired;
  float vipValue = 0;
  ClampedInt requiredTicket;
  ClampedInt limitStar;
  std::vector<std::string> restrictBranch;
  int timeRemain = 0;
  bool isTimeEnd = false;
  std::string strText;
  Ref<TimerController> timerController;
};

}  // namespace vorn
