// The random player plays the real client. The seed decides the account and the world that it plays in, and whether
// and how the network misbehaves.

#include <functional>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "boot/loading_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/url_constant.h"
#include "core/utilities/formatting.h"
#include "engine/application.h"
#include "engine/assets/scenes.h"
#include "engine/scene/clock.h"
#include "engine/scene/stage.h"
#include "engine/ui/scroll_view.h"
#include "home/home_controller.h"
#include "tests/rewards/offer_flags.h"
#include "tests/rewards/rookie.h"
#include "tests/soak/faulty_network.h"
#include "tests/soak/random_player.h"
#include "tests/soak/rivals.h"
#include "tests/soak/soak_run.h"
#include "tests/support/game.h"
#include "tests/support/lobby_preparations.h"
#include "tests/support/tables.h"
#include "tests/support/tutorial_player.h"
#include "ui/rewards/gift_reveal.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

/// A start-up takes some forty requests, so faults must be rarer there for it ever to end.
constexpr int kFaultRarityAtStartUp = 60;
constexpr int kFaultRarity = 8;
/// How long a screen may hold back a reward for the sake of an animation.
constexpr int kSecondsToCredit = 15;
constexpr int kSecondsToTimeOut = 31;
/// A board or a wheel that hands its gifts out as they are shown counts its animations in frames, so on long frames it
/// may hold them back for much longer.
constexpr int kSecondsToReveal = 300;
constexpr int kGuardianLevelsPerStage = 30;
constexpr const char* kGiftsButton = "ButtonFirstPaymentGlobal";
/// The town's own corner, which anything that stands over the town covers.
constexpr const char* kTownAvatar = "CanvasUI/SafeArea/LeftUI/UserAvatar";

/// A lobby that the client declares, with what its battle asks of the veteran's world beforehand.
struct Lobby : ScreenLobby {
  void (*prepare)(Game&) = nullptr;
};

/// Every lobby that the client declares: some lives begin there, in the world of a veteran who finds the mode open.
const std::vector<Lobby>& lobbies() {
  static const std::vector<Lobby> all = [] {
    std::vector<Lobby> made;
    for (const ScreenLobby& declared : ScreenRoutes::Lobbies()) {
      const auto preparation = kLobbyPreparations.find(declared.route);
      made.push_back({declared, preparation == kLobbyPreparations.end() ? nullptr : preparation->second});
    }
    return made;
  }();
  return all;
}

TEST(LobbyPreparations, AreOfDeclaredLobbies) {
  for (const auto& [route, prepare] : kLobbyPreparations) {
    EXPECT_TRUE(std::ranges::any_of(lobbies(), [&](const Lobby& lobby) { return lobby.route == route; }))
        << route << " is prepared for, but no lobby is declared beside its route";
  }
}

/// A quarter of the lives begin in a lobby. The choice mixes all of the seed's bits, so that the neighbouring seeds of
/// a soak spread over every lobby.
const Lobby* lobbyOf(uint64_t seed) {
  const int lobbyCount = static_cast<int>(lobbies().size());
  const int roll = Luck(seed * 0x9E3779B97F4A7C15ULL + 0x10bb).Range(0, 4 * lobbyCount);
  return roll < lobbyCount ? &lobbies()[roll] : nullptr;
}

/// Half of the lives offered the first-payment gift's global build. A soak's seeds follow one another, so their high
/// bits hardly change within it: the choice mixes all of them.
bool isWithoutOffersThatOpenByThemselves(uint64_t seed) { return Luck(seed * 0x9E3779B97F4A7C15ULL + 0x61f7).OneIn(2); }

/// Half of the lives whose guardians must evolve, mixed as above.
bool beginsAtTheGuardians(uint64_t seed) { return Luck(seed * 0x9E3779B97F4A7C15ULL + 0x3c2d).OneIn(2); }

/// What a life's seed makes of it: the soak's lives and the tests that look for a life of one kind read it alike.
struct Life {
  explicit Life(uint64_t seed) : seed(seed) {}

