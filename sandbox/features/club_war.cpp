// The guild war: at the weekend members of different guilds are matched one against one, each with one of three
// teams that has turns left; a player alone meets a computer team after a while. The battle host plays the match;
// "club/war/endgame" moves the elo of the player and of the guild by the battle that the host ran, and a won battle's
// summary goes to everyone in the zone. A player's elo, teams and turns belong to the week's season.

#include <charconv>
#include <cmath>

#include "battle/rules/rule_terms.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/constants/url_constant.h"
#include "sandbox/battles/battle_host.h"
#include "sandbox/battles/hosted_battle.h"
#include "sandbox/feature.h"
#include "sandbox/features/arenas.h"
#include "sandbox/features/guilds.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kMode = "club_war";
constexpr const char* kGuilds = "guilds";
constexpr int kSaturday = 5;  // days after Monday
constexpr int kTeams = 3;
constexpr int kNotInClub = -2;
constexpr int kAnotherClub = -3;
constexpr int kShownClubs = 50;

JsonMap table() { return TableMap(kMode); }
int startingElo() { return table().GetInt("starting_elo").Value(); }

/// The seasons take turns, so that each weekend has the look and the name of one of three.
int seasonNumber() { return ThisWeek() % 3 + 1; }
int64_t seasonStart() { return EndOfThisWeek() - kWeek + kSaturday * kDay; }
int64_t seasonEnd() { return EndOfThisWeek(); }
bool inSeason() { return Now() >= seasonStart() && Now() <= seasonEnd(); }

/// The player's season: elo, the three teams and their turns, the guild it began in, the last battle.
JsonMap seasonOf(const Account& player) { return player.StateFor(kMode, ThisWeek()); }
int eloOf(const Account& player) {
  const JsonMap season = seasonOf(player);
  return season.ContainsKey("elo") ? season.GetInt("elo").Value() : startingElo();
}
std::string teamKey(int index) { return "line_up_" + std::to_string(index + 1); }
std::string turnKey(int index) { return "turn_" + std::to_string(index + 1); }
int turnsOf(const Account& player, int index) {
  const JsonMap turns = seasonOf(player).GetDictionary("turn");
  return (turns.ContainsKey(turnKey(index)) ? turns.GetInt(turnKey(index)) : table().GetInt("max_limit_turn")).Value();
}

JsonMap guildOf(const Account& player) {
  if (player.ClubId().empty()) return {};
  const JsonMap guild = Document(kGuilds, player.ClubId());
  if (guild.IsNullOrEmpty() || !FindRow(guild.GetList("members"), "account", player.Id())) return {};
  return guild;
}
JsonMap guildSeason(const JsonMap& guild) { return ChildMap(ChildMap(guild, kMode), std::to_string(ThisWeek())); }
int guildElo(const JsonMap& guild) {
  const JsonMap season = guildSeason(guild);
  return season.ContainsKey("elo") ? season.GetInt("elo").Value() : startingElo();
}

/// 0, or the code that keeps the player out: no guild, or another guild than the one it began the season in.
int codeOf(const Account& player) {
  const JsonMap guild = guildOf(player);
  if (!guild) return kNotInClub;
  const std::string began = seasonOf(player).GetString("club_id");
  return began.empty() || began == guild.GetString("id") ? 0 : kAnotherClub;
}

// The standings.

JsonMap clubRow(const JsonMap& guild) {
  return {{"club_id", guild.GetString("id")},
          {"name", guild.GetString("name")},
          {"elo", guildElo(guild)},
          {"server_id", guild.GetInt("server_id")},
          {"flag_icon", guild.GetInt("flag_icon")},
          {"flag_pattern", guild.GetInt("flag_pattern")},
          {"flag_color", guild.GetInt("flag_color")}};
}

