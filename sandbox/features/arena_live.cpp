// The live arena's zone: the search pairs players by their stored elo, a computer team stands in after ten seconds
// alone, and the battle host plays the match and settles it once.

#include <cmath>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "sandbox/battles/battle_host.h"
#include "sandbox/battles/hosted_battle.h"
#include "sandbox/feature.h"
#include "sandbox/features/arenas.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kMode = "arena_pvp";
constexpr double kAloneSeconds = 10;
constexpr int kTurnLimit = 30;

/// Who is searching, in the order of their coming. Searches end with their connections, so they are not stored.
struct Searcher {
  std::string name;
  JsonMap lineUp;
  int64_t since = 0;
  bool isTestPlayer = false;
};
std::vector<Searcher> searching;

std::vector<Searcher>::iterator findSearcher(const std::string& name) {
  return std::find_if(searching.begin(), searching.end(), [&](const Searcher& one) { return one.name == name; });
}

void forget(const std::string& name) {
  AfterCommit([name] {
    const auto found = findSearcher(name);
    if (found != searching.end()) searching.erase(found);
  });
}

Seat seatFor(const Searcher& searcher) {
  if (searcher.isTestPlayer) {
    return {.name = searcher.name,
            .userId = searcher.name,
            .displayName = searcher.name,
            .lineUp = searcher.lineUp,
            .isTestPlayer = true};
  }
  const Account player = Account::Find(searcher.name).value();
  Seat seat = SeatOf(player, searcher.lineUp);
  seat.notes.Set("elo", ArenaElo(player, kMode));
  seat.price.cost = JsonMap{{"ticket_arena_pvp", 1}};
  return seat;
}

/// The elo that the seat came with; a load-test player has the starting elo.
int eloOf(const Seat& seat) { return seat.isTestPlayer ? kStartingArenaElo : seat.notes.GetInt("elo").Value(); }

/// The searcher's elo now; a load-test player has the starting elo.
int eloOf(const Searcher& searcher) {
  return searcher.isTestPlayer ? kStartingArenaElo : ArenaElo(*Account::Find(searcher.name), kMode);
}

void settle(const Match& match, const MatchEnd& end) {
  const size_t winner = end.Winner();
  for (size_t seat = 0; seat < match.Seats().size(); ++seat) {
    const Seat& self = match.Seats()[seat];
    if (self.isBot || self.isTestPlayer) continue;
    const Seat& rival = match.Seats()[1 - seat];
    const Account player = Account::Find(self.name).value();
    const int change = SettleArenaBattle(player, kMode,
                                         {.won = winner == seat,
                                          .rivalElo = eloOf(rival),
                                          .rivalId = rival.isBot ? "" : rival.name,
                                          .record = end.dataEndGame});
    EndHostedBattle(player, ZoneName::kArena, winner == seat, {{"delta_elo", change}});
  }
}

/// Each player's seat holds the ticket that the match takes as it opens.
void openWith(const Searcher& first, const Seat& second) {
  OpenMatch(ZoneName::kArena, {seatFor(first), second}, {.turnLimit = kTurnLimit, .settle = settle});
}

/// A computer team near the player's elo.
Seat botFor(const Searcher& searcher) {
  const int elo = eloOf(searcher);
  const JsonMap best = NearestArenaBot(elo);
  Require(static_cast<bool>(best), "no computer teams");
  Seat bot{.name = best.GetString("name"),
           .displayName = best.GetString("name"),
           .level = best.GetInt("level").Value(),
           .avatarId = best.GetInt("avatar_id").Value(),
           .lineUp = ArenaBotLineUp(best),
           .isBot = true};
  bot.notes.Set("elo", elo);
  return bot;
}

void meetBotIfAlone(const std::string& name, int64_t since) {
  const auto found = findSearcher(name);
  if (found == searching.end() || found->since != since || !FindPeer(ZoneName::kArena, name)) return;
  // Matched elsewhere in the meantime, the searcher has given this search up.
  if (MatchAnywhere(name)) return forget(name);
  const Searcher searcher = *found;
  forget(name);
  openWith(searcher, botFor(searcher));
}

