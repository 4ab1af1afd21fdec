// The hall's buttons, its panels and their back actions, its realtime conversation, leaving and closing.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/constants/server_command.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/utilities/formatting.h"
#include "engine/base/log.h"
#include "guild/club_war_controller.h"
#include "guild/guild_boss/guild_boss_controller.h"
#include "guild/guild_hall_manager.h"
#include "guild/hall/edit_guild_controller.h"
#include "guild/hall/member_guild_controller.h"
#include "guild/hall/request_join_guild.h"
#include "net/http/service_helper.h"
#include "net/realtime/mode_connections.h"
#include "net/realtime/sfs_chat.h"
#include "shop/mall/mall_shop_manager.h"
#include "social/chat/chat_controller.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

MainGameController& router() { return MainGameController::Instance(); }

constexpr int kGuildShopTab = 4;

void bubble(const std::string& key) { PopupController::Instance().ShowAlertBubble(Localised(key)); }

}  // namespace

// Entry point for what the guild's connection receives, registered in OnEnable. Commands not
// matched below are logged and otherwise ignored.
void GuildHallManager::handleReponse(const std::string& cmd, const RealtimeObject& params) {
  if (cmd != ServerCommand::PING_SERVER) Log::Debug("{} {} {}", GetNode()->Name(), cmd, params.ToJson());
  if (cmd == ServerCommand::LOGIN_OK) return onLoginCompleteHandler(params);
  if (cmd == ServerCommand::MESSAGE_TO_USER_GUILD) return onReceiveMassageHandler(params);
  // Kept for the next time the boss panel is filled, when it is handed to InitData.
  if (cmd == ServerCommand::UPDATE_STATUS_CLUB_BOSS) responseLogin = params;
}

void GuildHallManager::onLoginCompleteHandler(const RealtimeObject& params) {
  // Runs onUpdateStatus as armed by OnEnable, so responseLogin is already current when the panel's
  // own login callback follows. Taking it means that a further login runs nothing until it is
  // armed again.
  onLoginComplete.Take()(params);
  if (guildBossController) guildBossController->OnLoginComplete.Take()();
}

void GuildHallManager::onUpdateStatus(const RealtimeObject& params) {
  // Stored even without a panel, so that one opened later still receives the login's data.
  responseLogin = params;
  if (guildBossController) guildBossController->OnUpdateStatus(params);
}

void GuildHallManager::onReceiveMassageHandler(const RealtimeObject& params) {
  Log::Debug("{}", params.ToJson());
  // Only a kick matters here, and only while the hall's view is visible; other types, such as
  // join_guild, are dropped.
  if (params.GetString("type") != "kick_member" || !transformController->ActiveInTree()) return;
  PopupAlert::ParamAlert options;
  options.Callback = Bind(this, &GuildHallManager::leaveHall);
  options.TitleConfirm = "OK";
  // A tap beside the notice does not dismiss it, so the kicked player goes on through leaveHall.
  options.TapToHide = false;
  PopupController::Instance().ShowPopupAlert(GameUtilities::UppercaseFirst(Localised("kicked_out_of_guild")), options,
                                             PopupController::kSystemOrder);
}

// Ends with the hall destroyed: nothing of it is touched after the router takes over.
void GuildHallManager::leaveHall() {
  // The membership is cleared first, so whatever runs during closing already sees a player without
  // a guild. Callers that still need the club id must use it before this.
  UserInfo::SetClubId("");
  if (router().chatController) router().chatController->RemoveChatLogClub();
  onClickClose();
  DisConnectSmartfox();
  router().DestroyGuildHall();
  router().ShowGuild();
}

void GuildHallManager::RequestMessageToUser(const std::string& userId, int serverId, RealtimeObject param) {
  // Lets callers leave the parameter out; the addressing fields below are then put into a fresh
  // object.
  if (!param) param = RealtimeObject::New();
  param.PutString("user_id", userId)
      .PutString("club_id", UserInfo::ClubId())
      .PutString("guild_name", UserInfo::ClubName)
      .PutInt("server_id", serverId);
  // The same command goes out on the guild's connection and on the chat's, each only if it exists.
  // With neither, the message is dropped without a notice.
  if (_SFSGuild) _SFSGuild->HandleClientRequest(ServerCommand::MESSAGE_TO_USER_GUILD, param);
  if (SFSChat::API) SFSChat::API->HandleClientRequest(ServerCommand::MESSAGE_TO_USER_GUILD, param);
}

void GuildHallManager::sendMessageKickMember(const std::string& userId) {
  // The type is what onReceiveMassageHandler tests on the receiving side.
  RequestMessageToUser(userId, UserInfo::ServerId, {{"type", "kick_member"}});
}

void GuildHallManager::SendMessageAcceptJoinMember(const std::string& userId) {
  RequestMessageToUser(userId, UserInfo::ServerId, {{"type", "join_guild"}});
}

