#include <gmock/gmock.h>

#include <map>

#include "app/main_game_controller.h"
#include "core/constants/prefs_constant.h"
#include "core/constants/url_constant.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "tests/support/battle_player.h"
#include "tests/support/held_fight.h"
#include "tests/support/lobby_preparations.h"

// The battles that the client fights by itself and whose start the server is told of: a start held up by the server
// gives the player the battle, with nothing over it, or one message and no battle, with nothing taken.

namespace vorn {
namespace {

using Opening = void (*)(Game&);

/// A team for each element, of the veteran's own pets.
void teams(Game& game) { game.Sandbox().PatchAccount(SetTeamForEveryLine); }

void huntLobby(Game& game) {
  game.Tap("Tree/Button");
  game.WaitUntil([] { return MainGameController::Instance().huntGuardianController.IsOpen(); }, 8s, "the hunt");
  game.Settle();
}

void newPetEventLobby(Game& game) {
  GameUtilities::SaveDataPref(PrefsConstant::LINE_UP_NEW_PET_EVENT,
                              JsonMap{{"main", 5005}, {"1", 5001}, {"guardian", 1}}.ToJson(), true);
  MainGameController::Instance().ShowNewPetEvent();
  game.WaitUntil([] { return MainGameController::Instance().NewPetEvent.IsOpen(); }, 8s, "the event");
  game.Settle();
}

void towerLobby(Game& game) {
  game.Tap("Tower/Button");
  game.WaitUntil([&] { return game.IsShown("textFloor"); }, 8s, "the tower");
  game.Settle();
}

void treasureLobby(Game& game) {
  MainGameController::Instance().ShowAcientTreasure();
  game.WaitUntil([] { return MainGameController::Instance().acientTreasureController.IsOpen(); }, 8s, "the lobby");
  game.Settle();
  constexpr std::string_view kWheel = "fwetld";
  const std::string branch = UserInfo::CurrentDataInfoAcientTreasure.GetList("allow")[0].ToString();
  game.Tap(fmt::format("Branch{}", kWheel.find(branch)));
  game.Wait(1s);
  game.Tap("btnJoin");
  game.ConfirmAlert();
  game.Settle();
}

/// A mode's lobby, and the button in it that leads to the fight's confirmation.
struct FightOf {
  std::string start;
  Opening lobby;
  std::string fight;
};

/// Each reported mode's fight, by the name under which the sandbox declares the mode.
const std::map<std::string, FightOf>& fights() {
  static const std::map<std::string, FightOf> all{
      {"hunt_guardian", {UrlConstant::START_HUNT_GUARDIAN, huntLobby, "Boss_f"}},
      {"new_pet_event", {UrlConstant::START_GAME_NEW_PET_EVENT, newPetEventLobby, "Node1/btnBattle"}},
      {"tower", {UrlConstant::UPDATE_START_GAME_TOWER, towerLobby, "btnStart"}},
      {"acient_treasure", {UrlConstant::START_GAME_ACIENT_TREASURE, treasureLobby, "btnStart"}},
  };
  return all;
}

/// The arena's start is the search for a rival, before the battle's screen is there.
constexpr const char* kStartedBeforeTheBattle = "arena";

struct HeldStart {
  std::string mode;
  double seconds = kFightHoldSeconds;
  bool onlyTheRequest = false;
};

void PrintTo(const HeldStart& held, std::ostream* out) {
  *out << held.mode << (held.onlyTheRequest ? " late " : " held ") << held.seconds << " s";
}

class ReportedStartHeldUp : public testing::TestWithParam<HeldStart> {};

TEST_P(ReportedStartHeldUp, RightAfterFightTheFightEndsOneWay) {
  Game game(Account::Veteran, teams);
  const FightOf& mode = fights().at(GetParam().mode);
  mode.lobby(game);
  const auto fight = [&] {
    game.Tap(mode.fight);
    game.WaitFor("btnOkay", 8s);
    game.Tap("btnOkay");
  };
  if (ExpectAHeldFightEndsOneWay(game, HeldMoment{mode.start, GetParam().seconds, GetParam().onlyTheRequest}, fight,
                                 [] { return UserInfo::BattleTicket.Value(); })) {
    game.Settle();
    EXPECT_TRUE(game.CanTap(mode.fight)) << "the fight can be asked for again where it was";
  }
}

/// Every mode held for longer than a request waits; and one of them held for less, and late for less.
std::vector<HeldStart> heldStarts() {
  std::vector<HeldStart> held;
  for (const auto& [mode, fight] : fights()) held.push_back({mode});
  held.push_back({"hunt_guardian", kStartHoldSeconds});
  held.push_back({"hunt_guardian", kLateStartSeconds, true});
  return held;
}

INSTANTIATE_TEST_SUITE_P(AtItsStart, ReportedStartHeldUp, testing::ValuesIn(heldStarts()));

TEST(ReportedStart, EveryModeThatTheSandboxReportsHasItsHeldFight) {
  Game game;
  for (const RealtimeObject& declared : game.Sandbox().Order({{"op", "reported_modes"}}).GetArray("modes").Objects()) {
    const std::string mode = declared.GetString("mode");
    if (mode == kStartedBeforeTheBattle) continue;
    ASSERT_TRUE(fights().contains(mode)) << mode;
    EXPECT_EQ(fights().at(mode).start, declared.GetString("start")) << mode;
  }
}

// A start's tickets are the balance of its answer, whatever count of tickets its data shows.
class ReportedStartTickets : public testing::TestWithParam<std::string> {};

TEST_P(ReportedStartTickets, AreItsBalanceAlone) {
  Game game(Account::Veteran, teams);
  const FightOf& mode = fights().at(GetParam());
  game.Network()
      .Edit(mode.start, [](const JsonMap& answer) { answer.GetDictionary("data").Set("battle_ticket", 5); })
      .Always();
  mode.lobby(game);
  game.Tap(mode.fight);
  game.WaitFor("btnOkay", 8s);
  game.Tap("btnOkay");
  game.WaitUntil([&] { return game.Requests().Count(mode.start) > 0; }, 20s, "the start");
  game.Settle();
  game.ExpectStockMatchesServer();
}

INSTANTIATE_TEST_SUITE_P(AtItsStart, ReportedStartTickets, testing::Values("hunt_guardian", "new_pet_event"));

}  // namespace
}  // namespace vorn
