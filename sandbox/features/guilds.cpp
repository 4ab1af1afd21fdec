// Guilds: the list, founding and editing, join requests, members and their roles, and the guild zone. A guild is a
// shared document; a member's account names it in "club_id" and "club_name".

#include "sandbox/features/guilds.h"

#include <algorithm>
#include <charconv>

#include "core/constants/server_command.h"
#include "core/utilities/text.h"
#include "sandbox/battles/battle_host.h"
#include "sandbox/feature.h"
#include "sandbox/features/arenas.h"
#include "sandbox/features/chat.h"
#include "sandbox/frame/activity.h"
#include "sandbox/frame/test_orders.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kGuilds = "guilds";
constexpr int kMaster = 1;
constexpr int kDeputy = 2;
constexpr int kLeader = 3;
constexpr int kMember = 4;
constexpr int kFee = 500;
constexpr int kMostMembers = 30;
constexpr int kNameTaken = -2;
constexpr int kNoGuild = -1;
constexpr int kJoinedElsewhere = -1;
constexpr int kShortestName = 4;
constexpr int kLongestName = 16;
constexpr int kLongestSlogan = 80;
constexpr int kLongestRecruitment = 40;
/// The guilds that the list shows: a page, however many the server has.
constexpr int kShownGuilds = 50;
/// The guilds that a player may be asking to join at once.
constexpr size_t kMostAsked = 50;

/// The guilds of each server that the list shows first: those with room for another member, the newest first, so that
/// a guild founded today is on the page however many the server has, and then the full ones, which only a server of
/// few guilds reaches.
const DocumentOrder kGuildsToJoin{
    kGuilds,
    "with room, newest first",
    {"$.id", "$.server_id", "$.members", "$.max_quantity"},
    [](const JsonMap& guild) -> std::optional<OrderPlace> {
      constexpr int64_t kWithRoom = int64_t{1} << 40;
      const JsonValue& server = guild.Get("server_id");
      const std::string id = guild.GetString("id");
      int64_t number = 0;
      const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
      if (server.GetKind() != JsonValue::Kind::Integer || error != std::errc() || end != id.data() + id.size() ||
          number < 0 || number >= kWithRoom)
        return std::nullopt;
      const bool withRoom = guild.GetList("members").Count() < guild.GetInt("max_quantity");
      return OrderPlace{.group = server.ToLong().Value(), .number = (withRoom ? kWithRoom : 0) + number};
    }};
/// A guild's name is taken on its server whatever the case of its letters.
const DocumentLookup kGuildNames{kGuilds, "$.name", "$.server_id", /*anyCase=*/true};

// Guild documents.

JsonMap guildDocument(const std::string& id) { return Document(kGuilds, id); }

/// Says whether anything was removed.
bool removeWhere(const JsonList& list, const std::function<bool(const JsonValue&)>& test) {
  return std::erase_if(list.Items(), test) > 0;
}

bool isAccount(const JsonValue& asker, const Account& player) { return asker.ToString() == player.Id(); }

JsonList membersOf(const JsonMap& guild) { return ChildList(guild, "members"); }
JsonList requestsOf(const JsonMap& guild) { return ChildList(guild, "requests"); }

JsonMap membershipOf(const JsonMap& guild, const std::string& accountId) {
  return FindRow(guild.GetList("members"), "account", accountId);
}

/// The guild whose member the player is; empty when there is none. A guild that no longer lists the player is none.
JsonMap guildOf(const Account& player) {
  if (player.ClubId().empty()) return {};
  const JsonMap guild = guildDocument(player.ClubId());
  if (guild.IsNullOrEmpty() || !membershipOf(guild, player.Id())) return {};
  return guild;
}

int roleIn(const JsonMap& guild, const Account& player) {
  return membershipOf(guild, player.Id()).GetInt("role").Value();
}

void setMembership(const Account& player, const JsonMap& guild) {
  player.Info()
      .Set("club_id", guild ? guild.GetString("id") : "")
      .Set("club_name", guild ? guild.GetString("name") : "");
  NoteGuildOf(player);
}

/// The guilds that the player has asked to join, which the player's own record keeps beside each guild's requests, so
/// that neither the list nor a join looks through every guild for them. The two change together.
JsonList askedBy(const Account& player) { return ChildList(player.State("guild"), "asked"); }

