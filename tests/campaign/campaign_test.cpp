/*
 * Plays the campaign's lobby, map, idle income and gameplay help through the running game, tapping
 * objects by name and then checking texts, sent requests and the player's stock. What a test
 * changes in the account, the tutorial step or the server's answers has to be in place before the
 * screen that reads it opens. Waits belong to the steps, since panels, coins and the idle fight
 * move on with game time. A few tests skip the screen and call the sandbox server or the income's
 * helper functions directly.
 */
#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/language_helper.h"
#include "boot/localised.h"
#include "campaign/help/help_game_play.h"
#include "campaign/lobby/explore_box.h"
#include "campaign/lobby/explore_drops.h"
#include "campaign/lobby/lobby_campaign_controller.h"
#include "campaign/map/campaign_scroller.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/utilities/settings.h"
#include "engine/ui/image.h"
#include "tests/campaign/campaign_steps.h"
#include "tests/support/battle_player.h"
#include "tests/support/network/sandbox_caller.h"

namespace vorn {
namespace {

JsonMap parse(std::string_view text) { return JsonValue::Parse(text).AsMap(); }

// Leaves the claim panel open, so the caller must go back to close it. It suits only a claim that
// is paid at once: with nothing to collect, or with a video on offer, btnConfirm does not follow
// the tap, and those tests tap the gift button themselves.
void claimIncome(Game& game) {
  game.Tap("btnCampaignGift");
  game.WaitFor("btnConfirm");
}

TEST(Tour, CampaignLobbyAndMap) {
  Game game;
  OpenLobby(game);
  EXPECT_EQ(game.TextOf("txtNameMap"), "Stage 2-5");
  EXPECT_EQ(game.Get("goBattle")->GetAllInChildren<PetController>().size(), 2u);
  game.TourPicture("campaign_lobby");
  game.Wait(30s);
  // One pet is enough here, unlike the two at the start, because the picture may fall between a
  // defeat and the replacement's arrival.
  EXPECT_GE(game.Get("goBattle")->GetAllInChildren<PetController>().size(), 1u) << "the fallen are replaced";

  for (int opening = 0; opening < 2; ++opening) {
    game.Tap("buttonInfo");
    game.WaitFor("transInfoNode");
    game.TourPicture("campaign_yield");
    game.Back();
    EXPECT_FALSE(game.IsShown("txtNameNode"));
  }
  // Two openings but one request: the second showed what the first had fetched.
  EXPECT_EQ(game.Requests().Count(UrlConstant::INFO_NODE_CAMPAIN), 1);

  // Both positions are read before the drag, as the row and its stages move with it.
  const float rowX = game.Get("transformContainerNode")->LocalPosition().x;
  const Vec2 stage = game.Get("StageNode#4/imageNode")->ScreenPosition();
  game.Drag(stage, stage + Vec2{120, 0});
  EXPECT_GT(game.Get("transformContainerNode")->LocalPosition().x, rowX);

  game.Tap("buttonMap");
  game.TourPicture("campaign_map");
  for (const char* closed : {"Island 1", "Island 3"}) {
    game.Tap(closed);
    // The lobby's map button staying hidden shows that the tap on a closed island left the map
    // open.
    EXPECT_FALSE(game.IsShown("buttonMap")) << closed;
  }
  game.Drag(Vec2{1000, 80}, Vec2{200, 80});
  game.Wait(2s);
  EXPECT_EQ(game.Get<CampaignScroller>()->PercentScroll, 1);
  game.TourPicture("campaign_map_end");
  // Scrolls back from the far end first, so that Island 2 is within reach of the tap.
  game.Drag(Vec2{200, 80}, Vec2{1000, 80});
  game.Wait(2s);
  game.Tap("Island 2");
  WaitForLobby(game);
  game.Back();
  EXPECT_FALSE(MainGameController::Instance().campaignController.IsOpen());
}

// A stray way back can leave the campaign open over a battle (a shop opened from the lobby's line-up goes home without
// closing it); its idle fight, started and torn down meanwhile, must leave the battle's pieces alone.
TEST(Campaign, TheLobbysIdleFightLeavesABattleBelowItAlone) {
  Game game(Account::Veteran);
  OpenLobby(game);
  BattleScreenPlayer player(game);
  player.LaunchStage(2, 5);
  ASSERT_TRUE(player.WaitForMyTurn());
  // Opened through the controller, since the lobby's own button is not at hand during a battle.
  MainGameController::Instance().ShowCampaign();
  WaitForLobby(game);
  game.Get<LobbyCampaignController>()->HideLobby();
  // Two whole rounds are played after the lobby is hidden, so that pieces have fallen and been
  // refilled before the board is checked.
  for (int move = 0; move < 2; ++move) {
    player.PlayMove();
    ASSERT_TRUE(player.WaitForMyTurn());
  }
  const Ref<GameBoardLogic> board = player.Screen()->gameBoardLogic;
  // An empty cell anywhere means that the teardown of the idle fight took a piece from the battle.
  for (int row = 0; row < GameStatic::MAX_ROW; ++row) {
    for (int col = 0; col < GameStatic::MAX_COL; ++col)
      EXPECT_TRUE(board->GetPieceByRowCol(row, col)) << row << "_" << col;
  }
}

TEST(Campaign, WinningAMapSailsToTheNextAndSurvivesARestart) {
  Game game(Account::Veteran, Game::Until::NotStarted);
  // The game has not started yet, so the account is patched by calling the function directly, and
  // both runs below log in to the patched account.
  StandingAt(1, 10)(game);
  game.PlayEarlierRun([&] {
    game.RunToHome();
    const int gems = UserInfo::Gem.Value();
    OpenLobby(game);
    OpenLineUp(game);
    EXPECT_FALSE(game.IsShown("btnPass")) << "the first map must be fought";
    TapListedPet(game, 3047);
    // The tapped pet went to the free Support5. Dropping it on Support1 swaps the two cards, which
    // is why the second run expects 3047 in Support1 and 5001 in Support5.
    DragCard(game, "Support5", "Support1");
    game.Tap("btnOkay");

    BattleScreenPlayer player(game);
    player.WaitForBattle();
    ASSERT_TRUE(player.PlayToResult());
    player.LeaveResult();
    game.WaitUntil([&] { return game.IsShown("Ship"); });
    // Two readings 0.1 seconds apart show that the ship is sailing to the right, not merely on
    // screen.
    const float shipX = game.Get("Ship")->Position().x;
    game.Wait(0.1s);
    EXPECT_GT(game.Get("Ship")->Position().x, shipX);
    WaitForLobby(game);
    EXPECT_EQ(game.TextOf("txtNameMap"), "Stage 2-1");
    EXPECT_EQ(UserInfo::Gem, gems + 100);
    game.ExpectStockMatchesServer();
  });
  // The second run starts from what was saved, so the stage and the line-up are checked again
  // without being set.
  game.RunToHome();
  OpenLobby(game);
  EXPECT_EQ(game.TextOf("txtNameMap"), "Stage 2-1");
  OpenLineUp(game);
  EXPECT_EQ(PetIn(game, "Support1"), 3047);
  EXPECT_EQ(PetIn(game, "Support5"), 5001);
}

TEST(Campaign, AStageWaitsForThePlayersLevel) {
  Game game(Account::Veteran, [](Game& game) {
    game.Sandbox().PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("exp", 7790); });
  });
  OpenLobby(game);
  EXPECT_TRUE(game.Sees("LV 13"));
  EXPECT_EQ(game.TextOf("txtNameMap"), "Stage 2-4");
  EXPECT_FALSE(game.IsShown("buttonStart"));