/// A guild's kept place among those of its server that have fought in the same week: the week and the server make the
/// group, the week's elo the number.
const DocumentOrder kGuildsByElo{
    kGuilds,
    "club war elo of the last week fought",
    {"$.server_id", std::string("$.") + kMode},
    [](const JsonMap& guild) -> std::optional<OrderPlace> {
      const JsonValue& server = guild.Get("server_id");
      if (server.GetKind() != JsonValue::Kind::Integer) return std::nullopt;
      std::optional<int64_t> lastWeek;
      int64_t elo = 0;
      for (const auto& [week, season] : guild.GetDictionary(kMode)) {
        int64_t number = 0;
        const auto [end, error] = std::from_chars(week.data(), week.data() + week.size(), number);
        const JsonValue& held = season.IsMap() ? season.AsMap().Get("elo") : JsonValue();
        if (error != std::errc() || end != week.data() + week.size() || !held.IsNumber()) continue;
        if (lastWeek && number <= *lastWeek) continue;
        lastWeek = number;
        elo = held.ToLong().Value();
      }
      const std::optional<int64_t> group = lastWeek ? GuildWeekGroup(server.ToLong().Value(), *lastWeek) : std::nullopt;
      if (!group) return std::nullopt;
      return OrderPlace{.group = *group, .number = elo};
    }};

/// The table's rivals and the server's guilds, by elo: those that have fought this week by their elo, and the oldest
/// of the others, at the starting elo.
JsonList topClubs(int serverId) {
  std::vector<JsonMap> rows;
  for (const JsonMap& row : table().GetList("top").Maps()) rows.push_back(row.Clone());
  if (const std::optional<int64_t> group = GuildWeekGroup(serverId, ThisWeek())) {
    for (const std::string& id : HighestDocuments(kGuildsByElo, *group, kShownClubs)) {
      rows.push_back(clubRow(Document(kGuilds, id)));
    }
  }
  // Among twice the shown number, enough of those that have not fought yet stand at the starting elo, unless most of
  // the oldest guilds have fought, when those that have fought fill the list.
  for (const std::string& id : HighestDocuments(kGuildsByAge, serverId, 2 * kShownClubs)) {
    const JsonMap guild = Document(kGuilds, id);
    if (!guildSeason(guild).ContainsKey("elo")) rows.push_back(clubRow(guild));
  }
  std::ranges::stable_sort(rows, std::greater{}, [](const JsonMap& row) { return row.GetInt("elo"); });
  if (rows.size() > kShownClubs) rows.resize(kShownClubs);
  return JsonList::From(rows);
}

JsonList membersOf(const JsonMap& guild) {
  std::vector<JsonMap> rows;
  for (const JsonMap& member : guild.GetList("members").Maps()) {
    const auto account = Account::Find(member.GetString("account"));
    if (!account) continue;
    rows.push_back(JsonMap{{"elo", eloOf(*account)},
                           {"full_name", account->Name()},
                           {"avatar_id", account->Info().GetInt("avatar_id")},
                           {"exp", account->Count("exp")},
                           {"account", account->Id()}});
  }
  std::ranges::stable_sort(rows, std::greater{}, [](const JsonMap& row) { return row.GetInt("elo"); });
  return JsonList::From(rows);
}

std::string rankIn(const JsonList& members, const Account& player) {
  int rank = 0;
  for (const JsonMap& row : members.Maps()) {
    ++rank;
    if (row.GetString("account") == player.Id()) return std::to_string(rank);
  }
  return "-";
}

RealtimeObject loginData(const Account& player) {
  const JsonMap guild = guildOf(player);
  const int code = codeOf(player);
  const JsonMap season = seasonOf(player);
  if (guild && code == 0 && inSeason() && season.GetString("club_id").empty()) {
    season.Set("club_id", guild.GetString("id"));
  }
  const JsonMap data{{"code", code},
                     {"season", seasonNumber()},
                     {"start_time", seasonStart()},
                     {"end_time", seasonEnd()},
                     {"time", Now()},
                     {"max_star", table().GetInt("max_star")},
                     {"max_limit_turn", table().GetInt("max_limit_turn")},
                     {"recent_rival", season.GetString("recent_rival")},
                     {"list_top_club", topClubs(player.ServerId())},
                     {"elo", eloOf(player)}};
  const JsonMap teams = JsonMap::New();
  const JsonMap turns = JsonMap::New();
  for (int index = 0; index < kTeams; ++index) {
    const JsonMap team = season.GetDictionary("teams").GetDictionary(teamKey(index));
    if (team) teams.Set(teamKey(index), team);
    turns.Set(turnKey(index), turnsOf(player, index));
  }
  data.Set("line_up", teams).Set("turn", turns);
  if (guild) {
    const JsonList members = membersOf(guild);
    const JsonMap info = clubRow(guild);
    info.Set("quantity", guild.GetList("members").Count()).Set("list_member", members);
    info.Set("rank", rankIn(members, player));
    data.Set("info_club", info);
  }
  return RealtimeObject{{"data", RealtimeObject::FromJson(data)}};
}

