/*
 * Keeps the grid of piece views and turns a player's drag into a swap. A press, drag or enter
 * event picks two neighbouring pieces, whose views glide across before their cells are exchanged
 * and the grid is searched for runs. A swap that makes a run on the player's own turn goes to the
 * server; any other glides back and is undone. The same search, run on a plain copy of the grid,
 * finds the possible swaps for hints. The flags isDraging and isSwaping decide which events count,
 * and ResetState clears both after it has stopped the tweens.
 */
#include "battle/screen/board/game_board_logic.h"

#include "app/reload.h"
#include "battle/screen/board/piece_controller.h"
#include "battle/screen/board/pool_game_play_controller.h"
#include "battle/screen/board/utilities_board.h"
#include "battle/screen/fighter/user_controller.h"
#include "battle/screen/game_main_basic.h"
#include "core/constants/name_prefab_constant.h"
#include "core/game_static.h"
#include "core/utilities/device.h"
#include "engine/base/log.h"

namespace vorn {

// OnStartSwap is static and so outlives any single board, which is why the reload hook below
// empties it through DisposeEvent.
REGISTER_COMPONENT(GameBoardLogic)
ON_RELOAD(GameBoardLogic::DisposeEvent)

static_assert(GameBoardLogic::StepCounts().size() == GameStatic::MAX_TYPE + 1);

namespace {

using PieceData = GameBoardLogic::PieceData;
using Run = GameBoardLogic::Run;

constexpr float kSwapTime = 0.3f;
constexpr float kDragThreshold = 10;
constexpr int kShortestRun = 3;
// Negative, so that addRuns rejects an empty cell as the start of a run with the same test that
// rejects 0.
constexpr int kEmpty = -1;
constexpr int kLastPlainType = 99;

/// One row or column of a grid that is stored row by row.
struct Line {
  // Place n of the line is grid[first + n * stride]. With 8 columns, column 2 is {2, 8, rows} and
  // row 3 is {24, 1, 8}.
  int first, stride, length;
};

/// A gap does not end a run, and a special piece joins none.
void addRuns(const std::vector<PieceData>& grid, Line line, std::vector<Run>& runs) {
  // Types 1 1 -1 1 2 give one run of three: the gap is skipped and the 2 ends it. A special type
  // such as 101 differs from each plain type, so it ends a run too.
  const auto at = [&](int place) { return grid[line.first + place * line.stride]; };
  for (int start = 0; start + kShortestRun <= line.length; ++start) {
    const int type = at(start).Type;
    if (type <= 0 || type > kLastPlainType) continue;
    Run run;
    int last = start;
    for (int place = start; place < line.length; ++place) {
      if (at(place).Type == kEmpty) continue;
      if (at(place).Type != type) break;
      run.push_back(at(place));
      last = place;
    }
    if (std::ssize(run) < kShortestRun) continue;
    runs.push_back(std::move(run));
    // The loop's ++start then goes on behind the run, so its tail isn't reported again as a
    // shorter run. After a failed try the start moves by one cell only.
    start = last;
  }
}

// A piece where a column run and a row run cross appears in both, so callers that need each piece
// once must filter.
std::vector<Run> lookForMatchData(const std::vector<PieceData>& grid, int rows, int cols) {
  std::vector<Run> runs;
  for (int col = 0; col < cols; ++col) addRuns(grid, {col, cols, rows}, runs);
  for (int row = 0; row < rows; ++row) addRuns(grid, {row * cols, 1, cols}, runs);
  return runs;
}

}  // namespace

void GameBoardLogic::OnCreate() {
  const Ref<Node> board = GetNode();
  EffectMyTurn = board->Find("EffectMyTurn");
  EffectOtherTurn = board->Find("EffectOtherTurn");
  Top = board->Find("Top");
  Bot = board->Find("Bot");
  Right = board->Find("Right");
  Left = board->Find("Left");
}

void GameBoardLogic::InitBoard(const Ref<GameMainBasic>& screen, const RealtimeArray& board) {
  gameMainBasic = screen;
  // The sizes come before any piece is placed: trueRow and trueCol accept nothing while they are
  // 0.
  maxRow = GameStatic::MAX_ROW;
  maxCol = GameStatic::MAX_COL;
  gridPiece.assign(maxRow * maxCol, nullptr);
  Log::Debug("listBoard {}", board.ToJson());
  AddSpecPiece(board);
}

// Sets up a view for one wire object, reusing `view` if given and else taking one from the pool.
// It doesn't write to the grid, so the caller has to store the result, which is null for a cell
// outside the board or when no node is to be had.
Ref<PieceController> GameBoardLogic::placePiece(const RealtimeObject& data, Ref<PieceController> view,
                                                const RealtimeObject& marks) {
  const int row = data.GetInt("r").Value();
  const int col = data.GetInt("c").Value();
  if (!trueRow(row) || !trueCol(col)) {
    Log::Warning("A piece lies outside the board: {}", data.ToJson());
    return nullptr;
  }
  const Ref<Node> node =
      view ? view->GetNode() : PoolGamePlayController::Instance().GetGameObjectByName(NamePrefabConstant::Piece);
  if (!node) return nullptr;
  view = node->Get<PieceController>();
  // Cell positions are in the container's space, so the parent is set before the local position.
  node->SetParent(transformPieceContainer);
  node->SetScale(1);
  node->SetLocalPosition(UtilitiesBoard::CellPosition(row, col));
  node->SetActive(true);
  view->InitData(this, row, col, data.GetInt("t").Value(), data.GetInt("q").Value(), marks);
  // GetTrace reads Row and Col, which InitData has just set.
  node->SetName(view->GetTrace());
  return view;
}

// Each tween that ResetState must be able to stop goes through here. Finished ones are dropped
// first, so the list doesn't grow with every move.
void GameBoardLogic::track(const Tween& tween) {
  std::erase_if(listTweenPiece, [](const Tween& tracked) { return !tracked.IsActive(); });
  listTweenPiece.push_back(tween);
}

void GameBoardLogic::ResetState() {
  // The list is emptied before the first Kill, so the loop walks a copy that nothing else can
  // change.
  for (const Tween& tween : std::exchange(listTweenPiece, {})) tween.Kill();
  mapPieceToGrid();
  applyShuffle();
  for (const Ref<PieceController>& piece : allPieces()) {
    piece->GetNode()->SetScale(1);
    // Positions are derived from Row and Col, so the grid has to be settled by the two calls above
    // first.
    piece->GetNode()->SetLocalPosition(UtilitiesBoard::CellPosition(piece->Row, piece->Col));
  }
  isSwaping = isDraging = false;
  firstPiece = secondPiece = nullptr;
}

Vec2 GameBoardLogic::GetWorldPoitionByRowAndCol(int row, int col) const {
  return transformPieceContainer->LocalToWorld(UtilitiesBoard::CellPosition(row, col));
}

Ref<PieceController> GameBoardLogic::GetPieceByRowCol(int row, int col) const {
  return trueRow(row) && trueCol(col) ? gridPiece[row * maxCol + col] : nullptr;
}

Ref<PieceController> GameBoardLogic::pieceAt(const RealtimeObject& data) const {
  return GetPieceByRowCol(data.GetInt("r").Value(), data.GetInt("c").Value());
}

// Returns a filtered copy, so a caller may change the grid while walking it, but an index in it no
// longer tells the cell.
GameBoardLogic::Pieces GameBoardLogic::allPieces() const {
  Pieces pieces = gridPiece;
  std::erase_if(pieces, [](const Ref<PieceController>& piece) { return !piece; });
  return pieces;
}

// Returns -1 when no piece has that cell. Each entry is dereferenced, so the list must hold no
// null.
int GameBoardLogic::getIndexPieceInList(const Pieces& pieces, int row, int col) {
  const auto found = std::find_if(pieces.begin(), pieces.end(),
                                  [&](const auto& piece) { return piece->Row == row && piece->Col == col; });
  return found == pieces.end() ? -1 : static_cast<int>(found - pieces.begin());
}

void GameBoardLogic::SortOrderBoard(int sort) {
  for (const Ref<PieceController>& piece : allPieces()) piece->SortOrder(sort);
}

void GameBoardLogic::ShowBoard() const {
  std::string text = "\n";
  // An empty cell's -1 is printed as 0.
  for (const PieceData& piece : parseGridPieceToGridData()) {
    text += fmt::format("{} {}", std::max(piece.Type, 0), piece.Col == maxCol - 1 ? "\n" : "");
  }
  Log::Debug("{}", text);
}

// Asked again on drag and enter, not just on press, because the turn or the game may end while the
// pointer is down.
bool GameBoardLogic::acceptsInput() const {
  return !gameMainBasic->IsEndGame && gameMainBasic->GetAllowAction() && gameMainBasic->AllowActionBoard &&
         gameMainBasic->IsTurn && !isSwaping;
}

void GameBoardLogic::HandleMouseDown(const Ref<PieceController>& piece) {
  if (!acceptsInput()) return;
  isDraging = true;
  firstPiece = piece;
  secondPiece = nullptr;
  mouseDownPosition = Input::PointerPosition();
}

void GameBoardLogic::HandleMouseDrag(const Ref<PieceController>& piece) {
  if (!isDraging || !firstPiece || !acceptsInput()) return;
  const Vec2 moved = Input::PointerPosition() - mouseDownPosition;
  // The larger axis counts: a move of (6, 9) still waits, while (12, -5) picks the piece to the
  // right. On a tie the vertical neighbour is taken.
  if (std::max(std::abs(moved.x), std::abs(moved.y)) < kDragThreshold) return;
  secondPiece = std::abs(moved.x) > std::abs(moved.y)
                    ? GetPieceByRowCol(piece->Row, piece->Col + (moved.x > 0 ? 1 : -1))
                    : GetPieceByRowCol(piece->Row + (moved.y > 0 ? -1 : 1), piece->Col);
  // If the neighbour refuses, isDraging stays set and a later event of the same drag can try
  // again.
  if (secondPiece && secondPiece->CanActionByTutorial() && secondPiece->CanActionBySkill()) startSwap();
}

void GameBoardLogic::HandleMouseEnter(const Ref<PieceController>& piece) {
  if (!isDraging || !firstPiece || !acceptsInput()) return;
  // The distances add up to 1 only for a direct neighbour; a diagonal one gives 2 and the piece
  // itself 0.
  if (std::abs(piece->Row - firstPiece->Row) + std::abs(piece->Col - firstPiece->Col) != 1) return;
  secondPiece = piece;
  Log::Debug("start swap ne");
  startSwap();
}

void GameBoardLogic::HandleMouseUp(const Ref<PieceController>& piece) {
  if (!gameMainBasic->IsEndGame) isDraging = false;
}

void GameBoardLogic::startSwap() {
  // Ending the drag and raising isSwaping before the glide keeps further pointer events from
  // starting a second swap.
  isDraging = false;
  isSwaping = true;
  ActionSwap(firstPiece, secondPiece, Bind(this, &GameBoardLogic::finishSwapPiece));
}

void GameBoardLogic::ActionSwap(const Ref<PieceController>& first, const Ref<PieceController>& second,
                                Action<> onComplete) {
  OnStartSwap(gameMainBasic);
  gameMainBasic->DestroyHint();
  // The listeners have been told and the hint is gone even when a view is missing; the callback
  // then runs at once.
  if (!first || !second) return onComplete();
  first->GetNode()->SetAsLastSibling();
  exchangePlaces(first, second, std::move(onComplete));
}

// Moves only the views, by their present positions, so it serves both the swap and its undoing.
// Both tweens last equally long, and the callback hangs on the second alone so that it runs once.
void GameBoardLogic::exchangePlaces(const Ref<PieceController>& first, const Ref<PieceController>& second,
                                    Action<> onComplete) {
  const Ref<Node> one = first->GetNode();
  const Ref<Node> other = second->GetNode();
  track(Tweens::MoveLocal(one, other->LocalPosition(), kSwapTime));
  track(Tweens::MoveLocal(other, one->LocalPosition(), kSwapTime).OnComplete(std::move(onComplete)));
}

// Each piece's Row and Col and the grid must agree, so the coordinates are exchanged first and
// then used to store both pieces. Calling it twice restores the old state.
void GameBoardLogic::SwapPiece(const Ref<PieceController>& first, const Ref<PieceController>& second) {
  if (!first || !second) return;
  std::swap(first->Row, second->Row);
  std::swap(first->Col, second->Col);
  cell(first->Row, first->Col) = first;
  cell(second->Row, second->Col) = second;
}

void GameBoardLogic::finishSwapPiece() {
  // The cells are exchanged before the search because lookForMatch reads the grid.
  SwapPiece(firstPiece, secondPiece);
  const auto& attacker = gameMainBasic->UserControllerAttack;
  if (lookForMatch().empty() || !attacker || !attacker->IsMe) {
    firstPiece->SetAlpha(1);
    secondPiece->SetAlpha(1);
    return exchangePlaces(firstPiece, secondPiece, Bind(this, &GameBoardLogic::finishRevertSwap));
  }
  // Each piece now stands where the other came from.
  const Ref<PieceController> to = std::exchange(firstPiece, nullptr);
  const Ref<PieceController> from = std::exchange(secondPiece, nullptr);
  // For a drag from (2, 3) to (2, 4), secondPiece now holds (2, 3) and firstPiece (2, 4), so 2, 3,
  // 2, 4 is sent. isSwaping stays set here, which keeps the input closed.
  gameMainBasic->SendServerSwapPiece(from->Row, from->Col, to->Row, to->Col);
}

// Runs when the views have glided back, and brings the grid in line with them.
void GameBoardLogic::finishRevertSwap() {
  SwapPiece(firstPiece, secondPiece);
  isSwaping = false;
  firstPiece = secondPiece = nullptr;
}

std::vector<PieceData> GameBoardLogic::parseGridPieceToGridData() const {
  std::vector<PieceData> grid;
  for (int index = 0; index < std::ssize(gridPiece); ++index) {
    // With 8 columns, index 19 is row 2, column 3.
    grid.push_back({index / maxCol, index % maxCol, gridPiece[index] ? gridPiece[index]->Type : kEmpty});
  }
  return grid;
}

std::vector<Run> GameBoardLogic::lookForMatch() const {
  return lookForMatchData(parseGridPieceToGridData(), maxRow, maxCol);
}

// Pairs each piece with its right and lower neighbours only, so each pair is tried once. The whole
// grid is searched after each try, so a run already standing on the board would make every swap
// count.
std::vector<GameBoardLogic::DataOneCase> GameBoardLogic::GetAllLookForPossibles() const {
  std::vector<PieceData> grid = parseGridPieceToGridData();
  std::vector<DataOneCase> cases;
  const auto trySwap = [&](PieceData& from, PieceData& to) {
    if (from.Type == kEmpty || to.Type == kEmpty) return;
    std::swap(from.Type, to.Type);
    std::vector<Run> runs = lookForMatchData(grid, maxRow, maxCol);
    // Copied while the types are exchanged, so each entry holds a moved piece's type together with
    // its target cell. The swap back must come after this.
    if (!runs.empty()) cases.push_back({to, from, std::move(runs)});
    std::swap(from.Type, to.Type);
  };
  for (size_t index = 0; index < grid.size(); ++index) {
    if (trueCol(grid[index].Col + 1)) trySwap(grid[index], grid[index + 1]);
    if (trueRow(grid[index].Row + 1)) trySwap(grid[index], grid[index + maxCol]);
  }
  return cases;
}

GameBoardLogic::Pieces GameBoardLogic::GetListPieceHint() const {
  const std::vector<DataOneCase> cases = GetAllLookForPossibles();
  Log::Debug("allCase {}", cases.size());
  if (cases.empty()) return {};
  const DataOneCase& chosen = cases[GameUtilities::RandomRange(0, static_cast<int>(cases.size()) - 1)];
  Pieces hint;
  const auto add = [&](const PieceData& piece) {
    // Looked up by cell in the real grid, where nothing has moved. The swapped cells usually lie
    // in a run too, and the test keeps them from being added twice.
    if (getIndexPieceInList(hint, piece.Row, piece.Col) < 0) hint.push_back(GetPieceByRowCol(piece.Row, piece.Col));
  };
  add(chosen.PieceSwap1);
  add(chosen.PieceSwap2);
  for (const Run& run : chosen.ListPieceEat) std::for_each(run.begin(), run.end(), add);
  return hint;
}

}  // namespace vorn
