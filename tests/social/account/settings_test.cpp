/*
 * Drives the settings window and the rating window through a running Game and checks the looks on
 * screen, the requests counted and the account left in the sandbox. The settings and picture tests
 * hold a Game as a local, while the Rating fixture inherits from it and calls its helpers
 * directly. Player and clock values are static, so tests assign them once the game exists. The
 * rating tests move the server clock by hand, because the window stays away for a quiet period
 * after it has been put off.
 */
#include <gmock/gmock.h>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "engine/ui/image.h"
#include "platform/desktop/desktop_platform.h"
#include "social/account/rating_controller.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

MainGameController& router() { return MainGameController::Instance(); }

std::string soundLook(Game& game) { return game.Get("btnSound")->Get<Image>()->GetSprite().Name(); }

TEST(Tour, SettingsSendTheSoundOnlyWhenToggled) {
  Game game;
  game.Tap("Setting");
  game.WaitFor("SettingController/btnClose");
  EXPECT_FALSE(game.IsShown("btnLogout"));
  // Read rather than assumed, so the test holds for either start value. From 1, the sprite goes
  // from btnSound0001 to btnSound0002 and the stored value becomes 1 - 1 = 0.
  const int sound = SoundController::Instance().StatusSound;
  EXPECT_EQ(soundLook(game), sound == 1 ? "btnSound0001" : "btnSound0002");
  game.TourPicture("settings");
  game.Tap("btnPolicy");
  game.Tap("btnTerm");
  EXPECT_THAT(game.Services().Device().openedLinks,
              testing::ElementsAre("https://example.com/vorn-pets/privacy", "https://example.com/vorn-pets/terms"));
  game.Back();
  game.Settle();
  EXPECT_FALSE(game.IsShown("SettingController/btnClose"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::SAVE_DATA_SETTING), 0);

  game.Tap("Setting");
  game.WaitFor("SettingController/btnClose");
  game.Tap("btnSound");
  EXPECT_EQ(SoundController::Instance().StatusSound, 1 - sound);
  EXPECT_EQ(soundLook(game), sound == 1 ? "btnSound0002" : "btnSound0001");
  game.Tap("SettingController/btnClose");
  game.Settle();
  // The count runs over the whole test and was 0 after the first visit, so this one request
  // belongs to the visit with the toggle.
  EXPECT_EQ(game.Requests().Count(UrlConstant::SAVE_DATA_SETTING), 1);
  EXPECT_EQ(game.Sandbox().ReadAccount().GetDictionary("setting").GetDictionary("general").GetInt("sound"), 1 - sound);
}

struct Rating : testing::Test, Game {
  // Runs after the Game base is constructed, so these values replace whatever starting the game
  // left in them.
  void SetUp() override {
    UserInfo::GoogleId = "linked";
    TutorialState::STEP_TUTORIAL = -1;
  }

  void open() {
    router().ShowRating();
    WaitFor("RatingController/btnLater");
  }

  std::vector<std::string> stars() {
    std::vector<std::string> looks;
    for (const Ref<Node>& star : FindAll("imageRate")) looks.push_back(star->Get<Image>()->GetSprite().Name());
    return looks;
  }
};

TEST_F(Rating, StarsLightUpToTheTappedOneAndOnlyFiveAsksForAReview) {
  open();
  EXPECT_FALSE(IsShown("RatingController/btnSend"));
  EXPECT_TRUE(IsShown("RatingController/btnSend_1"));
  Tap(FindAll("imageRate").at(4));
  // A lower tap after a higher one must put stars out again: index 2 leaves three lit, although
  // index 4 had lit all five.
  Tap(FindAll("imageRate").at(2));
  EXPECT_THAT(stars(), testing::ElementsAre("star_2", "star_2", "star_2", "star_1", "star_1"));

  // Index 3 means four stars, the highest rating that must not bring up the review prompt.
  Tap(FindAll("imageRate").at(3));
  Tap("RatingController/btnSend");
  Settle();
  EXPECT_EQ(LastBubble(), Localised("rating_complete"));
  EXPECT_FALSE(IsShown("RatingController/btnLater"));
  EXPECT_EQ(Services().Review().promptsShown, 0);
  EXPECT_EQ(Sandbox().ReadAccount().GetDictionary("info").GetInt("rating"), 4);
  EXPECT_EQ(UserInfo::Rating, 0) << "the rating is learnt at the next sign-in";

  // One second beyond the quiet period, otherwise open() could wait for a window that does not
  // come.
  GameStatic::SERVER_TIME += RatingController::kQuietSeconds + 1;
  open();
  Tap(FindAll("imageRate").at(4));
  Tap("RatingController/btnSend");
  Settle();
  Wait(1s);
  EXPECT_EQ(Services().Review().promptsShown, 1);
}

TEST_F(Rating, LaterClosesWithoutARequestAndKeepsItAwayForSixtyFourHours) {
  open();
  Back();
  EXPECT_FALSE(IsShown("RatingController/btnLater")) << "the back key closes it as its close button does";
  GameStatic::SERVER_TIME += RatingController::kQuietSeconds + 1;
  open();
  Tap("btnLater");
  EXPECT_FALSE(IsShown("RatingController/btnLater"));
  EXPECT_EQ(Requests().Count(UrlConstant::VORN_RATING), 0);
  router().ShowRating();
  // An absence cannot be waited for, so a few frames give the window its chance to appear.
  Frames(3);
  EXPECT_FALSE(IsShown("RatingController/btnLater"));
  GameStatic::SERVER_TIME += RatingController::kQuietSeconds + 1;
  open();
}

TEST(Tour, Rating) {
  Game game;
  UserInfo::GoogleId = "linked";
  router().ShowRating();
  game.WaitFor("RatingController/btnLater");
  game.Tap(game.FindAll("imageRate").at(3));
  game.TourPicture("rating");
}

}  // namespace
}  // namespace vorn
