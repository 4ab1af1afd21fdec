/*
 * Drives a whole Game through its router and controllers, and checks the back key, the opening of
 * screens, scene loads, the clock, purchase messages and music. Each test builds a Game of its
 * own, acts on the singletons, and gives loads and routines time to finish before it checks. Where
 * something must not outlast a game, the test reloads or logs out and runs to the town again.
 */
#include <gmock/gmock.h>

#include "app/basic_module.h"
#include "app/main_game_controller.h"
#include "app/scene_controller.h"
#include "app/screen_opener.h"
#include "app/screen_registry.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/loading_controller.h"
#include "core/constants/game_constants.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/application.h"
#include "engine/assets/scenes.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/clock.h"
#include "net/wait_hold.h"
#include "rewards/popup_ads_x2_gift.h"
#include "tests/support/game.h"
#include "ui/popup_controller.h"
#include "ui/popups/help_controller.h"

namespace vorn {
namespace {

MainGameController& router() { return MainGameController::Instance(); }

// A bare module, so that the tests choose its order and its back action themselves.
struct SampleScreen : BasicModule {};
REGISTER_COMPONENT(SampleScreen)
SCREEN_WITHOUT_ROUTE(SampleScreen, "the back key's tests show it by hand", {.untapped = "a screen of the tests alone"})

TEST(BackKey, GoesToTheFrontOpenScreenAndThenAsksToQuit) {
  Game game;
  GameStatic::GameState = Enums::GameState::Home;
  std::string closed;
  const auto open = [&](const std::string& name, int order) {
    const auto screen =
        game.Show(fmt::format("<Canvas order='{}' component='SampleScreen'/>", order))->Get<SampleScreen>();
    // `name` and `screen` are copied, because the action runs after `open` has returned and its
    // parameters are gone.
    screen->AddActionBack([&closed, screen, name] {
      closed += name;
      screen->RemoveBasicModule();
    });
    return screen;
  };
  open("a", 300);
  open("b", 100)->AddActionBack([&] { closed += "-"; });
  open("c", 100);
  // The highest order of all, but inactive, so the key has to pass it over.
  open("hidden", 900)->SetActive(false);

  // A key pressed while the wait is held must do nothing: `closed` is still empty after it.
  WaitHold waiting = WaitHold::Show();
  game.Back();
  waiting.Release();
  EXPECT_EQ(closed, "");
  for (int i = 0; i < 5; ++i) game.Back();
  // First a for its order of 300, then c, which was opened after b at the same order, then b's
  // later action before its earlier one.
  EXPECT_EQ(closed, "ac-b");
  EXPECT_EQ(game.AlertText(), Localised("quit_game"));
  game.ConfirmAlert();
  EXPECT_TRUE(Application::HasQuit());
}

// A screen that registers as it opens needs nothing more: it keeps the quit question away, the back key closes it with
// the back action of its role, and a reload closes it.
TEST(BackKey, ReachesCountsAndReloadsAScreenByItsRegistration) {
  Game game;
  GameStatic::GameState = Enums::GameState::Home;
  static ScreenRef<SampleScreen> popup;
  std::string steps;
  popup = game.Show("<Canvas order='500' component='SampleScreen'/>")->Get<SampleScreen>();
  ScreenRegistry::Register(popup, {.close =
                                       [&] {
                                         steps += "close ";
                                         popup.Hide();
                                       },
                                   .back =
                                       [&] {
                                         steps += "back ";
                                         popup.Hide();
                                       }});
  EXPECT_TRUE(router().CheckHaveModuleActive());
  game.Back();
  EXPECT_EQ(steps, "back ");
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_EQ(game.AlertText(), "") << "the key closed the screen rather than asking to quit";
  EXPECT_FALSE(router().CheckHaveModuleActive());

  // Shown again so that the reload finds it open. This time the `close` action must run and not
  // `back`.
  popup.Show();
  router().ReloadGame();
  EXPECT_EQ(steps, "back close ");
  EXPECT_FALSE(popup.IsOpen());
  game.RunToHome();
  // The registered actions hold the local `steps` by reference, so the registration must not
  // outlive the test.
  ScreenRegistry::Forget(popup);
}

TEST(Opener, TwoOpeningsDuringTheLoadMakeOneScreenAndAReloadDropsThem) {
  Game game;
  router().ShowHelp("campaign");
  router().ShowHelp("campaign");
  game.Wait(0.5s);
  EXPECT_EQ(router().GetNode()->GetAllInChildren<HelpController>(true).size(), 1u);

  // With the loaded screen gone, the next ShowHelp has to make it anew, and the reload comes while
  // that is under way.
  router().helpController.Destroy();
  router().ShowHelp("campaign");
  router().ReloadGame();
  game.RunToHome();
  EXPECT_FALSE(router().helpController);
}

TEST(Opener, AReloadLeavesNoGiftPopupOpenForTheNextAccount) {
  Game game;
  PopupController::Instance().ShowPopupGiftEventVer2("Top rank", {{"gold", 10}}, {}, 1000, "test");
  PopupController::Instance().ShowPopupAdsX2Gift({.DataGift = {{"gold", 10}}});
  game.Wait(0.6s);
  // Both must be seen open first, or their absence after the reload would prove nothing.
  ASSERT_TRUE(game.IsShown("PopupGiftEventVer2"));
  ASSERT_TRUE(game.IsShown("PopupAdsX2Gift"));
  router().ReloadGame();
  game.RunToHome();
  EXPECT_FALSE(game.IsShown("PopupGiftEventVer2"));
  EXPECT_FALSE(game.IsShown("PopupAdsX2Gift"));
}

TEST(Opener, AScreenWithoutItsBundleEndsInTheConnectionAlert) {
  Game game;
  game.ExpectLoggedError("No template Screen in the bundle no_such_bundle");
  // The callback fails the test if it runs, as there is no screen to hand to it.
  OpenScreen(router().helpController, {{"no_such_bundle"}, "Screen"}, [](HelpController&, bool) { ADD_FAILURE(); });
  game.Wait(0.5s);
  EXPECT_THAT(game.AlertText(), testing::HasSubstr(Localised("connection_error")));
}

TEST(SceneLoads, WaitingActionsSkipTheEmptySceneAndOverlappingLoadsKeepTheirOwnBundles) {
  Game game;
  std::string ranIn;
  // The action waits for something of its own, as a lobby opened again after a battle waits for its answer.
  WaitHold actionsWait;
  router().AddEventLoadSceneHomeComplete([&] {
    ranIn += Scenes::ActiveName();
    actionsWait = WaitHold::Show();
  });
  // No time passes between the two calls, so the loads overlap. `ranIn` gathers the active scene's
  // name at each run; exactly "HomeScene" therefore means a single run, and none in the empty
  // scene.
  SceneController::Instance().LoadScene("EmptyScene", {"help", "../kit"}, Enums::TypeLoading::Slash);
  SceneController::Instance().LoadScene("HomeScene", {"user_levelup", "missing"}, Enums::TypeLoading::Slash);
  game.Wait(3s);
  EXPECT_EQ(ranIn, "HomeScene");
  EXPECT_TRUE(LoadingController::Instance().CheckSlashWating()) << "the town's loader stays while the action waits";
  actionsWait.Release();
  game.Wait(0.5s);
  EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading()) << "the town's loader outlived the action's wait";
  // One bundle from the list of each load, so neither load may lose its own to the other.
  for (const char* name : {"help", "user_levelup"})
    EXPECT_TRUE(AssetBundleHelper::Instance().CheckExistAssetBundle(name));
  EXPECT_FALSE(AssetBundleHelper::Instance().CheckExistAssetBundle("../kit"));
}

// An outage stops the game's clock, and the OK of an alert may still lead to the town rather than reload, as a battle's
// does when the chat is lost under it: the town's load ends, and its loader comes down, with a waiting action or
// without.
class StoppedGame : public testing::TestWithParam<bool> {};

TEST_P(StoppedGame, StillLoadsTheTownAndTakesItsLoaderDown) {
  Game game;
  bool ran = false;
  if (GetParam()) router().AddEventLoadSceneHomeComplete([&] { ran = true; });
  router().StopGame();
  SceneController::Instance().LoadScene(GameConstants::HOME_SCENE, {}, Enums::TypeLoading::Slash);
  game.Wait(3s);
  // The action has to run exactly when the parameter added one, so one check serves both cases.
  EXPECT_EQ(ran, GetParam());
  EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading());
}

