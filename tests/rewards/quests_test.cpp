/*
 * Covers the daily quests, the newbie missions and the rename popup. Progress is raised in the
 * sandbox, which changes the server's account; the daily quest helpers then fetch the list before
 * opening the screen, so that the client learns of it. Claims are made through the screen's
 * buttons, and the gem balance or whole stock is compared with the server afterwards. The rename
 * tests type into the popup and read the bubble that answers, or check what the server has kept.
 */
#include <gtest/gtest.h>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "rewards/newbie_mission_helper.h"
#include "rewards/quest_daily_controller.h"
#include "rewards/quest_daily_helper.h"
#include "rewards/quest_daily_item.h"
#include "tests/rewards/rookie.h"
#include "tests/ui/name_rule_cases.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using enum Enums::StatusReceive;

MainGameController& router() { return MainGameController::Instance(); }

// Finds a row by its quest id, not by its place, because rows that can be claimed move to the
// front. Look it up again after a claim instead of keeping the reference.
Ref<QuestDailyItem> row(int questId) { return router().questDailyController->GetQuestItemById(questId); }

// The fetch has to settle before the button is tapped, or the screen could open with progress from
// before the sandbox events.
void openQuests(Game& game) {
  router().GetDataQuestDaily({});
  game.Settle();
  game.Tap("Quest/Button");
  game.WaitFor("QuestDailyController/btnClose");
  game.Frames(3);
}

// Brings the five quests of the day to Claim. The explore event stands inside the loop and is
// therefore raised twice, while each summon kind is raised once.
void finishEveryQuest(Game& game) {
  for (const char* subject : {"1", "2"}) {
    game.Sandbox().Raise("summoned", subject);
    game.Sandbox().Raise("explore_claimed");
  }
  game.Sandbox().Raise("equip_forged");
  game.Sandbox().Raise("bought", "gold");
}

// Claiming first opens a popup that offers more for watching a video; this takes the plain gift
// and waits for the server's answer. It serves the big gift's button as well as the rows.
void claimWithoutVideo(Game& game, const Locator& button) {
  game.Tap(button);
  game.Tap("PopupAdsX2Gift/btnNoAds");
  game.Settle();
}

// Three kinds of event are raised, yet the header is expected to count two finished quests, so one
// of them is still short of its goal. The big gift's button stays hidden meanwhile.
TEST(Tour, DailyQuests) {
  Game game;
  game.Sandbox().Raise("equip_forged", "", 7);
  game.Sandbox().Raise("summoned", "2");
  game.Sandbox().Raise("explore_claimed");
  openQuests(game);
  EXPECT_TRUE(game.Sees("(2/5)"));
  EXPECT_EQ(game.TextOf("QuestDailyItem/txtQuestName"), "Make a rare summon") << "what can be claimed comes first";
  EXPECT_FALSE(game.IsShown("btnGetReward"));

  const int gemsBefore = UserInfo::Gem.Value();
  game.Tap(row(QuestDailyHelper::kSummon2Id)->TransformAction());
  game.WaitFor("btnWatchAds");
  game.TourPicture("double_reward");
  game.Tap("btnWatchAds");
  // Waits for the balance itself to move, since the gift arrives only after the video has run.
  game.WaitUntil([&] { return UserInfo::Gem != gemsBefore; });
  EXPECT_EQ(UserInfo::Gem, gemsBefore + 40);
  game.Wait(5s);
  game.TourPicture("daily_quests");
  game.ExpectStockMatchesServer();

  // The action button of an unfinished quest leads to the place where it is done: the campaign
  // opens and the list closes. The first Back returns to the list and the second one closes it.
  game.Tap(row(1)->TransformAction());
  game.WaitUntil([] { return router().campaignController.IsOpen() && !router().questDailyController.IsOpen(); });
  game.Settle();
  game.Back();
  game.WaitFor("QuestDailyController/btnClose");
  game.Frames(3);
  game.Back();
  EXPECT_FALSE(router().questDailyController.IsOpen());
  EXPECT_TRUE(game.CanTap("Quest/Button"));
}