  // Claiming is all that happens between the two checks, so it is the income that lifts the level
  // requirement.
  claimIncome(game);
  EXPECT_FALSE(game.Sees("LV 13"));
}

TEST(Campaign, AnAbsurdStageInTheAnswerOpensTheLobbyAtItsEnd) {
  // The largest int stands for a node far past the end of the map. The lobby has to open all the
  // same, with no stage to start.
  Game game(Account::Veteran, StandingAt(1, INT32_MAX));
  OpenLobby(game);
  EXPECT_FALSE(game.IsShown("buttonStart"));
}

TEST(Tour, ExploreClaim) {
  Game game;
  OpenLobby(game);
  const int64_t gold = UserInfo::Gold.Value();
  // Read before the claim, as this is the amount that the gold is compared with afterwards.
  const int shown = std::stoi(game.TextOf("txtGoldExplore"));
  claimIncome(game);
  game.Wait(1.5s);
  game.TourPicture("explore_claim");
  // The tolerance is one percent in whole numbers: 50 for a shown 5000, and none at all below 100.
  EXPECT_NEAR(UserInfo::Gold.Value() - gold, shown, shown / 100);
  game.ExpectStockMatchesServer();
  game.Back();
  EXPECT_FALSE(game.IsShown("btnConfirm"));
  game.Tap("btnCampaignGift");
  // The claim has just emptied the box, so a second tap brings only a message and opens no panel.
  EXPECT_EQ(game.LastBubble(), Localised("nothing_to_retrieve"));
  game.Back();
  EXPECT_FALSE(game.IsShown("buttonMap")) << "the panel has left the back stack";

  game.Wait(3s);
  // Five hours are 18000 seconds. The lobby is opened after the skip, and the box then offers a
  // video before it pays.
  game.Network().SkipServerTime(5 * 3600);
  OpenLobby(game);
  game.Tap("btnCampaignGift");
  game.WaitFor("btnWatchAds");
  game.TourPicture("explore_offer");
  game.Tap("btnWatchAds");
  game.WaitFor("btnConfirm");
  // The flag travels as the text "true", not as a boolean.
  EXPECT_EQ(game.Requests().Last(UrlConstant::RECEIVE_GIFT_EXPLORE).GetString("view_ads"), "true");
  game.ExpectStockMatchesServer();
}

