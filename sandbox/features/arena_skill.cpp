// The skill arena: a weekend season in which a lost match costs a life, the server deals both players a team of the
// season's, and wins open a free track and a track that is unlocked for gems.

#include "core/constants/server_command.h"
#include "sandbox/battles/battle_host.h"
#include "sandbox/battles/hosted_battle.h"
#include "sandbox/feature.h"
#include "sandbox/features/arenas.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kMode = "arena_skill";
constexpr int kSaturday = 5;  // days after Monday
constexpr double kAloneSeconds = 10;
constexpr int kTurnLimit = 30;

int64_t seasonStart() { return EndOfThisWeek() - kWeek + kSaturday * kDay; }
int64_t seasonEnd() { return EndOfThisWeek(); }
bool inSeason() { return Now() >= seasonStart() && Now() < seasonEnd(); }

/// Emptied with each new week.
JsonMap seasonOf(const Account& player) {
  const JsonMap state = player.StateFor(kMode, ThisWeek());
  if (!state.ContainsKey("life")) state.Set("life", TableMap(kMode).GetInt("start_life"));
  return state;
}

JsonList describeGifts(const JsonMap& season) {
  const JsonList gifts = JsonList::New();
  const JsonMap claimed = season.GetDictionary("claimed");
  const auto wins = season.GetInt("win");
  int index = 0;
  for (const JsonMap& row : TableMap(kMode).GetList("gifts").Maps()) {
    const bool done = claimed && claimed.ContainsKey(std::to_string(index++));
    const bool open = row.GetString("type") != "gem" || season.GetBool("unlocked");
    gifts.Add(JsonMap{{"type", row.Get("type")},
                      {"gift", row.Get("gift")},
                      {"win", row.Get("win")},
                      {"un_lock", season.GetBool("unlocked")},
                      {"status", done ? "done" : (open && wins >= row.GetInt("win") ? "claim" : "none")}});
  }
  return gifts;
}

RealtimeObject seasonState(const Account& player) {
  const JsonMap season = seasonOf(player);
  const JsonMap table = TableMap(kMode);
  const JsonMap state{{"time", Now()},
                      {"start_time", seasonStart()},
                      {"end_time", seasonEnd()},
                      {"life", season.GetInt("life")},
                      {"cost_life", table.GetInt("cost_life")},
                      {"cost_unlock", table.GetInt("cost_unlock")},
                      {"win", season.GetInt("win")},
                      {"progress", JsonMap{{"list_gift", describeGifts(season)}}},
                      {"config_team", table.Get("teams")},
                      {"season", ThisWeek() % 4 + 1}};
  return RealtimeObject::FromJson(state);
}

/// A season's team, as the rules read it.
JsonMap dealTeam() {
  const JsonList teams = TableMap(kMode).GetList("teams");
  Require(teams.Count() > 0, "no teams");
  const JsonMap team = teams[Roll(0, teams.Count() - 1)].AsMap();
  const JsonMap lineUp{{"main", StoredPetRecord("main", team)}};
  int slot = 0;
  for (const JsonMap& support : team.GetDictionary("support").GetList("list_pet").Maps()) {
    const std::string key = std::to_string(++slot);
    lineUp.Set(key, StoredPetRecord(key, support));
  }
  return lineUp;
}

std::vector<std::string> searching;

void forget(const std::string& name) {
  AfterCommit([name] { std::erase(searching, name); });
}

void settle(const Match& match, const MatchEnd& end) {
  for (size_t seat = 0; seat < match.Seats().size(); ++seat) {
    if (match.Seats()[seat].isBot) continue;
    const Account player = Account::Find(match.Seats()[seat].name).value();
    const JsonMap season = seasonOf(player);
    const bool won = end.Winner() == seat;
    if (won) Increase(season, "win");
    // A loss costs a heart; a win, or a match that nobody won, costs none.
    if (end.Winner() != std::string::npos && !won) Increase(season, "life", -1);
    Increase(season, "count");
    EndHostedBattle(player, ZoneName::kArenaSkill, won, JsonMap::New());
    Raise(player, {Signal::kBattlePlayed, kMode});
    if (won) Raise(player, {Signal::kBattleWon, kMode});
  }
}

Seat seatFor(const std::string& name) { return SeatOf(Account::Find(name).value(), dealTeam()); }

void open(const std::string& first, Seat second) {
  OpenMatch(ZoneName::kArenaSkill, {seatFor(first), std::move(second)}, {.turnLimit = kTurnLimit, .settle = settle});
}

void meetBotIfAlone(const std::string& name, int64_t since) {
  if (std::find(searching.begin(), searching.end(), name) == searching.end()) return;
  const Account player = Account::Find(name).value();
  if (seasonOf(player).GetInt("searched") != since || !FindPeer(ZoneName::kArenaSkill, name)) return;
  // Matched elsewhere in the meantime, the searcher has given this search up.
  if (MatchAnywhere(name)) return forget(name);
  forget(name);
  Seat bot{.name = "Arena Champion",
           .displayName = "Arena Champion",
           .level = player.Level(),
           .lineUp = dealTeam(),
           .isBot = true};
  open(name, std::move(bot));
}

