// Battles between teams drawn from every pet and guardian, played through the screen. VORN_BATTLES=200 plays more of
// them, each to its end.

#include <gmock/gmock.h>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/server_game_logic_basic.h"
#include "battle/screen/game_main_basic.h"
#include "core/config/campaign_model.h"
#include "core/config/pet_model.h"
#include "core/game_static.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/collections.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"
#include "core/whole_numbers.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/clock.h"
#include "tests/support/battle_player.h"

namespace vorn {
namespace {

// Plays whole campaign battles through the screen with teams drawn at random, comparing screen and
// rules at each of the player's turns. For a battle, both teams are written into the live account
// and stage data first, then the stage is launched, and turns alternate between the comparison, a
// refill of the fighters' bars and a move. The decks live across battles, so the draws work
// through the ids before repeating them. Log lines about visuals that could not be shown are
// gathered on the side and must stay empty.
constexpr int kTeamSize = 6;
constexpr int kTurnsInShortRun = 6;
constexpr int kLevel = 40;

/// Deals the ids out in a random order, and starts again when all have been dealt.
class Deck {
 public:
  // Starting at the end makes the first Draw shuffle. The size is read from the member because the
  // parameter has been moved from by then, which relies on ids being declared before next.
  explicit Deck(std::vector<int> ids) : ids(std::move(ids)), next(this->ids.size()) {}

  /// Fills the hand up to that many different ids.
  std::vector<int> Draw(size_t count, std::vector<int> hand = {}) {
    // An id already in the hand is skipped but counts as dealt. Draw(6, {leader}) keeps the leader
    // in front and adds five others. The deck needs enough different ids to fill the hand, since
    // the loop runs until it is full.
    while (hand.size() < count) {
      if (next == ids.size()) {
        GameExtension::Shuffle(ids);
        next = 0;
      }
      if (const int id = ids[next++]; !GameExtension::Contains(hand, id)) hand.push_back(id);
    }
    return hand;
  }

