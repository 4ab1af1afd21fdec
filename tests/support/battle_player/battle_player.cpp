/*
 * Plays a campaign battle from the start of a stage to the way home, mostly through pointer input
 * on the real screen. A start puts the chosen stage and team into `UserInfo`, hands the campaign
 * model to the main controller and waits until the loading view is gone. Then each round waits for
 * the player's turn, scores the moves that the board itself offers, drags the best one and waits
 * for the turn to close, until the screen says that the game has ended. The result has to be
 * waited for before it is left, as a level-up view may lie over it.
 */
#include "tests/support/battle_player.h"

#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "battle/rules/board/server_game_board.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/board/piece_controller.h"
#include "battle/screen/fighter/pet_support_extra.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/local_battle_host.h"
#include "boot/loading_controller.h"
#include "core/config/skill_model.h"
#include "core/constants/game_constants.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"
#include "engine/assets/scenes.h"
#include "engine/scene/camera.h"
#include "engine/scene/clock.h"

namespace vorn {
namespace {

constexpr const char* kOkButton = "EndGameResult/btnOkay";
/// Room for several turns in a row that the player has to sit out.
constexpr auto kLongestWait = 120s;
/// The board's entrance, and a reshuffle.
constexpr auto kBoardSettles = 0.5s;

bool isFree(const PieceController& piece) { return piece.CanActionBySkill() && piece.CanActionByTutorial(); }

// Scores a move by the runs it would clear: three points a piece for attacking runs, two for
// others, the kind being read from the run's first piece. Three attacking pieces make 9 and so
// beat four of another kind, which make 8.
int worthOf(const GameBoardLogic::DataOneCase& move) {
  int worth = 0;
  for (const GameBoardLogic::Run& run : move.ListPieceEat) {
    const bool attacks = run[0].Type == GameConstants::PIECE_BEAT || run[0].Type == GameConstants::PIECE_SHOOT;
    worth += static_cast<int>(run.size()) * (attacks ? 3 : 2);
  }
  return worth;
}

}  // namespace

void BattleScreenPlayer::LaunchStage(int mapId, int node, int mapDiff) {
  StartStage(mapId, node, mapDiff);
  WaitForBattle();
}

// Returns as soon as the controller has been asked, so a test can look at the loading phase;
// `WaitForBattle` has to follow before the board is used.
void BattleScreenPlayer::StartStage(int mapId, int node, int mapDiff) {
  UserInfo::CurrentMapDiffSelect = mapDiff;
  UserInfo::CurrentMapIdSelect = mapId;
  UserInfo::CurrentNodeSelect = node;
  const JsonMap team = GameUtilities::GetCurrentDataTeam();
  UserInfo::PetId = team.GetInt("main").Value();
  UserInfo::GuardianId = team.GetInt("guardian").Value();
  MainGameController::Instance().OnHandlePlayCampaign(GameUtilities::GetCampaignModel(mapDiff, mapId, node));
}

void BattleScreenPlayer::WaitForBattle() {
  const auto hasBegun = [this] {
    return Screen() && Screen()->UserControllerAttack && !LoadingController::Instance().CheckHaveLoading();
  };
  game.WaitUntil(hasBegun, 30s, "the battle to begin");
}

Ref<GameMainBasic> BattleScreenPlayer::Screen() const { return Stage::Find<GameMainBasic>(); }

bool BattleScreenPlayer::BoardInView() const {
  const Ref<GameMainBasic> screen = Screen();
  return screen && screen->gameBoardLogic && screen->gameBoardLogic->GetNode()->ActiveInTree() &&
         !LoadingController::Instance().CheckBattleLoading();
}

// Needs a battle screen whose rules run in this process. A caller that may meet a battle hosted by
// a server checks `LocalServer()` first.
ServerGameLogicBasic& BattleScreenPlayer::Rules() const { return Screen()->LocalServer()->Rules(); }

// Returns false once the battle is over, so it can drive a loop. After the board first looks ready
// it is given time to settle and is then asked again, because the turn may have closed meanwhile.
bool BattleScreenPlayer::WaitForMyTurn() {
  const Ref<GameMainBasic> screen = Screen();
  const auto isReady = [&] { return screen->GetAllowAction() && !screen->gameBoardLogic->IsSwaping(); };
  do {
    game.WaitUntil([&] { return screen->IsEndGame || isReady(); }, kLongestWait, "the player's turn");
    if (screen->IsEndGame) return false;
    // `Wait` counts unscaled frame time, so the pause shrinks as the game runs faster: at a time
    // scale of 2 it is 0.25 s, or 15 frames.
    game.Wait(kBoardSettles / Clock::TimeScale());
  } while (!isReady());
  return !screen->IsEndGame;
}

void BattleScreenPlayer::Swap(int row1, int col1, int row2, int col2) {
  const Ref<GameBoardLogic> board = Screen()->gameBoardLogic;
  game.Drag(board->GetPieceByRowCol(row1, col1)->GetNode()->ScreenPosition(),
            board->GetPieceByRowCol(row2, col2)->GetNode()->ScreenPosition(), 3);
}

// Takes the free move with the highest worth, the first found winning a tie. When no move is free,
// nothing is dragged and the call just waits for the turn to close by itself.
void BattleScreenPlayer::PlayMove() {
  const Ref<GameMainBasic> screen = Screen();
  const Ref<GameBoardLogic> board = screen->gameBoardLogic;
  Ref<PieceController> from, to;
  int best = 0;
  for (const GameBoardLogic::DataOneCase& move : board->GetAllLookForPossibles()) {
    Ref<PieceController> first = board->GetPieceByRowCol(move.PieceSwap1.Row, move.PieceSwap1.Col);
    Ref<PieceController> second = board->GetPieceByRowCol(move.PieceSwap2.Row, move.PieceSwap2.Col);
    // Puts the other piece first, so the drag does not start on the special one unless both are
    // special.
    if (first->IsSpecPiece()) std::swap(first, second);
    if (!isFree(*first) || !isFree(*second) || worthOf(move) <= best) continue;
    best = worthOf(move);
    from = first;
    to = second;
  }
  if (from) {
    Swap(from->Row, from->Col, to->Row, to->Col);
    // A swap that was taken shows either as pieces in motion or as a turn already closed. With
    // neither, the drag had no effect, and failing here tells more than the timeout below would.
    if (!board->IsSwaping() && screen->GetAllowAction()) throw std::runtime_error("the board did not take the swap");
  }
  game.WaitUntil([&] { return !screen->GetAllowAction(); }, 20s, "the turn to close");
}

bool BattleScreenPlayer::PlayToResult() {
  while (WaitForMyTurn()) {
    if (onMyTurn) onMyTurn();
    PlayMove();
  }
  WaitForResult();
  return game.IsShown("imgTitleWin") || game.IsShown("sshTitleWin");
}

// Casts the skill of the first support card that has one, by calling the screen's handler and not
// by a tap. The result is that card's pet id, or 0 when no card has a skill.
int BattleScreenPlayer::CastSupportSkill() {
  const Ref<GameMainBasic> screen = Screen();
  for (const Ref<PetSupportExtra>& card : screen->UserControllerAttack->GetPetSupportExtras()) {
    if (!card->skillModel) continue;
    screen->HandleUserActionSkill(card, card->PetId(), 1, card->skillModel->Id);
    return card->PetId();
  }
  return 0;
}

void BattleScreenPlayer::GiveUp() {
  game.Tap("BtnExit");
  game.ConfirmAlert();
}

void BattleScreenPlayer::WaitForResult() {
  game.WaitUntil([this] { return game.IsShown(kOkButton); }, 30s, "the result");
  game.Wait(1s);
  // A reference, so the loop sees the slot's present state after every tap.
  const ScreenSlot& levelUp = MainGameController::Instance().oLevelUp;
  for (int taps = 0; levelUp.IsOpen() && taps < 10; ++taps) {
    // A point near the corner, (130, 97.5) on a 1300x975 screen. The namespace is spelled out
    // because the member `Screen()` hides the class of that name.
    game.TapAt(vorn::Screen::Size() * 0.1f);
    game.Wait(1s);
  }
  // Being shown was enough above, but here the pointer must be able to reach the button, so a view
  // still lying over it fails the test.
  game.WaitFor(kOkButton);
}

void BattleScreenPlayer::LeaveResult() {
  game.Tap(kOkButton);
  game.WaitUntil([] { return Scenes::ActiveName() == GameConstants::HOME_SCENE; }, 30s, "the home scene");
  game.Settle();
}

// Returns how many rewards were compared, since with none of them shown the check passes without
// having tested anything.
int BattleScreenPlayer::RewardsClearOfShortcuts() const {
  const std::vector<Ref<Node>> rewards = game.FindAll("EndGameResult/arrGiftItems");
  for (const char* shortcut : {"btnSummon", "btnUpgrade", "btnEquip", "btnPet"}) {
    const Ref<Node> button = game.Find(std::string("EndGameResult/") + shortcut);
    if (!button) continue;
    for (const Ref<Node>& reward : rewards) {
      EXPECT_TRUE(reward->ScreenRect().Intersection(button->ScreenRect()).Empty())
          << reward->Name() << " under " << shortcut;
    }
  }
  return static_cast<int>(rewards.size());
}

void BattleScreenPlayer::ExpectScreenMatchesRules() const {
  const Ref<GameMainBasic> screen = Screen();
  const ServerGameLogicBasic& rules = Rules();
  std::vector<int> shown, held;
  for (int row = 0; row < GameStatic::MAX_ROW; ++row) {
    for (int col = 0; col < GameStatic::MAX_COL; ++col) {
      const Ref<PieceController> piece = screen->gameBoardLogic->GetPieceByRowCol(row, col);
      // An empty cell and a piece that is switched off both count as type 0, so a piece the rules
      // still hold but the screen has hidden shows up as a difference.
      shown.push_back(piece && piece->ActiveInTree() ? piece->Type : 0);
      held.push_back(rules.serverGameBoard->PieceAt(row, col)->Type);
    }
  }
  // Joined into one text each, row by row, so a failure prints both boards whole and not just the
  // first cell that differs.
  EXPECT_EQ(fmt::to_string(fmt::join(shown, " ")), fmt::to_string(fmt::join(held, " ")))
      << "turn " << rules.CurrentTurn();
  for (const Shared<ServerUserData>& fighter : rules.ListUserInGame) {
    const Shared<UserController> view = screen->GetUserControllerByName(fighter->UserName);
    EXPECT_EQ(std::tie(view->Hp, view->Mp, view->Ap), std::tie(fighter->Hp, fighter->Mp, fighter->Ap))
        << fighter->UserName << " in turn " << rules.CurrentTurn();
  }
}

}  // namespace vorn