/// A player without a heart to lose cannot search; one who is already matched or searching is not queued twice.
void search(const ZoneRequest& request) {
  const Account player = request.Player();
  const std::string name = request.peer->Name();
  Require(inSeason(), "not in season");
  Require(!MatchAnywhere(name), "already in a match");
  Require(seasonOf(player).GetInt("life") >= 1, "no life");
  if (std::find(searching.begin(), searching.end(), name) != searching.end()) return;
  for (const std::string& other : searching) {
    if (other == name || !FindPeer(ZoneName::kArenaSkill, other) || MatchAnywhere(other)) continue;
    forget(other);
    return open(other, seatFor(name));
  }
  const int64_t since = NextNumber("arena_skill_search");
  seasonOf(player).Set("searched", since);
  AfterCommit([name] { searching.push_back(name); });
  After(kAloneSeconds, [name, since] { meetBotIfAlone(name, since); });
}

void leave(const PeerPtr& peer) {
  forget(peer->Name());
  LeaveMatch(peer);
}

/// A client that is back in the lobby after a battle hears the season again.
void rejoin(const PeerPtr& peer) {
  if (const std::optional<Account> player = Account::Find(peer->Name())) {
    peer->Send(ServerCommand::REQUEST_INIT_DATA_ARENA_SKILL, seasonState(*player));
  }
}

const Zone kZone{ZoneName::kArenaSkill,
                 {.onLogin =
                      [](const PeerPtr& peer) {
                        return RealtimeObject{{"init_data", seasonState(peer->Player())}};
                      },
                  .onLeave = leave,
                  .onJoinLobby = rejoin}};

std::vector<ZoneCommands::Command> commands() {
  std::vector<ZoneCommands::Command> all;
  all.push_back({ServerCommand::SEARCH_ARENA_SKILL, MessageBytes::kFewFields, search});
  all.push_back({ServerCommand::CANCEL_SEARCH_ARENA_SKILL, MessageBytes::kFewFields,
                 [](const ZoneRequest& request) { forget(request.peer->Name()); }});
  all.push_back({ServerCommand::REQUEST_INIT_DATA_ARENA_SKILL, MessageBytes::kFewFields,
                 [](const ZoneRequest& request) { request.Reply(seasonState(request.Player())); }});
  return all;
}

const ZoneCommands kCommands{ZoneName::kArenaSkill, commands()};

// The game server's commands.

/// Lives are for the season's matches and last until its end.
JsonValue buyLife(Request& request) {
  const Account player = request.Player();
  Require(inSeason(), "not in season");
  player.Charge("battle_ticket", TableMap(kMode).GetInt("cost_life"));
  return JsonMap{{"life", Increase(seasonOf(player), "life")}};
}

JsonValue claimGift(Request& request) {
  const Account player = request.Player();
  const JsonMap season = seasonOf(player);
  const int index = request.Int("index");
  const JsonList gifts = describeGifts(season);
  Require(index >= 0 && index < gifts.Count());
  const JsonMap row = gifts[index].AsMap();
  Require(row.GetString("status") == "claim");
  ChildMap(season, "claimed").Set(std::to_string(index), true);
  return JsonMap{{"gift", player.Grant(row.GetDictionary("gift").Clone())}};
}

JsonValue unlock(Request& request) {
  const Account player = request.Player();
  const JsonMap season = seasonOf(player);
  Require(!season.GetBool("unlocked"));
  player.Charge("gem", TableMap(kMode).GetInt("cost_unlock"));
  season.Set("unlocked", true);
  return {};
}

/// The gift of the result that the battle host settled. A loss pays nothing: the result popup keeps no room for rewards
/// after a lost battle of this arena.
JsonValue payOut(const Account& player, bool won, const JsonMap&) {
  const JsonMap gift = won ? TableMap(kMode).GetDictionary("gift_win").Clone() : JsonMap::New();
  return JsonMap{{"gift", player.Grant(gift)}};
}

const Routes kRoutes{
    Signed(UrlConstant::BUY_LIFE_ARENA_SKILL, buyLife).Spends({}),
    Signed(UrlConstant::RECEIVE_ITEM_ARENA_SKILL, claimGift),
    Signed(UrlConstant::UN_LOCK_ARENA_SKILL, unlock).Spends({}),
    Signed(UrlConstant::END_GAME_ARENA_SKILL, ReportedEnd(ZoneName::kArenaSkill)).Within(BodyBytes::kBattleResult),
};

/// A match takes nothing as it opens, so one that never ended has nothing to give back.
const HostedMode kHosted{ZoneName::kArenaSkill, {.payOut = payOut, .playersMeet = true}};

}  // namespace
}  // namespace vorn::sandbox