void forgetAsked(const Account& player, const std::string& guildId) {
  removeWhere(askedBy(player), [&](const JsonValue& asked) { return asked.ToString() == guildId; });
}

/// The guilds whose requests still hold the player's, of those that the player's record names. It forgets the others,
/// which a store of an earlier run may hold of guilds that ended, so that they count towards no bound.
std::vector<std::string> standingRequestsOf(const Account& player) {
  const JsonList asked = askedBy(player);
  removeWhere(asked, [&](const JsonValue& id) {
    return !guildDocument(id.ToString()).GetList("requests").Contains(player.Id());
  });
  std::vector<std::string> ids;
  for (const JsonValue& id : asked) ids.push_back(id.ToString());
  return ids;
}

/// A join request is dropped everywhere once the player is in a guild.
void dropRequestsOf(const Account& player) {
  for (const JsonValue& asked : askedBy(player)) {
    const JsonList requests = guildDocument(asked.ToString()).GetList("requests");
    if (requests) removeWhere(requests, [&](const JsonValue& asker) { return isAccount(asker, player); });
  }
  askedBy(player).Clear();
}

void addMember(const JsonMap& guild, const Account& player, int role) {
  membersOf(guild).Add(JsonMap{{"account", player.Id()}, {"role", role}});
  setMembership(player, guild);
  dropRequestsOf(player);
}

/// Takes the player out. The deputy, else the highest member, takes over from a master who leaves; an empty guild
/// ends.
void removeMember(const JsonMap& guild, const Account& player) {
  player.State("guild").Set("left", guild.GetString("id"));
  const JsonList members = membersOf(guild);
  const bool wasMaster = roleIn(guild, player) == kMaster;
  removeWhere(members, [&](const JsonValue& member) { return member.AsMap().GetString("account") == player.Id(); });
  setMembership(player, {});
  if (members.Count() == 0) {
    // The requests end with the guild, in the askers' records too.
    for (const JsonValue& asker : guild.GetList("requests")) {
      if (const auto account = Account::Find(asker.ToString())) forgetAsked(*account, guild.GetString("id"));
    }
    return guild.Clear();
  }
  if (!wasMaster) return;
  std::vector<JsonMap> rest = members.Maps();
  std::ranges::stable_sort(rest, {}, [](const JsonMap& member) { return member.GetInt("role"); });
  rest.front().Set("role", kMaster);
}

// What the client is sent.

/// Seconds since the player was last seen, for the "online" mark; an account of an older store, which holds only the
/// time of its last guild command, counts from that.
int64_t sinceSeen(const Account& player) {
  const int64_t seen = LastSeen(player.Id()).value_or(player.State("guild").GetLong("seen").Value());
  return std::max<int64_t>(Now() - seen, 0);
}

JsonMap memberRecord(const Account& player, int role) {
  return {{"user_id", player.UserId()},
          {"server_id", player.ServerId()},
          {"full_name", player.Name()},
          {"role", role},
          {"arena_elo", ArenaElo(player, "arena")},
          {"arena_pvp_elo", ArenaElo(player, "arena_pvp")},
          {"avatar_id", player.Info().GetInt("avatar_id")},
          {"exp", player.Count("exp")},
          {"last_request", sinceSeen(player)}};
}

JsonMap guildRecord(const JsonMap& guild) {
  return {{"id", guild.GetString("id")},
          {"name", guild.GetString("name")},
          {"slogan", guild.GetString("slogan")},
          {"flag_icon", guild.GetInt("flag_icon")},
          {"flag_pattern", guild.GetInt("flag_pattern")},
          {"flag_color", guild.GetInt("flag_color")},
          {"quantity", guild.GetList("members").Count()},
          {"max_quantity", guild.GetInt("max_quantity")}};
}

JsonList memberList(const JsonMap& guild) {
  const JsonList list = JsonList::New();
  for (const JsonMap& member : guild.GetList("members").Maps()) {
    if (const auto account = Account::Find(member.GetString("account"))) {
      list.Add(memberRecord(*account, member.GetInt("role").Value()));
    }
  }
  return list;
}

// Names and flags, checked as the panels check them.

bool isNameCharacter(char32_t character) {
  if (character < 0x80) return std::isalnum(static_cast<int>(character)) != 0;
  return character != Utf8::kReplacement;
}