void GuildHallManager::SendMessageChangeMemberJoinGuild(const std::string& clubId, int valueChange) {
  // Unlike RequestMessageToUser, this travels only over the chat's connection, and nothing is sent
  // without a guild id or that connection.
  if (clubId.empty() || !SFSChat::API) return;
  SFSChat::API->HandleClientRequest(
      ServerCommand::MESSAGE_CHANGE_MEMBER_GUILD,
      {{"club_id", clubId}, {"server_id", UserInfo::ServerId}, {"value_change", valueChange}});
}

void GuildHallManager::DisConnectSmartfox() {
  // Cleared before the check, so a login that arrives late no longer updates the hall, even if no
  // connection was ever made.
  onLoginComplete.Clear();
  if (!_SFSGuild) return;
  // The listeners go before the connection, so nothing raised while disconnecting reaches
  // handleReponse. The component itself is kept, and OnEnable connects it again.
  _SFSGuild->RemoveListenerResponse();
  _SFSGuild->Disconnect();
}

void GuildHallManager::onClickShowBoss() {
  PlayButtonSound();
  CallShowGuildBoss();
}

void GuildHallManager::onClickClubWar() {
  PlayButtonSound();
  if (UserInfo::ClubId().empty()) return bubble("not_join_club");
  // The hall is not closed here but by the war screen's OnComplete, so the hook has to be in place
  // before that screen is asked for.
  ClubWarController::OnComplete += Bind(this, &GuildHallManager::onClickClose);
  router().ShowClubWar();
}

// The shop closes to the home screen, so the hall's own return is dropped.
void GuildHallManager::onClickShowShop() {
  PlayButtonSound();
  // Checked before OnClose is cleared, so a refused shop leaves the hall's return intact.
  if (!router().GetDataEventByKey("club_shop")) return bubble("module_working");
  OnClose.Clear();
  MallShopManager::OnComplete += Bind(this, &GuildHallManager::onClickClose);
  router().ShowMallShop(kGuildShopTab, Bind(&router(), &MainGameController::ShowHome));
}

void GuildHallManager::onClickShowInfo() {
  MemberGuildLayout->SetActive(true);
  MemberGuildLayout->OnShow(listMembers, myRole.Value(), this);
  PlayButtonSound();
  // The back key must now close the member panel and not the hall; actionCloseInfoGuild swaps the
  // two actions back.
  removeActionBack(Bind(this, &GuildHallManager::onClickClose));
  AddActionBack(Bind(this, &GuildHallManager::actionCloseInfoGuild));
}

void GuildHallManager::onClickShowEditInfo() {
  EditGuildLayout->OnShow(dataInfo, myRole.Value());
  PlayButtonSound();
  AddActionBack(Bind(this, &GuildHallManager::actionCloseEditGuild));
}

void GuildHallManager::onClickShowRequestJoin() {
  RequestJoinLayout->OnShow(this);
  PlayButtonSound();
  AddActionBack(Bind(this, &GuildHallManager::actionCloseRequestJoin));
}

void GuildHallManager::actionCloseInfoGuild() {
  // The panel's action is taken off and the hall's put back before the panel closes, so the next
  // back press is meant for the hall.
  removeActionBack(Bind(this, &GuildHallManager::actionCloseInfoGuild));
  AddActionBack(Bind(this, &GuildHallManager::onClickClose));
  MemberGuildLayout->OnClose();
}

void GuildHallManager::actionCloseEditGuild() {
  removeActionBack(Bind(this, &GuildHallManager::actionCloseEditGuild));
  AddActionBack(Bind(this, &GuildHallManager::onClickClose));
  EditGuildLayout->OnClose();
}

void GuildHallManager::actionCloseRequestJoin() {
  removeActionBack(Bind(this, &GuildHallManager::actionCloseRequestJoin));
  AddActionBack(Bind(this, &GuildHallManager::onClickClose));
  RequestJoinLayout->OnClose();
}

void GuildHallManager::onClickOutGuild() {
  PopupAlert::ParamAlert options;
  // Nothing is sent to the server until the player confirms this warning.
  options.Callback = Bind(this, &GuildHallManager::confirmOutGuild);
  options.TitleConfirm = "OK";
  options.VisibleBtnCancel = true;
  PopupController::Instance().ShowPopupAlert(Localised("warning_leaving_the_guild"), options,
                                             PopupController::kSystemOrder);
  PlayButtonSound();
}

void GuildHallManager::confirmOutGuild() {
  ServiceHelper::Instance().Waited().OnOutGuild(Bind(this, &GuildHallManager::outGuildComplete));
}

void GuildHallManager::outGuildComplete(const std::string& result) {
  // Any other code leaves the player in the hall with the membership unchanged.
  if (GameUtilities::ParseStringToDictionary(result).GetInt("code") != 1) return;
  // Sent before leaveHall, which empties the club id that this message needs. The -1 stands for
  // the one member lost.
  SendMessageChangeMemberJoinGuild(UserInfo::ClubId(), -1);
  leaveHall();
}

// Shared end of the hall for the back bar, the back key, the war and shop screens, and leaveHall.
// OnClose comes last, once the view is hidden and the connection is down, and is taken so that a
// second close does not run it again.
void GuildHallManager::onClickClose() {
  RemoveBasicModule();
  router().HideGuildHall(true);
  DisConnectSmartfox();
  OnClose.Take()();
}

}  // namespace vorn
