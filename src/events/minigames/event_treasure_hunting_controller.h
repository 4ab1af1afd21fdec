#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/enums.h"
#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "events/minigames/milestone_item.h"
#include "ui/wheels/wheel_gift_cell.h"

namespace vorn {

class Button;
class GiftReveal;
class Image;
class Text;
class TimerController;
class UIFader;

/// One card of the treasure-hunting board, face down until it is flipped.
class EventTreasureHuntingBrick : public Component {
 public:
  int Id = 0;
  Enums::StatusReceive Status = Enums::StatusReceive::None;
  bool FaceUp = false;
  Sprite FaceSprite;
  /// With the card, when it is pressed.
  Action<const Ref<EventTreasureHuntingBrick>&> OnClickReceive;

  /// Back to face down at once, with the default face.
  void TurnDown(const Sprite& defaultFace);
  /// Turns about its upright axis, taking its face half way, when `midway` runs.
  void TurnUp(float seconds, Action<> midway = {});
  /// Turns face down again, in two steps of `seconds`.
  void TurnBack(float seconds, const Sprite& defaultFace);
  const Ref<Node>& GiftContainer() const { return TransGiftContainer; }

 private:
  void OnCreate() override;

  Sprite BackSprite;
  Ref<Image> imgBrick;
  Ref<Button> btnBrick;
  Ref<Node> TransGiftContainer;
  FIELDS(BackSprite, imgBrick, btnBrick, TransGiftContainer)
};

/// One gift of the chest.
class EventTreasureHuntingGiftItem : public WheelGiftCell {};

/// A board of face-down cards flipped one at a time, a few a day for free. Under each is a gift, a blank or one of four
/// piece boxes; the four boxes open a chest. Every flip climbs the milestone track, and the board may be dealt again.
class EventTreasureHuntingController : public BasicModule {
 public:
  static inline Action<> OnClose, OnComplete;
  static void DisposeEvent();

  static constexpr int kPieceBoxes = 4;
  static constexpr int kTrackRound = 1000;

  /// With the answer text of the event.
  void InitData(const std::string& text);
  void onClickClose();

  int TotalPoint() const { return totalPoint; }
  int TurnFree() const { return turnFree; }
  int CountPieceBox() const { return countPieceBox; }
  bool IsShowDone() const { return isShowDone; }
  bool IsTurning() const { return turning > 0; }
  const std::vector<Ref<EventTreasureHuntingBrick>>& Cards() const { return cardList; }
  const MilestoneTrackView& Track() const { return track; }

 private:
  void OnCreate() override;
  void OnFirstFrame() override;

  Routine runTimer();
  void setDataTurnMove(int free);
  void faceUp(const Ref<EventTreasureHuntingBrick>& card, const JsonMap& gift, float seconds, Action<> midway = {});
  void onClickBrick(const Ref<EventTreasureHuntingBrick>& card);
  void onClickChest();
  void onClickCloseChest();
  void showChestPanel();
  void onClickReset();
  void onClickBonusItem(int mile);
  void showProgress();
  void startCountdown();
  void onEndEvent();
  void close();

  std::vector<Ref<EventTreasureHuntingBrick>> cardList;
  Ref<Node> goBrickContent, turnMoveFree, turnMoveFee, imgProgress, pannelGiftChest;
  Sprite faceSprite;
  std::vector<Sprite> trashSprite, PieceBoxSprite;
  std::vector<Ref<Node>> transGiftSampleContainer;
  Ref<Button> btnReset, btnChest, btnClose;
  Ref<Text> txtTurnMove, txtTurnMoveFee, txtTimeEvent, txtProgress;
  std::vector<Ref<MilestoneItem>> giftBonusItems;
  std::vector<Ref<EventTreasureHuntingGiftItem>> listGiftItem;
  Ref<GiftReveal> giftReveal;
  FIELDS(cardList, goBrickContent, turnMoveFree, turnMoveFee, imgProgress, pannelGiftChest, faceSprite, trashSprite,
         PieceBoxSprite, transGiftSampleContainer, btnReset, btnChest, btnClose, txtTurnMove, txtTurnMoveFee,
         txtTimeEvent, txtProgress, giftBonusItems, listGiftItem, giftReveal)

  MilestoneTrackView track;
  int totalPoint = 0, turnFree = 0, turnCost = 0, timeNextDay = 0;
  std::string statusChest;
  int countPieceBox = 0;
  bool isShowDone = false;
  int idBonusGift = 0;
  int turning = 0;
  RoutineHandle clock;
  int chestShows = 0;
  Ref<TimerController> timerControllerEndEvent;
};

}  // namespace vorn
