// The battle screen against a scripted realtime server.

#include <gmock/gmock.h>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "battle/screen/battle_launch.h"
#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/board/piece_controller.h"
#include "battle/screen/game_main_realtime.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "engine/anim/skeleton.h"
#include "tests/support/battle_player.h"

namespace vorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Plays a server's part in a realtime battle by calling handleReponse with hand-built replies,
// then checks which commands the screen sent back and what its fighters, board and effects show.
// Requests stop at the screen subclass, which records them, so nothing is answered unless a test
// does it. The fixture takes board and fighters from a launched campaign stage, swaps its screen
// for the recording one, and offers helpers for a turn, the opening handshake and a swap's replay.
// Fighter data has to be edited before the reply that carries it is built, and the fighters can be
// looked up once InitGame has brought them.
constexpr const char* kRival = "rival";

class ScriptedScreen : public GameMainRealtime {
 public:
  // Drops the callback, so a request never gets an answer by itself and a test decides when, and
  // whether, the reply comes.
  void SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                         const Action<const RealtimeObject&>&) override {
    sent.push_back(cmd);
    lastSent = param;
  }

  std::vector<std::string> sent;
  RealtimeObject lastSent;
  // Counts the calls of showEndGame, so a test can tell an end shown once from one shown twice or
  // still held back.
  int endings = 0;

 protected:
  void loadAssetBundle() override { takeSceneBundles(GameConstants::ARENA_PVP_SCENE); }
  void checkLimitTurn(const RealtimeObject& response) override { showTurnLimit(response); }
  void showEndGame(const RealtimeObject& data) override {
    GameMainRealtime::showEndGame(data);
    ++endings;
  }
};

/// Borrows the scene, the board and the fighters of a campaign battle. The player is team B and the rival a person.
struct Script {
  // Board and fighters are read from the stage's rules before its screen is destroyed, and the
  // fighters are cloned so that the edits stay out of those rules. The frames in between let the
  // old screen go before the scripted one is created and looked up.
  Script() {
    // The emoji panel follows this order: the last test of the file taps BattleEmojiButton#1 and
    // expects "2", the entry at index 1.
    GameStatic::LIST_CHAT_EMOJI = {"1", "2", "3", "4", "5", "6", "battle_skip", "battle_next"};
    AssetBundleHelper::Instance().LoadAssetBundle({"chat"}, Enums::TypeLoading::None, false, {});
    player.LaunchStage(2, 5);
    board = player.Rules().serverGameBoard->ParseBoardGameList();
    users = player.Rules().GetListUserInfoPoint(true).Clone();
    users.GetObject(0).PutString("team", "B");
    users.GetObject(1).PutString("team", "A").PutString("user_name", kRival).PutBool("is_boss", false);
    player.Screen()->GetNode()->Destroy();
    game.Frames();
    CreateBattleScreen<ScriptedScreen>();
    screen = game.Get<ScriptedScreen>();
  }

  // The turns left are counted so that the screen arrives back at the given number: turn 7 has 41
  // - 7 = 34 left, and 40 - 34 + 1 = 7. The defender is whichever of the two names does not
  // attack. Tests override single entries with Put calls on the result.
  RealtimeObject Turn(const std::string& attacker, int number) const {
    return {{"name_attack", attacker},
            {"name_defend", attacker == me ? kRival : me},
            {"list_user_info_point", users},
            {"game_turn", number},
            {"look_board", true},
            {"board", board.Clone()},
            {"check_limit_turn", true},
            {"max_limit_turn", 40},
            {"remain_turn", 41 - number}};
  }

  // Runs the handshake in its fixed order: InitGame creates the fighters and makes the screen
  // report itself ready, InitGameComplete opens the battle. Clearing the record drops that report,
  // so later checks see just what the test provoked.
  void Start() {
    screen->handleReponse("InitGame", Turn(me, 1));
    game.Frames(2);
    screen->handleReponse("InitGameComplete", {});
    screen->sent.clear();
  }

