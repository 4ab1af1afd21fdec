// The game and the sandbox are killed while the random player plays. The seed decides at which input or request; how
// far the victim gets in the microseconds that follow is up to the machine.

#include <gmock/gmock.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "app/main_game_controller.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "engine/storage/files.h"
#include "engine/storage/settings_store.h"
#include "tests/soak/random_player.h"
#include "tests/soak/soak_run.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

constexpr const char* kInputsSetting = "soak_inputs";
constexpr int kMostInputsInALife = 200;
constexpr int kLongestFuseMicroseconds = 3000;

/// What the player has been shown, in numbers that never go down.
JsonMap shownProgress() {
  constexpr int kRoom = 1000;
  const JsonMap progress{
      {"level", UserInfo::Level},
      {"stage", (UserInfo::CurrentMapDiff * kRoom + UserInfo::CurrentMapId) * kRoom + UserInfo::CurrentNode},
      {"setting", SettingsStore::GetInt(kInputsSetting)}};
  for (const Shared<UserPet>& pet : UserInfo::UserPets) {
    if (pet->Stat != 0) progress.Set(fmt::format("pet {}", pet->Id), pet->Star * kRoom + pet->Level);
  }
  for (const Shared<UserGuardian>& guardian : UserInfo::UserGuardians) {
    if (guardian->Stat != 0) progress.Set(fmt::format("guardian {}", guardian->Id), guardian->Level);
  }
  return progress;
}

class SoakKills : public testing::TestWithParam<uint64_t> {
 protected:
  /// In a copy of this process.
  void playUntilKilled(uint64_t lifeSeed) {
    Luck life(lifeSeed);
    RandomPlayer player(game, life.NextBits());
    comeBack();
    for (int inputs = life.Range(0, kMostInputsInALife); inputs > 0; --inputs) playAndRecord(player);
    if (HasFailure() || !game.TakeFaults().empty()) FAIL() << "before the kill; " << player.Story();
    std::thread([fuse = life.Range(0, kLongestFuseMicroseconds)] {
      usleep(fuse);
      kill(getpid(), SIGKILL);
    }).detach();
    for (;;) playAndRecord(player);
  }

  void playUntilSandboxIsKilled(RandomPlayer& player) {
    for (int inputs = luck.Range(0, kMostInputsInALife); inputs > 0; --inputs) playAndRecord(player);
    SandboxProcess& sandbox = game.Sandbox();
    if (luck.OneIn(2)) {
      const std::string account = sandbox.ReadAccount().ToJson();
      sandbox.Restart();
      EXPECT_EQ(sandbox.ReadAccount().ToJson(), account);
    } else {
      sandbox.KillDuringNextPost(std::chrono::microseconds(luck.Range(0, kLongestFuseMicroseconds)));
      while (sandbox.IsRunning()) playAndRecord(player);
      for (int inputs = luck.Range(0, 10); inputs > 0; --inputs) playAndRecord(player);
      sandbox.Restart();
    }
    MainGameController::Instance().LogOutGame();
  }

  void comeBack() {
    game.RunToHome();
    game.Settle();
    const JsonMap now = shownProgress();
    const JsonMap before = JsonValue::Parse(Files::Read(ledger).value_or("{}")).AsMap();
    for (const auto& [what, amount] : before) EXPECT_GE(now.GetInt(what), amount.ToInt()) << what << " was lost";
    game.ExpectStockMatchesServer();
  }

  Luck luck{GetParam()};
  Game game{GetParam() % 2 == 0 ? Account::New : Account::Veteran, Game::Until::NotStarted, GetParam()};

 private:
  void playAndRecord(RandomPlayer& player) {
    player.Act();
    SettingsStore::SetInt(kInputsSetting, SettingsStore::GetInt(kInputsSetting) + 1);
    Files::Write(ledger, shownProgress().ToJson());
  }

  const std::string ledger = game.Sandbox().DataFolder() + "/shown_progress.json";
};

TEST_P(SoakKills, LoseNoProgress) {
  const int count = SoakRun::Count(2);
  int kills = 0;
  for (; kills < count / 2 && !HasFailure(); ++kills) {
    game.PlayEarlierRun([this, lifeSeed = luck.NextBits()] { playUntilKilled(lifeSeed); });
  }
  comeBack();
  RandomPlayer player(game, luck.NextBits());
  for (; kills < count && !HasFailure(); ++kills) {
    playUntilSandboxIsKilled(player);
    comeBack();
  }
  if (HasFailure()) fmt::print("After {} kills; {}\n", kills, player.Story());
  SoakRun::Report("kills", kills);
}

INSTANTIATE_TEST_SUITE_P(, SoakKills, testing::ValuesIn(SoakRun::Seeds(1)));

}  // namespace
}  // namespace vorn