 private:
  std::vector<int> ids;
  size_t next;
};

JsonMap guardianRecord(int id) { return {{"guardian_id", id}, {"stat", 1}, {"level", 20}, {"evolve", 1}}; }

JsonMap skillLevels() { return {{"1", 3}, {"2", 3}, {"3", 3}, {"4", 3}}; }

// Replaces the player's pets and guardians outright, so the account owns just this team. The first
// pet goes under "main", the others under "1" to "5".
void fieldPlayer(const std::vector<int>& pets, int guardian) {
  const JsonMap team = GameUtilities::GetCurrentDataTeam();
  UserInfo::UserPets.clear();
  for (int slot = 0; slot < kTeamSize; ++slot) {
    UserInfo::UserPets.push_back(MakeShared<UserPet>(JsonMap{
        {"id", pets[slot]}, {"stat", 1}, {"level", kLevel}, {"star", 3}, {"evolve", 1}, {"skill", skillLevels()}}));
    team.Set(slot == 0 ? "main" : std::to_string(slot), pets[slot]);
  }
  UserInfo::UserGuardians = {MakeShared<UserGuardian>(guardianRecord(guardian))};
  team.Set("guardian", guardian);
}

void fieldComputer(CampaignModel& stage, const std::vector<int>& pets, int guardian) {
  stage.BossId = pets[0];
  stage.Hp = stage.MaxHp = 30'000;
  stage.Guardian = guardianRecord(guardian);
  // The first support already on the stage serves as the pattern for the new ones, so the stage
  // must have at least one. The stage is changed in place, and a later battle takes its pattern
  // from this one's list.
  const JsonMap model = stage.Support.GetList("list_pet").Maps().at(0);
  const JsonList supports = JsonList::New();
  for (int slot = 1; slot < kTeamSize; ++slot) supports.Add(model.Clone().Set("pet_id", pets[slot]));
  stage.Support = JsonMap{{"list_pet", supports}};
}

/// So that skills, supports and guardians act within a few turns. The screen learns of it with the next turn.
void recharge(const ServerGameLogicBasic& rules) {
  for (const Shared<ServerUserData>& fighter : rules.ListUserInGame) {
    if (Random::Global().Range(0, 2) == 0) fighter->Mp = fighter->MaxMp;
    if (Random::Global().Range(0, 3) > 0) fighter->Ap = fighter->MaxAp;
  }
}

/// The screen survives these, but with our own content it should never need to.
bool isAboutASkippedVisual(std::string_view line) {
  // Matched at the start of a line only, so a reworded message has to be changed here too or it
  // goes unnoticed.
  const auto starts = {"moduleName",     "gameObject ", "nameSprite ",         "No model plays",
                       "A pet's action", "The effect ", "The counter attack ", "The banner "};
  return std::any_of(starts.begin(), starts.end(), [&](const char* start) { return line.starts_with(start); });
}

TEST(SeededScreenBattles, NeverStallAndShowWhatTheRulesHold) {
  const char* wanted = std::getenv("VORN_BATTLES");
  Game game(Account::Veteran, [](Game& prepared) {
    prepared.Sandbox().PatchAccount([](const JsonMap& account) {
      account.GetDictionary("campaign_node").Set("map_id", 3).Set("node", 10).Set("is_last", true);
    });
  });
  std::vector<std::string> warnings;
  // The listener holds a reference to warnings, so it is removed before the test returns.
  Log::SetListener([&](LogLevel, std::string_view line) {
    if (isAboutASkippedVisual(line)) warnings.emplace_back(line);
  });

  std::vector<int> petIds;
  for (const Shared<PetModel>& pet : GameStatic::ConfigPetModel) petIds.push_back(pet->Id);
  // The short run lets every pet lead one side once.
  const int battles = wanted ? std::atoi(wanted) : (IntCount(petIds) + 1) / 2;
  Deck leaders(petIds), supports(petIds), guardians(GameExtension::GetKeys(GameStatic::ConfigGuardianModel));
  BattleScreenPlayer player(game);
  for (int battle = 0; battle < battles && !HasFailure(); ++battle) {
    // A team has no pet twice, but the same pet may stand on both sides, as Draw looks at its own
    // hand alone.
    const std::vector<int> mine = supports.Draw(kTeamSize, leaders.Draw(1));
    const std::vector<int> theirs = supports.Draw(kTeamSize, leaders.Draw(1));
    const std::vector<int> both = guardians.Draw(2);
    SCOPED_TRACE(fmt::format("battle {}: {} against {}, guardians {}", battle, fmt::join(mine, " "),
                             fmt::join(theirs, " "), fmt::join(both, " ")));
    fieldPlayer(mine, both[0]);
    // Must be the stage that LaunchStage opens below, and must be filled before it does.
    fieldComputer(*GameUtilities::GetCampaignModel(1, 3, 10), theirs, both[1]);
    // Lets the count after the battle cover this battle's requests alone.
    game.Requests().Clear();
    player.LaunchStage(3, 10);

    // Triple speed, except for every other battle of a long run, which plays at normal speed.
    Clock::SetTimeScale(wanted && battle % 2 == 0 ? 1 : 3);
    for (int turn = 1; player.WaitForMyTurn(); ++turn) {
      player.ExpectScreenMatchesRules();
      // A short run plays six moves and gives up on the seventh turn; a long one goes on until no
      // further turn comes.
      if (!wanted && turn > kTurnsInShortRun) {
        player.GiveUp();
      } else {
        // Done after the comparison, because the rules are now ahead of the screen until the next
        // turn reaches it.
        recharge(player.Rules());
        player.PlayMove();
      }
    }
    player.WaitForResult();
    Clock::SetTimeScale(1);
    // One result is reported, whether the battle was fought out or given up.
    EXPECT_EQ(game.Requests().Count("user/winboss"), 1);
    // The exchange also empties the list, so a warning is charged to the battle that caused it.
    EXPECT_THAT(std::exchange(warnings, {}), testing::IsEmpty());
    player.LeaveResult();
  }
  Log::SetListener({});
}

}  // namespace
}  // namespace vorn