  /// Replays a swap without waves that has this result, until the screen ends the turn or the battle.
  void Replay(const RealtimeObject& result, const RealtimeObject& counters = {}) {
    screen->sent.clear();
    screen->handleReponse("SwapPiece", {{"info_return", result}, {"counter_attack", counters}});
    // A finished battle sends no turn end, so waiting for a request alone would hang on a reply
    // that names a winner.
    game.WaitUntil([&] { return !screen->sent.empty() || screen->IsEndGame; });
    // The further seconds give a second, unwanted ChangeTurn time to show up and let the last
    // blows reach the bars before a test reads them.
    game.Wait(3s);
  }

  static RealtimeObject Blow(int64_t damage) { return {{"damage", damage}, {"buff", kNoHeal}}; }

  // The caster is the player's main pet unless the test puts another pet_id over it. It reads the
  // fighter from the screen, so it needs the battle to have started.
  RealtimeObject Skill(int64_t damage) const {
    return Blow(damage).PutInt("pet_id", Me().MainPetId).PutString("anim", "skill_1");
  }

  UserController& Me() const { return *screen->GetUserControllerByName(me); }
  UserController& Rival() const { return *screen->GetUserControllerByName(kRival); }

  // Declared first because the player helper is built on it. Members are destroyed in reverse
  // order, so the reference to the screen goes before the game does.
  Game game;
  BattleScreenPlayer player{game};
  const std::string me = UserInfo::SmartFoxName();
  RealtimeArray board, users;
  Ref<ScriptedScreen> screen;
};

// Script is a base of its own rather than part of the fixture, so that a plain TEST can build one
// as a local variable.
class ScriptedBattle : public testing::Test, public Script {};

TEST_F(ScriptedBattle, StartsWhenTheServerIsReadyAndSendsMovesAndTurnEnds) {
  screen->handleReponse("InitGame", Turn(me, 7));
  game.Wait(1s);
  EXPECT_THAT(screen->sent, ElementsAre("InitGameComplete"));
  // InitGameComplete has gone out, but the player may not act until the server replies with the
  // same command.
  EXPECT_FALSE(screen->GetAllowAction());
  EXPECT_TRUE(Me().IsLeft());
  EXPECT_FALSE(game.IsShown("CanvasHelp"));

  screen->handleReponse("InitGameComplete", {});
  ASSERT_TRUE(player.WaitForMyTurn());
  player.PlayMove();
  EXPECT_EQ(screen->sent.back(), "SwapPiece");
  EXPECT_THAT(screen->lastSent.GetKeys(), ElementsAre("row_1", "col_1", "row_2", "col_2", "priority_support"));

  Replay(RealtimeObject::New());
  EXPECT_THAT(screen->sent, ElementsAre("ChangeTurn"));
  EXPECT_EQ(screen->lastSent,
            (RealtimeObject{{"is_auto_skill", false}, {"stack_trace", "endLogicOneTurn"}, {"game_turn", 7}}));

  // Two turns arrive 50 ms apart. The counter still reads 7 shortly after the second, since a new
  // turn is not taken over at once; when the player may move it reads 25, from 40 - 16 + 1.
  screen->handleReponse("ChangeTurn", Turn(kRival, 8));
  game.Wait(50ms);
  screen->handleReponse("ChangeTurn", Turn(me, 25));
  game.Wait(80ms);
  EXPECT_EQ(screen->CurrentTurn(), 7);
  ASSERT_TRUE(player.WaitForMyTurn());
  EXPECT_EQ(screen->CurrentTurn(), 25);
  EXPECT_TRUE(game.IsShown("CanvasWarning"));

  GameMainBasic::OnHandleUserDisconnect();
  EXPECT_FALSE(screen->GetAllowAction());
}