TEST(Explore, IsCachedUntilAClaimSucceeds) {
  Game game;
  OpenLobby(game);
  const std::string gold = game.TextOf("txtGoldExplore");
  const int fetches = game.Requests().Count(UrlConstant::EXPLORE);
  // Refuses the claim, which must neither pay out on the client nor throw away the cached income.
  game.Network().Refuse(UrlConstant::RECEIVE_GIFT_EXPLORE);
  game.Tap("btnCampaignGift");
  game.Wait(20s);
  game.ExpectStockMatchesServer();

  game.Back();
  OpenLobby(game);
  EXPECT_EQ(game.TextOf("txtGoldExplore"), gold);
  // Reopening the lobby sent no new request for the income: the amount shown above came from the
  // cache.
  EXPECT_EQ(game.Requests().Count(UrlConstant::EXPLORE), fetches);
  claimIncome(game);

  MainGameController::Instance().ReloadGame();
  game.RunToHome();
  // Gives income time to gather after the reload, because claimIncome waits for a panel that an
  // empty box does not open.
  game.Wait(10s);
  OpenLobby(game);
  claimIncome(game);
  game.Back();
  EXPECT_TRUE(game.CanTap("buttonMap")) << "after a reload the back key still closes only the panel";
}

TEST(Explore, AClaimWhoseCoinsAreStillFlyingAtAReloadCountsOnce) {
  Game game;
  OpenLobby(game);
  game.Tap("btnCampaignGift");
  // Reloads at the moment the coins appear. Waiting for them to land would miss the case, in which
  // the server has paid but the client is still adding.
  game.WaitUntil([&] { return game.IsShown("GoldEffectUI"); });
  MainGameController::Instance().ReloadGame();
  game.RunToHome();
  game.Wait(3s);
  game.ExpectStockMatchesServer();
}

TEST(Explore, AnAbsurdTimeInTheAnswerCountsOnSafely) {
  Game game;
  game.Network().Edit(UrlConstant::EXPLORE, [](const JsonMap& answer) {
    // Counting up from the largest int, or subtracting from the smallest, would overflow. The edit
    // precedes OpenLobby, whose request it changes.
    answer.GetDictionary("data").Set("total_time", INT32_MAX).Set("next_time", INT32_MIN);
  });
  OpenLobby(game);
  // Seven seconds let the counters tick on from the extreme values before the button is tried.
  game.Wait(7s);
  EXPECT_TRUE(game.CanTap("btnCampaignGift"));
}

TEST(Explore, TheTutorialGetsItsBoxEvenWithoutAnAnswer) {
  Game game;
  // The step and the refusal are both set before the campaign opens, since it is then that the
  // tutorial's gift is asked for.
  TutorialState::SetStep(1800);
  game.Network().Refuse(UrlConstant::GET_GIFT_TUTORIAL);
  MainGameController::Instance().ShowCampaign();
  WaitForLobby(game);
  EXPECT_TRUE(game.CanTap("btnCampaignGift"));
}

