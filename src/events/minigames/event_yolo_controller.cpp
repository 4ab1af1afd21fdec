/*
 * Runs a wheel of gift slots on which a light travels and stops at the gift the server has drawn.
 * Init fills the slots from the reply and gives each choosable slot a wish, taken from the stored
 * choices or handed out in order. The picker changes those wishes in memory and stores them when
 * it closes, and a spin sends them along. The drawn gift is held from the moment the answer
 * arrives and handed out when the light stops; isSpin blocks the picker, a second spin and the
 * close button until then.
 */
#include "events/minigames/event_yolo_controller.h"
#include "events/minigames/event_window.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/holdings.h"
#include "core/number_text.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "core/utilities/views.h"
#include "engine/anim/tween.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/rewards/claim_step.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/gift_reveal.h"
#include "ui/widgets/sliding_bar.h"

namespace vorn {

REGISTER_COMPONENT(YoloNoteGiftItem)
REGISTER_COMPONENT(YoloSelectGiftItem)
REGISTER_COMPONENT(EventYoloController)
ON_RELOAD(EventYoloController::DisposeEvent)

namespace {

constexpr const char* kEvent = "yolo";
constexpr const char* kModule = "event_yolo";
constexpr const char* kBroadcast = "yolo_event_name_home";
// Counted from zero. This slot has its choose button above its middle, at 59, where the others
// have it at -47.
constexpr int kFifthSlot = 4;
// The pause between two slots where the curve gives 1; a curve value of 2 makes it 0.3 seconds.
constexpr float kStepSeconds = 0.15f;
constexpr float kFirstStep = 0.01f;
constexpr float kBarSeconds = 0.5f;

constexpr MilestoneTrack kBar{.offset = 25, .missingX = 100, .cap = 515};

MainGameController& router() { return MainGameController::Instance(); }

ClaimStep& claims() {
  static ClaimStep step(kModule, kBroadcast);
  return step;
}

}  // namespace

void YoloNoteGiftItem::OnCreate() {
  btnSelect->OnClick += Bind(this, [this] { OnSelect(id); });
}

void YoloNoteGiftItem::InitItem(const JsonMap& record, const JsonMap& gift, int position) {
  IsSelect = false;
  id = record.GetInt("id").Value();
  Index = record.GetInt("index").Value();
  if (record.GetBool("is_choose")) {
    IsSelect = true;
    btnSelect->SetActive(true);
    btnSelect->GetNode()->SetLocalPosition({0, position == kFifthSlot ? 59.0f : -47.0f});
  } else {
    btnSelect->SetActive(false);
  }
  ShowGift(gift);
  SetHighlight(false);
}

// Also used when the player changes a wish, so the old picture goes first. An empty gift leaves
// the slot blank.
void YoloNoteGiftItem::ShowGift(const JsonMap& gift) {
  GameUtilities::ClearTransform(transGiftContainer);
  if (!gift.IsNullOrEmpty()) GiftManager::Instance().ShowItemHaveFrame(gift, transGiftContainer, Alignment::Center);
}

void YoloNoteGiftItem::SetHighlight(bool on) { ImgEff->SetAlpha(on ? 1 : 0); }

void YoloNoteGiftItem::ShowEnd() {
  // Shown afresh at every stop; the effect ends by itself.
  transEffectEnd->SetActive(false);
  transEffectEnd->SetActive(true);
}

void YoloSelectGiftItem::OnCreate() {
  colorText = Color::Parse("#F4B260").value_or(Color::White());
  if (const Ref<Button> button = GetNode()->Get<Button>()) button->OnClick += Bind(this, &YoloSelectGiftItem::OnClick);
}

void YoloSelectGiftItem::OnClick() {
  // A gift held by a slot ignores the press, so the picker cannot give one wish to two slots.
  if (CurrentSelected == 0) OnSelect(ID);
}

void YoloSelectGiftItem::Init(int key, const JsonMap& gift, int heldBy) {
  SetActive(true);
  ID = key;
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemHaveFrame(gift, transGiftContainer, Alignment::Center);
  SetHeldBy(heldBy);
}

// Zero means free, so slot numbers have to start at 1. A held gift is checked, greyed and slightly
// faded.
void YoloSelectGiftItem::SetHeldBy(int slot) {
  CurrentSelected = slot;
  const bool taken = slot > 0;
  transChecked->SetActive(taken);
  GameExtension::SetGrayColor(transGiftContainer, taken);
  canvasGroup->SetAlpha(taken ? 0.75f : 1);
}

void EventYoloController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

void EventYoloController::OnCreate() {
  btnSpin->OnClick += Bind(this, &EventYoloController::onClickSpin);
  btnClosePanel->OnClick += Bind(this, &EventYoloController::onCloseSelectGift);
  track = MilestoneTrackView(bonusItems, kBar, true);
  track.OnClaim(Bind(this, &EventYoloController::onClickBonusItem));
  giftReveal->OnStep =
      Bind(this, [](int, const JsonMap& gift) { GiftManager::Instance().ShowGiftReceive(gift, kModule, "", false); });
  ShowEventBackBar(*this, Bind(this, &EventYoloController::onClickClose));
}

// The wishes are keyed by their number written as text.
JsonMap EventYoloController::wishGift(int key) const { return listDataSelect.GetDictionary(std::to_string(key)); }

void EventYoloController::Init(const JsonMap& reply) {
  SetActive(true);
  txtTimeEvent->GetNode()->Parent()->SetActive(false);
  transSelectGift->SetActive(false);
  const JsonMap data = reply.GetDictionary("data");
  // A spin that the last close cut short has handed over its gift.
  giftReveal->Finish();

  turnCanSpin = data.GetInt("turn").Value();
  priceTurn = data.GetInt("fee_turn").Value();
  txtCost->SetText(std::to_string(priceTurn));
  // A reply without a limit keeps the one known before.
  if (data.ContainsKey("limit_day")) MAX_TURN = data.GetInt("limit_day").Value();

  const JsonMap event = router().GetDataEventByKey(kEvent);
  // The event's id is part of the key, so a new event does not pick up the wishes stored for an
  // older one.
  KEY_CACHE = kCachePrefix + std::to_string(event.IsNullOrEmpty() ? 0 : event.GetInt("id").Value());
  dataCacheSelected = GameExtension::TryToDictionary(GameUtilities::GetStringPref(KEY_CACHE, "", true));
  // The loop below writes defaults into this map, so it needs a real one even when nothing was
  // stored.
  if (dataCacheSelected.IsNullOrEmpty()) dataCacheSelected = JsonMap::New();

  listDataSelect = data.GetDictionary("gift_choose");
  if (listDataSelect.IsNullOrEmpty()) listDataSelect = JsonMap::New();
  lengthItems = static_cast<int>(listItems.size());
  int nextDefault = 1;
  const JsonList slots = data.GetList("random");
  for (int i = 0; i < std::min(slots.Count(), lengthItems); ++i) {
    const JsonMap record = slots[i].AsMap();
    const std::string slot = std::to_string(record.GetInt("index").Value());
    JsonMap gift = record.GetDictionary("gift");
    if (record.GetBool("is_choose")) {
      // A slot keeps the wish stored for it; the others take the wishes in order, whatever the others hold.
      int key = dataCacheSelected.GetInt(slot).Value();
      // With choosable slots 2, 5 and 7 and nothing stored, they get wishes 1, 2 and 3. If slot 5
      // has wish 4 stored, it keeps that, and slots 2 and 7 get 1 and 2.
      if (!dataCacheSelected.ContainsKey(slot)) {
        key = nextDefault++;
        dataCacheSelected.Set(slot, key);
      }
      gift = wishGift(key);
    } else {
      // A slot that is no longer choosable loses its wish, which would otherwise still be sent
      // with a spin and mark a gift as held.
      dataCacheSelected.Remove(slot);
    }
    listItems[i]->InitItem(record, gift, i);
    listItems[i]->OnSelect = Bind(this, &EventYoloController::onShowSelectPanel);
  }
  for (int i = slots.Count(); i < lengthItems; ++i) listItems[i]->SetActive(false);

  track.FillFromMap(data.GetDictionary("bonus"));
  totalTurn = data.GetInt("total_turn").Value();
  startCountdown();
  // A spin cut short by closing may never have reached stop, and the flag would then block the
  // next one.
  isSpin = false;
  Tweens::Delay(this, 0.02f, Bind(this, &EventYoloController::showProgress));
  writeLimit();
  AddActionBack(Bind(this, &EventYoloController::onClickClose));
  OnComplete.Take()();
}

// Shows turns used against the limit: 47 left of 50 reads 3/50. More turns left than the limit
// shows as 0 used, not as a negative number.
void EventYoloController::writeLimit() {
  // Both counts come from the answer, so their difference may lie beyond an int.
  const int64_t spun = std::max(int64_t{MAX_TURN} - turnCanSpin, int64_t{0});
  txtLimit->SetText(Localised("limit", std::to_string(spun) + "/" + std::to_string(MAX_TURN)));
}

// Rebuilds the picker for one slot: all entries are hidden first, then shown again for the wishes
// that exist, each marked with the slot that holds it.
void EventYoloController::onShowSelectPanel(int slot) {
  if (isSpin) return;
  transSelectGift->SetActive(true);
  for (const Ref<YoloSelectGiftItem>& item : listSelectItems) item->SetActive(false);
  curItem = slot;
  std::vector<int> keys;
  for (const auto& [key, gift] : listDataSelect) keys.push_back(ParseNumber<int>(key).Value());
  // Sorted as numbers, since as text 10 would come before 2.
  std::ranges::sort(keys);
  for (int key : keys) {
    // Wishes are expected to be numbered from 1 without gaps: with keys 1, 2, 3 and 7 there are
    // four, so 7 ends the loop. The next check keeps key - 1 inside the widget list.
    if (key > static_cast<int>(keys.size())) break;
    if (key < 1 || key > static_cast<int>(listSelectItems.size())) continue;
    int heldBy = 0;
    for (const auto& [holder, held] : dataCacheSelected) {
      // When two slots hold the same wish, the one visited last is the one marked.
      if (held.ToInt() == key) heldBy = ParseNumber<int>(holder).Value();
    }
    const Ref<YoloSelectGiftItem>& item = listSelectItems[key - 1];
    item->Init(key, wishGift(key), heldBy);
    item->OnSelect = Bind(this, &EventYoloController::onSelectHandle);
  }
}

// Moves the slot's mark to the new wish: when slot 2 goes from wish 1 to wish 4, entry 1 becomes
// free and entry 4 is held by 2. The choice is only in memory until the picker closes.
void EventYoloController::onSelectHandle(int key) {
  for (const Ref<YoloSelectGiftItem>& item : listSelectItems) {
    if (item->ID != key && item->CurrentSelected == curItem) item->SetHeldBy(0);
    if (item->ID == key) item->SetHeldBy(curItem);
  }
  dataCacheSelected.Set(std::to_string(curItem), key);
  for (const Ref<YoloNoteGiftItem>& slot : listItems) {
    if (slot->id == curItem) slot->ShowGift(wishGift(key));
  }
}

void EventYoloController::onCloseSelectGift() {
  transSelectGift->SetActive(false);
  // The one place where wishes are stored, including the defaults that Init handed out.
  GameUtilities::SaveDataPref(KEY_CACHE, dataCacheSelected.ToJson(), true);
}

void EventYoloController::onClickSpin() {
  if (isSpin) return;
  if (turnCanSpin <= 0) return PopupController::Instance().ShowAlertBubble(Localised("yolo_has_opened_today"));
  if (UserInfo::Gem < priceTurn) return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"));
  // Set before the request goes out, so further presses are ignored while the answer is on its
  // way. A refusal clears it below; otherwise stop does.
  isSpin = true;
  // The wish map goes along as it stands in memory, with defaults that may not have been stored
  // yet.
  ServiceHelper::Instance().Waited().OnGetGiftEventYolo(
      Bind(this,
           [this](const std::string& result) {
             const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
             if (answer.GetInt("code") != 1) {
               isSpin = false;
               return writeLimit();
             }
             const JsonMap data = answer.GetDictionary("data");
             dataGiftReceive = data.GetDictionary("gift");
             // The gift is the player's from now on: it is handed over when the light stops, or at once if the
             // window goes first.
             giftReveal->Hold({{dataGiftReceive, 0}}, kModule);
             AddToHolding(totalTurn, HoldingCount::Steps(1), "turns");
             --turnCanSpin;
             track.Reach(totalTurn);
             if (turnCanSpin <= 0) HomeController::DispatchNotify(Enums::RedDotNotify::Yolo, false, true);
             if (router().infoUser) router().infoUser->ShowGem(UserInfo::Gem.Value());
             showProgress();
             // The light moves by list position, while the answer names a slot by its Index, so
             // the one is looked up from the other. Without a match the light stops at the first
             // slot.
             int target = 0;
             for (int k = 0; k < lengthItems; ++k) {
               if (listItems[k]->ActiveSelf() && listItems[k]->Index == data.GetInt("index")) target = k;
             }
             writeLimit();
             StartRoutine(startFadeInRun(target));
           }),
      dataCacheSelected.ToJson());
}

// The numbers are pairs of time and value in rising time, joined by straight lines. With 0, 1, 2,
// 3 the value at time 1 is 2; before time 0 it is 1 and after time 2 it stays 3. Without a single
// pair the pace is constant.
float EventYoloController::curve(float time) const {
  if (animationCurve.size() < 2) return 1;
  if (time <= animationCurve[0]) return animationCurve[1];
  for (size_t k = 2; k + 1 < animationCurve.size(); k += 2) {
    const float t0 = animationCurve[k - 2], v0 = animationCurve[k - 1];
    const float t1 = animationCurve[k], v1 = animationCurve[k + 1];
    // Two points at the same time form a jump and give the later value, which also avoids dividing
    // by zero.
    if (time <= t1) return t1 > t0 ? v0 + (v1 - v0) * (time - t0) / (t1 - t0) : v1;
  }
  return animationCurve.back();
}

// Runs numLoop laps and then on to the target. A lap counts when the light wraps to the first
// slot, so with 8 slots, 3 laps, a start at 0 and target 5 it takes 24 + 5 = 29 steps.
Routine EventYoloController::startFadeInRun(int target) {
  curLoop = 0;
  curTimeRun = 0;
  for (const Ref<YoloNoteGiftItem>& slot : listItems) slot->SetActive(true);
  // Starts where the last spin stopped, kept within the present list; the inner maximum keeps the
  // bounds valid when there are no slots.
  int current = std::clamp(curIndexEff, 0, std::max(lengthItems - 1, 0));
  co_await Seconds(kFirstStep);
  // Without slots there would be nothing to index and no target to reach, so the loop must not
  // start.
  while (lengthItems > 0 && (curLoop < numLoop || current != target)) {
    listItems[current]->SetHighlight(false);
    if (++current >= lengthItems) {
      current = 0;
      ++curLoop;
    }
    listItems[current]->SetHighlight(true);
    const float wait = curve(curTimeRun) * kStepSeconds;
    co_await Seconds(wait);
    // Adds up the planned pauses and not the real time passed, so a slow frame does not change the
    // rhythm.
    curTimeRun += wait;
  }
  stop(target);
}

// Ends the spin: frees the controls, remembers the place for the next start and leaves just the
// target lit.
void EventYoloController::stop(int target) {
  isSpin = false;
  curIndexEff = target;
  for (int k = 0; k < lengthItems; ++k) listItems[k]->SetHighlight(k == target);
  if (target >= lengthItems) return;
  listItems[target]->ShowEnd();
  // Releases the gift held since the answer; OnStep then shows it to the player.
  giftReveal->HandOutNext();
  // Only a gift won on a choosable slot is broadcast.
  if (listItems[target]->IsSelect) GiftManager::SendBroadCastGift(dataGiftReceive, kBroadcast);
}

// The text stops at the highest milestone: 120 turns against 100 read 100/100. The bar gets the
// uncapped count.
void EventYoloController::showProgress() {
  const int top = track.Highest();
  SlidingBar::Slide(transProgress, track.BarX(totalTurn), kBarSeconds);
  txtProgress->SetText(std::to_string(std::min(totalTurn, top)) + "/" + std::to_string(top));
}

void EventYoloController::onClickBonusItem(int mile) {
  PlayButtonSound();
  idBonusGift = mile;
  claims().Claim(
      [mile](const ClaimStep::Answer& answer) { ServiceHelper::Instance().OnGetBonusEventYolo(answer, mile); },
      Bind(this, [this](const JsonMap&) {
        track.MarkClaimed(idBonusGift);
        if (turnCanSpin <= 0) HomeController::DispatchNotify(Enums::RedDotNotify::Yolo, false, true);
      }));
}

void EventYoloController::startCountdown() {
  ShowEventEndsIn(*this, timerControllerEndEvent, kEvent, txtTimeEvent, Bind(this, &EventYoloController::onEndEvent));
}

void EventYoloController::onEndEvent() { ShowEventExpired(Bind(this, &EventYoloController::close)); }

// A press during a spin does nothing, and one with the picker open closes and stores the picker.
// In both cases the window stays, so the handler is registered again for the next press.
void EventYoloController::onClickClose() {
  if (isSpin) return AddActionBack(Bind(this, &EventYoloController::onClickClose));
  if (transSelectGift->ActiveSelf()) {
    onCloseSelectGift();
    return AddActionBack(Bind(this, &EventYoloController::onClickClose));
  }
  PlayButtonSound();
  close();
}

// The expiry alert comes here directly, past the checks above, so a window can also close during a
// spin.
void EventYoloController::close() { CloseEventWindow(*this); }

}  // namespace vorn
