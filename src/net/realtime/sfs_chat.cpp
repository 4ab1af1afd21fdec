/*
 * Keeps the chat connection up across scenes and passes what the server pushes on to the rest of
 * the game. ConnectSmartFox starts a timeout and registers handleResponse; the base class then
 * connects, and the login is complete when handleResponse gets LOGIN_OK from the main thread's
 * queue. A loss either starts a delayed reconnect or is reported to the player, depending on
 * mayReconnect and on whether a kick came first. Most requests go out through sendToZone and
 * expect no reply, while the log checks take a callback.
 */
#include "net/realtime/sfs_chat.h"

#include "core/constants/server_command.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/formatting.h"
#include "core/utilities/regions.h"
#include "core/vorn_logger.h"
#include "engine/base/log.h"
#include "net/hooks.h"
#include "net/http/service_helper.h"
#include "net/realtime/realtime_client.h"

namespace vorn {

REGISTER_COMPONENT(SFSChat);

/// What tells the two log checks apart: the command, and the server log's lines for one sent and one not sent.
struct SFSChat::LogCheck {
  const char* command;
  const char* started;
  const char* failed;
};

namespace {

constexpr float kConnectTimeout = 10;
constexpr float kLogCheckReconnectDelay = 1;
constexpr float kAutoReconnectDelay = 3;
// Compared with the count of reconnects before the new one: 0, 1 and 2 still allow it, 3 does not.
constexpr int kMostEarlierReconnects = 2;

void initChat(const RealtimeObject& loginOk) { NetHooks::InitChat(loginOk); }

RealtimeObject chatEntry(const std::string& message, Enums::TypeChat type, ChatChannel channel) {
  return {{"message", message},
          {"type", static_cast<int>(type)},
          {"channel", static_cast<int>(channel)},
          {"level", UserInfo::Level},
          {"avatar_id", UserInfo::AvatarId}};
}

void showAdminMessage(const RealtimeObject& params) {
  const std::string message = params.GetString("message");
  Log::Debug("content {}", message);
  NetHooks::ShowPopupAdminMessage(message, Hooks::Localised("message_from_system"));
}

void showBroadCast(const RealtimeObject& params) {
  (params.GetBool("is_admin") ? NetHooks::ShowAdminBroadCast : NetHooks::ShowBroadCast)(params);
}

}  // namespace

// The node outlives scene changes, and `API` is how other code reaches it.
void SFSChat::OnCreate() {
  GetNode()->KeepAcrossScenes();
  API = this;
}

SFSChat::ServerData SFSChat::getServerData() const { return ServerData(GameConfig::ServerChatConfig()); }

// The base class clears the old client with destroySmartfox and not with Disconnect, so the
// timeout and the listener set up here survive its call.
void SFSChat::ConnectSmartFox() {
  destroyTimeout();
  ieTimeOutConnect = StartRoutine(showTimeout());
  // Taken off and put on again, so that two connects with no login between them leave one initChat
  // and not two. The listener below is treated the same way.
  ActionLoginComplete -= &initChat;
  ActionLoginComplete += &initChat;
  RemoveListenerResponse(Bind(this, &SFSChat::handleResponse));
  AddListenerResponse(Bind(this, &SFSChat::handleResponse));
  SmartFoxBasic::ConnectSmartFox();
}

// Stops whatever could still act on its own, the timeout and the waiting reconnect, before the
// base class closes the client.
void SFSChat::Disconnect() {
  destroyTimeout();
  // Closed, as by a logout, it waits for whoever opens it next.
  reconnecting.Stop();
  SmartFoxBasic::Disconnect();
  RemoveListenerResponse(Bind(this, &SFSChat::handleResponse));
}

// Covers the time until the connect is answered, not the login after it: OnConnection stops it on
// success and on failure alike.
Routine SFSChat::showTimeout() {
  co_await Seconds(kConnectTimeout);
  handleConnectionLost(Hooks::Localised("issue_connection"), "sfs chat login fail cause timeout");
}

void SFSChat::destroyTimeout() { ieTimeOutConnect.Stop(); }

void SFSChat::reconnectAfter(float seconds) {
  // Stops a reconnect that is still waiting, so that a second request moves the moment and does
  // not add another connect.
  reconnecting.Stop();
  reconnecting = StartRoutine(connectAfter(seconds));
}

Routine SFSChat::connectAfter(float seconds) {
  co_await Seconds(seconds);
  ConnectSmartFox();
}

void SFSChat::OnConnection(const RealtimeEvent& event) {
  destroyTimeout();
  Log::Debug("{} OnConnection {} error: {}", GetNode()->Name(), event.success, event.message);
  countTryReconnect = 0;
  // A connect that fails is reported at once and not tried again; the automatic reconnect starts
  // from OnConnectionLost.
  if (!event.success) {
    return handleConnectionLost(Hooks::Localised("issue_connection"), "sfs chat login fail " + event.message);
  }
  sendLogin(UserInfo::SmartFoxName(), {{"level", UserInfo::Level},
                                       {"avatar_id", UserInfo::AvatarId},
                                       {"club_id", UserInfo::ClubId()},
                                       {"club_name", UserInfo::ClubName},
                                       {"rd", randomSession}});
}

// A failed login comes here too, through OnLoginError, and so can lead to a reconnect as a loss
// does.
void SFSChat::OnConnectionLost(const RealtimeEvent& event) {
  logLoss(event);
  // Ahead of the returns below, so that waiting requests get their empty answer and the ping stops
  // even after a kick.
  markLost();
  if (isKickBySameUser) return;
  if (!mayReconnect()) return reportLoss("sfs chat lost: " + event.message);
  VornLogger::Log("reconnect ne " +
                  GameUtilities::UnixTimeStampToDateTime(GameStatic::SERVER_TIME).ToString("yyyy-MM-dd HH:mm:ss"));
  // Has to come before reconnectAfter, because Disconnect stops a waiting reconnect and would
  // cancel the new one.
  Disconnect();
  ++countTryReconnect;
  reconnectAfter(kAutoReconnectDelay);
}

// All of these must hold: the config allows it, the count is not used up, no battle is being
// played, the application runs and the first connect has passed. Otherwise the player gets the
// alert.
bool SFSChat::mayReconnect() const {
  const bool allowed = GameConfig::GameData().GetBool("allow_try_connect_chat");
  const bool playing = NetHooks::IsBattlePlaying();
  VornLogger::Log(
      fmt::format("allowReconnect {} countTryReconnect {} GameMainBasic.IS_PLAYING {} GameStatic.APP_RUNNING {} "
                  "GameStatic.PASS_FIRST_CONNECT {}",
                  allowed, countTryReconnect, playing, GameStatic::APP_RUNNING, GameStatic::PASS_FIRST_CONNECT));
  return allowed && countTryReconnect <= kMostEarlierReconnects && !playing && GameStatic::APP_RUNNING &&
         GameStatic::PASS_FIRST_CONNECT;
}

// Leaves out the base method's call of handleConnectSuccess, since handleResponse makes it on
// LOGIN_OK; with both, each login would be completed twice.
void SFSChat::OnExtensionRepsonse(const RealtimeEvent& event) {
  logResponse(event);
  // The loss may follow in this very pump, before the queue has brought the kick to handleResponse.
  if (event.name == ServerCommand::SERVER_KICK_USER) isKickBySameUser = true;
  dispatchResponse(event);
}

// Runs from the main thread's queue, after the callback of the request, if there was one. A
// command that is not listed here falls through without effect, as does a server time with no
// `time` in it.
void SFSChat::handleResponse(const std::string& cmd, const RealtimeObject& params) {
  if (cmd == ServerCommand::LOGIN_OK) {
    // A new login ends the effect of an earlier kick; otherwise the next loss would pass without a
    // reconnect or an alert.
    isKickBySameUser = false;
    return handleConnectSuccess(params);
  }
  if (cmd == ServerCommand::USER_CHAT) return NetHooks::OnReceivedMessage(params);
  if (cmd == ServerCommand::SERVER_KICK_USER) return handleKick(params);
  if (cmd == ServerCommand::MESSAGE_CHANGE_MEMBER_GUILD) return NetHooks::OnUpdateNotifyGuild(params);
  if (cmd == ServerCommand::MESSAGE_TO_USER_GUILD) return NetHooks::OnUpdateChatStatus(params);
  if (cmd == ServerCommand::NOTIFY_IN_EVENT) return NetHooks::OnReceiveNotifyEvent(params);
  if (cmd == ServerCommand::SEND_POPUP_MESSAGE) return showAdminMessage(params);
  if (cmd == ServerCommand::BROAD_CAST) return showBroadCast(params);
  if (cmd == ServerCommand::NOTIFY_USER_CHECK_INBOX) return NetHooks::CheckMailBox();
  if (cmd == ServerCommand::USER_ZARQ) return NetHooks::OnReceivedMessageServer(params);
  if (cmd == ServerCommand::GET_SERVER_TIME && params.ContainsKey("time")) {
    GameStatic::SetClock(GameStatic::SERVER_TIME, params.GetLong("time").Value());
  }
}

void SFSChat::handleKick(const RealtimeObject& params) {
  VornLogger::Log(params.ToJson());
  isKickBySameUser = true;
  // Called directly and not through reportLoss, so that the alert tells of the same user and not
  // of a lost connection.
  handleConnectionLost(Hooks::Localised("same_user"), "kick same user");
}

void SFSChat::SendChat(const std::string& message, ChatChannel channel, Enums::TypeChat typeChat,
                       const RealtimeObject& customData) {
  const RealtimeObject entry = chatEntry(message, typeChat, channel);
  entry.PutInt("vip", NetHooks::VipLevel())
      .PutString("club_id", UserInfo::ClubId())
      .PutString("guild_name", UserInfo::ClubName)
      .PutString("server_name", GameUtilities::GetServerNameById(UserInfo::ServerId));
  // Without custom data the entry has no `data` key at all.
  if (customData) entry.PutObject("data", customData);
  sendToZone(ServerCommand::USER_CHAT, entry);
}

void SFSChat::SendNotifyClubBossDie(const RealtimeObject& data) {
  sendNotice(Enums::TypeChat::NotifyBoss, ChatChannel::Club, data);
}

void SFSChat::SendNotifyJoinClub(const RealtimeObject& data) {
  sendNotice(Enums::TypeChat::JoinClub, ChatChannel::All, data);
}

// Notices travel as USER_CHAT with an empty message; `type` tells them from what players write,
// and `data` holds the content.
void SFSChat::sendNotice(Enums::TypeChat type, ChatChannel channel, const RealtimeObject& data) {
  const RealtimeObject entry = chatEntry("", type, channel);
  entry.PutString("club_id", UserInfo::ClubId()).PutObject("data", data);
  sendToZone(ServerCommand::USER_CHAT, entry);
}

void SFSChat::SendBroadCast(const std::string& /*message*/, const RealtimeObject& param) {
  sendToZone(ServerCommand::BROAD_CAST, param);
}

void SFSChat::SendNotifyEvent(const RealtimeObject& param) { sendToZone(ServerCommand::NOTIFY_IN_EVENT, param); }

// Sent without a callback: the answer comes to handleResponse, which sets the clock from its
// `time`.
void SFSChat::GetServerTime() { sendToZone(ServerCommand::GET_SERVER_TIME, {}); }

void SFSChat::SendUpdateName(const std::string& newName) {
  sendToZone(ServerCommand::UPDATE_USER_DISPLAY_NAME, {{"display_name", newName}});
}

// The list holds one user and goes as JSON text inside the parameter, not as a nested object.
void SFSChat::NotifyUserCheckInbox(const std::string& userId, int serverId) {
  const JsonList users = JsonList::New().Add(JsonMap{{"user_id", userId}, {"server_id", serverId}});
  sendToZone(ServerCommand::NOTIFY_USER_CHECK_INBOX, {{"list_user", users.ToJson()}});
}

void SFSChat::NotifyUserCheckInbox(const std::string& clubKey) {
  sendToZone(ServerCommand::NOTIFY_USER_CHECK_INBOX, {{"club_key", clubKey}});
}

void SFSChat::UpdateClubId(const std::string& clubId) {
  sendToZone(ServerCommand::REQUEST_UPDATE_CLUB_ID, {{"club_id", clubId}});
}

void SFSChat::UpdateDataAcient(int rank, int rankServer, const std::string& branch, int node) {
  sendToZone(ServerCommand::UPDATE_DATA_ACIENT,
             {{"branch", branch}, {"rank", rank}, {"rank_all", rankServer}, {"node", node}});
}

// The same command as in UpdateDataAcient, but with no parameters.
void SFSChat::SendOtherUserUpdateRank() { sendToZone(ServerCommand::UPDATE_DATA_ACIENT, {}); }

void SFSChat::SendLogCheck(const std::string& module, const RealtimeObject& dataCheck, const Reply& callback) {
  checkLog({ServerCommand::LOG_CHECK_LOGIC, "StartCheck_", "SendLogCheck fail"}, module, dataCheck, callback);
}

void SFSChat::SendLogCheckPassGame(const std::string& module, const RealtimeObject& dataCheck, const Reply& callback) {
  checkLog({ServerCommand::LOG_CHECK_PASS_GAME, "SendLogCheckPassGame_", "SendLogCheckPassGame fail"}, module,
           dataCheck, callback);
}

// With the chat up, the answer comes to `callback` later; with it down, `callback` runs before
// this method returns, so a caller must be ready for both. A second check with the same command
// replaces one still waiting, whose callback then gets an empty object.
void SFSChat::checkLog(const LogCheck& check, const std::string& module, const RealtimeObject& dataCheck,
                       const Reply& callback) {
  if (canSend()) {
    ServiceHelper::Instance().InsertLog(check.started + module);
    return HandleClientRequest(check.command, {{"module", module}, {"log_game", dataCheck}}, callback);
  }
  ServiceHelper::Instance().InsertLog(check.failed);
  callback(RealtimeObject::New());
  // Read after the callback; while the login still stands, the connection is left alone.
  if (IsConnectSuccess) return;
  Disconnect();
  reconnectAfter(kLogCheckReconnectDelay);
}

}  // namespace vorn
