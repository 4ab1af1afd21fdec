/*
 * Runs two gem-paid prize wheels that share one controller and differ in their Kind record and the
 * light ring. Showing a wheel either resumes from data already held or asks the server, whose
 * answer fills the sectors, milestones, prices and countdown. A spin's answer brings the gifts and
 * the sector before anything moves, so the turning is only a show, stepped by Update. The gifts go
 * to the panel when the wheel stops, when the ten-spin delay ends or when the tab is hidden,
 * whichever comes first. isStarted and isHandedOver carry that state between the paths.
 */
#include "events/recharge/treasure_wheel_controller.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/holdings.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/base/random.h"
#include "engine/scene/clock.h"
#include "engine/scene/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "rewards/all_event_key.h"
#include "rewards/goal.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert.h"
#include "ui/popups/ui_fader.h"
#include "ui/rewards/gift_manager.h"
#include "ui/wheels/wheel_sector.h"

namespace vorn {

REGISTER_COMPONENT(TreasureWheelBonusItem)
REGISTER_COMPONENT(TreasureWheelEffectLight)
REGISTER_COMPONENT(TreasureWheelGiftItem)
REGISTER_COMPONENT(TreasureWheelController)
REGISTER_COMPONENT(TreasureWheelVer2Controller)

namespace {

using enum Enums::StatusReceive;

constexpr const char* kModule = "treasure_wheel";
constexpr int kAlertOrder = 2000;
constexpr int kCashShopGemTab = 2;
constexpr int kSectors = 12;
/// The wheel and its pointer turn for this long; ten spins hand their gifts over sooner.
constexpr float kSpinSeconds = 5;
constexpr float kTenHandOver = 1.2f;
/// The pointer goes three whole turns backwards and a random part of one; the wheel nine turns further.
constexpr int kPointerTurns = 3 * 360;
constexpr float kWheelTurns = 3240;
constexpr float kGiftDrop = 250;
constexpr float kGiftDropSeconds = 0.6f;
constexpr float kGiftFadeDelay = 0.1f;
constexpr float kGiftFadeSeconds = 0.5f;
constexpr float kTwinkleIn = 0.5f, kTwinkleOut = 1.2f;
constexpr float kChaseIn = 0.05f, kChaseOut = 0.6f;

// Sector k, counted from 0, stands at 30k degrees, so the twelve run 0, 30 and so on up to 330 and
// fill the circle. The 30 is tied to kSectors: change one and the other must follow.
std::vector<float> sectorAngles() {
  std::vector<float> angles;
  for (int sector = 0; sector < kSectors; ++sector) angles.push_back(30.f * static_cast<float>(sector));
  return angles;
}

// The three calls stand in the order load, spin, claim. Spin and claim have the same signature, so
// swapping them would still compile.
const TreasureWheelController::Kind kFirst{AllEventKey::TREASURE_WHEEL, &ServiceHelper::OnGetDataTreasureWheel,
                                           &ServiceHelper::OnGetGiftTreasureWheel,
                                           &ServiceHelper::OnGetGiftBonusTreasureWheel, "treasure_wheel"};
const TreasureWheelController::Kind kSecond{
    AllEventKey::TREASURE_WHEEL_VER2, &ServiceHelper::OnGetDataTreasureWheelVer2,
    &ServiceHelper::OnGetGiftTreasureWheelVer2, &ServiceHelper::OnGetGiftBonusTreasureWheelVer2, "fame_wheel"};

// The server counts sectors from 1: 12 is valid and 0 is not. onLoad subtracts 1 to find the
// holder.
bool isSector(int index) { return index >= 1 && index <= kSectors; }

}  // namespace

// A milestone of the spin total.

void TreasureWheelBonusItem::OnCreate() {
  txtMile = GetNode()->Find("txtLevel")->Get<Text>();
  transGiftContainer = GetNode()->Find("TransGift");
  transEffectReceive = GetNode()->Find("canReceive");
  btnItem = GetNode()->Get<Button>();
  if (btnItem) btnItem->OnClick += Bind(this, &TreasureWheelBonusItem::OnClickItem);
}

void TreasureWheelBonusItem::OnEnable() { showLook(); }

void TreasureWheelBonusItem::Init(int id, const JsonMap& data) {
  ID = id;
  // The same item is filled again on each load, and onLoad adds its handler after this call, so
  // the handlers of the load before must go first.
  OnClickReceive.Clear();
  status = ReadStatus(data.GetString("status"));
  txtMile->SetText(std::to_string(ID));
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemGift(data.GetDictionary("gift"), transGiftContainer);
  showLook();
}

void TreasureWheelBonusItem::SetStatus(Enums::StatusReceive value) {
  status = value;
  showLook();
}

// Claim lights the mark, Done greys the whole item and None shows neither. Without the mark's node
// the greying is skipped as well.
void TreasureWheelBonusItem::showLook() {
  if (!transEffectReceive) return;
  transEffectReceive->SetActive(status == Claim);
  GameExtension::SetGrayColor(GetNode(), status == Done);
}

void TreasureWheelBonusItem::OnClickItem() {
  // The controller sets the item to Done while it handles OnClickReceive, so a second tap ends
  // here and sends no second claim.
  if (status != Claim) return;
  OnClickReceive(ID);
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

// The light ring.

void TreasureWheelEffectLight::showAllDark() {
  // Each effect remembers the run number it began with. Raising the number makes callbacks of the
  // earlier effect return at once, so two chains cannot go on side by side.
  ++runs;
  sequenceEff.Kill();
  length = static_cast<int>(imgLights.size());
  for (const Ref<Image>& light : imgLights) {
    light->SetActive(true);
    light->SetAlpha(0);
  }
}

void TreasureWheelEffectLight::RunEffectIdle() {
  showAllDark();
  // Both effects index the list straight away, so an empty ring must not start one.
  if (length > 0) twinkle(runs);
}

// Keeps itself going: once a light has brightened for 0.5 s, it begins its 1.2 s fade and the next
// one is picked, so the old light is still dimming while the new one comes up.
void TreasureWheelEffectLight::twinkle(int run) {
  if (run != runs) return;
  const Ref<Image> light = imgLights[Random::Global().Range(0, length - 1)];
  sequenceEff = Tweens::Fade(light, 1, kTwinkleIn).OnComplete(Bind(this, [this, light, run] {
    if (run != runs) return;
    Tweens::Fade(light, 0, kTwinkleOut);
    twinkle(run);
  }));
}

void TreasureWheelEffectLight::RunEffectSpin() {
  showAllDark();
  if (length > 0) chase(runs, 0);
}

// The front moves on every 0.05 s while a light needs 0.6 s to fade, which leaves a tail of about
// twelve lights. The remainder closes the ring: with 24 lights, 23 is followed by 0.
void TreasureWheelEffectLight::chase(int run, int index) {
  if (run != runs) return;
  const Ref<Image> light = imgLights[index];
  sequenceEff = Tweens::Fade(light, 1, kChaseIn).OnComplete(Bind(this, [this, light, run, index] {
    if (run != runs) return;
    Tweens::Fade(light, 0, kChaseOut);
    chase(run, (index + 1) % length);
  }));
}

void TreasureWheelEffectLight::Stop() {
  ++runs;
  sequenceEff.Kill();
  for (const Ref<Image>& light : imgLights) light->SetActive(false);
}

// Unlike Stop, this leaves the lights' nodes active and just ends the chain; a new RunEffect call
// is needed to start it again.
void TreasureWheelEffectLight::OnDisable() {
  ++runs;
  sequenceEff.Kill();
}

// A won gift.

void TreasureWheelGiftItem::AddGift(const JsonMap& dataGift) {
  uiFader->SetAlpha(0);
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().AddGiftToParent(dataGift, transGiftContainer, false, kModule, kModule, true,
                                          Alignment::Right);
  // The resting place is read before the container is lifted, so the drop ends where it began:
  // from y 40 it jumps to 290 and glides back to 40.
  const Vec2 place = transGiftContainer->LocalPosition();
  transGiftContainer->SetLocalPosition({place.x, place.y + kGiftDrop});
  Tweens::MoveLocal(transGiftContainer, place, kGiftDropSeconds);
  // The wait of 0.1 s and the fade of 0.5 s add up to the 0.6 s drop, so the gift is fully visible
  // just as it lands.
  Tweens::Delay(this, kGiftFadeDelay, Bind(this, [this] { uiFader->FadeIn(kGiftFadeSeconds); }));
}

// The wheel.

const TreasureWheelController::Kind& TreasureWheelController::kind() const { return kFirst; }
// This override is what sends the inherited load, spin, claim and notice code to the second
// wheel's calls and event key.
const TreasureWheelController::Kind& TreasureWheelVer2Controller::kind() const { return kSecond; }
void TreasureWheelVer2Controller::lightsIdle() { effLight->RunEffectIdle(); }
void TreasureWheelVer2Controller::lightsSpin() { effLight->RunEffectSpin(); }

void TreasureWheelController::OnCreate() {
  // The circle gets a table of angles because it is started with a sector number; the arrow has
  // none and is started with a plain angle.
  circle = WheelSpin({.sectorAngles = sectorAngles(), .turns = kWheelTurns, .seconds = kSpinSeconds});
  arrow = WheelSpin({.seconds = kSpinSeconds, .ease = Ease::OutQuad});
  // The first holder's scale serves for all sectors. With no holders the default of 1 stays.
  if (!listTransItems.empty()) sectorGiftScale = listTransItems.front()->Scale().x;
  btnTurnOne->OnClick += Bind(this, &TreasureWheelController::OnClickTurn, 1);
  btnTurnTen->OnClick += Bind(this, &TreasureWheelController::OnClickTurn, 10);
  // Shows the defaults, 50 and 450, until onLoad brings the server's fees.
  showPrices();
}

void TreasureWheelController::OnShowWheel() {
  finishCutShort();
  setButtons(true);
  txtTimeRemain->SetText("");
  // Held data is used again only while the event still runs. After ResetData, or once the time is
  // up, the server is asked instead.
  if (IsInit) timeRemain = SecondsUntil(timeNextRefresh);
  if (IsInit && timeRemain > 0) {
    SetActive(true);
    // Without this, each showing would add another timer, and each of them would open the expiry
    // popup.
    StopAllRoutines();
    StartRoutine(timer());
    lightsIdle();
  } else {
    (ServiceHelper::Instance().Waited().*kind().load)(Bind(this, &TreasureWheelController::onLoad));
  }
  VornSDKController::Instance().LogEventWithLevel("miracle_wheel_view");
}

void TreasureWheelController::onLoad(const std::string& text) {
  SetActive(true);
  for (const Ref<Node>& holder : listTransItems) GameUtilities::ClearTransform(holder);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  IsInit = true;
  numTurn = data.GetInt("turn").Value();
  timeRemain = data.GetInt("end_time").Value();
  // The seconds left become a moment on the server's clock, so that the time can be worked out
  // afresh whenever needed: at 1000 with 600 left, the end is 1600.
  timeNextRefresh = GameStatic::SERVER_TIME + timeRemain;
  showTurns();
  COST_10_TURN = data.GetInt("turn_fee_10").Value();
  COST_1_TURN = data.GetInt("turn_fee_1").Value();
  showPrices();
  for (const JsonMap& entry : data.GetList("gift_turn").Maps()) {
    const int index = entry.GetInt("index").Value();
    // An entry without a sector or a holder is dropped: with twelve holders, index 12 fills the
    // last one and 13 is skipped.
    if (!isSector(index) || index > static_cast<int>(listTransItems.size())) continue;
    const Ref<Node>& holder = listTransItems[index - 1];
    GiftManager::Instance().ShowItemGift(entry.GetDictionary("gift"), holder);
    FitSectorGift(holder, holder->Parent()->Size(), sectorGiftScale);
  }
  const JsonMap progress = data.GetDictionary("progress");
  std::vector<int> miles;
  for (const auto& [key, value] : progress) miles.push_back(JsonValue(key).ToInt().Value());
  // The keys arrive as text, which would put 100 before 20. Sorted as numbers, the smallest
  // milestone goes to the first item.
  std::sort(miles.begin(), miles.end());
  for (size_t k = 0; k < miles.size() && k < listTransBonus.size(); ++k) {
    listTransBonus[k]->Init(miles[k], progress.GetDictionary(std::to_string(miles[k])));
    listTransBonus[k]->OnClickReceive += Bind(this, &TreasureWheelController::OnClickBonusItem);
  }
  StopAllRoutines();
  StartRoutine(timer());
  lightsIdle();
}

void TreasureWheelController::showTurns() {
  txtTurn->SetText(Localised("number_of_turns") + ": " + std::to_string(numTurn));
}

void TreasureWheelController::showPrices() {
  if (txtCostOne) txtCostOne->SetText(std::to_string(COST_1_TURN));
  if (txtCostTen) txtCostTen->SetText(std::to_string(COST_10_TURN));
}

// Works the time out from the fixed end instead of counting down, so a late tick does not add up
// to an error. The check comes before the wait, so an event that is already over is reported at
// once, and the routine then ends.
Routine TreasureWheelController::timer() {
  while (true) {
    timeRemain = SecondsUntil(timeNextRefresh);
    if (timeRemain < 1) co_return onEventOver();
    co_await Seconds(1);
  }
}

void TreasureWheelController::onEventOver() {
  timeRemain = 0;
  txtTimeRemain->SetText("");
  PopupAlert::ParamAlert options;
  options.TitleConfirm = "OK";
  // Captures nothing and goes through the singleton, so closing the popup does not depend on this
  // wheel still being there.
  options.Callback = [] {
    MainGameController::Instance().HideCashShop();
    MainGameController::Instance().GetAllEventsOngoing();
  };
  PopupController::Instance().ShowPopupAlert(Localised("event_time_has_expired_press_close"), options, kAlertOrder);
}

void TreasureWheelController::OnClickTurn(int turn) {
  // Kept in a field because onSpin and TurnWheel need the count after the answer has come.
  typeTurn = turn;
  TurnCost = Cost(turn);
  // With 400 gems and a ten-spin fee of 450, the player gets the bubble, whose action opens the
  // shop, and no request is sent.
  if (UserInfo::Gem < TurnCost) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"), [] {
      MainGameController::Instance().ShowCashShop(kCashShopGemTab, {}, {}, false);
    });
  }
  (ServiceHelper::Instance().Waited().*kind().spin)(Bind(this, &TreasureWheelController::onSpin), typeTurn);
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

