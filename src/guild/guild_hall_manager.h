#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "core/realtime_object.h"

namespace vorn {

class Button;
class EditGuildController;
class GuildBossController;
class LeadingMember;
class LogoGuild;
class MemberGuildController;
class RequestJoinGuild;
class SFSGuild;
class SmartFoxBasic;
class Text;
class TimerController;

/// The hall of the player's guild. It owns the guild's realtime connection for as long as it lives, and tells other
/// players through it when they have been taken in or thrown out.
class GuildHallManager : public BasicModule {
 public:
  /// Each runs once: when the hall closes, and at the end of OnShow.
  static inline Action<> OnClose, OnComplete;
  /// The red dots of its raid and its join requests.
  static inline bool NOTIFY_RAID = false;
  static inline bool NOTIFY_REQUEST = false;
  static void DisposeEvent();

  void OnShow(const JsonMap& dataGuild);
  /// Hides the hall's view; its connection stays.
  void HideGuildHall();
  void DisConnectSmartfox();
  void CallShowGuildBoss();
  /// Asks for the guild again, and shows it.
  void UpdateInfoGuild();
  void ShowNotifyBoss(bool isShow);
  void ShowNotifyRequest(bool isShow);

  void RequestMessageToUser(const std::string& userId, int serverId, RealtimeObject param = {});
  void SendMessageAcceptJoinMember(const std::string& userId);
  void SendMessageChangeMemberJoinGuild(const std::string& clubId, int valueChange);

  const JsonMap& DataInfo() const { return dataInfo; }
  int MyRole() const { return myRole.Value(); }
  Ref<SmartFoxBasic> SmartFox() const;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void initData(const JsonMap& dataGuild);
  void onGetRequestsForDot(const std::string& result);
  void onGetInfoGuildComplete(const std::string& result);
  void showInfoBox();
  void showLeadingMember();
  void loadTopMemberComplete();
  void showNextMember();
  void showStatusClubWar();
  void handleReponse(const std::string& cmd, const RealtimeObject& params);
  void onLoginCompleteHandler(const RealtimeObject& params);
  void onUpdateStatus(const RealtimeObject& params);
  void onReceiveMassageHandler(const RealtimeObject& params);
  void sendMessageKickMember(const std::string& userId);
  void leaveHall();
  void onClickShowInfo();
  void onClickShowBoss();
  void onClickShowShop();
  void onClickClubWar();
  void onClickShowRequestJoin();
  void onClickShowEditInfo();
  void onClickOutGuild();
  void confirmOutGuild();
  void outGuildComplete(const std::string& result);
  void actionCloseInfoGuild();
  void actionCloseEditGuild();
  void actionCloseRequestJoin();
  void onClickClose();
  void getInfoGuildBoss();
  void actionCloseGuildBoss();
  void onGuildBossClosed();
  void onGetInfoClubBossComplete(const std::string& result);

  Ref<LogoGuild> logoGuild;
  Ref<Text> txtName, txtNumMember, txtTimerEndClubWar;
  Ref<Button> btnInfo, btnBoss, btnShop, btnClubWar, btnRequestJoin, btnEdit, btnOutGuild;
  Ref<Node> goIconWar, transformController, transformSFS;
  std::vector<Ref<LeadingMember>> listLeadingmember;
  Ref<MemberGuildController> MemberGuildLayout;
  Ref<RequestJoinGuild> RequestJoinLayout;
  Ref<EditGuildController> EditGuildLayout;
  FIELDS(logoGuild, txtName, txtNumMember, txtTimerEndClubWar, btnInfo, btnBoss, btnShop, btnClubWar, btnRequestJoin,
         btnEdit, btnOutGuild, goIconWar, transformController, transformSFS, listLeadingmember, MemberGuildLayout,
         RequestJoinLayout, EditGuildLayout)

  Ref<Node> notifyRequest, notifyBoss;
  JsonMap dataInfo;
  std::vector<JsonMap> listMembers;
  ClampedInt myRole{};
  RealtimeObject responseLogin;
  Action<const RealtimeObject&> onLoginComplete;
  int indexMember = 0;
  int maxMember = 0;
  Ref<TimerController> timerControllerClubWar;
  Ref<SFSGuild> _SFSGuild;
  Ref<GuildBossController> guildBossController;
};

}  // namespace vorn