void requireName(const std::string& name, int shortest) {
  const int length = Utf8::Length(name);
  Require(length >= shortest && length <= kLongestName, "invalid_name");
  std::string_view rest = name;
  while (!rest.empty()) Require(isNameCharacter(Utf8::TakeFirst(rest)), "invalid_name");
}

bool hasBadWord(const std::string& name) {
  const std::string lowered = Utf8::ToLower(name);
  const JsonList words = JsonValue::Parse(ReadContent("files/badword_config.json").value_or("[]")).AsList();
  return std::ranges::any_of(words, [&](const JsonValue& word) {
    return !word.ToString().empty() && lowered.find(Utf8::ToLower(word.ToString())) != std::string::npos;
  });
}

void requireFreeName(const std::string& name, int serverId) {
  if (!DocumentsHolding(kGuildNames, serverId, name).empty()) Refuse("change_name_duplicate", kNameTaken);
}

/// What founding and renaming both ask of a guild's name: its characters and length, no listed word, and no other
/// guild of the server under it. The founding panel asks no least length of its own, so only renaming passes one.
void requireGuildName(const std::string& name, int shortest, int serverId) {
  requireName(name, shortest);
  Require(!hasBadWord(name), "name_contain_bad_word");
  requireFreeName(name, serverId);
}

void setFlag(const JsonMap& guild, Request& request) {
  const int icon = request.Int("flag_icon");
  const int pattern = request.Int("flag_pattern");
  const int color = request.Int("flag_color");
  Require(icon >= 1 && icon <= 30 && pattern >= 1 && pattern <= 10 && color >= 1 && color <= 12);
  guild.Set("flag_icon", icon).Set("flag_pattern", pattern).Set("flag_color", color);
}

std::string sloganOf(Request& request) {
  const std::string& slogan = request.Text("slogan");
  Require(Utf8::Length(slogan) <= kLongestSlogan);
  return slogan;
}

// The commands.

JsonValue info(Request& request) {
  const Account player = request.Player();
  const JsonMap guild = guildOf(player);
  if (!guild) {
    setMembership(player, {});
    Refuse("not_join_club", kNoGuild);
  }
  return JsonMap{{"club_info", guildRecord(guild)},
                 {"members", memberList(guild)},
                 {"my_info", JsonMap{{"role", roleIn(guild, player)}, {"club_id", guild.GetString("id")}}}};
}

JsonValue all(Request& request) {
  const Account player = request.Player();
  const JsonList clubs = JsonList::New();
  std::vector<std::string> shown = HighestDocuments(kGuildsToJoin, player.ServerId(), kShownGuilds);
  // A guild that the player has asked to join is shown, so that the request can be withdrawn.
  const JsonList requested = JsonList::New();
  for (const std::string& id : standingRequestsOf(player)) {
    requested.Add(id);
    if (std::ranges::find(shown, id) == shown.end()) shown.push_back(id);
  }
  for (const std::string& id : shown) clubs.Add(guildRecord(guildDocument(id)));
  return JsonMap{{"clubs", clubs}, {"requests", requested}};
}

JsonValue create(Request& request) {
  const Account player = request.Player();
  Require(!guildOf(player), "already_in_club");
  const std::string& name = request.Text("name");
  requireGuildName(name, 1, player.ServerId());
  const std::string slogan = sloganOf(request);
  player.Charge("gem", kFee);
  const std::string id = std::to_string(NextNumber(kGuilds));
  const JsonMap guild = guildDocument(id);
  guild.Set("id", id).Set("name", name).Set("slogan", slogan).Set("server_id", player.ServerId());
  guild.Set("max_quantity", kMostMembers);
  setFlag(guild, request);
  addMember(guild, player, kMaster);
  return JsonMap{{"id", id}, {"club_name", name}, {"gem", player.Count("gem")}};
}

JsonMap askedGuild(Request& request) {
  const JsonMap guild = guildDocument(request.Text("club_id"));
  Require(!guild.IsNullOrEmpty(), "guild_not_found");
  return guild;
}

bool hasAsked(const JsonMap& guild, const Account& player) { return guild.GetList("requests").Contains(player.Id()); }

