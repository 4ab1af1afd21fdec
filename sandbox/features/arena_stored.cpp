// The arena against stored teams: the season, the rankings of the accounts, tickets, the defence team, the rival search
// and the end report, and the claims of both arenas' elo ladders.

#include "sandbox/battles/battle_host.h"
#include "sandbox/feature.h"
#include "sandbox/features/arenas.h"
#include "sandbox/features/goals.h"
#include "sandbox/features/videos.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kArena = "arena";
constexpr int kTopLength = 50;
/// The battle's turn limit ("max_turn_arena" of the game's configuration) times the longest turn.
constexpr double kLongestBattle = 40 * kLongestTurn;
const ArenaOrder kOnServer{kArena, ArenaOrder::Figure::Elo, /*onServer=*/true};
const ArenaOrder kEverywhere{kArena, ArenaOrder::Figure::Elo, /*onServer=*/false};
const ArenaOrder kDefenders{kArena, ArenaOrder::Figure::Elo, /*onServer=*/true, /*withDefence=*/true};

JsonMap defenceOf(const Account& player) { return player.State(kArena).GetDictionary("defence"); }

/// The defence team as the line-up popup shows it, from the pets that the player owns now, and its power.
struct Defence {
  JsonMap lineUp = JsonMap::New();
  int power = 0;
};

Defence defenceRecords(const Account& player) {
  const JsonMap team = defenceOf(player);
  if (team.IsNullOrEmpty()) return {};
  const JsonMap lineUp = OwnedTeamRecords(player, team);
  const int power = TeamPower(lineUp);
  for (const auto& [slot, record] : lineUp) {
    if (slot != "guardian") record.AsMap().Remove("id");
  }
  if (lineUp.ContainsKey("main")) lineUp.GetDictionary("main").Set("avatar_id", player.Info().GetInt("avatar_id"));
  return {lineUp, power};
}

JsonValue info(Request& request) {
  const Account player = request.Player();
  const Defence defence = defenceRecords(player);
  return JsonMap{{"price_ticket", TableMap(kArena).GetInt("price_ticket")},
                 {"info", JsonMap{{"elo", ArenaElo(player, kArena)},
                                  {"ticket_arena", player.Count("ticket_arena")},
                                  {"power_point", defence.power},
                                  {"line_up", defence.lineUp}}},
                 {"time_reset", EndOfThisWeek() - Now()},
                 {"time_next_season", 0},
                 {"rank", ArenaRank(kOnServer, player)},
                 {"top", ArenaRanking(kOnServer, player.ServerId(), kTopLength)}};
}

JsonValue buyTickets(Request& request) {
  const Account player = request.Player();
  const int quantity = request.Quantity();
  if (request.Bool("is_ads")) {
    // A video pays for one ticket.
    Require(quantity == 1);
    WatchVideo(player, "arena_ticket");
  } else {
    player.Charge("gem", int64_t{quantity} * TableMap(kArena).GetInt("price_ticket"));
  }
  const JsonMap gift = player.Grant({{"ticket_arena", quantity}});
  return JsonMap{{"gift", gift}, {"gem", player.Count("gem")}};
}

/// Only the ids count, each in a place of the line-up, and a pet once: the team is built from the player's own pets
/// whenever it is shown or fought, and so is its power. The power that the client sends is not read.
JsonValue saveDefence(Request& request) {
  const Account player = request.Player();
  const JsonMap team = JsonMap::New();
  for (const auto& [slot, record] : request.Map("data")) {
    team.Set(slot, SentInt(SentMap(record).Get(slot == "guardian" ? "guardian_id" : "pet_id")));
  }
  LineUpOfPets(player, team);
  player.State(kArena).Set("defence", team);
  return {};
}

JsonMap rivalRecord(const Account& rival) {
  const Defence defence = defenceRecords(rival);
  return {{"is_boss", 0},
          {"line_up", defence.lineUp},
          {"full_name", rival.Name()},
          {"user_id", rival.Id()},
          {"level", rival.Level()},
          {"avatar_id", rival.Info().GetInt("avatar_id")},
          {"elo", ArenaElo(rival, kArena)},
          {"power_point", defence.power}};
}

/// A computer team when no other player of the server has a defence team.
JsonMap botRecord(int elo) {
  const JsonMap best = NearestArenaBot(elo);
  Require(static_cast<bool>(best), "no rival");
  const JsonMap lineUp = ArenaBotLineUp(best);
  lineUp.GetDictionary("main").Set("avatar_id", best.GetInt("avatar_id"));
  return {{"is_boss", 0},
          {"line_up", lineUp},
          {"full_name", best.GetString("name")},
          {"user_id", "bot_" + best.GetString("name")},
          {"level", best.GetInt("level")},
          {"avatar_id", best.GetInt("avatar_id")},
          {"elo", best.GetInt("elo")},
          {"power_point", TeamPower(lineUp)}};
}

/// The closest elo among the server's players with a defence team, the last rival only when there is nobody else. A
/// find sent again by a client that lost the answer is answered with the rival that it paid for, at the elo it was
/// found at, though that rival may have fought since and another be nearer now.
JsonValue findRival(Request& request) {
  const Account player = request.Player();
  const JsonMap resent = ResentBattle(player, kArena).AsMap();
  const std::string recentRival = player.State(kArena).GetString("recent_rival");
  const int elo = ArenaElo(player, kArena);
  std::string best = resent && !resent.GetString("user_id").starts_with("bot_") ? resent.GetString("user_id") : "";
  std::string lastRival;
  if (!resent) {
    VisitArenaDefenders(kDefenders, player.ServerId(), elo, [&](const std::string& id) {
      if (id == player.Id()) return true;
      if (id == recentRival) {
        lastRival = id;
        return true;
      }
      best = id;
      return false;
    });
  }
  if (best.empty()) best = lastRival;
  const std::string arena = std::string("$.features.") + kArena;
  const JsonMap rival = best.empty()
                            ? botRecord(elo)
                            : rivalRecord(Account::At(best, {"$.info", "$.items.exp", "$.pets", "$.guardians", arena}));
  if (resent) rival.Set("elo", resent.GetInt("elo"));
  OpenBattle(request, kArena, JsonMap{{"user_id", rival.GetString("user_id")}, {"elo", rival.GetInt("elo")}},
             JsonMap{{"ticket_arena", 1}});
  return rival;
}