// The same swap is cut off at five points of its replay. Whatever had been shown by then, the
// state that the new turn brings must win.
TEST_F(ScriptedBattle, ATurnThatArrivesInTheMiddleOfAReplayEndsIt) {
  Start();
  const auto piece = [](int row, int col) { return RealtimeObject{{"r", row}, {"c", col}, {"t", 3}, {"q", 1}}; };
  const RealtimeObject step{{"list_remove_piece_step", RealtimeArray{piece(3, 0), piece(3, 1), piece(3, 2)}},
                            {"data_per_step", RealtimeObject{{"bonus_mana", 5}, {"bonus_angry", 5}}}};
  // The list of added pieces is a list of lists, so Add puts the inner array in as a single
  // element.
  const RealtimeObject wave{
      {"list_remove_piece", RealtimeArray{step}},
      {"list_add_piece", RealtimeArray().Add(RealtimeArray{piece(0, 0), piece(0, 1), piece(0, 2)})}};
  // The second PutInt replaces the player's pet from Skill with the rival's, because the rival is
  // the attacker of the turn being replayed.
  const RealtimeObject ultimate = Skill(10).PutBool("is_ultimate", true).PutInt("pet_id", Rival().MainPetId);
  const RealtimeObject guardian = Blow(10).PutInt("guardian_id", 1000001).PutString("anim", "skill_1");
  const RealtimeObject swap{
      {"data_swap", RealtimeObject{{"row_1", 6}, {"col_1", 5}, {"row_2", 6}, {"col_2", 6}}},
      {"list_data_piece", RealtimeArray{wave}},
      {"info_return", RealtimeObject{{"list_piece_in_turn", "0_3_0_3_0_0"},
                                     {"info_beat", Blow(10)},
                                     {"info_skill", RealtimeArray{RealtimeObject{{"res_skill", ultimate}}}},
                                     {"info_guardian", guardian}}}};

  // In turn: at once, while a piece bursts, while the board is hidden, under the ultimate's mask,
  // and during the guardian's appearance. The parts of the swap above are there to bring these
  // about.
  const std::function<bool()> moments[] = {
      [] { return true; }, [&] { return game.IsShown("EffectActive_3") || game.IsShown("ExplosionActive3"); },
      [&] { return !screen->gameBoardLogic->ActiveSelf(); }, [&] { return game.IsShown("CanvasMaskUltimate"); },
      [&] { return game.IsShown("CanvasGuardian"); }};
  for (const auto& moment : moments) {
    // The wave removes a piece of type 3 here, and the second moment waits for that type's effect.
    // The board is dealt anew at the end of a pass, so this is repeated in the next.
    screen->gameBoardLogic->GetPieceByRowCol(3, 0)->ForceSetType(3);
    screen->handleReponse("ChangeTurn", Turn(kRival, 2));
    game.Wait(0.5s);
    // A copy for each pass keeps anything written into the reply during one replay out of the
    // next.
    screen->handleReponse("SwapPiece", swap.Clone());
    game.WaitUntil(moment);
    screen->handleReponse("ChangeTurn", Turn(me, 3).PutArray("s_board", board));
    game.Wait(8s);

    // The server has already moved on, so the interrupted replay must not report a turn end of its
    // own.
    EXPECT_THAT(screen->sent, IsEmpty());
    EXPECT_TRUE(screen->GetAllowAction() && !screen->gameBoardLogic->IsSwaping());
    EXPECT_FALSE(game.IsShown("CanvasGuardian") || game.IsShown("CanvasMaskUltimate"));
    EXPECT_TRUE(game.IsShown("LeftBotUI"));
    // The 10 points of damage and the 5 bonus mana from the cut swap leave no trace: health is
    // full and both mana bars are empty, as in the new turn's fighter list.
    EXPECT_EQ(std::tuple(Me().Hp, Me().Mp, Rival().Mp), std::tuple(Me().MaxHp, 0, 0));
    // Seven rows of seven; a piece left over from the burst or a gap not refilled would change the
    // number.
    EXPECT_EQ(screen->gameBoardLogic->GetNode()->GetAllInChildren<PieceController>().size(), 49u);
    for (const RealtimeObject& cell : board.Objects()) {
      EXPECT_EQ(screen->gameBoardLogic->GetPieceByRowCol(cell.GetInt("r").Value(), cell.GetInt("c").Value())->Type,
                cell.GetInt("t"));
    }
  }
}