JsonValue requestJoin(Request& request) {
  const Account player = request.Player();
  Require(!guildOf(player), "already_in_club");
  const JsonMap guild = askedGuild(request);
  Require(guild.GetInt("server_id") == player.ServerId());
  Require(guild.GetList("members").Count() < guild.GetInt("max_quantity"), "already_enough_members");
  if (!hasAsked(guild, player)) {
    Require(standingRequestsOf(player).size() < kMostAsked, "too_many_requests");
    requestsOf(guild).Add(player.Id());
    askedBy(player).Add(guild.GetString("id"));
  }
  return {};
}

JsonValue cancelJoin(Request& request) {
  const Account player = request.Player();
  const std::string& id = request.Text("club_id");
  forgetAsked(player, id);
  // A guild that has ended has let its requests go: there is nothing left to withdraw, as the list that showed it
  // would have it.
  const JsonMap guild = guildDocument(id);
  if (!guild.IsNullOrEmpty())
    removeWhere(requestsOf(guild), [&](const JsonValue& asker) { return isAccount(asker, player); });
  return {};
}

JsonValue listRequests(Request& request) {
  const Account player = request.Player();
  const JsonMap guild = RequireGuild(player);
  const JsonList list = JsonList::New();
  for (const JsonValue& asker : guild.GetList("requests")) {
    if (const auto account = Account::Find(asker.ToString())) list.Add(memberRecord(*account, 0));
  }
  return list;
}

/// The officer's guild, provided that their role is at most `lowestRole`.
JsonMap officerGuild(const Account& officer, int lowestRole) {
  const JsonMap guild = RequireGuild(officer);
  Require(roleIn(guild, officer) <= lowestRole, "not_allowed");
  return guild;
}

Account namedPlayer(Request& request, const Account& caller) {
  const auto account = Account::Find(request.Text("user_id"), caller.ServerId());
  Require(account.has_value(), "not_found_user");
  return *account;
}

/// Takes the request away, and says whether there was one.
bool takeRequest(const JsonMap& guild, const Account& asker) {
  forgetAsked(asker, guild.GetString("id"));
  return removeWhere(requestsOf(guild), [&](const JsonValue& other) { return isAccount(other, asker); });
}

JsonValue acceptJoin(Request& request) {
  const Account officer = request.Player();
  const JsonMap guild = officerGuild(officer, kLeader);
  const Account asker = namedPlayer(request, officer);
  Require(takeRequest(guild, asker), "no_request");
  if (guildOf(asker)) {
    // Not a refusal, so that the request stays gone.
    request.Attach("code", kJoinedElsewhere);
    request.Attach("msg", "this_user_has_joined_another_guild");
    return {};
  }
  Require(guild.GetList("members").Count() < guild.GetInt("max_quantity"), "already_enough_members");
  addMember(guild, asker, kMember);
  return {};
}

JsonValue rejectJoin(Request& request) {
  const Account officer = request.Player();
  const JsonMap guild = officerGuild(officer, kLeader);
  Require(takeRequest(guild, namedPlayer(request, officer)), "no_request");
  return {};
}

JsonValue leave(Request& request) {
  const Account player = request.Player();
  removeMember(RequireGuild(player), player);
  return {};
}

struct Target {
  JsonMap guild;
  JsonMap membership;
  int officerRole;
  int role;
};

Target targetOf(Request& request) {
  const Account officer = request.Player();
  const JsonMap guild = RequireGuild(officer);
  const Account member = namedPlayer(request, officer);
  const JsonMap membership = membershipOf(guild, member.Id());
  Require(static_cast<bool>(membership) && member.Id() != officer.Id(), "not_allowed");
  return {guild, membership, roleIn(guild, officer), membership.GetInt("role").Value()};
}

JsonValue promote(Request& request) {
  const Target target = targetOf(request);
  const bool allowed = target.officerRole == kMaster || (target.officerRole == kDeputy && target.role == kMember);
  Require(allowed && target.role > kMaster, "not_allowed");
  // There is one master: promoting a deputy hands the guild over.
  if (target.role == kDeputy) {
    membershipOf(target.guild, request.Player().Id()).Set("role", kDeputy);
  }
  target.membership.Set("role", target.role - 1);
  return {};
}

JsonValue demote(Request& request) {
  const Target target = targetOf(request);
  const bool allowed = (target.officerRole == kMaster && target.role <= kLeader) ||
                       (target.officerRole == kDeputy && target.role == kLeader);
  Require(allowed, "not_allowed");
  target.membership.Set("role", target.role + 1);
  return {};
}

