#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/realtime_object.h"
#include "engine/anim/tween.h"
#include "engine/base/shared.h"
#include "engine/scene/component.h"

namespace vorn {

class GameMainBasic;
class PieceController;

/// The board on screen. It turns a drag into a swap and sends the ones that make a run; all else it only animates as
/// the replay of the server's answers tells it. Pieces come as wire objects {"r", "c", "t", "q"}.
class GameBoardLogic : public Component {
 public:
  using Pieces = std::vector<Ref<PieceController>>;
  /// For each base type, the pieces that one removal step has sent flying so far.
  using StepCounts = std::array<int, 6>;

  struct PieceData {
    int Row = 0;
    int Col = 0;
    int Type = 0;
  };
  using Run = std::vector<PieceData>;
  /// A possible swap. Its two pieces carry the cells that they would move to.
  struct DataOneCase {
    PieceData PieceSwap1, PieceSwap2;
    std::vector<Run> ListPieceEat;
  };

  static inline Action<Ref<GameMainBasic>> OnStartSwap;
  static void DisposeEvent() { OnStartSwap.Clear(); }

  void InitBoard(const Ref<GameMainBasic>& screen, const RealtimeArray& board);
  /// Stops every swap, drop, laser and reshuffle without its callback, and leaves each piece standing in its cell.
  void ResetState();
  /// Nothing needs recording when the board's scale changes: a cell's position is computed on request.
  void SetUpGridPosition() {}
  Vec2 GetWorldPoitionByRowAndCol(int row, int col) const;
  /// Empty outside the board, and while the cell is empty.
  Ref<PieceController> GetPieceByRowCol(int row, int col) const;
  static int getIndexPieceInList(const Pieces& pieces, int row, int col);
  bool trueRow(int row) const { return row >= 0 && row < maxRow; }
  bool trueCol(int col) const { return col >= 0 && col < maxCol; }
  bool IsSwaping() const { return isSwaping; }
  Ref<GameMainBasic> GetGameMainBasic() const { return gameMainBasic; }
  void SortOrderBoard(int sort);
  void CheckCanSwapBoard() {}
  /// Logs the grid's types.
  void ShowBoard() const;

  // Input, from the pieces.
  void HandleMouseDown(const Ref<PieceController>& piece);
  void HandleMouseEnter(const Ref<PieceController>& piece);
  virtual void HandleMouseDrag(const Ref<PieceController>& piece);
  void HandleMouseUp(const Ref<PieceController>& piece);

  /// Glides the two views to each other's place. With a view missing it only calls back.
  void ActionSwap(const Ref<PieceController>& first, const Ref<PieceController>& second, Action<> onComplete);
  /// Exchanges their cells in the grid.
  void SwapPiece(const Ref<PieceController>& first, const Ref<PieceController>& second);

  /// The runs of three or more plain pieces, the vertical ones first.
  std::vector<Run> lookForMatch() const;
  std::vector<DataOneCase> GetAllLookForPossibles() const;
  /// The two pieces of a random possible swap and then its runs; empty when there is no move.
  Pieces GetListPieceHint() const;

  // The replay.
  void BurstPiece(int row, int col, int type, int quantity);
  void RemovePiece(int row, int col);
  /// Fires a special piece at `listAction`, and returns the seconds to wait before the next.
  float ActionSpecPiece(const RealtimeObject& special, const RealtimeArray& listAction,
                        const RealtimeObject& dataPerStep);
  void AddSpecPiece(const RealtimeArray& pieces);
  /// Puts the refill above the board, for the next drop.
  void AddNewPiece(const RealtimeArray& pieces);
  /// Calls back when all has landed; at once when nothing has to fall.
  void DropPiece(Action<> onComplete);
  /// Reshuffles: each entry moves the piece at "or", "oc" to "r", "c".
  void ChangeBoard(const RealtimeArray& newBoard);
  /// Makes the board equal to the server's.
  void CheckNewBoard(const RealtimeArray& board);
  /// The cells are written "2_3,0_0".
  void ActionBoardAcceptListPieceX2(const std::string& cells);
  void ShowBoardWithSpecSkill(const RealtimeArray& marks, const std::string& nameAttack);

  Ref<Node> EffectMyTurn, EffectOtherTurn;
  /// The board's edges, where the special pieces' lines end.
  Ref<Node> Top, Bot, Right, Left;

 private:
  void OnCreate() override;
  Ref<PieceController>& cell(int row, int col) { return gridPiece[row * maxCol + col]; }
  Pieces allPieces() const;
  Ref<PieceController> pieceAt(const RealtimeObject& data) const;
  Ref<PieceController> placePiece(const RealtimeObject& data, Ref<PieceController> view = {},
                                  const RealtimeObject& marks = {});
  void track(const Tween& tween);

  bool acceptsInput() const;
  void startSwap();
  void finishSwapPiece();
  void finishRevertSwap();
  void exchangePlaces(const Ref<PieceController>& first, const Ref<PieceController>& second, Action<> onComplete);
  std::vector<PieceData> parseGridPieceToGridData() const;

  void showEffectBurstPiece(const Ref<PieceController>& piece);
  void showEffectLightJump(const Ref<PieceController>& special);
  void showEffectLeze(const Ref<PieceController>& special, const RealtimeArray& victims,
                      const Shared<StepCounts>& checkUsed, const RealtimeObject& dataPerStep);
  void sendFlying(const Ref<PieceController>& piece, int type, StepCounts& checkUsed, const RealtimeObject& data);
  void abovePiece(int row, int col);
  void showTweenDrop(Action<> onComplete);
  void mapPieceToGrid();
  void applyShuffle();
  void onStartChangeBoard();

  Ref<Node> transformPieceContainer;
  FIELDS(transformPieceContainer)

  Ref<GameMainBasic> gameMainBasic;
  int maxRow = 0;
  int maxCol = 0;
  Pieces gridPiece;  // row by row

  bool isDraging = false;
  bool isSwaping = false;
  Ref<PieceController> firstPiece, secondPiece;
  Vec2 mouseDownPosition;

  Pieces falling;
  Pieces listTempAdd;  // the refill, which joins the grid when it has landed
  std::vector<Tween> listTweenPiece;
  RealtimeArray pendingShuffle;
};

}  // namespace vorn
