#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/rules/battle_clock.h"
#include "core/hooks.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/shared.h"

namespace vorn {

struct AcientTreasureBossModel;
struct DataHuntGuardian;
struct DataNewPetEvent;
struct DataPlayerArena;
struct TowerModel;
struct UserGuardian;
class UserPet;
struct WorldBossModel;

/// The player of side A. A battle copies the pets that it uses and never changes these.
struct BattlePlayer {
  /// The realtime login name, which keys the player's fighter in every message.
  std::string SmartFoxName;
  std::string DisplayName;
  int Level = 0;
  int AvatarId = 0;
  std::vector<Shared<UserPet>> Pets;
  std::vector<Shared<UserGuardian>> Guardians;
};

/// The opponent that a lobby chose. Each variant reads its own record; the campaign names its stage in the request.
struct BattleOpponent {
  Shared<DataPlayerArena> Arena;
  Shared<AcientTreasureBossModel> AcientTreasure;
  Shared<TowerModel> Tower;
  Shared<DataHuntGuardian> HuntGuardian;
  Shared<DataNewPetEvent> NewPetEvent;
  Shared<WorldBossModel> WorldBoss;
};

/// All that says who plays a battle and when. Besides this the rules read only the configuration tables.
struct BattleContext {
  BattlePlayer Player;
  BattleOpponent Opponent;
  /// The asset version that the battle log reports.
  int GameVersion = 0;

  // Read at each use: the tutorial moves on, and a pet boost can lapse, in mid-battle.
  std::function<int()> TutorialStep = [] { return -1; };
  std::function<int64_t()> ServerTime = [] { return int64_t{0}; };

  Shared<Random> Dice = MakeShared<Random>();
  BattleClock Clock;

  // The sinks; an empty one drops what it would have received.
  std::function<void(LogLevel level, const std::string& line)> WriteLog;
  /// Lines below this level are neither built nor written: a host that keeps only errors spares the rules the
  /// formatting of every other line.
  LogLevel TraceLevel = LogLevel::Debug;
  /// The game server's error log.
  std::function<void(const std::string& report)> InsertLogError;
  std::function<void(const std::string& name, const std::vector<ParamEvent>& parameters)> LogEvent;

  /// A uniform whole number, both ends included.
  int RandomRange(int min, int max) const { return Dice->Range(min, max + 1); }

  /// Whether a line of this level would be written; for lines whose parts are costly to build.
  bool Traces(LogLevel level) const { return level >= TraceLevel && WriteLog; }

  template <class... Args>
  void Trace(LogLevel level, fmt::format_string<Args...> format, Args&&... args) const {
    if (Traces(level)) WriteLog(level, fmt::vformat(format, fmt::make_format_args(args...)));
  }
};

}  // namespace vorn