TEST(DailyQuests, ARefusedClaimCanBeRepeatedAndEverythingPaysOnce) {
  Game game;
  finishEveryQuest(game);
  openQuests(game);
  // Both kinds of claim are refused, the single quest's and the big gift's. The loop below tries
  // each once, and five quests must still stand at Claim afterwards.
  game.Network().Refuse(UrlConstant::QUEST_DAILY_RECEIVE_GIFT);
  game.Network().Refuse(UrlConstant::RECEIVE_BIG_GIFT_DAILY);
  for (const Locator& button : {Locator(row(1)->TransformAction()), Locator("btnGetReward")}) {
    claimWithoutVideo(game, button);
    EXPECT_EQ(game.AlertText(), "") << "a refused claim shows nothing further";
  }
  EXPECT_EQ(QuestDailyHelper::DicQuestData.Count(Claim), 5);

  game.Network().ClearRules();
  // The big gift depends on finished quests, not on claimed ones: its button could already be
  // pressed above while all five were waiting. Claiming it last here leaves nothing open.
  for (const int id : {1, 2, 3, 7, 6}) claimWithoutVideo(game, row(id)->TransformAction());
  claimWithoutVideo(game, "btnGetReward");
  game.ExpectStockMatchesServer();
  game.Tap("QuestDailyController/btnClose");
  EXPECT_FALSE(router().questDailyController) << "nothing is left to show today";

  openQuests(game);
  EXPECT_FALSE(game.IsShown("btnAction") || game.IsShown("btnGetReward"));
}

// Shortens the countdown to 15 seconds by editing the answer, then follows it through a closed
// screen and past zero.
TEST(DailyQuests, TheCountdownRunsWhileClosedAndBringsTheNextDaysList) {
  Game game;
  finishEveryQuest(game);
  game.Network().Edit(UrlConstant::QUEST_DAILY_INFO,
                      [](const JsonMap& answer) { answer.GetDictionary("data").Set("time_reset", 15); });
  openQuests(game);
  // The edit has to go once it has been used, or the next day's answer would carry 15 seconds too
  // and the last check would fail.
  game.Network().ClearRules();
  game.Back();
  game.Wait(8s);
  game.Tap("Quest/Button");
  game.WaitFor("QuestDailyController/btnClose");
  // Of the 15 seconds 8 have passed while the screen was closed, which leaves at most 7. Comparing
  // text works because the fields have a fixed width and run from hours to seconds.
  EXPECT_LE(game.TextOf("txtTimerRefresh"), "00:00:07");

  // Moves only the server on by a day. The client finds out when its own countdown ends, in about
  // 7 seconds, which is why the wait allows 10.
  game.Network().SkipServerTime(24 * 60 * 60);
  game.WaitUntil([&] { return game.Sees("(0/5)"); }, 10s);
  EXPECT_GT(game.TextOf("txtTimerRefresh"), "00:00:15");
}

TEST(DailyQuests, TheTutorialHoldsTheScreenOpenAndSavesItsStepAfterTheClaim) {
  Game game;
  game.Sandbox().Raise("summoned", "1");
  TutorialState::SetStep(2900);
  router().GetDataQuestDailyTutorial([] { router().ShowQuestDaily(); }, false);
  game.WaitFor("QuestDailyController/btnClose");
  game.Frames(3);
  // Back and the close button are both tried before the claim; the tutorial must ignore them, as
  // the row is still tapped afterwards.
  game.Back();
  game.Tap("QuestDailyController/btnClose");
  game.Tap(row(2)->TransformAction());
  game.Settle();
  EXPECT_TRUE(router().questDailyController.IsOpen());
  // Read from the server's account, so a step kept only in the client would not pass.
  EXPECT_EQ(game.Sandbox().ReadAccount().GetInt("step_newbie"), 3000);
  game.ExpectStockMatchesServer();
}

TEST(Tour, NewbieMissions) {
  Game game(Account::Veteran, [](Game& before) {
    MakeRookie(before);
    // Twelve summons against a goal of ten: the screen must show 10/10, so the surplus is cut off.
    before.Sandbox().Raise("summoned", "3", 12);
  });
  game.WaitFor("NewbieMissionLayout/btnReceive");
  game.Settle();
  EXPECT_TRUE(game.Sees("10/10"));
  game.TourPicture("newbie_missions");

  const int gemsBefore = UserInfo::Gem.Value();
  game.Tap("NewbieMissionLayout/btnReceive");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gemsBefore + 200);
  EXPECT_TRUE(NewbieMissionHelper::GetMissionDataByID(1)->IsDone());
  game.ExpectStockMatchesServer();

  game.Back();
  // Puts the end of the event in the past, so that the next opening is answered with a bubble and
  // no controller is made.
  NewbieMissionHelper::TimeEnd = 0;
  router().ShowNewbieMission();
  game.Settle();
  EXPECT_EQ(game.LastBubble(), "This event has ended.");
  EXPECT_FALSE(router().NewbieMission);
}

