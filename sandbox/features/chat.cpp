// The chat zone: the channels, broadcasts, notices between players, the server time and the battle-log checks.

#include "sandbox/features/chat.h"

#include "sandbox/features/guilds.h"

#include <chrono>

#include "core/constants/broadcast.h"
#include "core/constants/server_command.h"
#include "core/player/user_pet.h"
#include "core/utilities/text.h"
#include "sandbox/battles/battle_host.h"
#include "sandbox/battles/hosted_battle.h"
#include "sandbox/feature.h"
#include "sandbox/frame/fair_channel.h"
#include "sandbox/frame/rate_limit.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

constexpr int kAllChannel = 1;
constexpr int kClubChannel = 2;
constexpr int kJoinClubNotice = 3;
constexpr int kHistoryLength = 50;
constexpr size_t kMostEntryBytes = 16 << 10;
constexpr size_t kMostBroadcastValues = 8;
/// A name of a pet or a thing, with its literal mark.
constexpr size_t kMostValueBytes = 128;
constexpr int kMostIgnoreRules = 4;
constexpr const char* kBroadcastPrefix = "broadcast_";
constexpr const char* kKickNotice = "kick_member";
constexpr const char* kJoinNotice = "join_guild";

// How often one player's words are passed on to the others; what comes more often is dropped, so that no sender
// floods a channel, its history or the ticker.

/// Chat lines, on either channel: the chat box sends a text and a card a channel at most every ten seconds.
RateLimit chatLines(10, std::chrono::seconds(2));
/// News for the ticker: a summon or a gift of several rare things sends a few at once.
RateLimit broadcasts(10, std::chrono::seconds(3));
/// An event's news, each going to every player of the server: the client sends it only as something happens in an
/// event, far more seldom.
RateLimit notices(1, std::chrono::seconds(1));

// How often each channel that every reader hears passes on anybody's words, served first to the senders who have
// asked least lately.

/// The world channel: however many accounts post, a reader is sent ten lines at once and then one a second, and an
/// honest line stays a while among the last 50 that a new reader is shown.
FairChannel worldLines({.atOnce = 10, .every = std::chrono::seconds(1)});
/// The ticker keeps one sender's pace as a whole, so that a crowd reaches a reader no faster than one player may;
/// even so it outpaces what the ticker shows, a line each nine seconds. Like the world channel it is one for all the
/// servers, though each reader hears only its own server's: the quiet senders of every server still come first.
FairChannel tickerNews({.atOnce = 10, .every = std::chrono::seconds(3)});
/// Event news, which no screen shows: the few players' news of one moment at once, and past them one a second, as
/// one sender may send it.
FairChannel eventNews({.atOnce = 10, .every = std::chrono::seconds(1)});
/// The lines of one sender that a channel's history keeps, so that others' stay beside a talkative one.
constexpr int kMostHistoryOfOneSender = 10;

JsonMap publicHistory() { return Document("chat", "public"); }
JsonMap clubHistory(const std::string& clubId) { return Document("chat", "club_" + clubId); }

RealtimeArray entriesOf(const JsonMap& history) {
  const JsonList entries = history.GetList("entries");
  return entries ? RealtimeArray::FromJson(entries) : RealtimeArray::New();
}

/// Sends to each reader of the chat whom the test picks by what the connection keeps of its player, so that a message
/// to all of them opens no account.
void sendToAll(const std::string& command, const RealtimeObject& params,
               const std::function<bool(const Peer&)>& isMeant) {
  const std::string bytes = Peer::Encode(command, params);
  const Sparing sparing = SparingOf(command);
  for (const PeerPtr& peer : PeersIn(ZoneName::kChat)) {
    if (isMeant(*peer)) peer->SendEncoded(bytes, sparing);
  }
}

/// Leaves in the history at most `most` lines of the entry's sender, the newest.
void dropOldestPast(const JsonList& history, int most, const RealtimeObject& entry) {
  const auto bySender = [&](const JsonValue& line) {
    const JsonMap record = line.AsMap();
    return record.GetString("user_id") == entry.GetString("user_id") &&
           record.GetInt("server_id") == entry.GetInt("server_id");
  };
  int count = static_cast<int>(std::ranges::count_if(history, bySender));
  for (int index = 0; count > most && index < history.Count(); ++index) {
    if (!bySender(history[index])) continue;
    history.RemoveAt(index--);
    --count;
  }
}

RealtimeObject greet(const PeerPtr& peer) {
  return {{"list_public_chat", entriesOf(publicHistory())},
          {"list_club_chat", entriesOf(clubHistory(peer->Player().ClubId()))},
          {"time", Now()}};
}