  const uint64_t seed;
  const Lobby* const lobby = lobbyOf(seed);
  const bool isNew = seed % 2 == 0 && !lobby;
  const bool isFaulty = seed / 2 % 2 == 1;
  const bool isJustPastTutorial = seed / 8 % 2 == 1 && !lobby;
  const bool isAtWeekend = seed / 16 % 2 == 1 || lobby;
  const bool isBagStocked = seed / 64 % 2 == 1;
  const bool isGuardianGrown = !isNew && seed / 32 % 2 == 1;
  const bool isFirstPaymentGlobal = seed / 128 % 2 == 1;
  const bool isOfferedGlobalAlone = isFirstPaymentGlobal && !lobby && isWithoutOffersThatOpenByThemselves(seed);
  const bool isAtGuardians = isGuardianGrown && !lobby && !isOfferedGlobalAlone && beginsAtTheGuardians(seed);
};

/// The first life on a sound network that `is` picks.
uint64_t firstSoundLife(const std::function<bool(const Life&)>& is) {
  uint64_t seed = 1;
  while (Life(seed).isFaulty || !is(Life(seed))) ++seed;
  return seed;
}

const ScreenRoute& routeCalled(const std::string& name) {
  const auto& routes = ScreenRoutes::All();
  const auto route = std::ranges::find(routes, name, &ScreenRoute::name);
  if (route == routes.end()) throw std::runtime_error(fmt::format("no route is called {}", name));
  return *route;
}

const ScreenRoute& routeOf(const Lobby& lobby) { return routeCalled(lobby.route); }

bool holdsGuardian(const JsonList& guardians, int id) {
  const std::vector<JsonMap> held = guardians.Maps();
  return std::ranges::any_of(held, [id](const JsonMap& guardian) { return guardian.GetInt("guardian_id") == id; });
}

/// A veteran who has found every guardian and raised each to the end of its first stage, where it must evolve to grow
/// on: the guardian screen shows one at a time, and only a guardian that is held and grown offers its evolution.
void growGuardiansToEvolve(Game& game) {
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    const JsonList guardians = account.GetList("guardians");
    for (const JsonMap& model : SandboxData("tables/guardian").AsList().Maps()) {
      const int id = model.GetInt("id").Value();
      if (holdsGuardian(guardians, id)) continue;
      guardians.Add(JsonMap{{"guardian_id", id},
                            {"evolve", 0},
                            {"piece", 0},
                            {"level_passive_1", 1},
                            {"level_passive_2", 0},
                            {"level_passive_3", 0},
                            {"level_passive_4", 0}});
    }
    for (const JsonMap& guardian : guardians.Maps()) guardian.Set("stat", 1).Set("level", kGuardianLevelsPerStage);
  });
}

/// A bag as a player's fills up over the seasons: the tokens that events leave to sell, pieces to merge, and pieces to
/// spend on a pet of one's choice, none of which a new or a fresh veteran account has.
void stockTheBag(Game& game) {
  game.Sandbox().Grant({{"candy_halloween", 40},
                        {"snowflake", 30},
                        {"odin_coin", 30},
                        {"clover_coin", 30},
                        {"carrot", 25},
                        {"candle", 20},
                        {"chess_box", 3},
                        {"silver_key", 6},
                        {"piece_general", JsonList{JsonMap{{"type", 3}, {"branch", "f"}, {"quantity", 75}}}},
                        {"piece_choose_ssr", JsonMap{{"w", 25}}},
                        {"piece_choose_sssr", JsonMap{{"l", 30}}}});
}

bool isRevealingGifts() {
  for (const Ref<Node>& root : Stage::Roots()) {
    for (const Ref<GiftReveal>& reveal : root->GetAllInChildren<GiftReveal>()) {
      if (reveal->IsRevealing()) return true;
    }
  }
  return false;
}

bool isStartingUp() {
  return Scenes::ActiveName() == GameConstants::INIT_SCENE || Scenes::ActiveName() == GameConstants::EMPTY_SCENE;
}

