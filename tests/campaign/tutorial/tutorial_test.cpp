#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <set>

#include "app/basic_module.h"
#include "app/main_game_controller.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/server_game_logic_basic.h"
#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/pet/pet_controller.h"
#include "campaign/tutorial/tutorial_bubble.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "campaign/tutorial/tutorial_hand.h"
#include "campaign/tutorial/tutorial_room.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "core/constants/url_constant.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/player/user_stocks.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"
#include "engine/base/random.h"
#include "engine/scene/camera.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "platform/desktop/desktop_platform.h"
#include "rewards/quest_daily_helper.h"
#include "shop/buy_gold_controller.h"
#include "tests/campaign/campaign_steps.h"
#include "tests/support/tutorial_player.h"
#include "ui/popups/popup_gift_alert.h"

namespace vorn {
namespace {

using testing::ElementsAre;
using namespace TutorialStep;

constexpr const char* kSave = UrlConstant::UPDATE_STEP_TUTORIAL;

int step() { return TutorialState::STEP_TUTORIAL; }
int storedStep(Game& game) { return game.Sandbox().ReadAccount().GetInt("step_newbie").Value(); }

size_t timesLogged(Game& game, const char* event) { return game.Services().Analytics().EventsNamed(event).size(); }

std::function<void(Game&)> storedAt(int step) {
  return [step](Game& game) {
    game.Sandbox().PatchAccount([step](const JsonMap& account) { account.Set("step_newbie", step); });
  };
}

/// Surrenders through the exit button, which the tutorial's battles hide.
void loseBattle(Game& game) {
  BattleScreenPlayer battle(game);
  battle.WaitForBattle();
  battle.WaitForMyTurn();
  battle.Screen()->GetNode()->FindDeep("BtnExit")->SetActive(true);
  battle.GiveUp();
}

/// The part of the screen that the pictures under `root` cover.
Rect drawnArea(const Ref<Node>& root) {
  std::optional<Rect> area;
  const DrawList list;
  for (const DrawList::Item& item : list.Items()) {
    Ref<Node> node = item.graphic->GetNode();
    while (node && node != root) node = node->Parent();
    if (!node) continue;
    const Rect bounds = item.ScreenBounds();
    area = area ? Rect::FromCorners({std::min(area->x, bounds.x), std::min(area->y, bounds.y)},
                                    {std::max(area->Max().x, bounds.Max().x), std::max(area->Max().y, bounds.Max().y)})
                : bounds;
  }
  return area.value_or(Rect{});
}

/// Where every way through the tutorial must leave the player.
void expectGraduate(Game& game) {
  game.Settle();
  EXPECT_EQ(storedStep(game), -1);
  EXPECT_FALSE(MainGameController::Instance().tutorialController);
  const Shared<UserPet> leader = GameUtilities::GetUserPetById(TutorialState::FIRST_PET);
  EXPECT_EQ(std::pair(leader->Level.Value(), leader->Evolve.Value()), std::pair(30, 1));
  EXPECT_EQ(GameUtilities::GetCurrentDataTeam().GetInt("main"), TutorialState::FIRST_PET);
  EXPECT_EQ(GameUtilities::GetListPetSupportByPetId("all").size(), 3u);
  game.ExpectStockMatchesServer();
}

TEST(Tour, TutorialFromTheIntroToPlayingOn) {
  Game game(Account::New);
  TutorialPlayer player(game);
  std::vector<std::string> seen;
  player.beforeAction = [&](std::string_view what) {
    const std::string name = fmt::format("{}_{}", step(), what);
    if (what != "hand" && !seen.empty() && seen.back() == name) return;
    seen.push_back(name);
    // Fifty pictures would take far longer than the walk itself.
    if (std::getenv("VORN_TOUR")) game.TourPicture(fmt::format("tutorial_{:02}_{}", seen.size(), name));
  };
  while (player.PlayOne()) ASSERT_LT(seen.size(), 100u);

  EXPECT_THAT(seen, testing::IsSupersetOf({"100_intro", "500_swap", "910_swap", "910_result"}));
  std::vector<int> saved;
  for (const RequestLog::Entry& save : game.Requests().All(kSave)) saved.push_back(save.params.GetInt("step").Value());
  EXPECT_THAT(saved, ElementsAre(1091, 1093, 1100, 1300, 1600, 1800, 1900, 2300, 2500, 2500, 4400, -1));
  EXPECT_EQ(timesLogged(game, "tut_first_gameplay_start"), 1u);
  EXPECT_EQ(timesLogged(game, "newbie_b01_view_intro_finish_video"), 0u);
  expectGraduate(game);

  game.Type("nameInput", "Pipsqueak");
  game.Tap("NewbieChallengeComplete/btnConfirm");
  game.Settle();
  EXPECT_EQ(game.Sandbox().ReadAccount().GetDictionary("info").GetString("full_name"), "Pipsqueak");
  game.Tap("btnClose");
  OpenLobby(game);
  EXPECT_TRUE(game.Sees("1-4"));
}

TEST(Tutorial, GoesOnAfterQuittingAtEveryCheckpoint) {
  Game game(Account::New, Game::Until::NotStarted);
  const auto quitAt = [&](int lastStep, int expectedInStore, bool savesArrive = true) {
    game.PlayEarlierRun([&] {
      if (!savesArrive) game.Network().Refuse(kSave).Always();
      game.RunToHome();
      TutorialPlayer(game).PlayTo(lastStep);
      game.Settle();
    });
    ASSERT_EQ(storedStep(game), expectedInStore);
  };
  // Each stretch between two fights is first played with its saves lost, so that it is met again with its work done.
  const auto quitTwiceAt = [&](int lastStep, int storedBefore) {
    quitAt(lastStep, storedBefore, false);
    quitAt(lastStep, lastStep);
  };
  // The step is stored before the stage's reward is asked for, so the tutorial must do without that.
  const auto quitAsBossFalls = [&](int confirmTeam, int won) {
    game.PlayEarlierRun([&] {
      game.Network().Drop(UrlConstant::WIN_BOSS);
      game.RunToHome();
      TutorialPlayer player(game);
      player.PlayTo(confirmTeam);
      player.PlayOne();
      BattleScreenPlayer battle(game);
      battle.WaitForBattle();
      while (battle.WaitForMyTurn()) battle.PlayMove();
      game.Settle();
    });
    ASSERT_EQ(storedStep(game), won);
  };
  quitAt(600, 0);
  quitAt(1091, 1091);
  quitTwiceAt(1093, 1091);
  quitTwiceAt(1100, 1093);
  quitAt(1202, 1100);
  quitTwiceAt(1300, 1100);
  quitAsBossFalls(1502, 1600);
  quitAsBossFalls(1700, 1800);
  quitTwiceAt(1900, 1800);
  quitAt(2005, 1900);
  quitTwiceAt(2300, 1900);
  quitTwiceAt(2500, 2300);
  quitTwiceAt(4400, 2500);

  game.RunToHome();
  TutorialPlayer(game).PlayToEnd();
  expectGraduate(game);
  EXPECT_EQ(GameUtilities::GetUserPetById(TutorialState::FIRST_PET)->Piece(), 0) << "a repeated gift is paid once";
  EXPECT_EQ(GameUtilities::GetUserPetById(TutorialState::PET_4TH)->Piece(), 0);
}

TEST(Tutorial, LeadsBackToEveryStageThatIsLost) {
  Game game(Account::New, storedAt(1091));
  TutorialPlayer player(game);
  const struct {
    int confirmTeam;
    int again;
    int stored;
  } kDefeats[] = {{1502, 1400, 1300}, {1700, 1600, 1600}, {4300, 4500, 4400}, {4600, 4500, 4400}};
  for (const auto& defeat : kDefeats) {
    player.PlayTo(defeat.confirmTeam);
    player.PlayOne();
    loseBattle(game);
    player.PlayOne();
    player.PlayTo(defeat.again);
    EXPECT_TRUE(game.IsShown("goHand_3") && game.CanTap("buttonStart")) << defeat.confirmTeam;
    EXPECT_EQ(storedStep(game), defeat.stored);
  }
  player.PlayToEnd();
  expectGraduate(game);
  EXPECT_EQ(UserInfo::CurrentNode, 4);
  EXPECT_EQ(timesLogged(game, "tut_adventure_start"), 2u);
}

/// Mostly on buttons, covered or not, since empty space seldom does harm.
void strayInput(Game& game, Random& dice) {
  const auto anywhere = [&] { return Vec2{dice.Range(0.0f, Screen::Size().x), dice.Range(0.0f, Screen::Size().y)}; };
  std::vector<Vec2> buttons;
  for (const Ref<Node>& root : Stage::Roots()) {
    for (const Ref<Component>& part : root->GetAllInChildren<Component>()) {
      if (dynamic_cast<PointerHandler*>(&*part)) buttons.push_back(part->GetNode()->ScreenRect().Center());
    }
  }
  const int kind = dice.Range(0, 10);
  if (kind == 0) return game.Back();
  if (kind == 1) return game.Drag(anywhere(), anywhere(), 3);
  game.TapAt(kind == 2 || buttons.empty() ? anywhere() : buttons[dice.Range(0, static_cast<int>(buttons.size()))]);
}

// VORN_STRAY_SEED chooses other taps.
/// Between any two moves of the tutorial, a burst of stray input; the tutorial must still reach its end.
void playThroughStrayInput(Game& game) {
  const char* seed = std::getenv("VORN_STRAY_SEED");
  Random dice(seed ? std::atoi(seed) : 1);
  TutorialPlayer player(game);
  const auto inStage = [] { return Stage::Find<GameMainBasic>() && step() > 1091; };
  for (int moves = 0; step() != -1; ++moves) {
    ASSERT_LT(moves, 300) << "at step " << step();
    for (int i = 0; i < 24 && !inStage() && step() != -1; ++i) strayInput(game, dice);
    player.PlayOne();
  }
  player.PlayToEnd();
}

TEST(Tutorial, StrayTapsNeverLockIt) {
  Game game(Account::New);
  playThroughStrayInput(game);
  expectGraduate(game);
}

// The intro says when a tap goes on, and then any tap on it does.
TEST(Tutorial, ATapOnTheIntroGoesOnOnceItsSignShows) {
  Game game(Account::New);
  game.WaitFor("goTapOnStep3");
  game.TapAt(Screen::Size() * 0.5f);
  BattleScreenPlayer(game).WaitForBattle();
  EXPECT_EQ(timesLogged(game, "newbie_b01_view_intro_skip_video"), 1u);
  EXPECT_EQ(timesLogged(game, "newbie_b01_view_intro_finish_video"), 0u);
}

TEST(Tutorial, TheFightWaitsForItsSwapsAndGoesOnWhenTheBossOutlivesThem) {
  Game game(Account::New);
  TutorialPlayer player(game);
  BattleScreenPlayer battle(game);
  battle.WaitForBattle();
  EXPECT_EQ(timesLogged(game, "newbie_b01_view_intro_finish_video"), 1u);
  player.PlayTo(500);
  EXPECT_EQ(UserInfo::Setting.Count(), 0);
  EXPECT_FALSE(game.IsShown("ButtonPassNewbie"));
  for (const Shared<ServerUserData>& fighter : battle.Rules().ListUserInGame) fighter->Hp = fighter->MaxHp = 100'000;

  const int turn = battle.Rules().CurrentTurn();
  battle.Swap(4, 2, 4, 1);
  battle.Swap(3, 3, 3, 4);
  game.Wait(20s);
  EXPECT_EQ(battle.Rules().CurrentTurn(), turn);
  EXPECT_TRUE(game.IsShown("goStep5"));

  player.PlayTo(1001);
  player.PlayOne();
  game.Network().Refuse(UrlConstant::GET_GIFT_TUTORIAL);
  loseBattle(game);
  player.PlayTo(1091);
  EXPECT_EQ(storedStep(game), 1091);
  EXPECT_TRUE(game.CanTap("Summon/Button"));
  EXPECT_FALSE(game.CanTap("Campaign/Button"));

  // A refused pull brings the hand back.
  player.PlayTo(1093);
  game.Network().Refuse(UrlConstant::GET_GIFT_TUTORIAL);
  player.PlayTo(1100);
}

TEST(Tutorial, TheGuidesWordsInTheFirstBattleLeaveThePetInView) {
  Game game(Account::New);
  TutorialPlayer(game).PlayTo(500);
  const Ref<PetController> pet = BattleScreenPlayer(game).Screen()->GetPetControllerByName(UserInfo::SmartFoxName());
  ASSERT_TRUE(pet);
  const Rect drawn = drawnArea(pet->GetNode());
  const Rect covered = drawn.Intersection(game.Get("goStep5/BubbleDialog")->ScreenRect());
  ASSERT_FALSE(drawn.Empty());
  EXPECT_LT(covered.Empty() ? 0 : covered.width * covered.height, 0.1f * drawn.width * drawn.height);
}

TEST(Tour, TutorialIsSkippedByAPlayerFromAnotherServer) {
  Game game(Account::New, [](Game& game) {
    game.Sandbox().PatchAccount(
        [](const JsonMap& account) { account.GetDictionary("info").Set("pass_newbie_another_sv", true); });
  });
  TutorialPlayer(game).PlayTo(500);
  game.Tap("ButtonPassNewbie");
  EXPECT_FALSE(game.IsShown("goStep5")) << "the guide's words would stand out over the question's dim";
  game.Tap("ButtonCancel");
  EXPECT_TRUE(game.IsShown("goStep5"));
  game.Tap("ButtonPassNewbie");
  game.TourPicture("tutorial_skip");
  game.Network().Refuse(UrlConstant::PASS_NEWBIE);
  game.Tap("ButtonOK");
  game.Settle();
  EXPECT_EQ(step(), 500);

  game.Tap("ButtonOK");
  game.RunToHome();
  EXPECT_EQ(step(), -1);
  EXPECT_FALSE(MainGameController::Instance().tutorialController);
  EXPECT_FALSE(GameBoardLogic::OnStartSwap);
}

TEST(Tutorial, AStoredQuestStepLeadsThroughItsPullToTheBigGift) {
  Game game(Account::New, [](Game& game) {
    storedAt(2700)(game);
    game.Sandbox().Raise("explore_claimed");
  });
  TutorialPlayer player(game);
  player.PlayTo(3200);
  game.Settle();
  EXPECT_EQ(storedStep(game), 3100) << "the big gift leads on to the check-in";
  EXPECT_FALSE(MainGameController::Instance().questDailyController.IsOpen());
  game.ExpectStockMatchesServer();
}

/// Balls for both guided pulls and three pieces for the guided forge.
void readyForTheQuestLoop(Game& game) {
  storedAt(5000)(game);
  game.Sandbox().Grant({{"summon_ball", JsonMap{{"1", 1}, {"2", 1}}}, {"equip", JsonMap{{"101", 3}}}});
}

TEST(Tour, TutorialQuestLoopFromTheTowerToTheRename) {
  Game game(Account::New, readyForTheQuestLoop);
  TutorialPlayer player(game);
  player.beforeAction = [&](std::string_view what) {
    if (step() == 5200) game.TourPicture("tutorial_forge");
    if (step() == 5501 && MainGameController::Instance().BuyGold.IsOpen()) game.TourPicture("tutorial_buy_gold");
    if (what == "well_done") game.TourPicture("tutorial_final_dialog");
  };
  player.PlayToEnd();
  game.TourPicture("tutorial_rename");
  game.Settle();
  EXPECT_EQ(step(), -1);
  EXPECT_EQ(storedStep(game), -1);
  EXPECT_TRUE(MainGameController::Instance().tutorialController) << "until the rename form closes";

  game.Type("txtInputName", "Pipsqueak");
  game.Tap("btnConfirmChangeName");
  game.Settle();
  EXPECT_EQ(game.Sandbox().ReadAccount().GetDictionary("info").GetString("full_name"), "Pipsqueak");
  EXPECT_FALSE(MainGameController::Instance().tutorialController);
  EXPECT_EQ(timesLogged(game, "rename_success"), 1u);
  EXPECT_EQ(timesLogged(game, "tut_quest_upgrade_equip"), 1u);
  EXPECT_EQ(timesLogged(game, "tut_quest_hand_midas"), 1u);
  game.ExpectStockMatchesServer();
}

/// Plays to the step, and has the server refuse the command that the hand then leads to.
void refusedOnceAt(Game& game, int guidedStep, const char* command) {
  TutorialPlayer player(game);
  player.PlayTo(guidedStep);
  game.Network().Refuse(command);
  for (int moves = 0; moves < 5 && game.Requests().Count(command) == 0; ++moves) player.PlayOne();
  game.Settle();
  EXPECT_EQ(game.Requests().Count(command), 1u) << command;
  EXPECT_EQ(step(), guidedStep) << command;
  EXPECT_TRUE(game.IsShown("goHand_3")) << command << " can be tried again";
  game.ExpectStockMatchesServer();
}

// A refused pull, forge or purchase costs nothing and leaves the hand where it was; the loop resumes after a restart.
TEST(Tutorial, TheQuestLoopHoldsThroughRefusalsAndGoesOnAfterQuitting) {
  Game game(Account::New, Game::Until::NotStarted);
  readyForTheQuestLoop(game);
  game.PlayEarlierRun([&] {
    game.RunToHome();
    refusedOnceAt(game, kQuestSummon1, UrlConstant::ON_SUMMON_PET);
    refusedOnceAt(game, kQuestForge, UrlConstant::MERGE_EQUIP);
  });
  ASSERT_EQ(storedStep(game), kQuestLoop);
  game.PlayEarlierRun([&] {
    game.RunToHome();
    refusedOnceAt(game, kQuestBuyGold, UrlConstant::RECEIVE_GIFT_BUY_GOLD);
  });
  ASSERT_EQ(storedStep(game), 5403) << "the second pull's checkpoint";

  game.RunToHome();
  EXPECT_EQ(step(), 5403);
  TutorialPlayer(game).PlayToEnd();
  game.Settle();
  EXPECT_EQ(storedStep(game), -1);
  EXPECT_EQ(timesLogged(game, "tut_quest_hand_midas"), 1u);
  game.ExpectStockMatchesServer();
}

TEST(Tutorial, TheQuestLoopChoosesOnlyAQuestThatCanBeFinished) {
  Game game;
  using Quests = std::vector<std::pair<const char*, const char*>>;
  struct Case {
    const char* what;
    Quests quests;
    int pieces, worn;
    int64_t gold;
    std::map<int, bool> passed;
    int chosen;
  };
  const Quests fresh = {
      {"qdl_summon_1", "done"}, {"qdl_summon_2", "none"}, {"qdl_forge", "none"}, {"qdl_buy_gold", "none"}};
  const Case cases[] = {
      {"three free pieces put the forge first", fresh, 3, 0, 5000, {}, 7},
      {"two do not", fresh, 2, 0, 5000, {}, 3},
      {"a worn piece is not free", fresh, 3, 1, 5000, {}, 3},
      {"nor is a forge without its gold", fresh, 3, 0, 0, {}, 3},
      {"the second pull already passed over", fresh, 0, 0, 5000, {{3, true}}, 6},
      {"unless its reward waits", {{"qdl_summon_2", "claim"}}, 0, 0, 5000, {{3, true}}, 3},
      {"an unlisted quest is passed over", {{"qdl_buy_gold", "none"}}, 0, 0, 5000, {}, 6},
      {"everything done", {{"qdl_summon_2", "done"}, {"qdl_buy_gold", "done"}}, 3, 0, 5000, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JsonList missions = JsonList::New();
    int id = 0;
    for (const auto& [key, status] : c.quests) {
      missions.Add(JsonMap{{"id", ++id}, {"key", key}, {"status", status}, {"progress", JsonList{0, 1}}});
    }
    QuestDailyHelper::DataQuestDaily = JsonMap{{"missions", missions}};
    QuestDailyHelper::InitQuest();
    QuestDailyHelper::CheckPassQuestTutorial = c.passed;
    UserInfo::UserEquips = {
        MakeShared<UserEquip>(JsonMap{{"equip_id", 101}, {"used", c.worn}, {"quantity", c.pieces}})};
    UserInfo::Gold = c.gold;
    EXPECT_EQ(QuestDailyHelper::GetPriorityQuestForTutorial(), c.chosen);
  }
}

std::function<void(Game&)> atTheBigGift(bool day1Taken) {
  return [day1Taken](Game& game) {
    storedAt(2700)(game);
    game.Sandbox().Raise("explore_claimed");
    if (!day1Taken) return;
    game.Sandbox().PatchAccount([](const JsonMap& account) {
      account.GetDictionary("features").Set("seven_day_check_in", JsonMap{{"1", true}});
    });
  };
}

TEST(Tour, TutorialCheckInTakesTheFirstDay) {
  Game game(Account::New, atTheBigGift(false));
  TutorialPlayer player(game);
  player.PlayTo(3200);
  EXPECT_EQ(storedStep(game), 3100);
  EXPECT_LT(game.Get("Day1")->ScreenRect().Max().x, Screen::Size().x / 2) << "the row starts at its first day";
  game.TourPicture("tutorial_check_in");
  game.Tap("btnClose");
  game.Back();
  EXPECT_TRUE(MainGameController::Instance().checkInSevenDayController.IsOpen()) << "it stays until the gift is taken";
  player.PlayOne();
  game.Settle();
  EXPECT_EQ(storedStep(game), 3300);
  EXPECT_EQ(timesLogged(game, "tut_newbie_daily_gift"), 1u);
  EXPECT_FALSE(MainGameController::Instance().checkInSevenDayController);
  EXPECT_TRUE(game.Sandbox().ReadAccount().GetDictionary("features").GetDictionary("seven_day_check_in").GetBool("1"));
  game.ExpectStockMatchesServer();
}

TEST(Tutorial, ADayOneTakenAlreadyGoesOnToThePetHouse) {
  Game game(Account::New, atTheBigGift(true));
  TutorialPlayer player(game);
  player.PlayTo(3000);
  player.PlayOne();
  game.Settle();
  EXPECT_EQ(storedStep(game), 3300);
  EXPECT_FALSE(MainGameController::Instance().checkInSevenDayController.IsOpen());
}

/// The pieces, gold and stones of the third pet's combine and levels, and a piece of gear for it.
void grantTheThirdPet(Game& game) {
  game.Sandbox().Grant({{"piece", JsonMap{{"5002", 200}}},
                        {"gold", 5'000'000},
                        {"full_stones", 100'000},
                        {"stones", JsonMap{{"f", 10'000}, {"w", 10'000}, {"e", 10'000}, {"t", 10'000}}},
                        {"equip", JsonMap{{"101", 1}}}});
  // The first pet, whose card tells the tutorial that the pet house is ready.
  game.Sandbox().Grant({{"piece", JsonMap{{"5005", 1}}}});
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    for (const JsonMap& pet : account.GetList("pets").Maps()) {
      if (pet.GetInt("id") == 5005) pet.Set("stat", 1), pet.Set("level", 1);
    }
  });
}

/// The two pets that the third stage adds to the team, and the team of the first two that a player brings there. The
/// client has not read the tutorial's pets from its tables yet: these are the sandbox's.
void grantTheThirdStagesTeam(Game& game) {
  constexpr int kFirstPet = 5005, kSecondPet = 5001, kFourthPet = 2008, kFifthPet = 2011;
  const std::set<int> pets = {kSecondPet, kFourthPet, kFifthPet};
  JsonMap pieces = JsonMap::New();
  for (const int id : pets) pieces.Set(std::to_string(id), 1);
  game.Sandbox().Grant({{"piece", pieces}});
  game.Sandbox().PatchAccount([&](const JsonMap& account) {
    for (const JsonMap& pet : account.GetList("pets").Maps()) {
      if (pets.contains(pet.GetInt("id").Value())) pet.Set("stat", 1), pet.Set("level", 1);
    }
    const JsonMap team{{"main", kFirstPet}, {"1", kSecondPet}};
    account.Set("setting", JsonMap{{"line_up", JsonMap{{"team", "1"}, {"1", team}}}});
  });
}

void readyForTheThirdPet(Game& game) {
  storedAt(3300)(game);
  grantTheThirdPet(game);
}

TEST(Tutorial, TheThirdPetIsCombinedLevelledAndDressed) {
  Game game(Account::New, readyForTheThirdPet);
  refusedOnceAt(game, kCombineThird, UrlConstant::UPGRADE_PET_VER_2);
  refusedOnceAt(game, kThirdAutoWear, UrlConstant::WEAR_EQUIP);
  TutorialPlayer player(game);
  player.PlayTo(3800);
  game.Settle();
  EXPECT_EQ(storedStep(game), 3800);
  const Shared<UserPet> pet = GameUtilities::GetUserPetById(TutorialState::THIRD_PET);
  ASSERT_TRUE(GameUtilities::CheckHavePet(TutorialState::THIRD_PET));
  EXPECT_EQ(pet->Level, 30);
  EXPECT_EQ(timesLogged(game, "tut_pet_choose_pet"), 1u);
  game.ExpectStockMatchesServer();
}

// Each stretch is first played with its saves lost, so that the next run meets it with its work done: the day taken,
// the pet combined, levelled and dressed, the fourth and fifth pets in the team.
TEST(Tutorial, TheFeatureTutorialsGoOnAfterQuittingAtEveryCheckpoint) {
  Game game(Account::New, Game::Until::NotStarted);
  atTheBigGift(false)(game);
  grantTheThirdPet(game);
  grantTheThirdStagesTeam(game);
  const auto quitAt = [&](int lastStep, int expectedInStore, bool savesArrive = true) {
    game.PlayEarlierRun([&] {
      if (!savesArrive) game.Network().Refuse(kSave).Always();
      game.RunToHome();
      TutorialPlayer(game).PlayTo(lastStep);
      game.Settle();
      if (savesArrive) game.ExpectStockMatchesServer();
    });
    ASSERT_EQ(storedStep(game), expectedInStore) << "quitting at " << lastStep;
  };
  const auto quitTwiceAt = [&](int lastStep, int storedBefore, int storedAfter) {
    quitAt(lastStep, storedBefore, false);
    quitAt(lastStep, storedAfter);
  };
  quitAt(kClaimDay1, kCheckIn);
  quitTwiceAt(kCombineThird, kCheckIn, kGoCombineThird);
  quitTwiceAt(kOpenThird, kGoCombineThird, kGoUpgradeThird);
  quitTwiceAt(kStartThirdStage, kGoUpgradeThird, kGoThirdStage);
  quitTwiceAt(kFightThirdStage, kGoThirdStage, kFightThirdStage);

  game.RunToHome();
  EXPECT_EQ(step(), kFightThirdStage) << "the client resumes at the stored step";
  TutorialPlayer(game).PlayToEnd();
  game.Settle();
  EXPECT_EQ(storedStep(game), -1);
  EXPECT_EQ(GameUtilities::GetUserPetById(TutorialState::THIRD_PET)->Level, 30);
  game.ExpectStockMatchesServer();
}

TEST(Tour, TutorialTowerLeadsFromTheTownToTheStartButton) {
  Game game(Account::Veteran, storedAt(4700));
  TutorialPlayer player(game);
  player.beforeAction = [&](std::string_view) {
    if (step() == 4700) game.TourPicture("tutorial_tower");
  };
  player.PlayTo(4800);
  EXPECT_EQ(timesLogged(game, "tut_tower_trial_menu"), 1u);
  EXPECT_TRUE(MainGameController::Instance().towerController.IsOpen());
  game.Back();
  EXPECT_TRUE(MainGameController::Instance().towerController.IsOpen()) << "the tower stays until its battle";
  game.TourPicture("tutorial_tower_start");
}

// Floors 1 and 2 lead back to the start button; a win above them ends the climb and opens the quests.
TEST(Tour, TutorialTowerIsClimbedToAWinAboveFloorTwo) {
  Game game(Account::Veteran, [](Game& game) {
    storedAt(4700)(game);
    game.Sandbox().PatchAccount([](const JsonMap& account) {
      account.GetDictionary("features").Set("tower", JsonMap{{"floor", 1}});
    });
  });
  TutorialPlayer player(game);
  int okays = 0;
  player.beforeAction = [&](std::string_view what) {
    if (what != "hand" || step() != 4900) return;
    if (++okays == 1) game.TourPicture("tutorial_tower_line_up");
  };
  player.PlayTo(5000);
  game.WaitFor("QuestDailyController");
  EXPECT_EQ(okays, 3);
  EXPECT_EQ(game.Sandbox().ReadAccount().GetDictionary("features").GetDictionary("tower").GetInt("floor"), 4);
  EXPECT_EQ(storedStep(game), 5000);
  EXPECT_FALSE(MainGameController::Instance().towerController.IsOpen());
  game.Settle();
  game.ExpectStockMatchesServer();
}

// A stray tap may switch servers and start a new account's tutorial there: that one must end too.
TEST(Tutorial, StrayTapsNeverLockTheFeatureTutorials) {
  Game game(Account::New, [](Game& game) {
    atTheBigGift(false)(game);
    grantTheThirdPet(game);
    grantTheThirdStagesTeam(game);
  });
  playThroughStrayInput(game);
  game.Settle();
  game.ExpectStockMatchesServer();
}

TEST(Tutorial, StrayTapsNeverLockTheQuestLoop) {
  Game game(Account::New, readyForTheQuestLoop);
  playThroughStrayInput(game);
  game.Settle();
  game.ExpectStockMatchesServer();
}

float areaOf(const Rect& rect) { return rect.Empty() ? 0 : rect.width * rect.height; }

/// The texts of the buttons and cards that hold the target, such as "Summon x1" over its price or a card's count.
std::vector<Ref<Node>> labelsAround(const Ref<Node>& target) {
  std::vector<Ref<Node>> labels;
  for (Ref<Node> node = target->Parent(); node; node = node->Parent()) {
    if (areaOf(node->ScreenRect()) > areaOf({0, 0, Screen::Size().x, Screen::Size().y}) / 4) break;
    if (!node->Get<Pressable>()) continue;
    for (const Ref<Text>& text : node->GetAllInChildren<Text>()) labels.push_back(text->GetNode());
  }
  return labels;
}

/// The buttons that the player can tap beside the target, with their texts; the rows of a list are left out, since
/// a long list is seldom all in view anyway, and so are the gifts that float by.
std::vector<Ref<Node>> buttonsInReach(const Ref<Node>& target) {
  std::vector<Ref<Node>> found;
  const DrawList tappable(true);
  for (const Ref<Node>& root : Stage::Roots()) {
    if (!root->ActiveSelf()) continue;
    for (const Ref<Pressable>& button : root->GetAllInChildren<Pressable>()) {
      const Ref<Node> node = button->GetNode();
      const Rect rect = node->ScreenRect();
      if (button->IsBackdrop() || node->IsInside(target) || target->IsInside(node) || node->GetInParent<ScrollView>() ||
          node->GetInParent<PopupGiftAlert>())
        continue;
      if (areaOf(rect) == 0 || areaOf(rect) > areaOf({0, 0, Screen::Size().x, Screen::Size().y}) / 4) continue;
      const Ref<Node> hit = tappable.HitTest(rect.Center());
      if (!hit || !hit->IsInside(node)) continue;
      found.push_back(node);
      for (const Ref<Text>& text : node->GetAllInChildren<Text>()) found.push_back(text->GetNode());
    }
  }
  return found;
}

std::string readAs(const Ref<Node>& label) {
  if (const Ref<Text> text = label->Get<Text>()) return "\"" + text->GetText() + "\"";
  return label->Get<Image>()->GetSprite().Name();
}

/// The screen or popup that shows the node, or else its root.
Ref<Node> screenOf(Ref<Node> node) {
  if (const Ref<BasicModule> screen = node->GetInParent<BasicModule>()) return screen->GetNode();
  while (node->Parent()) node = node->Parent();
  return node;
}

/// What the player can read beside what the tutorial shows: the texts, counters among them, and the labels of rarity
/// and element. Only what is drawn, inside the masks above it and not under another screen counts, and not the gifts
/// that float by; the tutorial's own overlays are looked through.
std::vector<Ref<Node>> readableAround(const Ref<Node>& tutorial) {
  const DrawList tappable(true);
  const auto frontmost = [&](Vec2 point) -> Ref<Node> {
    for (auto item = tappable.Items().rbegin(); item != tappable.Items().rend(); ++item) {
      const Ref<Node> node = item->graphic->GetNode();
      if (node->IsInside(tutorial) || !item->graphic->IsTappable() || !item->state.takesInput) continue;
      if (item->state.clip && !item->state.clip->Contains(point)) continue;
      if (item->graphic->Area(item->state.rect).Contains(item->state.matrix.Inverse().Apply(point))) return node;
    }
    return {};
  };
  std::vector<Ref<Node>> found;
  const DrawList drawn;
  for (const DrawList::Item& item : drawn.Items()) {
    const Ref<Node> node = item.graphic->GetNode();
    if (!TutorialRoom::IsReadable(*item.graphic) || node->IsInside(tutorial) || node->GetInParent<PopupGiftAlert>())
      continue;
    const Vec2 middle = node->ScreenRect().Center();
    if (item.state.clip && !item.state.clip->Contains(middle)) continue;
    const Ref<Node> front = frontmost(middle);
    if (!front || front->IsInside(screenOf(node))) found.push_back(node);
  }
  return found;
}

/// What the guide's words speak of besides the button that they are about, by their text.
const std::map<std::string, std::vector<const char*>> kSpokenOf = {
    {"tut_pick_team", {"PopupLineUp/Team"}},
    {"tut_pick_fourth", {"PopupLineUp/Team"}},
    {"tut_pick_fifth", {"PopupLineUp/Team"}},
    {"tut_level_up", {"UpgradePetLayout/txtLevel"}},
    {"tut_level_third", {"UpgradePetLayout/txtLevel"}},
    {"tut_open_equipment", {"UpgradePetLayout/txtLevel", "UpgradePetLayout/txtForge"}},
    {"tut_auto_wear", {"equipTabManager/Grid"}},
};

/// What the words under `bubble` speak of, as the table above has it.
std::vector<Ref<Node>> spokenOf(Game& game, const Ref<Node>& bubble) {
  std::vector<Ref<Node>> found;
  for (const Ref<Text>& text : bubble->GetAllInChildren<Text>()) {
    const auto entry = kSpokenOf.find(text->GetKey());
    if (entry == kSpokenOf.end()) continue;
    for (const char* what : entry->second) {
      for (const Ref<Node>& node : game.FindAll(what)) found.push_back(node);
    }
  }
  return found;
}

/// Checks, while a hand points, that neither the hand, nor its caption, nor a dialog of the guide hides the target or
/// what the step says of it; that the words, the caption's and the dialogs', hide none of the labels of the target,
/// what they speak of and the other buttons in reach, nor each other or the hand; and that the caption, beside the
/// target, hides nothing else that can be read. A dialog goes when the button that it is about does.
void expectTargetsInSight(Game& game, const char* screen) {
  const Ref<TutorialHand> hand = game.Get<TutorialHand>();
  const auto where = [&] { return fmt::format("at step {} on {}", step(), screen); };
  // The hand's bobbing may bring it a pixel or two closer.
  const auto hides = [](const Rect& cover, const Rect& kept) {
    return !kept.Intersection(cover.Shrunk({2, 2, 2, 2})).Empty();
  };
  const Rect finger = drawnArea(hand->GetNode()->Find("finger"));
  std::vector<std::pair<std::string, Rect>> words;
  std::vector<Ref<Node>> spoken;
  if (const Ref<Node> caption = game.Find("goHand_3/caption")) {
    words.emplace_back("the caption", caption->ScreenRect());
    spoken = spokenOf(game, caption);
  }
  for (const Ref<Node>& node : game.FindAll("BubbleDialog")) {
    const Ref<TutorialBubble> bubble = node->GetInParent<TutorialBubble>();
    ASSERT_TRUE(bubble) << node->Path();
    const std::vector<Ref<Node>> about = bubble->KeptInSight();
    EXPECT_TRUE(!about.empty() && about.front()->ActiveInTree())
        << bubble->GetNode()->Path() << " stays without its button " << where();
    spoken.insert(spoken.end(), about.begin(), about.end());
    const std::vector<Ref<Node>> said = spokenOf(game, bubble->GetNode());
    spoken.insert(spoken.end(), said.begin(), said.end());
    words.emplace_back(bubble->GetNode()->Path(), drawnArea(bubble->GetNode()));
  }

  const std::vector<Ref<Node>> kept = hand->KeptInSight();
  for (const Ref<Node>& node : kept) {
    for (const auto& [what, area] : words)
      EXPECT_FALSE(hides(area, node->ScreenRect())) << what << " hides " << node->Path() << " " << where();
    EXPECT_FALSE(hides(finger, node->ScreenRect())) << "the hand hides " << node->Path() << " " << where();
  }
  const Ref<Node> target = hand->Target();
  if (!target || !target->ActiveInTree()) return;
  std::vector<Ref<Node>> besides = labelsAround(target);
  besides.insert(besides.end(), spoken.begin(), spoken.end());
  const std::vector<Ref<Node>> buttons = buttonsInReach(target);
  besides.insert(besides.end(), buttons.begin(), buttons.end());
  const Ref<TutorialController> tutorial = hand->GetNode()->GetInParent<TutorialController>();
  ASSERT_TRUE(tutorial);
  if (const Ref<Node> caption = game.Find("goHand_3/caption")) {
    const Rect area = caption->ScreenRect();
    for (const Ref<Node>& label : readableAround(tutorial->GetNode())) {
      EXPECT_FALSE(hides(area, label->ScreenRect()))
          << "the caption hides " << readAs(label) << " " << label->Path() << " " << where();
    }
  }
  for (const auto& [what, area] : words) {
    for (const Ref<Node>& node : besides) {
      if (!node->ActiveInTree() || node->IsInside(game.Get<TutorialController>()->GetNode())) continue;
      EXPECT_FALSE(hides(area, node->ScreenRect())) << what << " hides " << node->Path() << " " << where();
    }
    EXPECT_FALSE(hides(area, finger)) << what << " hides the hand " << where();
    for (const auto& [other, otherArea] : words) {
      if (other != what) EXPECT_FALSE(hides(area, otherArea)) << what << " hides " << other << " " << where();
    }
  }
}

/// Every way into the tutorial that its tour takes, on both shapes of screen: the new player's, the feature tutorials
/// from the check-in to the third stage, the tower, and the quest loop.
struct Walk {
  const char* name;
  Account account;
  std::function<void(Game&)> prepare;
  int until;
  int leastPointed;
  const char* screen;
};

class TutorialSight : public testing::TestWithParam<Walk> {};

TEST_P(TutorialSight, HandsAndBubblesLeaveTheirTargetsInSight) {
  const Walk& walk = GetParam();
  setenv("VORN_SCREEN", walk.screen, 1);
  Game game(walk.account, walk.prepare);
  unsetenv("VORN_SCREEN");
  TutorialPlayer player(game);
  int pointed = 0;
  player.beforeAction = [&](std::string_view what) {
    if (what != "hand") return;
    ++pointed;
    expectTargetsInSight(game, walk.screen);
    // The other ways in have no tour of their own: VORN_TOUR shows each of their hands.
    if (std::getenv("VORN_TOUR") && std::string_view(walk.name) != "FirstSteps") {
      game.TourPicture(fmt::format("tutorial_{}_{:02}_{}", walk.name, pointed, step()));
    }
  };
  player.PlayTo(walk.until);
  EXPECT_GE(pointed, walk.leastPointed);
}

void theFeatureTutorials(Game& game) {
  atTheBigGift(false)(game);
  grantTheThirdPet(game);
  grantTheThirdStagesTeam(game);
}

std::vector<Walk> walks() {
  std::vector<Walk> all;
  for (const char* screen : {"1300x650", "1300x975"}) {
    all.push_back({"FirstSteps", Account::New, [](Game&) {}, -1, 30, screen});
    all.push_back({"FeatureTutorials", Account::New, theFeatureTutorials, -1, 15, screen});
    all.push_back({"Tower", Account::Veteran, storedAt(4700), 5000, 3, screen});
    all.push_back({"QuestLoop", Account::New, readyForTheQuestLoop, -1, 5, screen});
    // A restart after the third stage was lost: the town's offers load behind the hand.
    const auto lostTheThirdStage = [](Game& game) {
      theFeatureTutorials(game);
      storedAt(TutorialStep::kFightThirdStage)(game);
    };
    all.push_back(
        {"ThirdStageAfterARestart", Account::New, lostTheThirdStage, TutorialStep::kRefightThirdStage, 1, screen});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialSight, testing::ValuesIn(walks()),
                         [](const testing::TestParamInfo<Walk>& info) {
                           return fmt::format("{}On{}", info.param.name,
                                              info.param.screen[5] == '6' ? "AWideScreen" : "ANarrowScreen");
                         });

}  // namespace
}  // namespace vorn