// The kinds of chat entry that a player posts; the others are the servers' own.
constexpr int kText = 0;
constexpr int kEmoji = 1;
constexpr int kGuildBossKill = 2;
constexpr int kSharedPet = 8;
constexpr int kSharedTeam = 9;
constexpr int kGuildWarResult = 10;
/// The chat box takes this many characters.
constexpr int kMostMessageCharacters = 120;
constexpr size_t kMostEmojiDigits = 3;
/// Rows of a kill notice's damage ranking.
constexpr int kMostTopRows = 10;

std::string sentMessage(const ZoneRequest& request, int kind) {
  if (kind == kText) {
    const std::string text = request.Text("message", kMostValueBytes * 4);
    Require(!text.empty() && Utf8::Length(text) <= kMostMessageCharacters);
    return text;
  }
  if (kind == kEmoji) {
    const std::string id = request.Text("message", kMostEmojiDigits);
    Require(!id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }));
    return id;
  }
  return "";
}

/// A pet of the author's own, as the shared pet's card shows it, with its power as the client counts it.
RealtimeObject sharedPet(const Account& author, const RealtimeObject& sent) {
  const JsonMap record = UserPet(author.OwnedPet(SentInt(sent, "pet_id"))).ToDictionary();
  return RealtimeObject::FromJson(record).PutInt("power_point", TeamPower(JsonMap{{"main", record}}));
}

/// A team of the author's own pets, as the shared team's card shows it.
RealtimeObject sharedTeam(const Account& author, const RealtimeObject& sent) {
  const JsonMap lineUp = LineUpOfPets(author, SentObject(sent, "line_up").ToDictionary());
  return {{"line_up", RealtimeObject::FromJson(lineUp)}, {"power_point", TeamPower(lineUp)}};
}

/// Marks a battle's result that a card has shown.
constexpr const char* kShownInChat = "shown_in_chat";

/// The stored result of the author's last battle of the mode, fought for the guild that it is in now, when `shows`
/// it and no card has shown it yet; it is shown from then on. What the message says of the result is never read.
JsonMap resultToShow(const Account& author, const char* zone, const std::function<bool(const JsonMap&)>& shows) {
  const JsonMap result = LastHostedResult(author, zone);
  Require(result && !result.GetBool(kShownInChat) && result.GetString("club_id") == author.ClubId() && shows(result),
          "no_such_result");
  result.Set(kShownInChat, true);
  return result;
}

/// The guild boss that the author has felled, and the damage ranking at its fall, as the notice shows them.
RealtimeObject bossKill(const Account& author) {
  const JsonMap kill =
      resultToShow(author, ZoneName::kGuild, [](const JsonMap& result) { return result.GetBool("killed"); });
  const RealtimeArray top = RealtimeArray::New();
  for (const JsonMap& row : kill.GetList("ranking").Maps()) {
    if (top.Count() == kMostTopRows) break;
    top.Add(RealtimeObject{{"name", row.GetString("full_name")},
                           {"damage", std::to_string(row.GetLong("damage").Value())}});
  }
  return {{"id", kill.GetInt("boss_id")}, {"node", kill.GetInt("node")}, {"top", top}};
}

/// The two sides of the author's last guild war battle, as its result's card shows them.
RealtimeObject warResult(const Account& author) {
  const JsonMap battle =
      resultToShow(author, ZoneName::kClubWar, [](const JsonMap& result) { return result.ContainsKey("summary"); });
  return RealtimeObject::FromJson(battle.GetDictionary("summary"));
}

/// An entry is rebuilt from the fields that the card of its kind reads, within bounds; who speaks is taken from the
/// account, whatever the message claims.
void chat(const ZoneRequest& request) {
  const Account author = request.Player();
  const int channel = request.Int("channel");
  const int kind = request.Int("type");
  Require(channel == kAllChannel || (channel == kClubChannel && !author.ClubId().empty()));
  Require(request.params.ToJson().size() <= kMostEntryBytes);
  // Before the entry is made, so that a card dropped for the pace leaves its result to be shown. The client shows a
  // line only as the server echoes it, so one held back is told of to its sender alone.
  const RealtimeObject heldBack{{"channel", channel}, {"held_back", true}};
  if (!chatLines.Take(author.Id())) return request.Reply(heldBack);
  const RealtimeObject entry{{"message", sentMessage(request, kind)}, {"type", kind}, {"channel", channel}};
  switch (kind) {
    case kText:
    case kEmoji:
      break;
    case kJoinClubNotice:
      Require(channel == kAllChannel);
      entry.PutObject("data", request.Object("data"));
      PrepareRecruitment(author, entry);
      break;
    case kSharedPet:
      entry.PutObject("data", sharedPet(author, request.Object("data")));
      break;
    case kSharedTeam:
      entry.PutObject("data", sharedTeam(author, request.Object("data")));
      break;
    case kGuildBossKill:
      Require(channel == kClubChannel);
      entry.PutObject("data", bossKill(author));
      break;
    case kGuildWarResult:
      Require(channel == kClubChannel);
      entry.PutObject("data", warResult(author));
      break;
    default:
      Refuse("not_a_players_kind");
  }
  entry.PutString("sender", author.Name())
      .PutString("user_id", author.UserId())
      .PutInt("server_id", author.ServerId())
      .PutInt("level", author.Level())
      .PutInt("avatar_id", author.Info().GetInt("avatar_id").Value())
      .PutInt("vip", author.VipLevel());
  // A recruitment notice names its guild already.
  if (!entry.ContainsKey("club_id")) entry.PutString("club_id", author.ClubId());
  entry.PutString("guild_name", author.Info().GetString("club_name"));
  // A line that waits for the world channel's room is posted later, as a command of its own.
  const auto post = [entry, id = author.Id()] {
    PostToChat(entry);
    Raise(*Account::Find(id), {Signal::kChatted});
  };
  if (channel == kClubChannel) return post();
  worldLines.Offer(author.Id(), {.pass = post, .holdBack = [peer = request.peer, command = request.command, heldBack] {
                                   peer->Send(command, heldBack);
                                 }});
}