RealtimeObject greet(const PeerPtr& peer) { return loginData(peer->Player()); }

void greetAgain(const PeerPtr& peer) { peer->Send(ServerCommand::LOGIN_OK, loginData(peer->Player())); }

// The search.

/// Who is searching. Searches end with their connections, so they are not stored.
struct Searcher {
  std::string name;
  std::string clubId;
  JsonMap lineUp;
  int team = 0;
  int64_t since = 0;
};
std::vector<Searcher> searching;

std::vector<Searcher>::iterator findSearcher(const std::string& name) {
  return std::ranges::find_if(searching, [&](const Searcher& one) { return one.name == name; });
}

void forget(const std::string& name) {
  AfterCommit([name] {
    const auto found = findSearcher(name);
    if (found != searching.end()) searching.erase(found);
  });
}

/// What the battle's log names of the seat, and what its end needs.
Seat seatFor(const Searcher& searcher) {
  const Account player = Account::Find(searcher.name).value();
  Seat seat = SeatOf(player, searcher.lineUp);
  const JsonMap guild = guildOf(player);
  seat.notes.Set("elo", eloOf(player))
      .Set("team", searcher.team)
      .Set("club_id", searcher.clubId)
      .Set("club_name", guild.GetString("name"))
      .Set("flag_icon", guild.GetInt("flag_icon"))
      .Set("flag_pattern", guild.GetInt("flag_pattern"))
      .Set("flag_color", guild.GetInt("flag_color"));
  // The match takes a turn of the team as it opens, of the week's season.
  seat.price.uses = {{.feature = kMode,
                      .period = Price::Period::Week,
                      .path = {"turn", turnKey(searcher.team)},
                      .value = turnsOf(player, searcher.team) - 1}};
  return seat;
}

Seat botFor(const Account& player) {
  const JsonList bots = table().GetList("bots");
  Require(bots.Count() > 0, "no computer teams");
  const JsonMap bot = bots[NextNumber("club_war_bot") % bots.Count()].AsMap();
  const JsonMap lineUp = JsonMap::New();
  for (const auto& [slot, pet] : bot.GetDictionary("line_up")) lineUp.Set(slot, StoredPetRecord(slot, pet.AsMap()));
  Seat seat{.name = bot.GetString("name"),
            .displayName = bot.GetString("name"),
            .level = bot.GetInt("level").Value(),
            .avatarId = bot.GetInt("avatar_id").Value(),
            .lineUp = lineUp,
            .isBot = true};
  seat.notes.Set("elo", eloOf(player))
      .Set("club_name", bot.GetString("club_name"))
      .Set("flag_icon", bot.GetInt("flag_icon"))
      .Set("flag_pattern", bot.GetInt("flag_pattern"))
      .Set("flag_color", bot.GetInt("flag_color"));
  return seat;
}

/// The log names each user as the banner shows it, and the winning side as "A" or "B".
void endRecord(const Match& match, const MatchEnd& end) {
  const RealtimeObject log = end.dataEndGame.GetObject(ServerKey::LOG_GAME);
  if (!log) return;
  log.PutString("win", end.teamWin);
  for (const RealtimeObject& user : log.GetArray("users").Objects()) {
    const size_t seat = match.SeatOf(user.GetString("name"));
    if (seat == std::string::npos) continue;
    const Seat& who = match.Seats()[seat];
    user.PutString("display_name", who.displayName)
        .PutString("club_name", who.notes.GetString("club_name"))
        .PutInt("flag_icon", who.notes.GetInt("flag_icon").Value())
        .PutInt("flag_pattern", who.notes.GetInt("flag_pattern").Value())
        .PutInt("flag_color", who.notes.GetInt("flag_color").Value());
  }
}

JsonMap sideOf(const Seat& seat, bool won) {
  return {{"status", won ? "victory" : ""},
          {"full_name", seat.displayName},
          {"club_name", seat.notes.GetString("club_name")},
          {"flag_icon", seat.notes.GetInt("flag_icon")},
          {"flag_pattern", seat.notes.GetInt("flag_pattern")},
          {"flag_color", seat.notes.GetInt("flag_color")}};
}

