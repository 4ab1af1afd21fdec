// The random player plays the real client. The seed decides the account and the world that it plays in, and whether
// and how the network misbehaves.

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "core/constants/game_constants.h"
#include "core/utilities/formatting.h"
#include "engine/assets/scenes.h"
#include "engine/scene/clock.h"
#include "engine/scene/stage.h"
#include "tests/rewards/offer_flags.h"
#include "tests/rewards/rookie.h"
#include "tests/soak/faulty_network.h"
#include "tests/soak/random_player.h"
#include "tests/soak/soak_run.h"
#include "tests/support/game.h"
#include "tests/support/tables.h"
#include "tests/support/tutorial_player.h"
#include "ui/rewards/gift_reveal.h"

namespace vorn {
namespace {

/// A start-up takes some forty requests, so faults must be rarer there for it ever to end.
constexpr int kFaultRarityAtStartUp = 60;
constexpr int kFaultRarity = 8;
/// How long a screen may hold back a reward for the sake of an animation.
constexpr int kSecondsToCredit = 15;
constexpr int kSecondsToTimeOut = 31;
/// A board or a wheel that hands its gifts out as they are shown counts its animations in frames, so on long frames it
/// may hold them back for much longer.
constexpr int kSecondsToReveal = 300;
constexpr int64_t kDay = 24 * 60 * 60;
constexpr int kGuardianLevelsPerStage = 30;

/// The skill arena and the club war have their seasons at the weekend: the sandbox's clock moves on to Saturday noon.
void moveToSaturdayNoon(Game& game) {
  const auto now = static_cast<int64_t>(Clock::UtcNow());
  const int daysAhead = (6 - DateTime::FromSeconds(now).DayOfWeek + 7) % 7;
  const int64_t ahead = daysAhead * kDay + kDay / 2 - now % kDay;
  if (ahead > 0) game.Network().SkipServerTime(static_cast<double>(ahead));
}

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
      const int id = model.GetInt("id");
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

class SoakInputs : public testing::TestWithParam<uint64_t> {
 protected:
  SoakInputs() {
    if (seed / 4 % 2 == 1) network.AllowGarbling();
    // Every offer and event runs, as for a player of the real game, so that the player can reach each screen. The
    // first-payment gift comes in one of two builds, and an account is offered only the one that it names.
    WithOffers(isFirstPaymentGlobal ? std::vector<std::string>{"all", "first_payment_global"}
                                    : std::vector<std::string>{"all"})(game);
    // What a player meets in the first days after the tutorial (newbie missions, the offers for newcomers, the
    // rename popup that ends the tutorial) is seldom reached by a random player who starts before it.
    if (isJustPastTutorial && !isNew) MakeRookie(game);
    if (isAtWeekend) moveToSaturdayNoon(game);
    if (!isNew && seed / 32 % 2 == 1) growGuardiansToEvolve(game);
    if (isBagStocked) stockTheBag(game);
    game.Start();
    if (isJustPastTutorial && isNew) {
      game.RunToHome();
      TutorialPlayer(game).PlayToEnd();
    }
  }

  void playOneInput() {
    if (isFaulty) network.SetRarity(isStartingUp() ? kFaultRarityAtStartUp : kFaultRarity);
    player.Act();
    checkCaughtErrors();
    if (!isFaulty) checkStockAfterRequests();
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
  const uint64_t seed = GetParam();
  const bool isNew = seed % 2 == 0;
  const bool isFaulty = seed / 2 % 2 == 1;
  const bool isJustPastTutorial = seed / 8 % 2 == 1;
  const bool isAtWeekend = seed / 16 % 2 == 1;
  const bool isBagStocked = seed / 64 % 2 == 1;
  const bool isFirstPaymentGlobal = seed / 128 % 2 == 1;
  Game game{isNew ? Account::New : Account::Veteran, Game::Until::NotStarted, seed};
  FaultyNetwork network{game.Network(), ~seed};
  RandomPlayer player{game, seed << 32, &network};

 private:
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
    for (; inputs < count && !HasFailure(); ++inputs) playOneInput();
    if (isFaulty && !HasFailure()) reloadOnSoundNetwork();
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
  if (HasFailure()) fmt::print("After {} inputs; {}\n", inputs, player.Story());
  SoakRun::Report("inputs", inputs);
  SoakRun::Report("faults", network.FaultCount());
  SoakRun::ReportScreens(player.Reached());
  tallyRequests();
  for (const auto& [name, count] : sent) fmt::print("sent {} {}\n", name, count);
}

INSTANTIATE_TEST_SUITE_P(, SoakInputs, testing::ValuesIn(SoakRun::Seeds(4)));

}  // namespace
}  // namespace vorn
