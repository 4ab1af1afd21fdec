#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "engine/render/sprite.h"
#include "events/minigames/milestone_item.h"

namespace vorn {

class Animator;
class Button;
class GiftReveal;
class Image;
class SpriteSheetHelper;
class Text;
class TimerController;
class UIFader;

/// One node of the dice board: a gift, or a frog, an angel or a devil.
class EventSantaGiftNode : public Component {
 public:
  std::string typeNode;

  void InitItem(const JsonMap& record, bool final);
  /// Plays a clip of the node's character once, and then its rest.
  void ShowEffect(const std::string& name);
  /// The node's gift rises and fades, and comes back.
  void EffectFlyGift();

 private:
  Ref<Node> transContainer, transSlot, transLastSlot;
  Ref<UIFader> faderUI;
  Ref<Node> prefabFrog, prefabDevil, prefabAngel;
  FIELDS(transContainer, transSlot, transLastSlot, faderUI, prefabFrog, prefabDevil, prefabAngel)

  Ref<Animator> animEffect;
};

/// One gift won in the run, in the row of results.
class EventSantaGiftItem : public Component {
 public:
  void Show(const JsonMap& gift);

 private:
  Ref<Node> transGiftContainer;
  FIELDS(transGiftContainer)
};

/// A path of 36 nodes after a start, which a character walks by the throws of a die: a gift node pays its gift, an
/// angel throws again, a frog jumps the character forward or back, and a devil ends the run. Each throw's face climbs
/// a milestone track.
class EventSantaGiftController : public BasicModule {
 public:
  static inline Action<> OnClose, OnComplete;
  static void DisposeEvent();

  static constexpr const char* NAME_EVENT_KEY = "event_santa_gift_home_3";
  static constexpr int kLastNode = 36;
  /// The nodes whose gifts are announced to the server.
  static constexpr int arrBroadCast[]{34, 35, 36};

  /// With the answer text of the event.
  void Init(const std::string& text);
  void onClickClose();

  bool IsRunning() const { return isRunning; }
  bool IsFree() const { return isFree; }
  int TotalPoint() const { return totalPoint; }
  int CurPos() const { return curPos; }
  /// The node on which the character stands, by where it is drawn.
  int NodeUnderCharacter() const;
  const MilestoneTrackView& Track() const { return track; }

 private:
  void OnCreate() override;
  void OnDisable() override;

  void setAnimation();
  void face(int next);
  void onClickRollDice();
  void onRollAnswer(const std::string& result);
  void runEffDice();
  void onDiceShown(int record);
  void runCharactorNode(int record, int nodes, bool frog, bool backwards);
  void arrive(int record);
  void delayRollDice(float seconds);
  void endAllStep();
  void addResult(const JsonMap& gift);
  void onClickBonusItem(int mile);
  void showProgress();
  void startCountdown();
  void onEndEvent();
  void onClickButtonHelp();
  void close();
  void putCharacter(int node);

  std::vector<Ref<EventSantaGiftNode>> giftNodes;
  Ref<Button> btnRoll;
  Ref<Node> transCharactor, giftContainer, transFreeBox, transEffLight, imgProgress;
  Ref<Animator> animCharactor;
  Ref<SpriteSheetHelper> effRollDice;
  Ref<Image> imageDice;
  std::vector<Sprite> sprFaceDice;
  Ref<Text> txtCostRoll, txtFreeIn, txtTimeEndEvent, txtProgress;
  std::vector<Ref<MilestoneItem>> giftBonusItems;
  Ref<GiftReveal> giftReveal;
  Ref<EventSantaGiftItem> prefabResult;
  FIELDS(giftNodes, btnRoll, transCharactor, giftContainer, transFreeBox, transEffLight, imgProgress, animCharactor,
         effRollDice, imageDice, sprFaceDice, txtCostRoll, txtFreeIn, txtTimeEndEvent, txtProgress, giftBonusItems,
         giftReveal, prefabResult)
  OPERATIONS(onClickButtonHelp)

  MilestoneTrackView track;
  int roll_dice_fee = 0, totalPoint = 0;
  bool isFree = false, isTurnFree = false, isRunning = false;
  JsonList listStep = JsonList::New();
  int curStep = 0, maxStep = 0, curPos = 0, curNodeInStep = 0;
  int idBonusGift = 0;
  /// Counts the runs, so that a step of a run cut short does nothing.
  int run = 0;
  Ref<TimerController> timerControllerEndEvent;
};

}  // namespace vorn
