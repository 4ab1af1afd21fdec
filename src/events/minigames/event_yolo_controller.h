#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "engine/base/color.h"
#include "engine/scene/routine.h"
#include "events/minigames/milestone_item.h"

namespace vorn {

class Button;
class FadeGroup;
class GiftReveal;
class Image;
class Text;
class TimerController;

/// One slot of the ring: its own gift, or the wish that the player has chosen for it.
class YoloNoteGiftItem : public Component {
 public:
  int id = 0;
  int Index = 0;
  bool IsSelect = false;
  /// With `id`, when its wish button is pressed.
  Action<int> OnSelect;

  void InitItem(const JsonMap& record, const JsonMap& gift, int position);
  void ShowGift(const JsonMap& gift);
  void SetHighlight(bool on);
  void ShowEnd();

 private:
  void OnCreate() override;

  Ref<Node> transGiftContainer, transEffectEnd;
  Ref<Button> btnSelect;
  Ref<Image> ImgEff;
  FIELDS(transGiftContainer, transEffectEnd, btnSelect, ImgEff)
};

/// One gift that a wish slot may choose, free or held by a slot.
class YoloSelectGiftItem : public Component {
 public:
  int ID = 0;
  /// The slot that holds it; 0 when it is free.
  int CurrentSelected = 0;
  Action<int> OnSelect;

  void Init(int key, const JsonMap& gift, int heldBy);
  void SetHeldBy(int slot);

 private:
  void OnCreate() override;
  void OnClick();

  Ref<Node> transGiftContainer, transChecked;
  Ref<FadeGroup> canvasGroup;
  FIELDS(transGiftContainer, transChecked, canvasGroup)

  Color colorText;
};

/// A ring of gift slots over which a light runs and stops where the server has drawn. Some slots hold a wish that the
/// player chooses from a shared list; spins cost gems and are limited each day, and each climbs a milestone track.
class EventYoloController : public BasicModule {
 public:
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  static constexpr const char* kCachePrefix = "event_yolo_gift_selected";

  /// With the parsed answer of the event.
  void Init(const JsonMap& reply);
  void onClickClose();

  bool IsSpin() const { return isSpin; }
  int TurnCanSpin() const { return turnCanSpin; }
  int TotalTurn() const { return totalTurn; }
  int HighlightAt() const { return curIndexEff; }
  const JsonMap& Choices() const { return dataCacheSelected; }
  const std::vector<Ref<YoloNoteGiftItem>>& Slots() const { return listItems; }
  const std::vector<Ref<YoloSelectGiftItem>>& Wishes() const { return listSelectItems; }
  const MilestoneTrackView& Track() const { return track; }

 private:
  void OnCreate() override;

  JsonMap wishGift(int key) const;
  void onShowSelectPanel(int slot);
  void onSelectHandle(int key);
  void onCloseSelectGift();
  void onClickSpin();
  void writeLimit();
  void showProgress();
  Routine startFadeInRun(int target);
  void stop(int target);
  float curve(float time) const;
  void onClickBonusItem(int mile);
  void startCountdown();
  void onEndEvent();
  void close();

  Ref<Button> btnSpin, btnClosePanel;
  Ref<Text> txtCost, txtLimit, txtTimeEvent, txtProgress;
  std::vector<Ref<YoloNoteGiftItem>> listItems;
  std::vector<Ref<YoloSelectGiftItem>> listSelectItems;
  std::vector<Ref<MilestoneItem>> bonusItems;
  Ref<Node> transProgress, transSelectGift;
  /// The light's pace: pairs of seconds run and the share of a step's 0.15 s, between which it is interpolated.
  std::vector<float> animationCurve{0, 0.25f, 2.5f, 0.25f, 3.5f, 1, 4.5f, 2.5f};
  Ref<GiftReveal> giftReveal;
  FIELDS(btnSpin, btnClosePanel, txtCost, txtLimit, txtTimeEvent, txtProgress, listItems, listSelectItems, bonusItems,
         transProgress, transSelectGift, animationCurve, giftReveal)

  MilestoneTrackView track;
  int turnCanSpin = 0, priceTurn = 0, MAX_TURN = 2, totalTurn = 0, idBonusGift = 0;
  bool isSpin = false;
  JsonMap listDataSelect = JsonMap::New();
  JsonMap dataCacheSelected = JsonMap::New();
  std::string KEY_CACHE;
  int curItem = 0;
  JsonMap dataGiftReceive;
  int lengthItems = 0, curIndexEff = 0, numLoop = 7, curLoop = 0;
  float curTimeRun = 0;
  Ref<TimerController> timerControllerEndEvent;
};

}  // namespace vorn