TEST_F(ScriptedBattle, BlowsDealTheirExactDamageAndTheRageBonusIsPaidOnce) {
  // Too large for 32 bits, and the final 1 would be lost in a float, so a narrower step anywhere
  // on the way to the bar shows up in the result.
  constexpr int64_t kHuge = 50'000'000'001;
  users.GetObject(0).PutInt("ap", 300);
  users.GetObject(1).PutLong("mhp", 4 * kHuge).PutLong("hp", 4 * kHuge);
  Start();
  // The rival starts with four times kHuge. The shot and the skill take one each, and the missed
  // beat of 7 takes nothing, which leaves exactly two. Two blows carry is_bonus_angry, yet Ap goes
  // from 300 to 200; a second payment would leave 100.
  Replay({{"info_shoot", Blow(kHuge).PutBool("is_bonus_angry", true)},
          {"info_beat", Blow(7).PutBool("is_bonus_angry", true).PutBool("is_miss", true)},
          {"info_skill", RealtimeArray{RealtimeObject{{"res_skill", Skill(kHuge)}}}}});
  EXPECT_EQ(Rival().Hp, 2 * kHuge);
  EXPECT_EQ(Me().Ap, 200);

  // Three times kHuge against the two that are left would kill, but the rival is named under
  // undying and stays at 1.
  Replay({{"info_beat", Blow(3 * kHuge).PutArray("undying", {RealtimeObject{{"name", kRival}}})}});
  EXPECT_EQ(Rival().Hp, 1);
  EXPECT_FALSE(Rival().MainPetController()->IsDie);
}

TEST_F(ScriptedBattle, OddRepliesStillEndTheTurnExactlyOnce) {
  Start();
  // Cell 9, 9 lies outside the board, whose rows and columns run from 0 to 6.
  const RealtimeObject marks{{"after_anim", "buff"}, {"list_mana", RealtimeArray{RealtimeObject{{"r", 9}, {"c", 9}}}}};
  const RealtimeObject strike{{"after_anim", "spec_skill"}, {"dmg_bung_no", 30}};
  const auto skillTurn = [](const RealtimeObject& skill) {
    return RealtimeObject{{"info_skill", RealtimeArray{RealtimeObject{{"res_skill", skill}}}}};
  };
  // dealt is what the rival's bar must lose and taken what the player's must. In the first case
  // the skill's 1 and the strike's 30 add up to 31; in the last just the 40 under "36" counts, and
  // the 1 and 2 of the other counters reach neither bar.
  const struct {
    const char* what;
    RealtimeObject result, counters;
    int64_t dealt, taken;
  } cases[] = {
      {"two after-animations",
       skillTurn(Skill(1).PutObject("data_spec_skill", {{"42", marks}, {"72", strike}})),
       {},
       31,
       0},
      {"a pet without a model", skillTurn(Skill(5).PutInt("pet_id", 999)), {}, 5, 0},
      {"a guardian without a model", {{"info_guardian", Blow(6).PutInt("guardian_id", 1000099)}}, {}, 6, 0},
      {"an unknown counter beside two known ones",
       RealtimeObject::New(),
       {{"7", Blow(1)}, {"81", Blow(2)}, {"36", Skill(40).PutInt("pet_id", Rival().MainPetId)}},
       0,
       40},
  };
  for (const auto& odd : cases) {
    // Health carries over from case to case, so the differences are compared and not the totals.
    const std::pair before{Rival().Hp, Me().Hp};
    Replay(odd.result, odd.counters);
    EXPECT_THAT(screen->sent, ElementsAre("ChangeTurn")) << odd.what;
    EXPECT_EQ(std::pair(before.first - Rival().Hp, before.second - Me().Hp), std::pair(odd.dealt, odd.taken))
        << odd.what;
  }

  // With the pet stopped, the turn must still end although the attacker's own animation is halted.
  Me().MainPetController()->PetStop();
  Replay({{"info_beat", Blow(1)}});
  EXPECT_THAT(screen->sent, ElementsAre("ChangeTurn")) << "a frozen pet";
}

TEST_F(ScriptedBattle, TheEndIsShownOnceHoweverManyPartsOfTheReplyNameAWinner) {
  Start();
  const RealtimeObject won{{"team_win", "B"}};
  // The winner is named in the result itself and again in the guardian's att_res, then once more
  // by ExitGame. The late ChangeTurn must neither reopen the battle nor draw a request.
  Replay({{"team_win", "B"}, {"info_guardian", Blow(1).PutInt("guardian_id", 1000001).PutObject("att_res", won)}});
  screen->handleReponse("ExitGame", won);
  screen->handleReponse("ChangeTurn", Turn(me, 2));
  game.Wait(1s);
  EXPECT_EQ(screen->endings, 1);
  EXPECT_TRUE(screen->IsEndGame);
  EXPECT_THAT(screen->sent, IsEmpty());
}

