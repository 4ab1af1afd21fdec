#pragma once

#include <functional>
#include <string>

#include "core/json.h"
#include "core/realtime_object.h"
#include "sandbox/frame/account.h"

namespace vorn::sandbox {

/// The elo of a player who has not fought in that arena yet.
inline constexpr int kStartingArenaElo = 1000;
/// How far one battle moves the elo.
inline constexpr int kEloFactor = 32;
/// The names under which load-test players come, followed by a number.
inline constexpr const char* kLoadTestPrefix = "test_";

// What an arena keeps of each player's battles: its battles write these figures (SettleArenaBattle) and every screen
// that shows one reads it here, so that a profile, a guild's member list, a ranking and a lobby agree.

/// The player's elo in "arena", "arena_pvp" or "arena_skill".
int ArenaElo(const Account& player, const std::string& arena);
/// Gives the player that elo, as the other players whom the sandbox seeds are given theirs.
void SetArenaElo(const Account& player, const std::string& arena, int elo);
/// The player's best run of wins in the arena, which every screen calls its win streak.
int64_t ArenaBestStreak(const Account& player, const std::string& arena);
/// The battles that the player has fought in the arena today.
int ArenaBattlesToday(const Account& player, const std::string& arena);
/// Today's battles of the live arena against its most a day, as "battle" and "max_battle". The arena lets a player
/// fight on past the most; the client shows such a count in red.
JsonMap LiveArenaBattleCount(const Account& player);
/// The change of elo for a result against a rival of that elo; the elo never falls below 0.
int EloChange(int elo, int rivalElo, bool won);

struct ArenaResult {
  bool won = false;
  int rivalElo = 0;
  /// The rival's realtime name, or "" for a computer team.
  std::string rivalId;
  /// The battle's end record, when the battle started.
  RealtimeObject record;
};

/// Counts one battle of the arena for the player: elo, battles, wins, streak, best elo and the last rival, and the
/// signals. Gives the change of elo.
int SettleArenaBattle(const Account& player, const std::string& arena, const ArenaResult& result);

/// The power of the team that stands for the player in the arena, as its rankings and lobby show it: the defence team
/// in an arena that keeps one, once it is saved, and otherwise the team that the player fights with.
int64_t ArenaTeamPower(const Account& player, const std::string& arena);

/// The accounts of an arena in the order of one of its figures, on one server or on all, and only those that keep a
/// defence team when `withDefence`. A file declares the orders that it ranks or searches by as its own constants, so
/// that the store fills each as it opens and no command has to.
struct ArenaOrder {
  enum class Figure { Elo, BestStreak };

  ArenaOrder(std::string arena, Figure figure, bool onServer, bool withDefence = false);

  std::string arena;
  Figure figure;
  DocumentOrder order;
};

/// The best players of the order, on one server or on all (0): "top", "avatar_id", "level", "power_point",
/// "full_name", "user_id", "server_id", and the elo under `eloKey`; and the best win streak under "streak_max" in an
/// order by it.
JsonList ArenaRanking(const ArenaOrder& order, int serverId, int limit, const std::string& eloKey = "elo");
/// The player's place on its server in an order by elo, from 1.
int ArenaRank(const ArenaOrder& byElo, const Account& player);
/// Shows `visit` the account ids of the server's players in an order of those who keep a defence team, the nearest elo
/// to `elo` first, and of those equally near the oldest account first, until it answers false.
void VisitArenaDefenders(const ArenaOrder& defenders, int serverId, int elo,
                         const std::function<bool(const std::string& id)>& visit);

/// A pet or guardian record of a team that no account owns, complete with defaults, as the rules read it.
JsonMap StoredPetRecord(const std::string& slot, const JsonMap& record);
/// The arenas' computer team ("arena_bots") whose elo is nearest, the first of those equally near; empty when there is
/// none.
JsonMap NearestArenaBot(int elo);
/// A computer team's line-up, as the rules read it.
JsonMap ArenaBotLineUp(const JsonMap& bot);
/// A load-test player's name, while the sandbox's load-test switch is on.
bool IsLoadTestName(const std::string& name);

}  // namespace vorn::sandbox