TEST(Explore, TheSandboxPaysTheTutorialsIncomeOnceAndRefusesAnEarlyVideo) {
  SandboxProcess sandbox(Account::New);
  SandboxCaller caller(sandbox);
  caller.LogIn();
  // Not a plain getter: asking for step 3 pays the gift out, so each call below counts and their
  // order matters.
  const auto giftOfStep = [&](int step) {
    return caller.Signed(UrlConstant::GET_GIFT_TUTORIAL, {{"step", step}}).GetDictionary("data").GetDictionary("gift");
  };
  const int64_t gold = sandbox.Count("gold");
  const JsonMap promised = giftOfStep(2);
  // Step 2 only announces the gift and step 3 pays the same one. The second step 3 comes back
  // empty, so the gold rises by the promised amount once.
  EXPECT_EQ(giftOfStep(3), promised);
  EXPECT_TRUE(giftOfStep(3).IsNullOrEmpty());
  EXPECT_EQ(sandbox.Count("gold"), gold + promised.GetInt("gold"));
  EXPECT_EQ(caller.Signed(UrlConstant::RECEIVE_GIFT_EXPLORE, {{"view_ads", "true"}}).GetInt("code"), 0);
}

TEST(Explore, HeapsAndRates) {
  // The pairs sit on the edges: a limit still belongs to the lower heap, so 14400 seconds (four
  // hours) give 1 and 14401 give 2, and 82800 (23 hours) give 3 and 82801 give 4.
  const std::pair<int, int> heaps[] = {{5, 0}, {6, 1}, {14400, 1}, {14401, 2}, {43201, 3}, {82800, 3}, {82801, 4}};
  for (const auto& [seconds, index] : heaps) EXPECT_EQ(ExploreBox::HeapIndex(seconds), index) << seconds;
  // A rate below one is turned round into the time for one piece: 5 / 0.3 = 16.7, shown as 17
  // seconds. Others keep up to two decimals, and 2.125, exactly halfway, goes to the even 2.12.
  const std::pair<float, const char*> rates[] = {
      {0, "+0/5s"}, {0.3f, "+1/17s"}, {1, "+1/5s"}, {2.5f, "+2.5/5s"}, {2.125f, "+2.12/5s"}};
  for (const auto& [rate, text] : rates) EXPECT_EQ(ExploreRateText(rate), text);
}

TEST(Explore, DropTablesExpandWithoutAmounts) {
  const JsonMap stage = parse(R"({"box": {"random": [
      {"gift": {"gold": 500, "stones": {"evo": 3}}}, {"gift": {"gold": 9}}, {"rand": {"stones": {"w": 1}}},
      {"rand": {"equip": {"level": 3, "back": 1}}}, {"rand": {"gem": {"all": 1}}}, {"rand": {"equip": 4}},
      {"rand": {"piece_general": {"type": 5, "back": 2, "branch": "f"}}},
      {"rand": {"piece_general": {"type": 1, "back": 1, "branch": "w"}}}]}})");
  // A clone, because a JsonMap shares its data with its copies; a plain copy would change along
  // with the stage and the last check would prove nothing.
  const JsonMap untouched = stage.Clone();
  // A range ends at its best grade and goes back that many: type 5 with back 2 gives 4 and 5, and
  // equipment level 3 with back 1 gives 103 to 603. Gems and the bare equip number add nothing,
  // and repeated gold is merged.
  EXPECT_EQ(convertDataGift(stage), parse(R"({"gold": 0, "stones": {"evo": 0, "w": 0},
      "equip": {"103": 0, "203": 0, "303": 0, "403": 0, "503": 0, "603": 0},
      "piece_general": [{"branch": "w", "type": 1, "quantity": 0}, {"branch": "f", "type": 4, "quantity": 0},
                        {"branch": "f", "type": 5, "quantity": 0}]})"));
  EXPECT_EQ(stage, untouched);
}