TEST_F(ScriptedBattle, AHeldComputerThatACounterAttackKilledEndsTheBattle) {
  users.GetObject(1).PutBool("is_boss", true);
  Start();
  // Statuses are keyed by fighter name, then by status id.
  const RealtimeObject stunned{{kRival, RealtimeObject{{"1", RealtimeObject{{"turn", 2}}}}}};
  // The held rival cannot move, so the screen itself ends the turn; the stack_trace tells which
  // path sent the request.
  screen->handleReponse("ChangeTurn", Turn(kRival, 2).PutObject("list_user_status", stunned));
  game.Wait(2.5s);
  EXPECT_EQ(screen->lastSent.GetString("stack_trace"), "lastCheckLogicBeforeTurn");

  const RealtimeObject fatal{{"info_return", RealtimeObject{{"team_win", "B"}}}};
  screen->handleReponse("ChangeTurn",
                        Turn(kRival, 4).PutObject("list_user_status", stunned).PutObject("boss_action", fatal));
  game.Wait(2.5s);
  EXPECT_EQ(screen->endings, 1);
  // This one request belongs to the first held turn. The second turn carries the fatal boss_action
  // and ends the battle instead of asking for another turn.
  EXPECT_THAT(screen->sent, ElementsAre("ChangeTurn"));
}

TEST_F(ScriptedBattle, AShieldsAnswerToATickIsNotTakenOffTheBarTwice) {
  Start();
  // Changed after Start, so the 100 arrives with the next turn and already stands for the health
  // after the counter. Taking the 150 off again would push the rival below zero.
  users.GetObject(1).PutLong("hp", 100);
  const RealtimeObject counter{{"name_attack", kRival}, {"name_defend", me}, {"damage", -150}};
  const RealtimeObject burn{{"turn", 2}, {"damage", 300}, {"att_res", RealtimeObject{{"counter_3059", counter}}}};
  screen->handleReponse("ChangeTurn", Turn(me, 3).PutObject("list_user_status", {{me, RealtimeObject{{"4", burn}}}}));
  game.Wait(2s);
  EXPECT_EQ(Rival().Hp, 100);
  EXPECT_FALSE(Rival().MainPetController()->IsDie);
}

TEST_F(ScriptedBattle, AnEndBeforeTheFightersExistWaitsForThem) {
  // A copy, so that InitGame still brings a living rival; the health of 0 comes from the held-back
  // end alone.
  const RealtimeArray atTheEnd = users.Clone();
  atTheEnd.GetObject(1).PutLong("hp", 0);
  screen->handleReponse("EndGameByUser", {{"list_user_info_point", atTheEnd}});
  game.Wait(1s);
  EXPECT_EQ(screen->endings, 0);
  Start();
  game.Frames(2);
  EXPECT_EQ(screen->endings, 1);
  EXPECT_TRUE(Rival().MainPetController()->IsDie);
  EXPECT_FALSE(Me().MainPetController()->IsDie);
}