void sendToServer(int serverId, const std::string& command, const RealtimeObject& params) {
  sendToAll(command, params, [serverId](const Peer& reader) { return reader.ServerId() == serverId; });
}

/// Passes the news on to the players of the author's server when the channel gives it room.
void offerToServerOf(FairChannel& channel, const Account& author, const std::string& command,
                     const RealtimeObject& params) {
  channel.Offer(author.Id(),
                {.pass = [serverId = author.ServerId(), command, params] { sendToServer(serverId, command, params); }});
}

/// A reader drops the broadcast when one of these matches: {"type", "value"}.
RealtimeArray ignoreRules(const ZoneRequest& request) {
  const RealtimeArray rules = RealtimeArray::New();
  const RealtimeValue& sent = request.params.Get("ignore");
  Require(sent.GetType() == RealtimeValue::Type::Array && sent.AsArray().Count() <= kMostIgnoreRules);
  for (const RealtimeObject& rule : sent.AsArray().Objects()) {
    rules.Add(RealtimeObject{{"type", SentInt(rule, "type")}, {"value", SentText(rule, "value", kMostKeyBytes)}});
  }
  return rules;
}

/// A player's news to the players of their server, rebuilt from what the client's ticker reads: the text key, its
/// values, of which the first names the player, and the rules for dropping it. The name is the account's whatever the
/// values said, and no broadcast of a player's passes for the administrator's.
void broadcast(const ZoneRequest& request) {
  const Account author = request.Player();
  const std::string message = request.Text("message", kMostKeyBytes);
  Require(message.starts_with(kBroadcastPrefix));
  std::vector<std::string> values =
      SentTexts(request.params, "list_param_broadcast", kMostBroadcastValues, kMostValueBytes);
  Require(!values.empty());
  values.front() = BroadcastLiteral(author.Name());
  const RealtimeObject record{{"server_id", author.ServerId()}, {"message", message}, {"sender", author.Name()}};
  record.PutStringArray("list_param_broadcast", std::move(values));
  if (request.params.ContainsKey("ignore")) record.PutArray("ignore", ignoreRules(request));
  if (!broadcasts.Take(author.Id())) return;
  offerToServerOf(tickerNews, author, request.command, record);
}

/// An event's news, which no screen reads: passed on to the player's server, bounded, named from the account and no
/// more often than `notices` and `eventNews` let through; what comes more often is dropped.
void notifyEvent(const ZoneRequest& request) {
  const Account author = request.Player();
  const RealtimeObject notice = request.params;
  Require(notice.ToJson().size() <= kMostEntryBytes);
  if (!notices.Take(author.Id())) return;
  notice.Remove("is_admin");
  notice.PutInt("server_id", author.ServerId())
      .PutString("sender", author.Name())
      .PutString("user_id", author.UserId());
  offerToServerOf(eventNews, author, request.command, notice);
}

/// A guild's count of members has changed by one: its own members, or one who has just left it, tell the players of
/// the server, whose calls for members show the count.
void changeMemberCount(const ZoneRequest& request) {
  const Account author = request.Player();
  const std::string clubId = request.Text("club_id", kMostKeyBytes);
  const int change = request.Int("value_change");
  Require(change == 1 || change == -1);
  Require(!clubId.empty() &&
          (clubId == author.ClubId() || (change == -1 && author.ClubId().empty() && clubId == GuildLeftLast(author))));
  sendToServer(author.ServerId(), request.command,
               {{"club_id", clubId}, {"server_id", author.ServerId()}, {"value_change", change}});
}

/// A client tells of the mail that it has sent a player, or that its guild's fallen boss has left the members: the
/// mail box tells each reader of a mail as it delivers one, so what a client says passes nothing on.
void announceMail(const ZoneRequest&) {}