class SoakInputs : public testing::TestWithParam<uint64_t>, protected Life {
 protected:
  SoakInputs() : Life(GetParam()) {
    if (seed / 4 % 2 == 1) network.AllowGarbling();
    // Every offer and event runs, as for a player of the real game, so that the player can reach each screen. The
    // first-payment gift comes in one of two builds, and an account is offered only the one that it names. A life that
    // begins in a lobby has none, since the offers that the town opens by themselves would cover it. The global build
    // lasts until the first payment, so half of the lives offered it begin without the offers that open by themselves
    // and ask for one at once. A life that begins at the guardians has none of those either, for the same reason as a
    // lobby's.
    if (!lobby) {
      WithOffers(isFirstPaymentGlobal ? std::vector<std::string>{"all", "first_payment_global"}
                                      : std::vector<std::string>{"all"})(game);
      if (isOfferedGlobalAlone || isAtGuardians) WithoutOffersThatOpenByThemselves(game);
    }
    // What a player meets in the first days after the tutorial (newbie missions, the offers for newcomers, the
    // rename popup that ends the tutorial) is seldom reached by a random player who starts before it.
    if (isJustPastTutorial && !isNew) MakeRookie(game);
    if (isAtWeekend) MoveToSaturdayEvening(game);
    if (isGuardianGrown) growGuardiansToEvolve(game);
    if (isBagStocked) stockTheBag(game);
    if (lobby && lobby->prepare) lobby->prepare(game);
    game.alongside = [this] { rivals.Step(); };
    game.Start();
    if (isJustPastTutorial && isNew) {
      game.RunToHome();
      TutorialPlayer(game).PlayToEnd();
    }
    if (lobby) {
      game.RunToHome();
      openLobby();
    }
    if (isOfferedGlobalAlone && !isNew) openTheGift();
    if (isAtGuardians) openTheGuardians();
  }

  ~SoakInputs() override { game.alongside = nullptr; }

  void playOneInput() {
    if (isFaulty) network.SetRarity(isStartingUp() ? kFaultRarityAtStartUp : kFaultRarity);
    // The random player's own waits run frames of their own, past the game's hook.
    rivals.Step();
    player.Act();
    rivals.Step();
    if (lobby) backToLobby();
    checkCaughtErrors();
    if (!isFaulty) checkStockAfterRequests();
  }

  /// A life that begins in a lobby keeps it for its town: back in the town with nothing open, it opens the lobby
  /// again, since the town's ways to it are few among the many that lead elsewhere. The town must have stood bare
  /// after two inputs in a row: a screen that the last tap asked for may still be on its way (the gates' popup waits
  /// for its answers, then opens a frame later), and a lobby opened under it is one that no player could open.
  void backToLobby() {
    const bool bare = isTownBare();
    if (bare && wasTownBare) {
      openLobby();
      wasTownBare = false;
      return;
    }
    wasTownBare = bare;
  }

  /// The town is shown and nothing stands over it (a screen that stands on the back stack, as the summoning does,
  /// counts for no module but covers the town), is loading, or waits for an answer.
  bool isTownBare() {
    const MainGameController& router = MainGameController::Instance();
    const Ref<HomeController> home = router.homeController.Get();
    const Ref<LoadingController> loading = LoadingController::FindInstance();
    return Scenes::ActiveName() == GameConstants::HOME_SCENE && home && home->IsShowHome() &&
           !(loading && loading->CheckWating()) && network.IsIdle() && !router.CheckHaveModuleActive() &&
           !OpenScreens().contains(routeOf(*lobby).screen) && game.CanTap(kTownAvatar);
  }

  /// The gift's button is at the start of the town's row of event buttons, which shows its end, and the first payment,
  /// which random taps soon make somewhere, takes the button away. A life that is offered the gift alone begins as a
  /// player who looks for it would: once the start's popups have had time to come, it turns the row to its start and
  /// taps the button, unless something that has opened over the town by then, as the newcomers' missions do, covers
  /// it.
  void openTheGift() {
    game.RunToHome();
    // Longer than the start's popups take to come one after another.
    game.Wait(10s);
    game.Get("RightUI/Top/Scroll View")->Get<ScrollView>()->OnWheel({0, 20});
    if (game.CanTap(kGiftsButton)) game.Tap(kGiftsButton);
    game.Settle();
  }

  /// Of the many screens of the town, a random player seldom opens the guardians' and then finds the evolution of the
  /// one guardian shown among its buttons: half of the lives whose guardians must evolve begin there.
  void openTheGuardians() {
    game.RunToHome();
    const ScreenRoute& route = routeCalled("UpgradeGuardian");
    route.open();
    waitAWhileFor([&] { return OpenScreens().contains(route.screen); });
  }

  /// Before the next input, so that it does not fall on the town on the way.
  void openLobby() {
    const ScreenRoute& route = routeOf(*lobby);
    route.open();
    waitAWhileFor([&] { return OpenScreens().contains(route.screen); });
    tapInTurn(lobby->approach);
    // The lobby's own buttons are a few among the town's bars that stay around it, and a visit often ends at the
    // first of them that leads away: its battle could be missed through a whole life.
    player.LookRoundAgain(route.screen);
  }