/// The elo moves with the pay-out, in the same step.
void settle(const Match& match, const MatchEnd& end) {
  const size_t winner = end.Winner();
  for (size_t seat = 0; seat < match.Seats().size(); ++seat) {
    const Seat& self = match.Seats()[seat];
    if (self.isBot) continue;
    const Seat& rival = match.Seats()[1 - seat];
    const Account player = Account::Find(self.name).value();
    const JsonMap season = seasonOf(player);
    season.Set("recent_rival", rival.isBot ? "" : rival.name);
    const bool won = winner == seat;
    const double expected =
        1 / (1 + std::pow(10.0, static_cast<double>(rival.notes.GetInt("elo") - self.notes.GetInt("elo")) / 400.0));
    const int delta =
        static_cast<int>(std::lround(static_cast<double>(table().GetInt("k")) * ((won ? 1 : 0) - expected)));
    EndHostedBattle(player, ZoneName::kClubWar, won,
                    {{"win", won},
                     {"delta_elo", delta},
                     {"club_id", self.notes.GetString("club_id")},
                     {"notified", false},
                     {"summary", JsonMap{{"left", sideOf(match.Seats()[0], winner == 0)},
                                         {"right", sideOf(match.Seats()[1], winner == 1)}}}});
    Raise(player, {Signal::kBattlePlayed, kMode});
  }
}

void openWith(const Searcher& first, const Seat& second) {
  forget(first.name);
  if (!second.isBot) forget(second.name);
  OpenMatch(ZoneName::kClubWar, {seatFor(first), second},
            {.turnLimit = table().GetInt("turn_limit").Value(), .endRecord = endRecord, .settle = settle});
}

void openBetween(const Searcher& first, const Searcher& second) { openWith(first, seatFor(second)); }

void meetBotIfAlone(const std::string& name, int64_t since) {
  const auto found = findSearcher(name);
  if (found == searching.end() || found->since != since || !FindPeer(ZoneName::kClubWar, name)) return;
  // Matched elsewhere in the meantime, the searcher has given this search up.
  if (MatchAnywhere(name)) return forget(name);
  const Searcher searcher = *found;
  forget(name);
  openWith(searcher, botFor(*Account::Find(name)));
}

/// Another guild's searcher, the last rival only when nobody else waits.
std::vector<Searcher>::iterator findRival(const Searcher& searcher, const std::string& recentRival) {
  auto best = searching.end();
  for (auto other = searching.begin(); other != searching.end(); ++other) {
    if (other->name == searcher.name || other->clubId == searcher.clubId) continue;
    if (MatchAnywhere(other->name) || !FindPeer(ZoneName::kClubWar, other->name)) continue;
    if (best == searching.end() || (best->name == recentRival && other->name != recentRival)) best = other;
  }
  return best;
}

/// The name, guild and elo come from the account; the team from the player's own pets by id.
void searchClubWar(const ZoneRequest& request) {
  const Account player = request.Player();
  Require(!MatchAnywhere(request.peer->Name()), "already in a match");
  Require(inSeason(), "not_time_arena_pvp");
  const int code = codeOf(player);
  Require(code != kNotInClub, "not_join_club");
  Require(code != kAnotherClub, "cant_attack_cause_another_club");
  const int team = request.Int("team");
  Require(team >= 0 && team < kTeams, "wrong_team");
  Require(turnsOf(player, team) > 0, "no_turn_left");
  const JsonMap chosen = request.LineUp();
  const JsonMap lineUp = LineUpOfPets(player, chosen);
  for (const auto& [slot, pet] : lineUp) {
    if (slot != kGuardianSlot) Require(pet.AsMap().GetInt(ServerKey::STAR) <= table().GetInt("max_star"), "max_star");
  }
  const JsonMap saved = JsonMap::New();
  for (const auto& [slot, pet] : lineUp) {
    const char* key = slot == kGuardianSlot ? ServerKey::GUARDIAN_ID : ServerKey::PET_ID;
    saved.Set(slot, JsonMap{{key, pet.AsMap().GetInt(key)}});
  }
  ChildMap(seasonOf(player), "teams").Set(teamKey(team), saved);
  if (findSearcher(request.peer->Name()) != searching.end()) return;
  Searcher searcher{.name = request.peer->Name(), .clubId = player.ClubId(), .lineUp = lineUp, .team = team};
  const auto rival = findRival(searcher, seasonOf(player).GetString("recent_rival"));
  if (rival != searching.end()) {
    const Searcher other = *rival;
    forget(other.name);
    return openBetween(other, searcher);
  }
  searcher.since = NextNumber("club_war_search");
  AfterCommit([searcher] { searching.push_back(searcher); });
  After(static_cast<double>(table().GetInt("bot_after")),
        [name = searcher.name, since = searcher.since] { meetBotIfAlone(name, since); });
}