/// The client holds back a battle's result until this is answered, whatever the answer says, so it is never refused;
/// the module is echoed only when it is one. No log is replayed here.
void acknowledgeLog(const ZoneRequest& request) {
  const RealtimeValue& module = request.params.Get("module");
  const bool named = module.GetType() == RealtimeValue::Type::String && module.ToString().size() <= kMostKeyBytes;
  request.Reply({{"module", named ? module.ToString() : ""}});
}

/// For news that the accounts already hold.
void takeNote(const ZoneRequest&) {}

/// The client tells of its guild's change, which the account holds already: the connection takes it from there.
void noteGuild(const ZoneRequest& request) { NoteGuildOf(request.Player()); }

const Zone kZone{ZoneName::kChat, {.onLogin = greet}};

/// What others send a reader may be left out when the reader is slow to take it: it has the chat's history when it
/// comes back, and one word of new mail says all that several do.
const SparedMessages kSpared{{
    {ServerCommand::USER_CHAT, Sparing::kDropped},
    {ServerCommand::BROAD_CAST, Sparing::kDropped},
    {ServerCommand::NOTIFY_IN_EVENT, Sparing::kDropped},
    {ServerCommand::MESSAGE_CHANGE_MEMBER_GUILD, Sparing::kDropped},
    {ServerCommand::NOTIFY_USER_CHECK_INBOX, Sparing::kMerged},
}};

const ZoneCommands kCommands{
    ZoneName::kChat,
    {
        {ServerCommand::USER_CHAT, MessageBytes::kTeam, chat},
        {ServerCommand::BROAD_CAST, MessageBytes::kTeam, broadcast},
        {ServerCommand::NOTIFY_IN_EVENT, MessageBytes::kTeam, notifyEvent},
        {ServerCommand::MESSAGE_CHANGE_MEMBER_GUILD, MessageBytes::kFewFields, changeMemberCount},
        {ServerCommand::MESSAGE_TO_USER_GUILD, MessageBytes::kFewFields,
         [](const ZoneRequest& request) { RelayGuildNotice(request, ZoneName::kChat); }},
        {ServerCommand::NOTIFY_USER_CHECK_INBOX, MessageBytes::kTeam, announceMail},
        {ServerCommand::GET_SERVER_TIME, MessageBytes::kFewFields,
         [](const ZoneRequest& request) {
           request.Reply({{"time", Now()}});
         }},
        {ServerCommand::LOG_CHECK_LOGIC, MessageBytes::kBattleLog, acknowledgeLog},
        {ServerCommand::LOG_CHECK_PASS_GAME, MessageBytes::kBattleLog, acknowledgeLog},
        {ServerCommand::UPDATE_USER_DISPLAY_NAME, MessageBytes::kFewFields, takeNote},
        {ServerCommand::REQUEST_UPDATE_CLUB_ID, MessageBytes::kFewFields, noteGuild},
        {ServerCommand::UPDATE_DATA_ACIENT, MessageBytes::kFewFields, takeNote},
    }};

}  // namespace

void RelayGuildNotice(const ZoneRequest& request, const char* zone) {
  const Account author = request.Player();
  const std::string type = request.Text("type", kMostKeyBytes);
  Require(type == kKickNotice || type == kJoinNotice);
  const std::string clubId = author.ClubId();
  Require(!clubId.empty() && request.Text("club_id", kMostKeyBytes) == clubId);
  const std::optional<Account> reader = Account::Find(request.Text("user_id", kMostKeyBytes), request.Int("server_id"));
  // One who was sent away hears it in no guild; one who was let in, in this one.
  const bool meant = reader && (type == kKickNotice ? reader->ClubId().empty() && GuildLeftLast(*reader) == clubId
                                                    : reader->ClubId() == clubId);
  if (!meant) return;
  Push(zone, reader->Id(), request.command,
       {{"type", type},
        {"user_id", reader->UserId()},
        {"server_id", reader->ServerId()},
        {"club_id", clubId},
        {"guild_name", author.Info().GetString("club_name")}});
}

void PostToChat(const RealtimeObject& entry) {
  entry.PutLong("time_created", Now());
  const bool forClub = entry.GetInt("channel") == kClubChannel;
  const std::string clubId = entry.GetString("club_id");
  const JsonList history = ChildList(forClub ? clubHistory(clubId) : publicHistory(), "entries");
  history.Add(entry.ToDictionary());
  if (history.Count() > kHistoryLength) history.RemoveAt(0);
  dropOldestPast(history, kMostHistoryOfOneSender, entry);
  sendToAll(ServerCommand::USER_CHAT, entry, [&](const Peer& reader) { return !forClub || reader.ClubId() == clubId; });
}

}  // namespace vorn::sandbox
