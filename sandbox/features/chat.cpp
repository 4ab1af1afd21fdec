// The chat zone: the channels, broadcasts, notices between players, the server time and the battle-log checks.

#include "sandbox/features/chat.h"

#include "sandbox/features/guilds.h"

#include "core/constants/server_command.h"
#include "sandbox/feature.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

constexpr int kAllChannel = 1;
constexpr int kClubChannel = 2;
constexpr int kJoinClubNotice = 3;
constexpr int kHistoryLength = 50;
constexpr size_t kMostEntryBytes = 16 << 10;

JsonMap publicHistory() { return Document("chat", "public"); }
JsonMap clubHistory(const std::string& clubId) { return Document("chat", "club_" + clubId); }

RealtimeArray entriesOf(const JsonMap& history) {
  const JsonList entries = history.GetList("entries");
  return entries ? RealtimeArray::FromJson(entries) : RealtimeArray::New();
}

void sendToAll(const std::string& command, const RealtimeObject& params,
               const std::function<bool(const Account&)>& isMeant) {
  for (const PeerPtr& peer : PeersIn(ZoneName::kChat)) {
    if (isMeant(peer->Player())) peer->Send(command, params);
  }
}

RealtimeObject greet(const PeerPtr& peer) {
  return {{"list_public_chat", entriesOf(publicHistory())},
          {"list_club_chat", entriesOf(clubHistory(peer->Player().ClubId()))},
          {"time", Now()}};
}

/// Who speaks is taken from the account, whatever the message claims.
void chat(const ZoneRequest& request) {
  const Account author = request.Player();
  const RealtimeObject& entry = request.params;
  const int channel = entry.GetInt("channel");
  Require(channel == kAllChannel || (channel == kClubChannel && !author.ClubId().empty()));
  Require(entry.ToJson().size() <= kMostEntryBytes);
  if (entry.GetInt("type") == kJoinClubNotice) {
    Require(channel == kAllChannel);
    PrepareRecruitment(author, entry);
  }
  entry.PutString("sender", author.Name())
      .PutString("user_id", author.UserId())
      .PutInt("server_id", author.ServerId())
      .PutInt("level", author.Level())
      .PutInt("vip", author.VipLevel())
      .PutString("club_id", author.ClubId())
      .PutString("guild_name", author.Info().GetString("club_name"));
  PostToChat(entry);
  Raise(author, {Signal::kChatted});
}

/// Passes the request on to the players of its "server_id", or of every server when it names none.
void relayToServer(const ZoneRequest& request) {
  request.params.Remove("is_admin");
  const int serverId = request.params.GetInt("server_id");
  sendToAll(request.command, request.params,
            [serverId](const Account& reader) { return serverId <= 0 || reader.ServerId() == serverId; });
}

void announceMail(const ZoneRequest& request) {
  if (request.params.ContainsKey("club_key")) {
    const std::string clubId = request.Player().ClubId();
    Require(!clubId.empty());
    return sendToAll(request.command, RealtimeObject::New(),
                     [&](const Account& reader) { return reader.ClubId() == clubId; });
  }
  for (const JsonMap& user : ParseSent(request.params.GetString("list_user")).AsList().Maps()) {
    const std::optional<Account> reader = Account::Find(user.GetString("user_id"), user.GetInt("server_id"));
    if (reader) Push(ZoneName::kChat, reader->Id(), request.command);
  }
}

/// The client holds back a battle's result until this is answered, whatever the answer says. No log is replayed here.
void acknowledgeLog(const ZoneRequest& request) { request.Reply({{"module", request.params.GetString("module")}}); }

/// For news that the accounts already hold.
void takeNote(const ZoneRequest&) {}

const Zone kZone{ZoneName::kChat, {.onLogin = greet}};

const ZoneCommands kCommands{ZoneName::kChat,
                             {
                                 {ServerCommand::USER_CHAT, chat},
                                 {ServerCommand::BROAD_CAST, relayToServer},
                                 {ServerCommand::NOTIFY_IN_EVENT, relayToServer},
                                 {ServerCommand::MESSAGE_CHANGE_MEMBER_GUILD, relayToServer},
                                 {ServerCommand::MESSAGE_TO_USER_GUILD,
                                  [](const ZoneRequest& request) { RelayGuildNotice(request, ZoneName::kChat); }},
                                 {ServerCommand::NOTIFY_USER_CHECK_INBOX, announceMail},
                                 {ServerCommand::GET_SERVER_TIME,
                                  [](const ZoneRequest& request) {
                                    request.Reply({{"time", Now()}});
                                  }},
                                 {ServerCommand::LOG_CHECK_LOGIC, acknowledgeLog},
                                 {ServerCommand::LOG_CHECK_PASS_GAME, acknowledgeLog},
                                 {ServerCommand::UPDATE_USER_DISPLAY_NAME, takeNote},
                                 {ServerCommand::REQUEST_UPDATE_CLUB_ID, takeNote},
                                 {ServerCommand::UPDATE_DATA_ACIENT, takeNote},
                             }};

}  // namespace

void RelayGuildNotice(const ZoneRequest& request, const char* zone) {
  const RealtimeObject& notice = request.params;
  const std::optional<Account> reader = Account::Find(notice.GetString("user_id"), notice.GetInt("server_id"));
  const std::string clubId = request.Player().ClubId();
  Require(!clubId.empty() && notice.GetString("club_id") == clubId);
  const std::string expectedClub = notice.GetString("type") == "kick_member" ? "" : clubId;
  if (reader && reader->ClubId() == expectedClub) Push(zone, reader->Id(), request.command, notice);
}

void PostToChat(const RealtimeObject& entry) {
  entry.PutLong("time_created", Now());
  const bool forClub = entry.GetInt("channel") == kClubChannel;
  const std::string clubId = entry.GetString("club_id");
  const JsonList history = ChildList(forClub ? clubHistory(clubId) : publicHistory(), "entries");
  history.Add(entry.ToDictionary());
  if (history.Count() > kHistoryLength) history.RemoveAt(0);
  sendToAll(ServerCommand::USER_CHAT, entry,
            [&](const Account& reader) { return !forClub || reader.ClubId() == clubId; });
}

}  // namespace vorn::sandbox