  /// A life that begins in a lobby begins as the player who opened it for its battle would, and plays on at random
  /// from there: a battle that needs a chosen team, a pet that may lead it and a tap on the right node is seldom
  /// started by chance in the few visits of a life.
  void startTheLobbysBattle() { tapInTurn(lobby->way); }

  /// Taps each step once it comes. Something that opened by itself may cover one: the life plays on from there.
  void tapInTurn(const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
      waitAWhileFor([&] { return game.CanTap(step); });
      if (!game.CanTap(step)) return;
      game.Tap(step);
    }
  }

  void waitAWhileFor(const std::function<bool()>& done) {
    constexpr double kSecondsToOpen = 10;
    for (double waited = 0; waited < kSecondsToOpen && !done(); waited += 0.2) player.Wait(0.2);
  }

  /// The way out that the alert for a lost connection offers.
  void reloadOnSoundNetwork() {
    network.SetRarity(0);
    player.Wait(kSecondsToTimeOut);
    checkCaughtErrors();
    MainGameController::Instance().LogOutGame();
    game.RunToHome();
    game.Settle();
    checkCaughtErrors();
    checkStock();
  }

  /// What the client sent, by name, for the soak's list of what the player did.
  void tallyRequests() {
    for (const RequestLog::Entry& request : game.Requests().All()) ++sent[request.name];
  }

  std::map<std::string, int> sent;
  bool wasTownBare = false;
  Game game{isNew ? Account::New : Account::Veteran, Game::Until::NotStarted, seed};
  FaultyNetwork network{game.Network(), ~seed};
  RandomPlayer player{game, seed << 32, &network};
  Rivals rivals{game, seed * 3};

 protected:
  void checkCaughtErrors() {
    const std::vector<std::string> errors = game.TakeFaults();
    if (!errors.empty() && !network.HasGarbled()) throw std::runtime_error("the loop caught: " + errors.front());
    // A refused, lost or garbled answer is reported in the log; without faults nothing is.
    const std::vector<std::string> logged = game.TakeLoggedErrors();
    if (!logged.empty() && !isFaulty) throw std::runtime_error("the game logged the error: " + logged.front());
  }

  // A reveal may wait for the player, as a jackpot does for its close button, so the check waits for a moment
  // without one rather than for the reveal to end by itself.
  void checkStockAfterRequests() {
    const bool isInTown = Scenes::ActiveName() == GameConstants::HOME_SCENE;
    if (game.Requests().All().empty() || !isInTown || !network.IsIdle() || isRevealingGifts()) return;
    tallyRequests();
    game.Requests().Clear();
    checkStock();
  }

  void checkStock() {
    for (int waited = 0; waited < kSecondsToReveal && isRevealingGifts(); ++waited) player.Wait(1);
    for (int waited = 0; waited < kSecondsToCredit; ++waited) {
      if (stockMatches()) return;
      player.Wait(1);
    }
    game.ExpectStockMatchesServer();
  }

  bool stockMatches() {
    testing::TestPartResultArray differences;
    const testing::ScopedFakeTestPartResultReporter collector(&differences);
    game.ExpectStockMatchesServer();
    return differences.size() == 0;
  }
};

