#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/enums.h"
#include "core/json.h"
#include "engine/scene/input.h"
#include "events/minigames/milestone_item.h"
#include "ui/wheels/wheel_gift_cell.h"

namespace vorn {

class Button;
class GiftReveal;
class Image;
class SpriteSheetHelper;
class Text;
class TimerController;
class UIFader;

enum class ChessManType {
  PawnWhite,
  RookWhite,
  KnightWhite,
  BishopWhite,
  QueenWhite,
  KingWhite,
  PawnBlack,
  RookBlack,
  KnightBlack,
  BishopBlack,
  QueenBlack,
  KingBlack,
};

/// A square of the chess board that shows a piece of one kind once the player has it.
class ChessSquare : public Component {
 public:
  ChessManType Kind() const { return kind; }

 private:
  ChessManType kind = ChessManType::PawnWhite;
  FIELDS(kind)
};

/// One revealed gift of a box.
class SummonChessGiftItem : public WheelGiftCell {};

/// One opened box in the reveal: it opens, and its gifts come up one by one.
class SummonChessGroupItem : public Component {
 public:
  /// Opens the box, with its gifts still hidden.
  void Open();
  /// Shows gift `index`; past the widgets nothing is shown.
  void ShowGift(int index, const JsonMap& gift);

 private:
  std::vector<Ref<SummonChessGiftItem>> arrGiftItem;
  Ref<SpriteSheetHelper> sprtSheet;
  Ref<Node> imgBox, imgBoxOpen;
  FIELDS(arrGiftItem, sprtSheet, imgBox, imgBoxOpen)
};

/// Marks the panel on which the boxes are opened.
class SummonChessPanelShowGift : public Component {};

/// Chess boxes, bought with boxes or gems, whose pieces fill a board of a black and a white set. A full set pays its
/// gift, the pieces collected climb a track of milestones, and a board that has paid everything can start again.
class EventSummonChessController : public BasicModule, public InertTaps {
 public:
  static inline Action<> OnClose, OnComplete;
  static void DisposeEvent();

  static constexpr int MAX_CHESS = 32;
  static constexpr const char* TYPE_GEM = "gem";
  static constexpr const char* TYPE_CHESS_BOX = "chess_box";
  /// Where the reveal's buttons stand under one box and under ten.
  static constexpr float posYOne = -100, posYTen = -260;

  /// With the answer text of the event or of its reset.
  void Init(const std::string& text);
  void onClickClose();

  int Boxes() const { return myChessBox; }
  int TotalChessMan() const { return totalChessMan; }
  Enums::StatusReceive StatusBlack() const { return statusLeft; }
  Enums::StatusReceive StatusWhite() const { return statusRight; }
  const MilestoneTrackView& Track() const { return track; }
  bool IsRevealing() const;
  /// A set's gift is claimed by a tap once the set is whole; until then the tap does nothing.
  std::string_view WhyTapInertBelow(const Node& control) const override;

 private:
  struct ChessTypeGroup {
    ChessManType chessManType;
    std::vector<Ref<Node>> transItem;
  };

  void OnCreate() override;

  void showChessBoard(const JsonMap& chessMan);
  void showButtons();
  void showProgress();
  void checkShowPopupReset();
  void startCountdown();
  void loadPictures(const std::string& black, const std::string& white);
  void showInfoUser();
  void onClickOne();
  void onClickTen();
  void onClickOneGem();
  void onClickTenGem();
  void open(const std::string& type, int quantity);
  void openSummonChessBoxComplete(const std::string& result);
  void showPanelGift(const JsonList& gifts);
  void onStep(int position, const JsonMap& gift);
  void onRevealDone();
  void onClickSet(bool black);
  /// Whether the black or the white set's gift can be claimed now.
  bool claimsSet(bool black) const { return (black ? statusLeft : statusRight) == Enums::StatusReceive::Claim; }
  void onClickBonusItem(int mile);
  void onClickReset();
  void onClickPlus();
  void onEndEvent();
  void close();

  Ref<Button> btnOneTurn, btnTenTurn, btnOneTurnGem, btnTenTurnGem, btnPlus, transLeft, transRight, btnPanelClose,
      btnPanelOneTurn, btnPanelTenTurn, btnPanelOneTurnGem, btnPanelTenTurnGem, btnReset, btnClose;
  Ref<Text> txtOneTurnGem, txtTenTurnGem, txtQuantityBox, txtQuanLeft, txtQuanRight, txtProgress, txtRefresh,
      txtPanelOneTurnGem, txtPanelTenTurnGem;
  Ref<Node> giftLeft, giftRight, transEffLeft, transEffRight, transProgress, transformTimer, transPanelShowGift,
      transListOne, transListTen, transButtonParent, transPopupReset;
  Ref<Image> imgPetMainAll1, imgPetMainAll2;
  std::vector<Ref<MilestoneItem>> bonusItems;
  std::vector<Ref<ChessSquare>> squares;
  std::vector<Ref<SummonChessGroupItem>> listGroupGiftOne, listGroupGiftTen;
  Ref<GiftReveal> giftReveal;
  FIELDS(btnOneTurn, btnTenTurn, btnOneTurnGem, btnTenTurnGem, btnPlus, transLeft, transRight, btnPanelClose,
         btnPanelOneTurn, btnPanelTenTurn, btnPanelOneTurnGem, btnPanelTenTurnGem, btnReset, btnClose, txtOneTurnGem,
         txtTenTurnGem, txtQuantityBox, txtQuanLeft, txtQuanRight, txtProgress, txtRefresh, txtPanelOneTurnGem,
         txtPanelTenTurnGem, giftLeft, giftRight, transEffLeft, transEffRight, transProgress, transformTimer,
         transPanelShowGift, transListOne, transListTen, transButtonParent, transPopupReset, imgPetMainAll1,
         imgPetMainAll2, bonusItems, squares, listGroupGiftOne, listGroupGiftTen, giftReveal)

  /// Where each step of the reveal goes: a box (its gift −1 opens it) and a gift in it.
  struct Target {
    Ref<SummonChessGroupItem> group;
    int item = -1;
  };

  std::vector<ChessTypeGroup> chessManItems;
  MilestoneTrackView track;
  Enums::StatusReceive statusLeft = Enums::StatusReceive::None, statusRight = Enums::StatusReceive::None;
  int totalChessMan = 0, myChessBox = 0, price_one_turn = 0, price_ten_turn = 0, cost_gem = 0, idBonusGift = 0;
  int timeReset = 0;
  std::string strTimer;
  bool singleMode = true;
  std::vector<Target> targets;
  int pictureLoads = 0;
  Ref<TimerController> timerController;
};

}  // namespace vorn