void TreasureWheelController::onSpin(const std::string& text) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
  if (answer.GetInt("code") != 1) return;
  const JsonList spins = answer.GetDictionary("data").GetList("gift");
  listGiftReceive.clear();
  int index = 0;
  bool first = true;
  for (const JsonMap& entry : spins.Maps()) {
    // The wheel can stop at one sector only, so ten spins show the sector of the first entry while
    // the gifts of all entries are collected.
    if (std::exchange(first, false)) index = entry.GetInt("index").Value();
    for (const JsonMap& gift : GiftManager::ConvertTolistGift(entry.GetDictionary("gift"))) {
      listGiftReceive.push_back(gift);
    }
    if (typeTurn == 1) break;
  }
  // The total must grow before the milestones are compared with it: 95 turns and ten more make
  // 105, which opens the milestone at 100.
  AddToHolding(numTurn, HoldingCount::Steps(typeTurn), "turns");
  showTurns();
  for (const Ref<TreasureWheelBonusItem>& bonus : listTransBonus) {
    // Only None can turn to Claim; a bonus that is already open or taken keeps its status.
    if (bonus->Status() != None || bonus->GetID() > numTurn) continue;
    bonus->SetStatus(Claim);
    updateDataNotify(true);
    CheckNotify(true);
  }
  TurnWheel(index);
  VornSDKController::Instance().LogEventWithLevel(
      "miracle_wheel_spin", {{"type_spin", std::to_string(typeTurn)}, {"sum_spin", std::to_string(numTurn)}});
}

