#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/server_game_logic_basic.h"

namespace vorn {

/// JSON written with single quotes.
JsonMap Json(std::string text);
/// Passes when `actual` holds everything that `expected` does, however deep. A null in `expected` is an absent key.
testing::AssertionResult Holds(const RealtimeObject& actual, const std::string& expected);
/// Rows of digits from the top left. Every other cell, and every ".", takes one of the types other than `avoid`, in a
/// pattern without matches.
TypeGrid Grid(const std::vector<std::string>& rows, int avoid = 1);

/// Gives the scripted numbers, and fails the test on a draw that the script does not have.
class ScriptedDice : public Random {
 public:
  int Range(int min, int max) override;

  std::deque<int> script;
  /// Draws beyond the script are random.
  bool lenient = true;
};

enum class Mode { Tower, Campaign, Arena, Treasure, Hunt, NewPet, WorldBoss };

/// Each text is merged into the default record.
struct DuelSetup {
  Mode mode = Mode::Tower;
  /// The main pet's type: fire, 10000 hit points, 100 damage and nothing else.
  std::string petType = "{}";
  /// The main pet as it is owned: level 1, no stars.
  std::string pet = "{}";
  /// The "skill_config" of the rage skill, which costs 200 and has a cooldown of 2.
  std::string skill = "{}";
  /// A dark boss with 10000 hit points and 50 damage, who never swaps, and a limit of 20 turns.
  std::string boss = "{}";
  std::string config = "{}";
  std::string request = "{}";
  /// The id of the player's one guardian, who is the tables' one.
  int guardian = 7;
  bool start = true;
};

/// A battle on tiny tables of its own. Once it has started, every random number must be scripted, and all that were
/// scripted must have been used by its end.
class Duel {
 public:
  static constexpr int kPet = 1;
  /// Water, 1000 hit points and 200 damage; it gives 15 % of its hit points, and its rage skill hits once.
  static constexpr int kSupport = 2;
  static constexpr int kBoss = 9;
  static constexpr int kManaSkill = 11;
  static constexpr int kRageSkill = 12;

  explicit Duel(const DuelSetup& setup = {});
  ~Duel();

  void Start();
  void Rolls(const std::vector<int>& rolls) { dice->script.insert(dice->script.end(), rolls.begin(), rolls.end()); }
  void AnyRolls() { dice->lenient = true; }

  ServerUserData& Me() const { return *battle->ListTeamA.at(0); }
  ServerUserData& Boss() const { return *battle->ListTeamB.at(0); }
  ServerGameBoard& Board() const { return *battle->serverGameBoard; }
  /// Attaches an effect as the rage skill of the source's main pet would; for 3 turns unless the parameters say.
  Shared<ServerDataEffect> Put(ServerUserData& bearer, int id, const std::string& data, ServerUserData& source) const;
  Shared<ServerDataEffect> Buff(int id, const std::string& data = "{}") const { return Put(Me(), id, data, Me()); }
  /// The boss's effect on the player.
  Shared<ServerDataEffect> Suffer(int id, const std::string& data = "{}") const { return Put(Me(), id, data, Boss()); }
  /// The player's effect on the boss.
  Shared<ServerDataEffect> Afflict(int id, const std::string& data = "{}") const { return Put(Boss(), id, data, Me()); }
  Shared<ServerDataEffect> Shield(int id, const std::string& data = "{}") const {
    return Put(Boss(), id, data, Boss());
  }

  /// The reply; absent when there is none.
  RealtimeObject Send(const std::string& cmd, const RealtimeObject& param = {});
  RealtimeObject Swap(int row1, int col1, int row2, int col2, int prioritySupport = 0);
  /// Swaps three pieces of one type together, with nothing cascading. `rolls` follow the refill.
  RealtimeObject MatchThree(int type, const std::vector<int>& rolls = {}, int prioritySupport = 0);
  /// Uses the rage skill with full rage and gives its "res_skill".
  RealtimeObject Cast(const std::vector<int>& rolls);
  /// `rolls` follow the draw of the defender.
  RealtimeObject ChangeTurn(const std::vector<int>& rolls = {});

  Shared<ScriptedDice> dice = MakeShared<ScriptedDice>();
  std::unique_ptr<ServerGameLogicBasic> battle;
  std::vector<RealtimeObject> replies;
  std::vector<std::pair<std::string, std::vector<ParamEvent>>> events;
  int tutorialStep = -1;
  int64_t serverTime = 0;

 private:
  RealtimeObject request;
};

}  // namespace vorn
