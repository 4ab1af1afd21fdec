#include <malloc.h>
#include <sys/resource.h>

#include "app/basic_module.h"
#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "bench/hosted_battle.h"
#include "bench/measuring.h"
#include "core/player/user_info.h"
#include "tests/support/battle_player.h"
#include "tests/support/driver/frame_meter.h"
#include "tests/support/tutorial_player.h"

namespace vorn {
namespace {

constexpr int kBattles = 50;
constexpr int kWarmUpBattles = 10;

/// Goes round a map's stages, with the tickets and the progress for it, and comes home after each.
void playBattles(Game& game, int mapId, int count) {
  constexpr int kStages = 10;
  game.Sandbox().PatchAccount([&](const JsonMap& account) {
    account.GetDictionary("campaign_node").Set("map_id", mapId).Set("node", kStages).Set("is_last", true);
  });
  BattleScreenPlayer player(game);
  for (int battle = 0; battle < Rounds(count); ++battle) {
    game.Sandbox().Grant({{"battle_ticket", 10}});
    player.LaunchStage(mapId, 1 + battle % kStages);
    player.PlayToResult();
    player.LeaveResult();
    game.Requests().Clear();
  }
}

void closePopups(Game& game) {
  while (game.CanTap("btnClose")) {
    game.Tap("btnClose");
    game.Wait(2s);
  }
}

bool showsAScreen() {
  return std::ranges::any_of(MainGameController::QueueModule,
                             [](const Ref<BasicModule>& screen) { return screen && screen->ActiveInTree(); });
}

/// Opens each screen that the home leads to, looks at it for a while, and goes back home. Gives how many of them
/// opened, and how many were tried.
std::pair<int, int> visitEveryScreen(Game& game) {
  MainGameController& router = MainGameController::Instance();
  const std::vector<std::function<void()>> openers = {
      [&] { router.ShowCampaign(); },
      [&] { router.ShowPetHouse(0); },
      [&] { router.ShowForgeEquip(); },
      [&] { router.ShowSummonPet(); },
      [&] { router.ShowExchangePet(Enums::TypeExChange::Normal); },
      [&] { router.ShowExchangePet(Enums::TypeExChange::Legend); },
      [&] { router.ShowBoostPet(-1); },
      [&] { router.ShowArenaMenu(); },
      [&] { router.ShowArenaPVE(); },
      [&] { router.ShowArenaSkill(); },
      [&] { router.ShowArenaChallengePvE(); },
      [&] { router.ShowTower(); },
      [&] { router.ShowHuntGuardian(); },
      [&] { router.ShowAcientTreasure(); },
      [&] { router.ShowNewPetEvent(); },
      [&] { router.ShowWorldBoss(); },
      [&] { router.ShowHellGate(); },
      [&] { router.ShowGuild(); },
      [&] { router.ShowClubWar(); },
      [&] { router.dev3Module->ShowLandWar(); },
      [&] { router.ShowProfile(UserInfo::UserId, UserInfo::ServerId, "default", {}); },
      [&] { router.ShowMailBox(); },
      [&] { router.ShowChat(); },
      [&] { router.ShowRating(); },
      [&] { router.ShowSetting(); },
      [&] { router.ShowGiftCode(); },
      [&] { router.ShowHelp("campaign"); },
      [&] { router.ShowCashShop(0, {}, {}, false); },
      [&] { router.ShowMallShop(0, {}); },
      [&] { router.ShowAltar(); },
      [&] { router.ShowBuyGold(); },
      [&] { router.ShowBagItem(); },
      [&] { router.ShowVip(1); },
      [&] { router.ShowSpecialOffer(true); },
      [&] { router.ShowSpecialOfferNewbie(); },
      [&] { router.ShowSequentialOffer(true); },
      [&] { router.ShowComebackOffer(true); },
      [&] { router.ShowCustomizableBundle(); },
      [&] { router.ShowRechargeContinuously(); },
      [&] { router.ShowFirstPaymentGlobal("click"); },
      [&] { router.ShowPromotionNewServer(); },
      [&] { router.ShowSecretShopping(); },
      [&] { router.ShowSuperHeroes(); },
      [&] { router.ShowCheckInDaily(); },
      [&] { router.ShowCheckInDailyVer2(); },
      [&] { router.ShowCheckInAnniversary(); },
      [&] { router.ShowQuestDaily(); },
      [&] { router.ShowAchievement(); },
      [&] { router.ShowNewbieMission(); },
      [&] { router.ShowWishingWheel(0); },
      [&] { router.ShowNewbieSuperWheel(); },
      [&] { router.ShowEarthWheel(); },
      [&] { router.dev2Module->ShowFameWheel(); },
      [&] { router.ShowEventSlotMachine(); },
      [&] { router.ShowEventRecharge(0, {}); },
      [&] { router.ShowEventSummonChess(); },
      [&] { router.ShowEventTreasureHunting(); },
      [&] { router.ShowEventSantaGift(); },
      [&] { router.ShowEventYolo(); },
      [&] { router.dev2Module->ShowEventTournament(); },
      [&] { router.dev2Module->ShowPrizeRush(); },
      [&] { router.dev2Module->ShowLethalHeroes(true); },
  };
  int opened = 0;
  for (const std::function<void()>& open : openers) {
    open();
    game.Wait(3s);
    game.Settle();
    opened += showsAScreen();
    for (int press = 0; press < 6 && showsAScreen(); ++press) {
      game.Back();
      game.Wait(1s);
    }
    closePopups(game);
  }
  return {opened, static_cast<int>(openers.size())};
}

double liveHeapKilobytes() {
  const struct mallinfo2 heap = mallinfo2();
  return (heap.uordblks + heap.hblkhd) / 1024.0;
}

/// The client's live heap, for each campaign battle after the first few.
double clientGrowthKilobytes() {
  Game game;
  const int mapId = IsMeasuring() ? 3 : 1;
  playBattles(game, mapId, kWarmUpBattles);
  const double before = liveHeapKilobytes();
  playBattles(game, mapId, kBattles - kWarmUpBattles);
  return (liveHeapKilobytes() - before) / Rounds(kBattles - kWarmUpBattles);
}

/// What the sandbox keeps, and what the two players keep here, for each battle that its realtime host plays between
/// them. The sandbox is measured by what it has resident, which never shrinks, so this is at most what it keeps.
double hostedGrowthKilobytes() {
  constexpr int kHostedBattles = 200;
  HostedArena arena;
  const auto play = [&](int count) {
    for (int battle = 0; battle < count; ++battle) arena.Play();
  };
  play(Rounds(kWarmUpBattles));
  const auto kept = [&] { return ResidentKilobytes(arena.sandbox.ProcessId()) + liveHeapKilobytes(); };
  const double before = kept();
  play(Rounds(kHostedBattles));
  return (kept() - before) / Rounds(kHostedBattles);
}

/// Draws nothing: the texture cache is bounded, and `rss_mb` covers it.
TEST(Bench, HeapGrowth) {
  const double client = clientGrowthKilobytes();
  const double hosted = hostedGrowthKilobytes();
  Report("growth_kb_per_battle", std::max(client, hosted),
         fmt::format("the client {:.2f} a campaign battle, the realtime host {:.2f} an arena battle", client, hosted));
}

TEST(Bench, PeakMemory) {
  // Often enough to paint nearly every picture, without taking minutes.
  constexpr int kDrawEvery = 6;
  Game game(IsMeasuring() ? Account::New : Account::Veteran, Game::Until::NotStarted);
  FrameMeter meter(IsMeasuring() ? kDrawEvery : FrameMeter::kNeverDraw);
  game.RunToHome();
  if (IsMeasuring()) {
    TutorialPlayer(game).PlayToEnd();
    closePopups(game);
  }
  playBattles(game, 1, kBattles);
  // A veteran's level, past every level gate.
  game.Sandbox().PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("exp", 92'000); });
  MainGameController::Instance().ReloadGame();
  game.RunToHome();
  closePopups(game);
  const auto [opened, tried] = visitEveryScreen(game);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  Report("rss_mb", usage.ru_maxrss / 1024.0, fmt::format("with {} of {} screens visited", opened, tried));
}

}  // namespace
}  // namespace vorn