void TreasureWheelController::TurnWheel(int index) {
  // A draw of 200 gives -(1080 + 200) = -1280 degrees. The wheel gets the same angle as the arrow,
  // since the pointer does not rest at a fixed place.
  const float pointer = -static_cast<float>(kPointerTurns + Random::Global().Range(0, 359));
  // Lowered before any path that reaches handOver, which would otherwise take the new gifts for
  // ones already passed on.
  isHandedOver = false;
  isStarted = true;
  CheckWheelRunning(true);
  if (MainGameController::Instance().infoUser) MainGameController::Instance().infoUser->ShowGem(UserInfo::Gem.Value());
  setButtons(false);
  // A sector that the wheel does not have gives no turn, but its gifts are still handed over.
  if (!circle.Start(index, pointer)) {
    // Must fall before handOver, which unlocks the tabs only when no spin is running.
    isStarted = false;
    setButtons(true);
    handOver();
    return;
  }
  arrow.StartTo(pointer);
  lightsSpin();
  if (typeTurn != 1)
    handOverLater = Tweens::Delay(this, kTenHandOver, Bind(this, &TreasureWheelController::spinShowGiftTenTurn));
}

void TreasureWheelController::OnDisable() { finishCutShort(); }

/// A spin cut short by the tab's hiding, however the tab was left, stops where it stands; its gifts still go to the
/// panel.
void TreasureWheelController::finishCutShort() {
  // The exchange lets one caller through: after OnDisable has ended the spin, the call from
  // OnShowWheel finds nothing to do.
  if (!std::exchange(isStarted, false)) return;
  circle.Finish();
  arrow.Finish();
  handOver();
}