/// Also when nobody searches; a match that was found stands.
void cancelSearch(const ZoneRequest& request) { forget(request.peer->Name()); }

/// The summary of the player's own last won battle, once, to everyone in the zone; the request's own is not read.
void notifyEndGame(const ZoneRequest& request) {
  const Account player = request.Player();
  const JsonMap result = LastHostedResult(player, ZoneName::kClubWar);
  if (!result || !result.GetBool("win") || result.GetBool("notified")) return;
  result.Set("notified", true);
  const RealtimeObject summary = RealtimeObject::FromJson(result.GetDictionary("summary"));
  for (const PeerPtr& peer : PeersIn(ZoneName::kClubWar)) {
    if (peer->ServerId() == player.ServerId()) peer->Send(ServerCommand::NOTIFY_END_GAME_CLUB_WAR, summary);
  }
}

void newTop(const ZoneRequest& request) {
  const Account player = request.Player();
  const JsonMap guild = guildOf(player);
  const RealtimeObject reply{{"list_top_club", RealtimeArray::FromJson(topClubs(player.ServerId()))}};
  if (guild && request.Bool("same_club")) {
    const JsonList members = membersOf(guild);
    reply.PutArray("list_member", RealtimeArray::FromJson(members));
    reply.PutString("rank", rankIn(members, player));
  }
  request.Reply(reply);
}

void leave(const PeerPtr& peer) {
  forget(peer->Name());
  LeaveMatch(peer);
}

// The HTTP commands.

/// Moves the player's and the guild's elo by the battle that the host recorded.
JsonValue payOut(const Account& player, bool won, const JsonMap& result) {
  const JsonMap season = seasonOf(player);
  const auto delta = result.GetInt("delta_elo");
  season.Set("elo", std::max(SaturatedSum(eloOf(player), delta), 0));
  const JsonMap guild = Document(kGuilds, result.GetString("club_id"));
  if (!guild.IsNullOrEmpty()) guildSeason(guild).Set("elo", std::max(SaturatedSum(guildElo(guild), delta), 0));
  if (won) Raise(player, {Signal::kBattleWon, kMode});
  const JsonMap gift = player.Grant(table().GetDictionary(won ? "gift_win" : "gift_lose").Clone());
  return JsonMap{{"gift", gift}, {"delta_elo", delta}, {"elo", eloOf(player)}};
}

JsonValue award(Request&) {
  return JsonMap{{"award", table().GetList("award")}, {"award_accumulate", table().GetList("award_accumulate")}};
}

/// The hall shows the guild war's button while the event runs.
void announce(const Account&, const JsonMap& events) {
  events.Set(kMode, JsonMap{{"end_date", seasonEnd()}, {"is_notify", inSeason()}});
}

const Routes kRoutes{
    Signed(UrlConstant::END_GAME_CLUB_WAR, ReportedEnd(ZoneName::kClubWar)).Within(BodyBytes::kBattleResult),
    Get(UrlConstant::CLUB_WAR_AWARD, award),
};

const HostedMode kHosted{ZoneName::kClubWar, {.payOut = payOut, .playersMeet = true}};

const Addition kEvent{UrlConstant::DATA_ALL_EVENT, announce};

const Zone kZone{ZoneName::kClubWar, {.onLogin = greet, .onLeave = leave, .onJoinLobby = greetAgain}};

std::vector<ZoneCommands::Command> commands() {
  std::vector<ZoneCommands::Command> all;
  all.push_back({ServerCommand::SEARCH_CLUB_WAR, MessageBytes::kTeam, searchClubWar});
  all.push_back({ServerCommand::CANCEL_SEARCH_CLUB_WAR, MessageBytes::kFewFields, cancelSearch});
  all.push_back({ServerCommand::NOTIFY_END_GAME_CLUB_WAR, MessageBytes::kTeam, notifyEndGame});
  all.push_back({ServerCommand::GET_NEW_TOP_CLUB_WAR, MessageBytes::kFewFields, newTop});
  return all;
}

const ZoneCommands kCommands{ZoneName::kClubWar, commands()};

}  // namespace
}  // namespace vorn::sandbox
