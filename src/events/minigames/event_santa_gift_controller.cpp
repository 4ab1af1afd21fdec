/*
 * Plays a board game in which one server answer holds a whole run and the window only acts it out.
 * Init fills the board; a click on the roll button requests a run, and onRollAnswer stores its
 * records and gives all its gifts to the reveal. Control then loops through runEffDice,
 * onDiceShown, runCharactorNode and arrive until endAllStep. The dice, walking and delay callbacks
 * remember the value of `run` they started under and do nothing once it has changed, which is how
 * a close or a new Init stops them. A milestone track beside the board counts the rolled points.
 */
#include "events/minigames/event_santa_gift_controller.h"
#include "events/minigames/event_window.h"

#include <algorithm>
#include <cmath>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/holdings.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/popups/ui_fader.h"
#include "ui/rewards/claim_step.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/gift_reveal.h"
#include "ui/widgets/sliding_bar.h"
#include "ui/widgets/sprite_sheet_helper.h"

namespace vorn {

REGISTER_COMPONENT(EventSantaGiftNode)
REGISTER_COMPONENT(EventSantaGiftItem)
REGISTER_COMPONENT(EventSantaGiftController)
ON_RELOAD(EventSantaGiftController::DisposeEvent)

namespace {

// Three names for one event, each with its own use: kEvent looks up the time left, kModule labels
// claims and gift reveals, and kHelp picks the help page. They are not interchangeable.
constexpr const char* kEvent = "roll_dice";
constexpr const char* kModule = "event_santa_gift";
constexpr const char* kHelp = "santa_gift";
constexpr float kWalkStep = 0.15f;
constexpr float kFrogStep = 0.035f;
// Pauses in seconds before the next die, after a gift and after an angel.
constexpr float kAfterGift = 0.015f;
constexpr float kAfterAngel = 0.055f;

constexpr MilestoneTrack kBar{.offset = 35, .missingX = 0, .cap = 618};

MainGameController& router() { return MainGameController::Instance(); }

// Built on first use and then shared by every instance of the window, since it is a function-local
// static.
ClaimStep& claims() {
  static ClaimStep step(kModule);
  return step;
}

}  // namespace

// Can be called again on a used node: it empties the container first and then builds the content
// for the new type. A type other than the four below leaves the slot empty.
void EventSantaGiftNode::InitItem(const JsonMap& record, bool final) {
  typeNode = record.GetString("type");
  GameUtilities::ClearTransform(transContainer);
  // The old animator belonged to the character just cleared. Without this reset, a node that turns
  // from a frog into a gift would still hold it, and ShowEffect would try to play on it.
  animEffect = {};
  transLastSlot->SetActive(final);
  transSlot->SetActive(!final);
  const auto place = [this](const Ref<Node>& prefab, float scale, Vec2 at) {
    // With no prefab the node stays empty and animEffect unset, so ShowEffect later does nothing
    // while the run carries on.
    if (!prefab) return;
    const Ref<Node> character = PrefabsHelper::CloneGameObject(prefab, transContainer, scale);
    character->SetLocalPosition(at);
    animEffect = character->GetInChildren<Animator>();
  };
  if (typeNode == "gift") {
    GiftManager::Instance().ShowItemNoFrame(record.GetDictionary("gift"), transContainer, Alignment::Center);
    if (final) transContainer->SetScale(0.6f);
  } else if (typeNode == "frog") {
    place(prefabFrog, 1, {0, -20});
  } else if (typeNode == "devil") {
    place(prefabDevil, 1.6f, {0, -10});
  } else if (typeNode == "angel") {
    place(prefabAngel, 1.5f, {0, 0});
  }
}

void EventSantaGiftNode::ShowEffect(const std::string& name) {
  if (!animEffect) return;
  animEffect->Stop();
  // Works once: it removes itself before starting "idle", so the end of an idle clip does not call
  // it again.
  animEffect->OnClipComplete = Bind(this, [this](const std::string&) {
    animEffect->OnClipComplete.Clear();
    animEffect->Play("idle");
  });
  animEffect->Play(name);
}

// The gift icon rises 100 units in 1.5 s while fading out in 1.2 s, then reappears in its place
// and grows from 0.3 to 0.6. The node keeps its icon; only the picture moves, and the gift itself
// is handed over in arrive.
void EventSantaGiftNode::EffectFlyGift() {
  faderUI->SetAlpha(1);
  faderUI->FadeOut(1.2f);
  transContainer->SetLocalPosition({0, 0});
  Tweens::MoveLocalY(transContainer, 100, 1.5f).OnComplete(Bind(this, [this] {
    faderUI->SetAlpha(0.5f);
    faderUI->FadeIn(0.3f);
    transContainer->SetScale(0.3f);
    Tweens::Scale(transContainer, 0.6f, 0.3f);
    transContainer->SetLocalPosition({0, 0});
  }));
}

void EventSantaGiftItem::Show(const JsonMap& gift) {
  GameUtilities::ClearTransform(transGiftContainer);
  transGiftContainer->SetActive(false);
  // The gift is captured by value because the caller's map may be gone when the delay of 0.1 s
  // ends. The container stays hidden until then, so the card does not show empty contents.
  Tweens::Delay(this, 0.1f, Bind(this, [this, gift] {
                  transGiftContainer->SetActive(true);
                  GiftManager::Instance().ShowItemGift(gift, transGiftContainer);
                  GetNode()->SetScale(0.8f);
                  Tweens::Scale(GetNode(), 1, 1).SetEase(Ease::OutElastic);
                }));
}

// The callbacks are static and would otherwise keep handlers across a reload, so this is
// registered with ON_RELOAD above.
void EventSantaGiftController::DisposeEvent() {
  OnClose.Clear();
  OnComplete.Clear();
}

void EventSantaGiftController::OnCreate() {
  btnRoll->OnClick += Bind(this, &EventSantaGiftController::onClickRollDice);
  ShowEventBackBar(*this, Bind(this, &EventSantaGiftController::onClickClose),
                   Bind(this, &EventSantaGiftController::onClickButtonHelp));
  track = MilestoneTrackView(giftBonusItems, kBar, false);
  track.OnClaim(Bind(this, &EventSantaGiftController::onClickBonusItem));
  // Every gift the reveal hands over is shown here, whether arrive released it or Finish did. The
  // step number is not needed.
  giftReveal->OnStep =
      Bind(this, [](int, const JsonMap& gift) { GiftManager::Instance().ShowGiftReceive(gift, kModule, "", false); });
}

void EventSantaGiftController::OnDisable() {
  // However the window goes, the run in play ends there; its reveal hands over the rest of its gifts.
  ++run;
  isRunning = false;
}

void EventSantaGiftController::onClickButtonHelp() { router().ShowHelp(kHelp); }

void EventSantaGiftController::Init(const std::string& text) {
  SetActive(true);
  const JsonMap data = GameUtilities::ParseStringToDictionary(text).GetDictionary("data");
  // A run that a close cut short has handed over its gifts; nothing of it goes on.
  ++run;
  giftReveal->Finish();
  isRunning = false;
  roll_dice_fee = data.GetInt("roll_dice_fee").Value();
  const JsonMap nodes = data.GetDictionary("list_node");
  // Node 0 is the start and gets no content. With 10 widgets the keys read are "1" to "9", and 9
  // gets the final slot. A key absent from the answer leaves that node as it was.
  const int last = static_cast<int>(giftNodes.size()) - 1;
  for (int i = 1; i <= last; ++i) {
    const std::string key = std::to_string(i);
    if (nodes.ContainsKey(key)) giftNodes[i]->InitItem(nodes.GetDictionary(key), i == last);
  }
  totalPoint = data.GetInt("total_point").Value();
  track.FillFromMap(data.GetDictionary("progress"));
  showProgress();
  isFree = data.GetBool("is_free");
  HomeController::DispatchNotify(Enums::RedDotNotify::SantaGift, isFree, true);
  putCharacter(0);
  setAnimation();
  curPos = 0;
  AddActionBack(Bind(this, &EventSantaGiftController::onClickClose));
  OnComplete.Take()();
  effRollDice->SetActive(false);
  imageDice->SetActive(false);
  btnRoll->SetActive(true);
  transEffLight->SetActive(true);
  GameUtilities::ClearTransform(giftContainer);
  giftContainer->Parent()->SetActive(false);
  Tweens::Delay(this, 0.02f, Bind(this, &EventSantaGiftController::showProgress));
  startCountdown();
  txtCostRoll->SetText(std::to_string(roll_dice_fee));
  txtFreeIn->SetActive(false);
  transFreeBox->SetActive(isFree);
  txtCostRoll->GetNode()->Parent()->SetActive(!isFree);
  SoundController::Instance().PlaySoundMusic("MainEvent", true);
}

// The running move is stopped first, or it would drag the character away from the node it was just
// put on. An index off the board still stops the move but leaves the character where it is.
void EventSantaGiftController::putCharacter(int node) {
  Tweens::KillOf(transCharactor);
  if (node >= 0 && node < static_cast<int>(giftNodes.size())) {
    transCharactor->SetLocalPosition(giftNodes[node]->GetNode()->LocalPosition());
  }
}

// Works from the drawn position, which lags behind curPos during a move. Squared distances are
// enough for comparing; on a tie the lower index wins, and an empty board gives 0.
int EventSantaGiftController::NodeUnderCharacter() const {
  int nearest = 0;
  float best = 1e9f;
  for (size_t k = 0; k < giftNodes.size(); ++k) {
    const Vec2 d = giftNodes[k]->GetNode()->LocalPosition() - transCharactor->LocalPosition();
    if (const float distance = d.x * d.x + d.y * d.y; distance < best) {
      best = distance;
      nearest = static_cast<int>(k);
    }
  }
  return nearest;
}

void EventSantaGiftController::setAnimation() {
  animCharactor->Stop();
  animCharactor->Play("idle", true);
}

void EventSantaGiftController::face(int next) {
  if (next < 0 || next >= static_cast<int>(giftNodes.size())) return;
  // Must run before the move starts, since it compares the next node with where the character
  // stands now. Nodes straight above or below have equal x and turn the character left.
  const bool right = giftNodes[next]->GetNode()->LocalPosition().x > transCharactor->LocalPosition().x;
  transCharactor->SetScale({right ? 1.0f : -1.0f, 1});
}

void EventSantaGiftController::onClickRollDice() {
  PlayButtonSound();
  std::string kind = "gem";
  // A free turn comes before the gem check, so it works with too few gems. Only the paid branch
  // returns the character to the start: Init, which grants the free turn, has already put it
  // there, while a paid roll may follow a finished run.
  if (isFree) {
    kind = "free";
    // Remembers which kind was requested. The free turn itself is used up only when a good answer
    // arrives, so a failed request leaves it available.
    isTurnFree = true;
  } else if (UserInfo::Gem < roll_dice_fee) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"));
  } else {
    putCharacter(0);
    isTurnFree = false;
  }
  ServiceHelper::Instance().Waited().OnRollDiceSantaGift(Bind(this, &EventSantaGiftController::onRollAnswer), kind);
}