JsonValue kick(Request& request) {
  const Target target = targetOf(request);
  Require(target.officerRole <= kDeputy && target.role == kMember, "not_allowed");
  removeMember(target.guild, namedPlayer(request, request.Player()));
  return {};
}

JsonValue edit(Request& request) {
  const Account officer = request.Player();
  const JsonMap guild = officerGuild(officer, kDeputy);
  guild.Set("slogan", sloganOf(request));
  setFlag(guild, request);
  return {};
}

JsonValue rename(Request& request) {
  const Account master = request.Player();
  const JsonMap guild = officerGuild(master, kMaster);
  const std::string& name = request.Text("name");
  requireGuildName(name, kShortestName, master.ServerId());
  master.Charge("gem", kFee);
  guild.Set("name", name);
  for (const JsonMap& member : guild.GetList("members").Maps()) {
    if (const auto account = Account::Find(member.GetString("account"))) setMembership(*account, guild);
  }
  return JsonMap{{"name", name}, {"gem", master.Count("gem")}};
}

// The guild zone.

/// Guildless players listen here too, for the notice that a guild has taken them in.
RealtimeObject greet(const PeerPtr&) { return RealtimeObject::New(); }

/// The seeded guilds: the veteran's own, with a member of every role and more, and others to join.
struct SeededMember {
  const char* name;
  int avatar;
  int role;
  int minutesAway;
};

struct SeededGuild {
  const char* name;
  const char* slogan;
  int icon, pattern, color;
  int members;
};

constexpr SeededMember kHallMembers[] = {
    {"Brindle", 1001, kDeputy, 2},   {"Quillon", 2001, kLeader, 45},  {"Marrow", 2007, kLeader, 1},
    {"Sorrel", 3048, kMember, 0},    {"Tansy", 3056, kMember, 300},   {"Wicket", 5011, kMember, 2000},
    {"Peregrine", 1002, kMember, 4}, {"Juniper", 2002, kMember, 90},  {"Fennick", 2008, kMember, 7000},
    {"Ottoline", 3049, kMember, 3},  {"Hazelby", 3050, kMember, 600},
};

constexpr int kAvatars[] = {1003, 2003, 2009, 3047, 3062, 5013, 5014, 1004, 2004, 2010, 5001, 3054, 5007, 5015};

constexpr SeededGuild kOtherGuilds[] = {
    {"moonlit paws", "We hunt at night.", 21, 3, 7, 6}, {"Emberclaw", "Fire first, questions later.", 17, 5, 1, 14},
    {"Tidecallers", "The sea provides.", 18, 2, 6, 9},  {"Oakheart", "Slow and steady.", 20, 8, 4, 30},
    {"Stormwing", "Fast as lightning.", 19, 1, 3, 3},
};

constexpr int kFirstSeededUser = 900000;

Account seedAccount(const std::string& name, int avatar, int minutesAway) {
  const Account account = Account::Open(std::to_string(kFirstSeededUser + NextNumber("seeded_users")), kDefaultServer);
  account.Info().Set("full_name", name).Set("avatar_id", avatar);
  MarkSeen(account.Id(), Now() - static_cast<int64_t>(minutesAway) * kMinute);
  SetArenaElo(account, "arena", kStartingArenaElo + 37 * (avatar % 17));
  SetArenaElo(account, "arena_pvp", kStartingArenaElo + 23 * (avatar % 11));
  return account;
}

JsonMap seedGuild(const char* name, const char* slogan, int icon, int pattern, int color) {
  const std::string id = std::to_string(NextNumber(kGuilds));
  const JsonMap guild = guildDocument(id);
  guild.Set("id", id).Set("name", name).Set("slogan", slogan).Set("server_id", kDefaultServer);
  guild.Set("max_quantity", kMostMembers).Set("flag_icon", icon).Set("flag_pattern", pattern).Set("flag_color", color);
  return guild;
}