// While the wheel still turns, this keeps the buttons off and the tabs locked and passes on just
// the gifts. After a spin cut short, isHandedOver is already set and nothing is given twice.
void TreasureWheelController::spinShowGiftTenTurn() {
  setButtons(!isStarted);
  handOver();
}

void TreasureWheelController::Update() {
  if (!isStarted) return;
  const float seconds = Clock::DeltaTime();
  transArrow->SetRotation(arrow.Step(seconds));
  transCircleGift->SetRotation(circle.Step(seconds));
  // The circle alone decides the end, and it is asked after its step, so its last angle is already
  // on the node.
  if (!circle.IsRunning()) wheelStopped();
}

void TreasureWheelController::wheelStopped() {
  isStarted = false;
  setButtons(true);
  lightsIdle();
  handOver();
}

/// The tabs stay locked until the wheel has stopped, even when ten spins show their gifts sooner.
void TreasureWheelController::handOver() {
  // The first call of a spin finds false and passes the list; a later one finds true and is left
  // with the unlocking.
  if (!std::exchange(isHandedOver, true)) OnShowGiftWheel(listGiftReceive);
  if (!isStarted) CheckWheelRunning(false);
}

void TreasureWheelController::setButtons(bool interactable) {
  btnTurnOne->SetInteractable(interactable);
  btnTurnTen->SetInteractable(interactable);
}