void EventSantaGiftController::onRollAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // The roll button is hidden only further down, so after a refused request the player can press
  // it again.
  if (answer.GetInt("code") != 1) return;
  listStep = answer.GetList("data");
  // An empty list makes maxStep 0, and runEffDice then ends the run at once and brings the button
  // back.
  if (listStep.IsNullOrEmpty()) listStep = JsonList::New();
  ++run;
  isRunning = true;
  curStep = 0;
  curPos = 0;
  maxStep = listStep.Count();
  if (isTurnFree) {
    HomeController::DispatchNotify(Enums::RedDotNotify::SantaGift, false, true);
    isFree = false;
    transFreeBox->SetActive(false);
    txtCostRoll->GetNode()->Parent()->SetActive(true);
  } else {
    if (router().infoUser) router().infoUser->ShowGem(UserInfo::Gem.Value());
  }
  // The gifts of the run are the player's now: each is handed over as the character lands on it, and whatever a close
  // or a devil cuts short, at once.
  std::vector<GiftReveal::Step> gifts;
  for (const JsonMap& record : listStep.Maps()) {
    if (record.GetString("type") == "gift") gifts.push_back({record.GetDictionary("gift"), 0});
  }
  // Must come before runEffDice, because arrive releases these one by one with HandOutNext. The
  // order of the records is the order of the landings, so each release matches the gift on the
  // node.
  giftReveal->Hold(std::move(gifts), kModule);
  GameUtilities::ClearTransform(giftContainer);
  giftContainer->Parent()->SetActive(true);
  // Hidden until endAllStep, so a second roll cannot start over a run in play.
  btnRoll->SetActive(false);
  runEffDice();
  isTurnFree = false;
}