/// The closest elo, skipping the last rival while anyone else waits.
std::vector<Searcher>::iterator findRival(const Searcher& searcher, const std::string& recentRival) {
  auto best = searching.end();
  const int elo = eloOf(searcher);
  const auto distance = [&](const Searcher& other) {
    return std::abs(eloOf(other) - elo) + (other.name == recentRival ? 1'000'000 : 0);
  };
  for (auto other = searching.begin(); other != searching.end(); ++other) {
    if (other->name == searcher.name || other->isTestPlayer != searcher.isTestPlayer) continue;
    if (MatchAnywhere(other->name)) continue;
    if (best == searching.end() || distance(*other) < distance(*best)) best = other;
  }
  return best;
}

void search(const PeerPtr& peer, Searcher searcher, const std::string& recentRival) {
  Require(!MatchAnywhere(peer->Name()), "already in a match");
  if (findSearcher(searcher.name) != searching.end()) return;
  const auto rival = findRival(searcher, recentRival);
  if (rival != searching.end()) {
    const Searcher other = *rival;
    forget(other.name);
    return openWith(other, seatFor(searcher));
  }
  searcher.since = NextNumber("arena_search");
  AfterCommit([searcher] { searching.push_back(searcher); });
  After(kAloneSeconds, [name = searcher.name, since = searcher.since] { meetBotIfAlone(name, since); });
}

/// The team comes from the player's own pets by id; elo and name from the account.
void searchArenaPVP(const ZoneRequest& request) {
  const Account player = request.Player();
  Require(player.Count("ticket_arena_pvp") >= 1, "not_enough_item");
  const JsonMap team = request.LineUp();
  search(request.peer, {.name = request.peer->Name(), .lineUp = LineUpOfPets(player, team)},
         player.State(kMode).GetString("recent_rival"));
  request.Reply();
}

/// Load-test players bring a team of any pets and are matched only with one another.
void searchArenaPVPTest(const ZoneRequest& request) {
  Require(IsLoadTestName(request.peer->Name()), "not a test player");
  const JsonMap lineUp = JsonMap::New();
  for (const auto& [slot, pet] : request.LineUp()) {
    lineUp.Set(slot, StoredPetRecord(slot, pet.IsMap() ? pet.AsMap() : JsonMap{{"pet_id", pet}}));
  }
  Require(lineUp.ContainsKey("main"), "no_main_pet");
  search(request.peer, {.name = request.peer->Name(), .lineUp = lineUp, .isTestPlayer = true}, "");
  request.Reply();
}

/// A player who has been matched keeps the match.
void cancelSearch(const ZoneRequest& request) { forget(request.peer->Name()); }

void leave(const PeerPtr& peer) {
  forget(peer->Name());
  LeaveMatch(peer);
}

// The lobby's commands.

constexpr int kTopLength = 50;
const ArenaOrder kByElo{kMode, ArenaOrder::Figure::Elo, /*onServer=*/true};
const ArenaOrder kByBestStreak{kMode, ArenaOrder::Figure::BestStreak, /*onServer=*/false};
constexpr int64_t kFirstHour = 18;
constexpr int64_t kClosingHour = 23;

JsonValue info(Request& request) {
  const Account player = request.Player();
  const JsonMap state = player.State(kMode);
  const JsonMap table = TableMap(kMode);
  return JsonMap{{"time_reset", std::max<int64_t>(EndOfToday() - Now(), 1)},
                 {"price_ticket", table.GetInt("price_ticket")},
                 {"rank", ArenaRank(kByElo, player)},
                 {"top", ArenaRanking(kByElo, player.ServerId(), kTopLength, "elo_pvp")},
                 {"info", JsonMap{{"power_point", ArenaTeamPower(player, kMode)},
                                  {"recent_rival", state.GetString("recent_rival")},
                                  {"elo_pvp", ArenaElo(player, kMode)},
                                  {"ticket_arena_pvp", player.Count("ticket_arena_pvp")}}}};
}