INSTANTIATE_TEST_SUITE_P(SceneLoads, StoppedGame, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "WithAWaitingAction" : "WithoutOne";
});

// What waited for the town of the last game, as a battle's way back to its lobby does while the town loads, is not the
// next game's: a reload or a logout under it loads a town that runs none of it.
TEST(SceneLoads, AReloadDropsWhatWaitedForTheLastGamesTown) {
  Game game;
  int ran = 0;
  for (const auto startOver : {&MainGameController::ReloadGame, &MainGameController::LogOutGame}) {
    // Added right before the restart, so that it is still waiting when the old game is dropped.
    // `ran` counts across both rounds, and a single run in either fails the check at the end.
    router().AddEventLoadSceneHomeComplete([&] { ++ran; });
    (router().*startOver)();
    game.RunToHome();
  }
  EXPECT_EQ(ran, 0);
}

TEST(GameClock, RunsScheduledActionsOnceEvenWhileTheGameIsStopped) {
  Game game;
  int runs = 0;
  // Due after 3 seconds: not yet run at 2, and run once by 2 + 3 = 5, although StopGame came in
  // between.
  GameUtilities::AddTimerAction(3, [&] { ++runs; });
  router().StopGame();
  game.Wait(2s);
  EXPECT_EQ(runs, 0);
  game.Wait(3s);
  EXPECT_EQ(runs, 1);
  router().ReloadGame();
  // The reload has to undo the stop as well, or the next game would begin with its clock standing.
  EXPECT_EQ(Clock::TimeScale(), 1);
}