// The help is a sequence of pages that a tap turns; turning the last one plays on.
TEST(Tour, GameplayHelp) {
  Game game;
  BattleScreenPlayer player(game);
  player.LaunchStage(2, 5);
  player.WaitForMyTurn();
  const Ref<GameMainBasic> screen = player.Screen();
  // Set before the help opens, to show that French gets the English picture.
  LanguageHelper::LanguageSetting = "fr";
  game.Tap(screen->GetButtonHelp());
  game.Settle();
  EXPECT_EQ(game.Get("viendanh7")->Get<Image>()->GetSprite().Name(), "en_viendo");
  game.TourPicture("gameplay_help");

  const Ref<HelpGamePlay> help = game.Get<HelpGamePlay>();
  const std::vector<std::string> titles{"help_clock_title", "help_special_title",  "help_mana_title",
                                        "help_rage_title",  "help_guardian_title", "help_ultimate_title"};
  // Page 0 is already open, so each round turns first and checks after: the six titles are pages 1
  // to 6, and their pictures are numbered 2 to 7.
  for (const std::string& title : titles) {
    EXPECT_TRUE(game.CanTap("ButtonSkip"));
    game.Tap("btnNextPage");
    EXPECT_TRUE(game.Sees(Localised(title))) << title;
    EXPECT_FALSE(game.IsShown("Noidung"));
    game.TourPicture(fmt::format("gameplay_help_{}", help->CurrentPage() + 1));
  }
  EXPECT_EQ(game.TextOf("txtGoOn"), Localised("help_play_on"));
  game.Tap("btnNextPage");
  EXPECT_FALSE(game.IsShown("HelpGamePlay"));
  EXPECT_FALSE(screen->GetButtonHelp()->ActiveSelf());
  // Reading the help has not cost the player the turn; the move below shows that the board still
  // takes input and agrees with the rules.
  EXPECT_TRUE(screen->IsTurn);
  player.PlayMove();
  ASSERT_TRUE(player.WaitForMyTurn());
  player.ExpectScreenMatchesRules();
}

// A tap anywhere on the help goes on: on the middle of each page, over its panel and its pictures, as beside them.
TEST(GameplayHelp, ATapOnTheMiddleOfEachPageGoesOn) {
  Game game;
  BattleScreenPlayer player(game);
  player.LaunchStage(2, 5);
  player.WaitForMyTurn();
  game.Tap(player.Screen()->GetButtonHelp());
  game.Settle();
  const Ref<HelpGamePlay> help = game.Get<HelpGamePlay>();
  const std::vector<std::string> pages{"Noidung",  "PageClock",    "PageSpecial", "PageMana",
                                       "PageRage", "PageGuardian", "PageUltimate"};
  for (int page = 0; page < std::ssize(pages); ++page) {
    // Stops at once on a mismatch, since the next tap would aim at a page that is not showing.
    ASSERT_EQ(help->CurrentPage(), page);
    game.TapMiddle(pages[page]);
  }
  EXPECT_FALSE(game.IsShown("HelpGamePlay")) << "the last page's tap plays on";
  EXPECT_TRUE(player.Screen()->IsTurn);
}

// The tutorial's battles have no clock, so the first one that does opens the help at its page, once.
TEST(GameplayHelp, TheFirstTurnClockAfterTheTutorialOpensTheHelpAtItsPage) {
  Game game;
  // The flag must be saved before the stage is launched, as the first turn clock looks at it.
  GameUtilities::SaveDataPref(HelpGamePlay::kClockLessonDue, 1, true);
  BattleScreenPlayer player(game);
  player.LaunchStage(2, 5);
  game.WaitUntil([&] { return game.IsShown("PageClock"); });
  const Ref<GameMainBasic> screen = player.Screen();
  // A long wait with the help open: the turn must not run out while the player reads.
  game.Wait(20s);
  EXPECT_TRUE(screen->IsTurn);
  game.Tap("ButtonSkip");
  EXPECT_FALSE(game.IsShown("HelpGamePlay"));
  player.PlayMove();
  ASSERT_TRUE(player.WaitForMyTurn());
  // A second turn clock has started by now, and the help stays closed because the first one
  // cleared the flag.
  EXPECT_FALSE(game.IsShown("HelpGamePlay"));
  EXPECT_EQ(GameUtilities::GetIntPref(HelpGamePlay::kClockLessonDue, 0, true), 0);
}

}  // namespace
}  // namespace vorn