TEST(Tour, Rename) {
  Game game;
  router().dev4Module->InitNewbieComplete();
  game.WaitFor("nameInput");
  game.TourPicture("rename");
  // Types a name, confirms it and returns the bubble that follows, so each rule can be checked in
  // one line.
  const auto propose = [&](const std::string& name) {
    game.Get("nameInput")->Get<TextInput>()->SetText(name);
    game.Tap("NewbieChallengeComplete/btnConfirm");
    game.Settle();
    return game.LastBubble();
  };
  const int gemsBefore = UserInfo::Gem.Value();
  const int fee = UserInfo::FeeRename.Value();
  // The name has three characters but takes four bytes in UTF-8, so a check that counted bytes
  // would let it through.
  EXPECT_EQ(propose("Zoë"), "A name needs at least 4 characters.");
  EXPECT_EQ(propose("Al ex"), "A name cannot contain spaces.");
  EXPECT_EQ(propose(UserInfo::DisplayName), "That name is already taken.");
  // Three refusals must have cost nothing; the fee is taken only with the accepted name below.
  EXPECT_EQ(UserInfo::Gem, gemsBefore);
  EXPECT_EQ(propose("Alex"), "Your name has been changed.");
  EXPECT_EQ(UserInfo::Gem, gemsBefore - fee);
  EXPECT_FALSE(game.IsShown("nameInput"));
  EXPECT_EQ(UserInfo::DisplayName, "Alex");
  game.ExpectStockMatchesServer();
}

/// The popup refuses and takes a name as the profile and the guild do, and the server takes what it takes.
TEST(Rename, CountsANameByCharacter) {
  Game game;
  ExpectEveryNameCase(
      game, {.command = UrlConstant::USER_RENAME,
             .propose =
                 [&](const std::string& typed) {
                   // An accepted name closes the popup and a refused one leaves it open, so it is
                   // opened again only when needed.
                   if (!game.IsShown("nameInput")) {
                     router().dev4Module->InitNewbieComplete();
                     game.WaitFor("nameInput");
                   }
                   game.Get("nameInput")->Get<TextInput>()->SetText(typed);
                   game.Tap("NewbieChallengeComplete/btnConfirm");
                 },
             .kept = [&] { return game.Sandbox().ReadAccount().GetDictionary("info").GetString("full_name"); }});
}

/// The hint of the empty field names each rule by which the name step refuses a name, so that none comes as a surprise.
TEST(Rename, TheHintNamesEveryRuleThatRefusesAName) {
  Game game;
  router().dev4Module->InitNewbieComplete();
  game.WaitFor("nameInput");
  const std::string hint = game.Get("nameInput")->Get<TextInput>()->Placeholder()->GetText();
  struct Refusal {
    std::string name;
    std::string bubble;
    std::string rule;
  };
  for (const Refusal& refusal : std::vector<Refusal>{{"Zoë", "name_must_length_4", "4 to 16 characters"},
                                                     {"Al ex", "name_contain_blank", "spaces"},
                                                     {"Big IDIOT", "name_contain_bad_word", "forbidden words"}}) {
    game.Get("nameInput")->Get<TextInput>()->SetText(refusal.name);
    game.Tap("NewbieChallengeComplete/btnConfirm");
    // Read without waiting for the network, because these rules are applied before anything is
    // sent; the request count at the end confirms it.
    EXPECT_EQ(game.LastBubble(), Localised(refusal.bubble)) << refusal.name;
    EXPECT_NE(hint.find(refusal.rule), std::string::npos) << hint;
  }
  EXPECT_EQ(game.Requests().Count(UrlConstant::USER_RENAME), 0);
}

}  // namespace
}  // namespace vorn