/// The answer's "ticket_arena" is the new count of live tickets.
JsonValue buyTickets(Request& request) {
  const Account player = request.Player();
  const int quantity = request.Quantity();
  player.Charge("gem", int64_t{quantity} * TableMap(kMode).GetInt("price_ticket"));
  player.Grant({{"ticket_arena_pvp", quantity}});
  return JsonMap{{"gift", JsonMap{{"ticket_arena", player.Count("ticket_arena_pvp")}}}, {"gem", player.Count("gem")}};
}

/// The gift of the result that the battle host settled; the result itself is the host's.
JsonValue payOut(const Account& player, bool won, const JsonMap& result) {
  const JsonMap gift = player.Grant(TableMap(kMode).GetDictionary(won ? "gift_win" : "gift_lose").Clone());
  return LiveArenaBattleCount(player)
      .Set("gift", gift)
      .Set("delta_elo_pvp", result.GetInt("delta_elo"))
      .Set("elo_pvp", ArenaElo(player, kMode));
}

/// Load-test players exist only while the switch is on, and only under the test prefix.
JsonValue registerTestPlayer(Request& request) {
  Require(IsLoadTestName(request.Text("user_id")), "not a test player");
  return JsonMap{{"user_id", request.Text("user_id")}};
}

JsonValue reportTestGame(Request& request) {
  Require(IsLoadTestName(request.Text("user_id")), "not a test player");
  Increase(Document("arena_load_test", "games"), request.Text("user_id"));
  return {};
}

const Routes kRoutes{
    Get(UrlConstant::GET_INFO_ARENA_PVP, info),
    Get(UrlConstant::CONFIG_ARENA_PVP_REWARD,
        [](Request&) -> JsonValue { return TableMap(kMode).GetDictionary("award"); }),
    Get(UrlConstant::GET_TOP_STREAK_ARENA_PVP,
        [](Request&) -> JsonValue {
          return JsonMap{{"top_all", ArenaRanking(kByBestStreak, 0, kTopLength, "elo_pvp")}};
        }),
    Signed(UrlConstant::BUY_TICKET_ARENA_PVP, buyTickets).Spends({{"quantity", 2}}),
    Signed(UrlConstant::END_GAME_ARENA_PVP, ReportedEnd(ZoneName::kArena)).Within(BodyBytes::kBattleResult),
    Post(UrlConstant::GET_INFO_ARENA_PVP_STRESS_TEST, registerTestPlayer),
    Post(UrlConstant::END_GAME_ARENA_PVP_TEST, reportTestGame).Within(BodyBytes::kBattleResult),
};

/// The live arena's daily window, by the sandbox's clock.
const Addition kWindow{UrlConstant::INIT_DATA_VER_2, [](const Account&, const JsonMap& data) {
                         const int64_t day = EndOfToday() - kDay;
                         ChildMap(data, "time")
                             .Set("arena_pvp", JsonList{JsonMap{{"start", day + kFirstHour * kHour},
                                                                {"end", day + kClosingHour * kHour}}});
                       }};

const HostedMode kHosted{ZoneName::kArena, {.payOut = payOut, .playersMeet = true}};

const Preset kVeteran{AccountKind::Veteran, [](const Account& player) { player.Grant({{"ticket_arena_pvp", 10}}); }};

const Zone kZone{ZoneName::kArena, {.onLeave = leave, .admitsGuest = IsLoadTestName}};

std::vector<ZoneCommands::Command> commands() {
  std::vector<ZoneCommands::Command> all;
  all.push_back({ServerCommand::SEARCH_ARENA_PVP, MessageBytes::kTeam, searchArenaPVP});
  all.push_back({ServerCommand::SEARCH_ARENA_PVP_TEST, MessageBytes::kTeam, searchArenaPVPTest});
  all.push_back({ServerCommand::CANCEL_SEARCH_ARENA_PVP, MessageBytes::kFewFields, cancelSearch});
  return all;
}

const ZoneCommands kCommands{ZoneName::kArena, commands()};

}  // namespace
}  // namespace vorn::sandbox