TEST_P(SoakInputs, LeaveTheGameSound) {
  const int count = SoakRun::Count(150);
  int inputs = 0;
  try {
    if (lobby) startTheLobbysBattle();
    // A tap anywhere may still land on the quit question's yes, which ends the life as it ends the game.
    for (; inputs < count && !HasFailure() && !Application::HasQuit(); ++inputs) playOneInput();
    if (isFaulty && !HasFailure() && !Application::HasQuit()) reloadOnSoundNetwork();
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
  if (HasFailure()) {
    fmt::print("After {} inputs{}; {}\n", inputs, lobby ? fmt::format(" of a life that began in {}", lobby->route) : "",
               player.Story());
  }
  if (lobby) fmt::print("lobby {}\n", lobby->route);
  SoakRun::Report("inputs", inputs);
  SoakRun::Report("faults", network.FaultCount());
  SoakRun::ReportScreens(player.Reached());
  tallyRequests();
  for (const auto& [name, count] : sent) fmt::print("sent {} {}\n", name, count);
}

INSTANTIATE_TEST_SUITE_P(, SoakInputs, testing::ValuesIn(SoakRun::Seeds(4)));

/// A life that begins in each lobby, on a sound network, can start the lobby's battle by the lobby's own way in: a
/// mode whose lobby the lives begin in but whose battle they cannot start (closed at that hour, without a rival,
/// without teams) fails here rather than in a whole soak's list of unreached screens.
class LobbyLives : public SoakInputs {};

TEST_P(LobbyLives, CanStartTheBattleOfTheirLobby) {
  ASSERT_TRUE(lobby);
  for (const std::string& target : lobby->way) {
    game.WaitFor(target);
    game.Tap(target);
  }
  // Sooner than the computer stands in for a rival who never came.
  constexpr auto kSecondsToMeet = 8s;
  game.WaitUntil([&] { return OpenScreens().contains(lobby->battle); }, kSecondsToMeet, lobby->battle);
  checkCaughtErrors();
}

/// A lobby opened again, as after a battle or a walk in the town, holds the town until it has filled, whether it waits
/// for an answer or for its realtime login: a tap that the town took meanwhile would open a screen that the late lobby
/// covers, to stay over the battle begun from it.
TEST_P(LobbyLives, HoldTheTownWhileTheirLobbyOpensAgain) {
  ASSERT_TRUE(lobby);
  const ScreenRoute& route = routeOf(*lobby);
  for (int backs = 0; backs < 5 && !game.CanTap("Tower/Button"); ++backs) {
    game.Back();
    game.Settle();
  }
  ASSERT_TRUE(game.CanTap("Tower/Button")) << "the back key did not lead to the town";
  game.Network().Delay(UrlConstant::ZONE_PASS, 3);
  route.open();
  game.Wait(1s);
  EXPECT_FALSE(game.CanTap("Tower/Button")) << "the town took taps while the lobby was opening";
  game.WaitUntil([&] { return !LoadingController::Instance().CheckHaveLoading(); }, 10s, "the lobby to fill");
  EXPECT_TRUE(OpenScreens().contains(route.screen));
  checkCaughtErrors();
}

/// The first seed of each lobby whose life runs on a sound network.
std::vector<uint64_t> firstSeedOfEachLobby() {
  std::vector<uint64_t> seeds;
  for (const Lobby& each : lobbies()) {
    seeds.push_back(firstSoundLife([&](const Life& life) { return life.lobby == &each; }));
  }
  return seeds;
}

INSTANTIATE_TEST_SUITE_P(, LobbyLives, testing::ValuesIn(firstSeedOfEachLobby()));

/// The first-payment gift's global build opens only from its button, which the first payment takes away. A life that
/// is to meet it begins in a town where no screen opens by itself and opens the gift from there: a new offer that opens
/// by itself at the start, over the button, fails here rather than in a whole soak's list of unreached screens.
class GlobalGiftLives : public SoakInputs {};

TEST_P(GlobalGiftLives, OpenTheGiftFromATownWhereNothingElseOpens) {
  ASSERT_TRUE(isOfferedGlobalAlone);
  EXPECT_TRUE(OpenScreens().contains("FirstPaymentGlobalController"))
      << "open instead: " << fmt::to_string(fmt::join(OpenScreens(), ", "));
  checkCaughtErrors();
}

/// The first veteran's life on a sound network that is offered the global build alone, past the days of a newcomer,
/// whose missions open over the town by themselves.
uint64_t firstGlobalGiftSeed() {
  return firstSoundLife(
      [](const Life& life) { return !life.isNew && !life.isJustPastTutorial && life.isOfferedGlobalAlone; });
}

INSTANTIATE_TEST_SUITE_P(, GlobalGiftLives, testing::Values(firstGlobalGiftSeed()));

/// The evolution of a guardian shows only on the guardians' screen, and only while the guardian shown must evolve. A
/// life that is to meet it begins there with every guardian at the end of its stage, the evolution within a tap.
class GuardianLives : public SoakInputs {};

TEST_P(GuardianLives, BeginWhereTheGuardianShownMustEvolve) {
  ASSERT_TRUE(isAtGuardians);
  EXPECT_TRUE(game.CanTap("UpgradeGuardianLayout/btnEvolve"))
      << "open instead: " << fmt::to_string(fmt::join(OpenScreens(), ", "));
  checkCaughtErrors();
}

/// The first veteran's life on a sound network, past the days of a newcomer, that begins at the guardians.
uint64_t firstGuardianSeed() {
  return firstSoundLife([](const Life& life) { return !life.isJustPastTutorial && life.isAtGuardians; });
}

INSTANTIATE_TEST_SUITE_P(, GuardianLives, testing::Values(firstGuardianSeed()));

}  // namespace
}  // namespace vorn