TEST_F(ScriptedBattle, NumbersAreSignedShortenedCentredAndGoBackToThePool) {
  Start();
  // Asked for at x -4, the number stands at -3.5 for this fighter, and its characters spread
  // evenly to both sides of that point. The amount -250,000 becomes "-250k", one sprite per
  // character.
  screen->ShowEffectHitPoint(-250'000, &Me(), "orange", {-4, 1}, true);
  const Ref<Node> number = game.Get("EffectHitTextTypeA");
  EXPECT_NEAR(number->Position().x, -3.5f, 0.001f);
  std::vector<std::string> characters;
  std::vector<float> places;
  for (const Ref<SpriteRenderer>& character : number->GetAllInChildren<SpriteRenderer>()) {
    characters.push_back(character->GetSprite().Name());
    places.push_back(character->GetNode()->Position().x);
  }
  EXPECT_THAT(characters, ElementsAre("number_orange_-", "number_orange_2", "number_orange_5", "number_orange_0",
                                      "number_orange_k"));
  // Checks that the characters run from left to right on the player's side too.
  EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << "the digits are mirrored";
  EXPECT_NEAR((places.front() + places.back()) / 2, -3.5f, 0.1f);
  game.Wait(2s);
  // The node is switched off, not destroyed, so the reference held here can still be asked.
  EXPECT_FALSE(number->ActiveSelf());
}

/// A count that the server sends may be any number, the least and the greatest among them.
TEST_F(ScriptedBattle, CountsAtTheEndsOfTheirRangeKeepTheTurnAndTheBarsWithinBounds) {
  constexpr int kLeast = std::numeric_limits<int>::min(), kMost = std::numeric_limits<int>::max();
  // Written out instead of calling Start because the greatest turn limit has to come with
  // InitGame. The expected numbers below rest on that limit, not on the 40 that Turn puts into
  // later replies.
  screen->handleReponse("InitGame", Turn(me, 1).PutInt("max_limit_turn", kMost).PutInt("remain_turn", kMost));
  game.Frames(2);
  screen->handleReponse("InitGameComplete", {});
  // The turn shown is the limit minus the turns left plus 1: kMost - (kMost - 6) + 1 = 7. With -1
  // or kLeast left the sum would pass the greatest int, so kMost is shown.
  const struct {
    int remaining, shown;
  } turns[] = {{kMost - 6, 7}, {kLeast, kMost}, {-1, kMost}, {kMost, 1}};
  for (const auto& count : turns) {
    screen->handleReponse("ChangeTurn", Turn(kRival, 2));
    game.Wait(1s);
    screen->handleReponse("ChangeTurn", Turn(me, 3).PutInt("remain_turn", count.remaining));
    ASSERT_TRUE(player.WaitForMyTurn());
    EXPECT_EQ(screen->CurrentTurn(), count.shown) << count.remaining << " turns left";
  }

  // The least int has no positive counterpart in an int, so a plain change of sign would overflow.
  const RealtimeObject drains{{"absorb_mana", kLeast}, {"decrease_mana", kLeast}, {"decrease_angry", kLeast}};
  const RealtimeObject steals{{"57", RealtimeObject{{"steal_mana", kLeast}, {"steal_angry", kLeast}}}};
  const RealtimeObject skill = Skill(1).PutObject("data_visual", drains).PutObject("data_spec_skill", steals);
  Replay({{"info_skill", RealtimeArray{RealtimeObject{{"res_skill", skill}}}}});
  EXPECT_THAT(screen->sent, ElementsAre("ChangeTurn"));
  for (const UserController* fighter : {&Me(), &Rival()}) {
    EXPECT_TRUE(fighter->Mp >= 0 && fighter->Mp <= fighter->MaxMp) << fighter->Mp;
    EXPECT_TRUE(fighter->Ap >= 0 && fighter->Ap <= fighter->MaxAp) << fighter->Ap;
  }
}

/// A mana piece that bursts grows the counter that lies on the defender by the piece's quantity; both come from the
/// server, and the counter stops at the ends of its range.
TEST_F(ScriptedBattle, AStackGrownAtTheEndOfItsRangeStopsThere) {
  constexpr int kLeast = std::numeric_limits<int>::min(), kMost = std::numeric_limits<int>::max();
  Start();
  ASSERT_TRUE(player.WaitForMyTurn());
  const struct {
    int count, quantity, grown;
  } stacks[] = {{2, 1, 3}, {kMost, 1, kMost}, {1, kMost, kMost}, {kLeast, -1, kLeast}};
  for (const auto& stack : stacks) {
    screen->gameBoardLogic->GetPieceByRowCol(3, 0)->ForceSetType(3);
    const RealtimeObject mark{{"count", stack.count}};
    // The test keeps its own handle on mark and reads the count from it afterwards, so the growth
    // has to happen in this very object.
    Rival().StatusUser = {{"43", mark}};
    const RealtimeObject burst{{"r", 3}, {"c", 0}, {"t", 3}, {"q", stack.quantity}};
    const RealtimeObject wave{
        {"list_remove_piece", RealtimeArray{RealtimeObject{{"list_remove_piece_step", RealtimeArray{burst}}}}},
        {"list_add_piece", RealtimeArray().Add(RealtimeArray{RealtimeObject{{"r", 0}, {"c", 0}, {"t", 3}}})}};
    screen->sent.clear();
    screen->handleReponse("SwapPiece",
                          {{"list_data_piece", RealtimeArray{wave}}, {"info_return", RealtimeObject::New()}});
    game.WaitUntil([&] { return !screen->sent.empty(); });
    EXPECT_EQ(mark.GetInt("count"), stack.grown) << stack.count << " + " << stack.quantity;
    // A turn for the rival and then one for the player restore the board through s_board and give
    // the next pass a fresh turn to wait for.
    screen->handleReponse("ChangeTurn", Turn(kRival, 2));
    game.Wait(1s);
    screen->handleReponse("ChangeTurn", Turn(me, 3).PutArray("s_board", board));
    ASSERT_TRUE(player.WaitForMyTurn());
  }
}

/// A guardian goes into a launch under its id plus the guardian range; an id from outside too great for that sum takes
/// the greatest id.
TEST(BattleLaunch, AGuardiansCardIdStopsAtTheGreatestId) {
  // The second id is the last whose sum still fits and lands exactly on kMost; for the third the
  // sum would overflow. The three Add calls take the id from differently shaped data, and each
  // must yield the same card.
  constexpr int kMost = std::numeric_limits<int>::max();
  const struct {
    int guardian, card;
  } ids[] = {{7, 1000007}, {kMost - GameConstants::RANGE_ID_GUARDIAN, kMost}, {kMost, kMost}};
  for (const auto& id : ids) {
    BattleLaunch launch;
    launch.AddGuardian(JsonMap{{"guardian_id", id.guardian}});
    launch.AddTeam(JsonMap{{"guardian", id.guardian}});
    launch.AddLineUps(RealtimeArray{RealtimeObject{{"guardian", RealtimeObject{{"guardian_id", id.guardian}}}}});
    std::vector<int> cards;
    for (const PetSkin& fighter : launch.fighters) cards.push_back(fighter.Id);
    EXPECT_THAT(cards, ElementsAre(id.card, id.card, id.card)) << id.guardian;
  }
}

TEST_F(ScriptedBattle, AFighterWhoseGuardianIdIsTheGreatestStillFights) {
  // The fighter keeps the id as the server sent it, without the guardian range added.
  users.GetObject(1).PutInt("guardian_id", std::numeric_limits<int>::max());
  Start();
  EXPECT_TRUE(player.WaitForMyTurn());
  EXPECT_EQ(Rival().GuardianId, std::numeric_limits<int>::max());
}

TEST(Tour, BattleEmojiPlayThreeTimesAndPhrasesStayForTwoSeconds) {
  Script script;
  Game& game = script.game;
  const Ref<ScriptedScreen> screen = script.screen;
  script.Start();
  game.Wait(1.5s);
  screen->handleReponse("ChatEmotion", {{"sender", script.me}, {"id", "3"}});
  screen->handleReponse("ChatEmotion", {{"sender", kRival}, {"id", "battle_skip"}});
  game.Tap("CanvasEmotion/Button");
  game.TourPicture("battle_emoji");
  game.Tap("BattleEmojiButton#1");
  EXPECT_EQ(screen->lastSent.GetString("id"), "2");
  EXPECT_FALSE(game.IsShown("EventMask"));

  game.Wait(1s);
  // This phrase comes a second after the first and gets its own full time: 1.8 s later it still
  // stands, 0.3 s after that it is gone. The emoji, older by that second, has ended by the first
  // of these checks.
  screen->handleReponse("ChatEmotion", {{"sender", kRival}, {"id", "battle_next"}});
  EXPECT_TRUE(game.IsShown("EmotionLeft/EmojiIcon"));
  game.Wait(1.8s);
  EXPECT_FALSE(game.IsShown("EmotionLeft/EmojiIcon"));
  EXPECT_EQ(game.TextOf("EmotionRight"), "Next");
  game.Wait(0.3s);
  EXPECT_FALSE(game.IsShown("EmotionRight/BattlePhrase"));
}

}  // namespace
}  // namespace vorn