void seedGuilds(const Account& veteran) {
  if (veteran.UserId() != std::to_string(kFirstUserId) || veteran.ServerId() != kDefaultServer) return;
  const JsonMap hall = seedGuild("Pawsome", "Together we tame the wild.", 1, 4, 6);
  addMember(hall, veteran, kMaster);
  for (const SeededMember& member : kHallMembers) {
    addMember(hall, seedAccount(member.name, member.avatar, member.minutesAway), member.role);
  }
  int count = 0;
  for (const SeededGuild& other : kOtherGuilds) {
    const JsonMap guild = seedGuild(other.name, other.slogan, other.icon, other.pattern, other.color);
    for (int index = 0; index < other.members; ++index) {
      const int avatar = kAvatars[count++ % std::size(kAvatars)];
      addMember(guild, seedAccount(std::string(other.name).substr(0, 4) + std::to_string(index + 1), avatar, index * 7),
                index == 0 ? kMaster : kMember);
    }
  }
}

const Preset kVeteran{AccountKind::Veteran, seedGuilds};

/// The first account leaves its guild, as its leaving would take it out, for the example of a founding.
const TestOrder kLeaveGuild{"leave_guild", [](const RealtimeObject&, const RealtimeObject&) {
                              const Account player = FirstAccount();
                              if (const JsonMap guild = guildOf(player)) removeMember(guild, player);
                            }};

const Routes kRoutes{
    Get(UrlConstant::GET_INFO_GUILD, info),
    Get(UrlConstant::GET_DATA_ALL_GUILD, all),
    Signed(UrlConstant::CREATE_NEW_GUILD, create)
        .Within(BodyBytes::kText)
        .Spends({{"name", "Sweepers"}, {"slogan", ""}, {"flag_icon", 1}, {"flag_pattern", 1}, {"flag_color", 1}},
                {{"op", "leave_guild"}}),
    Signed(UrlConstant::REQUEST_JOIN_GUILD, requestJoin),
    Signed(UrlConstant::CANCEL_REQUEST_JOIN_GUILD, cancelJoin),
    Get(UrlConstant::GET_REQUEST_JOIN_GUILD, listRequests),
    Signed(UrlConstant::ACCEPT_REQUEST_JOIN_GUILD, acceptJoin),
    Signed(UrlConstant::DECLINE_REQUEST_JOIN_GUILD, rejectJoin),
    Signed(UrlConstant::OUT_GUILD, leave),
    Signed(UrlConstant::PROMOTE_MEMBER_GUILD, promote),
    Signed(UrlConstant::DEMOTE_MEMBER_GUILD, demote),
    Signed(UrlConstant::KICK_MEMBER_GUILD, kick),
    Signed(UrlConstant::EDIT_INFO_GUILD, edit).Within(BodyBytes::kText),
    Signed(UrlConstant::RENAME_GUILD, rename).Within(BodyBytes::kText).Spends({{"name", "SweepersTwo"}}),
};

const Zone kZone{ZoneName::kGuild, {.onLogin = greet, .onLeave = LeaveMatch}};

const ZoneCommands kCommands{ZoneName::kGuild,
                             {{ServerCommand::MESSAGE_TO_USER_GUILD, MessageBytes::kFewFields,
                               [](const ZoneRequest& request) { RelayGuildNotice(request, ZoneName::kGuild); }}}};

}  // namespace

const DocumentOrder kGuildsByAge{kGuilds, "", 0, "$.server_id"};

std::optional<int64_t> GuildWeekGroup(int64_t serverId, int64_t week) {
  // More weeks than the sandbox will see, to share a kept group with the server's id.
  constexpr int64_t kWeeksInGroup = 1 << 20;
  if (week < 0 || week >= kWeeksInGroup) return std::nullopt;
  return serverId * kWeeksInGroup + week;
}

JsonMap RequireGuild(const Account& player) {
  const JsonMap guild = guildOf(player);
  if (!guild) Refuse("not_join_club", kNoGuild);
  return guild;
}

std::string GuildLeftLast(const Account& player) { return player.State("guild").GetString("left"); }

void PrepareRecruitment(const Account& author, const RealtimeObject& entry) {
  const JsonMap guild = guildOf(author);
  Require(static_cast<bool>(guild), "not_join_club");
  const RealtimeObject data = entry.GetObject("data");
  Require(static_cast<bool>(data));
  const std::string content = data.GetString("content");
  Require(!content.empty() && Utf8::Length(content) <= kLongestRecruitment);
  const JsonMap record = guildRecord(guild);
  record.Remove("slogan");
  entry.PutObject("data", RealtimeObject{{"content", content}, {"info_guild", RealtimeObject::FromJson(record)}});
  entry.PutString("club_id", guild.GetString("id"));
}

}  // namespace vorn::sandbox