void EventSantaGiftController::runEffDice() {
  imageDice->SetActive(false);
  if (curStep >= maxStep) return endAllStep();
  const int record = curStep;
  effRollDice->SetActive(true);
  // Captures the record and run number. If the window closes during run 3, `run` becomes 4 and
  // this callback then does nothing.
  effRollDice->HandleEnd = Bind(this, [this, record, now = run] {
    effRollDice->HandleEnd.Clear();
    if (now == run) onDiceShown(record);
  });
  effRollDice->StartAnim();
}

void EventSantaGiftController::onDiceShown(int record) {
  effRollDice->SetActive(false);
  const HoldingCount jump = ReadCount(listStep[record].AsMap(), "jump");
  // A face that no die has ends the run.
  if (jump.Shown() < 1 || jump.Shown() > 6 || jump.Shown() > std::ssize(sprFaceDice)) return endAllStep();
  // Narrowed to int only after the range check above. A jump of 4 uses sprite index 3.
  const int face = static_cast<int>(jump.Shown());
  imageDice->SetActive(true);
  imageDice->SetSprite(sprFaceDice[face - 1]);
  // Points count as soon as the die is shown, before the walk: a total of 30 and a roll of 4 gives
  // 34. Frog jumps do not pass through here and add nothing.
  AddToHolding(totalPoint, jump, "steps");
  track.Reach(totalPoint);
  showProgress();
  curNodeInStep = 0;
  runCharactorNode(record, face, false, false);
}