TEST(PurchasePush, CreditsGemsWithTheirBonusButNeverGoldAlone) {
  Game game;
  const int64_t gems = UserInfo::Gem.Value();
  const int64_t gold = UserInfo::Gold.Value();
  // This message must change nothing: the gold ends 5000 higher and not 5007, while the gems gain
  // 100 + 20 = 120.
  MainGameController::OnReceivedMessageServer({{"gold", 7}});
  MainGameController::OnReceivedMessageServer({{"gem", 100}, {"gem_bonus", 20}, {"gold", 5000}});
  game.Wait(3s);
  EXPECT_EQ(UserInfo::Gem, gems + 120);
  EXPECT_EQ(UserInfo::Gold, gold + 5000);
}

TEST(Sound, ATuneRequestedDuringAFadeOutKeepsPlayingAndMutingSilencesIt) {
  Game game;
  SoundController& sound = SoundController::Instance();
  const auto music = game.Get("soundMusic")->Get<AudioSource>();
  sound.PlaySoundMusic("music_calm", true);
  // The next tune is asked for before this fade has had time to end. The fade must then neither
  // stop the music nor leave its volume below MAX_VOL.
  sound.ForceStopSound();
  sound.PlaySoundMusic("music_battle", true);
  game.Wait(2s);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->Volume(), SoundController::MAX_VOL);
  sound.ChangeSoundState();
  game.Wait(0.5s);
  EXPECT_EQ(music->Volume(), 0);
}

}  // namespace
}  // namespace vorn