/// The battle against the rival that it was fought against, at the elo it was found at; the attacker alone moves.
void settle(const Account& player, const JsonMap& rival, bool won) {
  const std::string rivalId = rival.GetString("user_id");
  SettleArenaBattle(
      player, kArena,
      {.won = won, .rivalElo = rival.GetInt("elo").Value(), .rivalId = rivalId.starts_with("bot_") ? "" : rivalId});
}

/// A lost battle's elo, also for a find that no report ended.
void lose(const Account& player, const JsonValue& rival) { settle(player, rival.AsMap(), false); }

/// Counts only a report against the last rival found, once.
JsonValue endGame(Request& request) {
  const Account player = request.Player();
  const JsonMap rival = TakeBattle(player, kArena).AsMap();
  Require(rival && rival.GetString("user_id") == request.Text("user_id"), "no battle to report");
  const bool won = request.Int("win") > 0;
  const int before = ArenaElo(player, kArena);
  settle(player, rival, won);
  const JsonMap gift = player.Grant(TableMap(kArena).GetDictionary(won ? "gift_win" : "gift_lose").Clone());
  const int after = ArenaElo(player, kArena);
  return JsonMap{{"gift", gift}, {"delta_elo", after - before}, {"elo", after}};
}

JsonValue award(Request&) { return TableMap(kArena).GetDictionary("award"); }

JsonValue topAll(Request&) { return JsonMap{{"top_all", ArenaRanking(kEverywhere, 0, kTopLength)}}; }

JsonMap ladderRow(Request& request) { return RequireRow(TableList("elo_ladder"), "id", request.Int("id")); }

Route claimLadder(const char* path, const std::string& arena) {
  return Signed(path, [arena](Request& request) {
    const Account player = request.Player();
    const JsonMap row = ladderRow(request);
    const JsonMap claimed = ChildMap(player.State("elo_ladder_" + arena), "claimed");
    const std::string id = row.GetString("id");
    Require(player.State("records").GetInt("best_elo_" + arena) >= row.GetInt("id") && !claimed.ContainsKey(id));
    claimed.Set(id, true);
    return JsonMap{{"gift", player.Grant(row.GetDictionary("gift").Clone())}};
  });
}

Route buyLadderBonus(const char* path, const std::string& arena) {
  return Signed(path, [arena](Request& request) {
    const Account player = request.Player();
    const JsonMap row = ladderRow(request);
    const JsonMap bought = ChildMap(player.State("elo_ladder_" + arena), "bought");
    const std::string id = row.GetString("id");
    Require(player.State("records").GetInt("best_elo_" + arena) >= row.GetInt("id") && !bought.ContainsKey(id));
    player.Charge("gem", row.GetInt("price"));
    bought.Set(id, true);
    return JsonMap{{"gift", player.Grant(row.GetDictionary("bonus").Clone())}};
  });
}

const ReportedMode kReported{kArena,
                             UrlConstant::FIND_RIVAL_ARENA_VER_2,
                             UrlConstant::END_GAME_ARENA,
                             {.longestBattle = kLongestBattle, .loss = lose}};
const Routes kRoutes{
    Get(UrlConstant::GET_INFO_ARENA, info),
    Get(UrlConstant::CONFIG_ARENA_REWARD, award),
    Get(UrlConstant::GET_TOP_ALL_ARENA, topAll),
    Signed(UrlConstant::BUY_TICKET_ARENA, buyTickets).Spends({{"quantity", 2}, {"is_ads", "false"}}),
    Signed(UrlConstant::SET_LINE_UP_DEFEND_ARENA, saveDefence).Within(BodyBytes::kTeam),
    Signed(UrlConstant::FIND_RIVAL_ARENA_VER_2, findRival).Spends({}),
    Signed(UrlConstant::END_GAME_ARENA, endGame).Within(BodyBytes::kBattleResult),
    claimLadder(UrlConstant::RECEIVE_GIFT_ARENA_CHALLENGE, kArena),
    buyLadderBonus(UrlConstant::BUY_GIFT_ARENA_CHALLENGE, kArena)
        .Spends({{"id", 1100}}, {{"op", "merge"}, {"json", R"({"features": {"records": {"best_elo_arena": 1100}}})"}}),
    claimLadder(UrlConstant::RECEIVE_GIFT_ARENA_CHALLENGE_PVP, "arena_pvp"),
    buyLadderBonus(UrlConstant::BUY_GIFT_ARENA_CHALLENGE_PVP, "arena_pvp")
        .Spends({{"id", 1100}},
                {{"op", "merge"}, {"json", R"({"features": {"records": {"best_elo_arena_pvp": 1100}}})"}}),
};

/// Veterans hold tickets and have a defence team of their line-up's first pets.
const Preset kVeteran{AccountKind::Veteran, [](const Account& player) {
                        player.Grant({{"ticket_arena", 10}});
                        const JsonMap state = player.State(kArena);
                        state.Set("defence", JsonMap{{"main", 5005}, {"1", 5001}, {"2", 5002}, {"guardian", 1}});
                      }};

}  // namespace
}  // namespace vorn::sandbox