// Moves one node per call and calls itself again when the tween ends. From curPos 3 with nodes 2
// it goes to 4, then 5, and the third call arrives. With nodes 0 it arrives at once. curNodeInStep
// must be reset before the first call.
void EventSantaGiftController::runCharactorNode(int record, int nodes, bool frog, bool backwards) {
  if (curNodeInStep >= nodes) return arrive(record);
  const int next = curPos + (backwards ? -1 : 1);
  // The board ends at its last node; a move that would leave it ends the run there.
  if (next < 0 || next >= static_cast<int>(giftNodes.size())) return endAllStep();
  SoundController::Instance().PlaySoundEffect("wishing_wheel_hit");
  if (!frog) {
    setAnimation();
    face(next);
  } else {
    // Undoes any mirroring left by face, so a frog jump shows the character unmirrored in both
    // directions.
    transCharactor->SetScale(1);
  }
  // Updated before the tween, so curPos already names the target node while the character is still
  // on its way.
  curPos = next;
  ++curNodeInStep;
  Tweens::KillOf(transCharactor);
  Tweens::MoveLocal(transCharactor, giftNodes[next]->GetNode()->LocalPosition(), frog ? kFrogStep : kWalkStep)
      .SetEase(Ease::Linear)
      .OnComplete(Bind(this, [this, record, nodes, frog, backwards, now = run] {
        if (now == run) runCharactorNode(record, nodes, frog, backwards);
      }));
}