void TreasureWheelController::OnClickBonusItem(int idMile) {
  for (const Ref<TreasureWheelBonusItem>& bonus : listTransBonus) {
    // Marked before the request goes out, so that anyClaimable no longer counts this bonus when
    // the answer arrives.
    if (bonus->GetID() == idMile && bonus->Status() == Claim) bonus->SetStatus(Done);
  }
  (ServiceHelper::Instance().Waited().*kind().claim)(Bind(this, &TreasureWheelController::onClaim), idMile);
}

void TreasureWheelController::onClaim(const std::string& text) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
  if (answer.GetInt("code") != 1) return;
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), kModule,
                                          Localised("treasure_wheel"), true);
  // Looks at all the items again: with 50 and 100 both open, claiming 50 must leave the notice on.
  const bool isShow = anyClaimable();
  updateDataNotify(isShow);
  CheckNotify(isShow);
}

bool TreasureWheelController::anyClaimable() const {
  return std::any_of(listTransBonus.begin(), listTransBonus.end(),
                     [](const Ref<TreasureWheelBonusItem>& bonus) { return bonus->Status() == Claim; });
}

void TreasureWheelController::updateDataNotify(bool isShow) {
  const JsonMap record = MainGameController::Instance().GetDataEventByKey(kind().eventKey);
  // Only a record that already has the flag is changed; the listeners of CheckNotify are told
  // separately by the callers.
  if (record && record.ContainsKey("is_notify")) record.Set("is_notify", isShow ? 1 : 0);
}

}  // namespace vorn