// A record pairs a jump with what lies at its end. After a gift or an angel, the next record needs
// a new die; after a frog, its jump is the hop itself. For example, {jump 4, frog} then {jump −2,
// gift} walks to node 4, hops back to 2 and gives the gift there.
void EventSantaGiftController::arrive(int record) {
  if (record < 0 || record >= maxStep) return endAllStep();
  const JsonMap step = listStep[record].AsMap();
  const std::string type = step.GetString("type");
  const ClampedInt at = step.GetInt("step");
  // The "step" field only chooses which widget plays an effect. If it is off the board the effect
  // is skipped, while the gift, the sounds and the rest of the run go on.
  const Ref<EventSantaGiftNode> node =
      at >= 0 && at < static_cast<int>(giftNodes.size()) ? giftNodes[at.Value()] : Ref<EventSantaGiftNode>{};
  if (type == "gift") {
    const JsonMap gift = step.GetDictionary("gift");
    giftReveal->HandOutNext();
    addResult(gift);
    if (node) node->EffectFlyGift();
    // Moved on before the delay, because runEffDice reads curStep to pick the next record.
    ++curStep;
    setAnimation();
    SoundController::Instance().PlaySoundEffect(curPos == kLastNode ? "WinFinal" : "Get_Item");
    if (std::ranges::find(arrBroadCast, curPos) != std::end(arrBroadCast)) {
      GiftManager::SendBroadCastGift(gift, NAME_EVENT_KEY);
    }
    if (curStep < maxStep) return delayRollDice(kAfterGift);
    return endAllStep();
  }
  if (type == "frog") {
    ++curStep;
    // A frog without its jump ends the run.
    if (curStep >= maxStep) return endAllStep();
    const ClampedInt jump = listStep[curStep].AsMap().GetInt("jump");
    // The sign gives the direction and the size gives the number of nodes: −3 becomes 3 nodes
    // backwards. A jump of 0 arrives on the next record at once.
    const bool backwards = jump < 0;
    if (node) node->ShowEffect(backwards ? "skill" : "buff");
    setAnimation();
    SoundController::Instance().PlaySoundEffect("KingFrog");
    curNodeInStep = 0;
    return runCharactorNode(curStep, (backwards ? -jump : jump).Value(), true, backwards);
  }
  if (type == "angel") {
    ++curStep;
    setAnimation();
    // Rolls again without a gift. If the angel was the last record, runEffDice finds nothing left
    // and ends the run after this pause.
    delayRollDice(kAfterAngel);
    if (node) node->ShowEffect("buff");
    SoundController::Instance().PlaySoundEffect("Angle");
    return;
  }
  if (type == "devil") {
    setAnimation();
    if (node) node->ShowEffect("skill");
    SoundController::Instance().PlaySoundEffect("Devil");
  }
  // A devil ends the run here even if records remain, and so does an unknown type. Gifts not yet
  // landed on are released by Finish.
  endAllStep();
}

void EventSantaGiftController::delayRollDice(float seconds) {
  Tweens::Delay(this, seconds, Bind(this, [this, now = run] {
                  if (now == run) runEffDice();
                }));
}

void EventSantaGiftController::addResult(const JsonMap& gift) {
  // Only the result card is skipped when the prefab is absent; arrive has already handed over the
  // gift.
  if (!prefabResult) return;
  PrefabsHelper::CloneGameObject(prefabResult, giftContainer)->Show(gift);
}

// The common end of a run, whether it finished, met a devil or had an unusable record. Finish must
// be called here, or gifts still held would not reach the player until the next Init or close.
void EventSantaGiftController::endAllStep() {
  isRunning = false;
  giftReveal->Finish();
  setAnimation();
  btnRoll->SetActive(true);
  transEffLight->SetActive(true);
}

void EventSantaGiftController::showProgress() {
  SlidingBar::Place(imgProgress, track.BarX(totalPoint));
  txtProgress->SetText(std::to_string(totalPoint));
}

void EventSantaGiftController::onClickBonusItem(int mile) {
  PlayButtonSound();
  idBonusGift = mile;
  claims().Claim(
      [mile](const ClaimStep::Answer& answer) { ServiceHelper::Instance().OnReceiveBonusSantaGift(answer, mile); },
      Bind(this, [this](const JsonMap&) {
        track.MarkClaimed(idBonusGift);
        // Until the last milestone is claimed, the points and the bar stay as they are.
        if (!track.AllClaimed()) return;
        // The track starts over from nothing.
        totalPoint = 0;
        track.Restart(0);
        showProgress();
      }));
}

void EventSantaGiftController::startCountdown() {
  const std::optional<int> left = EventSecondsLeft(kEvent);
  // Without a known end time no countdown starts, so the window does not expire by itself.
  if (!left) return;
  RunEventCountdown(timerControllerEndEvent, GetNode(), *left,
                    Bind(this,
                         [this](int seconds) {
                           txtTimeEndEvent->SetText(Localised(
                               "ends_in", "<color=#00FFFF>" + GameUtilities::ConverSecondToDays(seconds) + "</color>"));
                         }),
                    Bind(this, &EventSantaGiftController::onEndEvent));
}

// Goes straight to close, past the isRunning check in onClickClose, so expiry can end a run in
// play. OnDisable then cancels its callbacks.
void EventSantaGiftController::onEndEvent() { ShowEventExpired(Bind(this, &EventSantaGiftController::close)); }

void EventSantaGiftController::onClickClose() {
  // During a run, closing is refused and the back action is registered again, so that the back
  // button still works once the run is over.
  if (isRunning) return AddActionBack(Bind(this, &EventSantaGiftController::onClickClose));
  close();
}

void EventSantaGiftController::close() { CloseEventWindow(*this); }

}  // namespace vorn
