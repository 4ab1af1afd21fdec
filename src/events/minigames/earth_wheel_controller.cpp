/*
 * Runs a wheel event: spins, free or paid in gems, bring gifts, and keys open chests of three
 * tiers. `Init` resets the screen and fills it from a reply. A spin passes from a click through
 * `sendSpin` and `onSpinAnswer` to `TurnWheel`, `Update` and `wheelStopped`; a chest passes
 * through `openReward` and `onOpenAnswer`. The server's answer decides the gifts, and the wheel
 * merely turns to the sector it names. `giftReveal` times the gifts, and `targets` holds the
 * widget for each of its steps. `isRunningWheel` and `isShowGift` hold back new requests
 * meanwhile.
 */
#include "events/minigames/earth_wheel_controller.h"
#include "events/minigames/event_window.h"

#include <cmath>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/number_text.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "engine/anim/animator.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/tween.h"
#include "engine/scene/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "shop/buy_gold_controller.h"
#include "ui/popup_controller.h"
#include "ui/popups/ui_fader.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/gift_reveal.h"
#include "ui/widgets/idle_effects.h"
#include "ui/widgets/scale_effects.h"

namespace vorn {

REGISTER_COMPONENT(EarthWheelItem)
REGISTER_COMPONENT(EarthWheelGiftItem)
REGISTER_COMPONENT(EarthWheelGroupItem)
REGISTER_COMPONENT(EarthWheelController)
ON_RELOAD(EarthWheelController::DisposeEvent)

namespace {

constexpr const char* kModule = "ancient_chest";
constexpr int kPetSkin = 1;
constexpr int kPetPose = 13;
constexpr float kTurns = 3240;
constexpr float kSeconds = 5;
constexpr float kPanelDelay = 1;
constexpr float kSpinStep = 0.15f;
constexpr float kChestStep = 0.3f;
constexpr float kFirstGift = 0.05f;
constexpr float kGiftSpacing = 0.1f;
constexpr float kChestDelay = 1;
constexpr float kSingleChestHold = 1.5f;
constexpr float kPointerShare = 0.7f;
constexpr float kPointerPace = 1.5f;

// The angle at which each sector stands under the pointer.
const std::vector<float> kSectorAngles{337.5, 22.5, 67.5, 112.5, 157.5, 202.5, 245.5, 292.5};

MainGameController& router() { return MainGameController::Instance(); }

}  // namespace

// Shows the first `count` widgets and hides the rest, which may still hold an earlier result.
void EarthWheelGroupItem::Prepare(int count) {
  SetActive(true);
  for (int k = 0; k < Capacity(); ++k) {
    if (k < count) {
      arrGiftItem[k]->Prepare();
    } else {
      arrGiftItem[k]->SetActive(false);
    }
  }
}

void EarthWheelGroupItem::ShowGift(int index, const JsonMap& gift) {
  // An entry may hold more gifts than the group has widgets; the extra ones pass without picture
  // or sound.
  if (index < 0 || index >= Capacity()) return;
  SoundController::Instance().PlaySoundEffect("Wishing_Item");
  arrGiftItem[index]->AddGift(gift);
}

void EarthWheelController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

// Buttons that appear both on the screen and on the gift panel share a handler. They are wired
// here and not in `Init`, which runs for each opening and would add the handlers again.
void EarthWheelController::OnCreate() {
  wheel = WheelSpin({.sectorAngles = kSectorAngles, .turns = kTurns, .seconds = kSeconds});
  for (const Ref<Button>& button : {btnTurnOne, btnSpinPanel}) button->OnClick += [this] { OnClickTurn(1); };
  for (const Ref<Button>& button : {btnTurnTen, btnSpinTenPanel}) button->OnClick += [this] { OnClickTurn(10); };
  for (const Ref<Button>& button : {btnTurnFree, btnSpinFreePanel}) {
    button->OnClick += Bind(this, &EarthWheelController::OnClickTurnFree);
  }
  btnSilverReward->OnClick += [this] { chooseTab(TAB_OPEN_SILVER); };
  btnGoldReward->OnClick += [this] { chooseTab(TAB_OPEN_GOLD); };
  btnDiamondReward->OnClick += [this] { chooseTab(TAB_OPEN_DIAMOND); };
  btnInfoReward->OnClick += Bind(this, &EarthWheelController::showInfoRewardClick);
  for (const Ref<Button>& button : {btnOneReward, btnOneRewardPanel}) button->OnClick += [this] { openReward(1); };
  for (const Ref<Button>& button : {btnTenReward, btnTenRewardPanel}) button->OnClick += [this] { openReward(10); };
  for (const Ref<Button>& button : {btnCloseOpenReward, btnCloseInfoReward, btnClosePanelGift}) {
    button->OnClick += Bind(this, &EarthWheelController::onClickClose);
  }
  giftReveal->OnStep = Bind(this, &EarthWheelController::onStep);
  giftReveal->OnDone = Bind(this, &EarthWheelController::onRevealDone);
  ShowEventBackBar(*this, Bind(this, &EarthWheelController::onClickClose));
}

void EarthWheelController::Init(const JsonMap& reply) {
  strTime = Localised("ends_in");
  strChanceToGet = Localised("earth_wheel_chance_to_get");
  const JsonMap data = reply.GetDictionary("data");
  // A reveal cut short by the last close has applied what it owed; nothing of it may block this opening.
  giftReveal->Finish();
  wheel.Finish();
  isRunningWheel = false;
  isShowGift = false;
  singleSpinOwed = false;
  revealingSingleChest = false;
  silverKey = data.GetInt(TAB_OPEN_SILVER).Value();
  goldKey = data.GetInt(TAB_OPEN_GOLD).Value();
  diamondKey = data.GetInt(TAB_OPEN_DIAMOND).Value();
  checkNotifyEvent();
  OnShowWheel(data);
  transPanelGift->SetActive(false);
  transInfoReward->SetActive(false);
  transOpenReward->SetActive(false);
  initInfoReward(data);
  AddActionBack(Bind(this, &EarthWheelController::onClickClose));
  WheelCheckHitPoint::HitSoundAction = Bind(this, &EarthWheelController::PlaySoundHitPoint);
  loadPets(data.GetList("pet_event"));
  showInfoUser();
}

void EarthWheelController::OnShowWheel(const JsonMap& data) {
  // A reply may leave sectors out, and those must not keep what an earlier opening put there.
  for (const Ref<EarthWheelItem>& sector : listItem) sector->Clear();
  SetActive(true);
  for (const Ref<Text>& text : {txtTimeRemain, txtTimeFree}) {
    text->SetText("");
    text->SetActive(false);
  }
  curTab = TAB_OPEN_NONE;
  priceOneTurn = data.GetInt("spin_1").Value();
  priceTenTurn = data.GetInt("spin_10").Value();
  for (const Ref<Text>& text : {txtCostOne, txtCostOnePanel}) text->SetText(std::to_string(priceOneTurn));
  for (const Ref<Text>& text : {txtCostTen, txtCostTenPanel}) text->SetText(std::to_string(priceTenTurn));

  const JsonList sectors = data.GetList("random");
  double total = 0;
  // The weights are summed first, so that each sector gets the total along with its own entry,
  // whatever they add up to.
  for (const JsonMap& entry : sectors.Maps()) total += entry.GetDouble("percent");
  for (const JsonMap& entry : sectors.Maps()) {
    const int number = entry.GetInt("id").Value();
    // Ids count from one: 3 fills `listItem[2]`, and an id outside the list is passed over.
    if (IsCountedFromOneWithin(number, listItem.size())) listItem[number - 1]->Init(entry, total);
  }

  const JsonMap event = router().GetDataEventByKey(kModule);
  if (!event.IsNullOrEmpty()) timeEndEvent = SecondsUntil(event.GetLong("end_date").Value());
  if (timeEndEvent > 0) {
    txtTimeRemain->SetActive(true);
    txtTimeRemain->SetText(fmt::format(fmt::runtime(strTime), GameUtilities::ConverSecondToDays(timeEndEvent)));
    // One timer is kept and started again at later openings.
    if (!timerControllerEndEvent) timerControllerEndEvent = GameUtilities::CreateTimer(GetNode());
    timerControllerEndEvent->InitTimer(
        timeEndEvent,
        Bind(this,
             [this](int left) {
               timeEndEvent = left;
               txtTimeRemain->SetText(fmt::format(fmt::runtime(strTime), GameUtilities::ConverSecondToDays(left)));
             }),
        Bind(this, &EarthWheelController::onEndEvent));
  }
  isFree = data.GetBool("is_free");
  OnComplete.Take()();
  checkShowButtonFree();
}

void EarthWheelController::initInfoReward(const JsonMap& data) {
  // The chest colours in the reply stand for tiers: black for silver, purple for gold, red for
  // diamond.
  fillChestInfo(data.GetList("chest_black"), txtInfoSilver, transPetContainerSilver);
  fillChestInfo(data.GetList("chest_purple"), txtInfoGold, transPetContainerGold);
  fillChestInfo(data.GetList("chest_red"), txtInfoDiamond, transPetContainerDiamond);
}

void EarthWheelController::fillChestInfo(const JsonList& entries, const Ref<Text>& text, const Ref<Node>& container) {
  GameUtilities::ClearTransform(container);
  ClampedLong pieceChance{}, total{};
  int count = 0;
  for (const JsonMap& entry : entries.Maps()) {
    const JsonMap gift = entry.GetDictionary("gift");
    bool holdsPieces = false;
    for (const char* kind : {"piece", "piece_guardian", "piece_3sr"}) {
      if (!gift.ContainsKey(kind)) continue;
      GiftManager::Instance().ShowItemHaveFrame(gift, container, Alignment::Right);
      ++count;
      holdsPieces = true;
    }
    // An entry of two piece kinds is still one draw: its weight counts once, or the chance could pass 100%.
    if (holdsPieces) pieceChance += entry.GetInt("percent");
    total += entry.GetInt("percent");
  }
  // Multiplied before the whole-number division: piece weights of 30 in a total of 120 give 3000 /
  // 120 = 25, where 30 / 120 would be 0. An empty list gives 0 and does not divide.
  const ClampedLong chance = total == 0 ? ClampedLong{} : pieceChance * 100 / total;
  text->SetText(fmt::format(fmt::runtime(strChanceToGet), chance, count));
}

void EarthWheelController::showInfoUser() {
  ShowEventTopBar(
      [] {
        // With `OnClose` emptied first, its handlers are not called when this way out hides the
        // screen.
        OnClose.Clear();
        router().HideEarthWheel();
      },
      Bind(this, &EarthWheelController::showInfoUser));
}

void EarthWheelController::loadPets(const JsonList& pets) {
  GameUtilities::ClearTransform(transPetContainer1);
  GameUtilities::ClearTransform(transPetContainer2);
  numPetUnfinished = 0;
  // Each call gets a number. An answer to an earlier call finds a newer one at the test below and
  // leaves, as its containers have been cleared and the count of unfinished pets started again.
  const int load = ++petLoads;
  for (int k = 0; k < std::min(pets.Count(), 2); ++k) {
    // A pet shown mirrored comes as its id negated.
    const ClampedInt raw = pets[k].ToInt();
    // An id of 0 leaves the place empty; -12 loads pet 12 and turns it round with a scale of -1.
    if (raw == 0) continue;
    const bool mirrored = raw < 0;
    const int id = (mirrored ? -raw : raw).Value();
    const Ref<Node> container = k == 0 ? transPetContainer1 : transPetContainer2;
    // Counted before the load starts, so that a bundle which answers at once still finds its pet
    // in the count.
    ++numPetUnfinished;
    // A bundle that never loads or a model that cannot be made still counts as finished, or closing would wait on it.
    AssetBundleHelper::Instance().LoadAssetBundle(
        {AssetURLHelper::GetNameAssetPet(id, kPetSkin)}, Enums::TypeLoading::None, false,
        Bind(this, [this, load, id, mirrored, container] {
          if (load != petLoads) return;
          if (const Ref<PetController> pet = PetController::Create(id, kPetSkin, container)) {
            if (mirrored) pet->GetNode()->SetScale({-1, 1});
            pet->SortingLayer("Pet");
            pet->UpdateSkin(kPetPose);
            pet->PetStop();
          }
          numPetUnfinished = std::max(0, numPetUnfinished - 1);
        }));
  }
}

// A tab outside the three tiers, such as `TAB_OPEN_NONE`, has no keys, so `openReward` refuses it.
// The tab strings are also the names of the counts in the server's data, the kind sent when a
// chest is opened and the text keys for the alert.
int EarthWheelController::Keys(const std::string& tab) const {
  if (tab == TAB_OPEN_SILVER) return silverKey;
  if (tab == TAB_OPEN_GOLD) return goldKey;
  if (tab == TAB_OPEN_DIAMOND) return diamondKey;
  return 0;
}

// Brings the labels and dots in line with the key counts, which are stored without being shown.
// The home screen's dot also lights for a free spin, which the dots here leave out.
void EarthWheelController::checkNotifyEvent() {
  transNotify->SetActive(silverKey > 0 || goldKey > 0 || diamondKey > 0);
  transNotifySilver->SetActive(silverKey > 0);
  transNotifyGold->SetActive(goldKey > 0);
  transNotifyDiamond->SetActive(diamondKey > 0);
  for (const auto& [text, keys] : {std::pair{txtQuanSilverKey, silverKey}, std::pair{txtQuanGoldKey, goldKey},
                                   std::pair{txtQuanDiamondKey, diamondKey}}) {
    text->SetText(std::to_string(keys));
  }
  HomeController::DispatchNotify(Enums::RedDotNotify::EarthWheel,
                                 silverKey > 0 || goldKey > 0 || diamondKey > 0 || isFree, true);
}

void EarthWheelController::checkShowButtonFree() {
  btnTurnOne->SetActive(!isFree);
  btnTurnFree->SetActive(isFree);
}

// The free buttons are not in the list; `OnClickTurnFree` itself returns while the wheel turns.
void EarthWheelController::setSpinButtons(bool interactable) {
  for (const Ref<Button>& button : {btnTurnOne, btnTurnTen, btnSpinPanel, btnSpinTenPanel}) {
    button->SetInteractable(interactable);
  }
}

void EarthWheelController::OnClickTurn(int turn) {
  // A new answer would take the place of gifts still owed to the player.
  if (isRunningWheel) return;
  PlayButtonSound();
  // `onSpinAnswer` reads these two back: the number of turns chooses between one gift and the
  // panel, and a cost of 0 marks the free spin.
  typeTurn = turn;
  turnCost = turn == 1 ? priceOneTurn : priceTenTurn;
  if (UserInfo::Gem < turnCost) return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"));
  sendSpin(turn, "gem");
}

void EarthWheelController::OnClickTurnFree() {
  if (!isFree || isRunningWheel) return;
  PlayButtonSound();
  typeTurn = 1;
  turnCost = 0;
  sendSpin(1, "free");
}

void EarthWheelController::sendSpin(int quantity, const std::string& type) {
  transPanelGift->SetActive(false);
  ServiceHelper::Instance().Waited().OnGetGiftEarthWheel(Bind(this, &EarthWheelController::onSpinAnswer), quantity,
                                                         type);
}

void EarthWheelController::onSpinAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  const JsonList gifts = data.GetList("gift");
  // Without a gift there is no sector to turn to, and the stored keys and gifts stay as they were.
  if (gifts.Count() == 0) return;
  // The wheel stops at the first gift's sector, also when ten were drawn.
  const int sector = gifts[0].AsMap().GetInt("index").Value();
  silverKey = data.GetInt(TAB_OPEN_SILVER).Value();
  goldKey = data.GetInt(TAB_OPEN_GOLD).Value();
  diamondKey = data.GetInt(TAB_OPEN_DIAMOND).Value();
  listGiftReceive = JsonList::New();
  if (typeTurn == 1) {
    dataOneGift = gifts[0].AsMap().GetDictionary("gift");
    listGiftReceive.Add(dataOneGift);
    if (turnCost == 0) isFree = false;
    checkShowButtonFree();
    // The gift is the player's from now on: it is handed out when the wheel stops, or at once if the screen goes.
    targets = {{}};
    giftReveal->Hold({{dataOneGift, 0}}, kModule, kModule);
    singleSpinOwed = true;
  } else {
    for (const JsonMap& entry : gifts.Maps()) listGiftReceive.Add(entry.GetDictionary("gift"));
    onShowGiftWheel(listGiftReceive, kSpinStep, kPanelDelay);
  }
  TurnWheel(sector);
}

void EarthWheelController::TurnWheel(int index) {
  isRunningWheel = true;
  if (router().infoUser) router().infoUser->ShowGem(UserInfo::Gem.Value());
  setSpinButtons(false);
  // If the wheel does not start, the stop is handled at once; otherwise the buttons would stay off
  // and a single spin's gift would stay owed.
  if (!wheel.Start(index)) wheelStopped();
}

void EarthWheelController::Update() {
  if (!isRunningWheel) return;
  transWheel->SetRotation(wheel.Step(Clock::DeltaTime()));
  const float e = wheel.Progress();
  // The pointer's swing dies away with the turn: its factor is -1 at progress 0, -0.5 at 0.5 and 0
  // at 1.
  transPointer->SetRotation((e - 1) * amount * std::sin(static_cast<float>(Clock::Time()) * speed * kPointerPace) *
                            kPointerShare);
  if (!wheel.IsRunning()) wheelStopped();
}

float EarthWheelController::WheelAngle() const { return wheel.Angle(); }

void EarthWheelController::wheelStopped() {
  isRunningWheel = false;
  transPointer->SetRotation(0);
  setSpinButtons(true);
  // The debt is cleared as it is read, so a second stop cannot hand out the gift again. A spin of
  // ten leaves none, since its gifts go through `onShowGiftWheel`.
  if (std::exchange(singleSpinOwed, false)) giftReveal->HandOutNext();
  // `onSpinAnswer` stored the new key counts without showing them; this shows them.
  checkNotifyEvent();
}

void EarthWheelController::PlaySoundHitPoint() {
  if (isRunningWheel) SoundController::Instance().PlaySoundEffect("wishing_wheel_hit");
}

// Plans one step to open each entry's group and one for each gift in it. With `kSpinStep` 0.15 and
// a delay of 1, the first group opens at 1.15 and shows its gifts at 1.2 and 1.3, while the second
// opens at 1.3 as well; the tenth opens at 2.5.
void EarthWheelController::onShowGiftWheel(const JsonList& list, float step, float delay) {
  transPanelGift->SetActive(true);
  for (const Ref<EarthWheelGroupItem>& group : listGroup) group->SetActive(false);
  for (const Ref<Button>& button :
       {btnSpinPanel, btnSpinTenPanel, btnOneRewardPanel, btnTenRewardPanel, btnClosePanelGift, btnSpinFreePanel}) {
    button->SetActive(false);
  }
  isShowGift = true;
  // Every gift of the answer is applied, those beyond the panel's widgets too; only those that fit are shown.
  std::vector<std::pair<GiftReveal::Step, Target>> planned;
  float doneAt = delay;
  for (int k = 0; k < list.Count(); ++k) {
    const Ref<EarthWheelGroupItem> group =
        k < static_cast<int>(listGroup.size()) ? listGroup[k] : Ref<EarthWheelGroupItem>{};
    const float at = delay + step * static_cast<float>(k + 1);
    const std::vector<JsonMap> items = GiftManager::ConvertTolistGift(list[k].AsMap());
    // The empty gift marks the opening step, and `item` then holds the number of gifts to make
    // room for.
    planned.push_back({{{}, at}, {group, static_cast<int>(items.size())}});
    for (size_t i = 0; i < items.size(); ++i) {
      const float itemAt = at + kFirstGift + kGiftSpacing * static_cast<float>(i);
      planned.push_back({{items[i], itemAt}, {group, static_cast<int>(i)}});
    }
    doneAt = at;
  }
  // The groups overlap: a group's later gifts come after the next group has been shown.
  std::ranges::stable_sort(planned, {}, [](const auto& entry) { return entry.first.at; });
  std::vector<GiftReveal::Step> steps;
  // The sorted pairs are split into two lists of the same order, because `onStep` gets a position,
  // not a widget, and looks it up in `targets`. So `targets` must be complete before `Reveal`
  // starts.
  targets.clear();
  for (auto& [stepOf, target] : planned) {
    steps.push_back(std::move(stepOf));
    targets.push_back(target);
  }
  giftReveal->Reveal(std::move(steps), doneAt, kModule, kModule);
  // The panel comes up a moment later, over the turning wheel or the opening chest.
  transPanelGift->SetActive(false);
  Tweens::Delay(this, delay, Bind(this, [this] {
                  // A new `Init` may have lowered the flag meanwhile, and the panel must then stay
                  // closed.
                  if (isShowGift) transPanelGift->SetActive(true);
                }));
}

void EarthWheelController::onStep(int position, const JsonMap& gift) {
  if (position < 0 || position >= static_cast<int>(targets.size())) return;
  const Target& target = targets[position];
  // Without a group, only an item of -1 is shown, through `GiftManager`. Steps of entries past the
  // last group carry 0 or more and show nothing.
  if (!target.group) {
    if (target.item == -1 && !gift.IsNullOrEmpty())
      GiftManager::Instance().ShowGiftReceive(gift, kModule, kModule, false);
    return;
  }
  if (gift.IsNullOrEmpty()) return target.group->Prepare(target.item);
  target.group->ShowGift(target.item, gift);
}

void EarthWheelController::onRevealDone() {
  if (std::exchange(revealingSingleChest, false)) {
    // The single chest's group has been held a moment before chests may open again.
    isShowGift = false;
    return checkNotifyEvent();
  }
  // The tab tells what filled the panel: chests of that tier, or the wheel. The buttons brought
  // back offer the same again.
  if (curTab != TAB_OPEN_NONE) {
    btnOneRewardPanel->SetActive(true);
    btnTenRewardPanel->SetActive(true);
    showTabReward(curTab, false);
  } else {
    btnSpinPanel->SetActive(!isFree);
    btnSpinFreePanel->SetActive(isFree);
    btnSpinTenPanel->SetActive(true);
  }
  // The close button comes back last; until `isShowGift` falls, `onClickClose` leaves the panel
  // open.
  btnClosePanelGift->SetActive(true);
  isShowGift = false;
  checkNotifyEvent();
}

void EarthWheelController::showInfoRewardClick() {
  if (isShowGift || isRunningWheel) return;
  PlayButtonSound();
  effScale->IsAuto = true;
  transInfoReward->SetActive(true);
  for (const Ref<ShakeObject>& chest : shakeChests) chest->StartShake(0);
}

void EarthWheelController::chooseTab(const std::string& tab) {
  PlayButtonSound();
  transOpenReward->SetActive(true);
  groupOpenGiftItem->SetActive(false);
  showTabReward(tab, true);
  transInfoReward->SetActive(false);
}

void EarthWheelController::showTabReward(const std::string& tab, bool animate) {
  curTab = tab;
  // Whatever is neither silver nor gold counts as diamond.
  const int tier = tab == TAB_OPEN_SILVER ? 0 : tab == TAB_OPEN_GOLD ? 1 : 2;
  transTabSilver->SetActive(tier == 0);
  transTabGold->SetActive(tier == 1);
  transTabDiamond->SetActive(tier == 2);
  txtQuanSilverKey2->SetText(std::to_string(silverKey));
  txtQuanGoldKey2->SetText(std::to_string(goldKey));
  txtQuanDiamondKey2->SetText(std::to_string(diamondKey));
  if (tier < static_cast<int>(sprKey.size())) {
    for (const Ref<Image>& icon : {imgKeyButtonOne, imgKeyButtonTen, imgKeyButtonOnePanel, imgKeyButtonTenPanel}) {
      icon->SetSprite(sprKey[tier]);
      icon->SetNativeSize();
    }
  }
  // After a chest has been opened the caller passes false, or the plain animation would cut the
  // opening one short.
  if (animate) setAnimChest(tier == 0 ? CHEST_1 : tier == 1 ? CHEST_2 : CHEST_3, "");
}

void EarthWheelController::setAnimChest(const std::string& name, const std::string& suffix) {
  const Ref<Animator> animator = skeletonChest->Animation();
  animator->Stop();
  animator->Play(name + suffix, suffix.find("open") == std::string::npos);
}

void EarthWheelController::openReward(int quantity) {
  // Another answer would overwrite `targets` while the running reveal still reads them.
  if (isShowGift) return;
  PlayButtonSound();
  if (Keys(curTab) < quantity) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough") + " " + Localised(curTab));
  }
  groupOpenGiftItem->SetActive(false);
  transPanelGift->SetActive(false);
  typeOpenReward = quantity;
  ServiceHelper::Instance().Waited().OnOpenRewardEarthWheel(Bind(this, &EarthWheelController::onOpenAnswer), curTab,
                                                            quantity);
}

void EarthWheelController::onOpenAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) {
    PopupController::Instance().ShowAlertBubble(answer.GetString("msg"));
    return checkNotifyEvent();
  }
  const JsonList gifts = answer.GetDictionary("data").GetList("gift");
  // Unlike a spin's answer, this one is not read for key counts, so the keys spent are taken off
  // here. This relies on `curTab` and `typeOpenReward` still being those of the request.
  if (curTab == TAB_OPEN_SILVER) silverKey -= typeOpenReward;
  if (curTab == TAB_OPEN_GOLD) goldKey -= typeOpenReward;
  if (curTab == TAB_OPEN_DIAMOND) diamondKey -= typeOpenReward;
  const int tier = curTab == TAB_OPEN_SILVER ? 0 : curTab == TAB_OPEN_GOLD ? 1 : 2;
  setAnimChest(tier == 0 ? CHEST_1 : tier == 1 ? CHEST_2 : CHEST_3, "_open");
  isShowGift = true;
  if (typeOpenReward == 1 && gifts.Count() > 0) {
    // The one chest's gifts fill the result group a second after the chest opens, and keep it a moment longer.
    const std::vector<JsonMap> items = GiftManager::ConvertTolistGift(gifts[0].AsMap());
    std::vector<GiftReveal::Step> steps{{{}, kChestDelay}};
    // Kept in the same order as `steps`: the first opens the group, and the gifts follow at 1.05,
    // 1.15, 1.25, with the end at 2.5.
    targets = {{groupOpenGiftItem, static_cast<int>(items.size())}};
    for (size_t i = 0; i < items.size(); ++i) {
      steps.push_back({items[i], kChestDelay + kFirstGift + kGiftSpacing * static_cast<float>(i)});
      targets.push_back({groupOpenGiftItem, static_cast<int>(i)});
    }
    // Tells `onRevealDone` that the gift panel was not used, so its buttons are left alone.
    revealingSingleChest = true;
    giftReveal->Reveal(std::move(steps), kChestDelay + kSingleChestHold, kModule, kModule);
  } else if (gifts.Count() > 0) {
    onShowGiftWheel(gifts, kChestStep, kChestDelay);
  } else {
    // No reveal runs here, so nothing else would lower the flag, and chests and the way back would
    // stay blocked.
    isShowGift = false;
  }
  showTabReward(curTab, false);
  checkNotifyEvent();
}

void EarthWheelController::onEndEvent() { ShowEventExpired(Bind(this, &EarthWheelController::onClose)); }

// Goes back one layer at a time: the gift panel, then an open tab, which returns to the chest
// list, then that list, then the whole screen.
void EarthWheelController::onClickClose() {
  // Registered before the tests, so that a refused press leaves the back action in place.
  AddActionBack(Bind(this, &EarthWheelController::onClickClose));
  // Pet loads still under way write into this screen's containers, so closing waits for them.
  if (isRunningWheel || numPetUnfinished > 0) return;
  if (transPanelGift->ActiveSelf()) {
    if (isShowGift) return;
    transPanelGift->SetActive(false);
    // Puts the chest back from its opening animation to its plain one.
    if (curTab != TAB_OPEN_NONE) showTabReward(curTab, true);
    return;
  }
  if (transInfoReward->ActiveSelf()) {
    transInfoReward->SetActive(false);
    // From here the gift panel belongs to the wheel again; a tab left set would make
    // `onRevealDone` offer chests.
    curTab = TAB_OPEN_NONE;
    return;
  }
  if (!transOpenReward->ActiveSelf()) return onClose();
  if (isShowGift) return;
  transOpenReward->SetActive(false);
  effScale->IsAuto = false;
  transInfoReward->SetActive(true);
}

void EarthWheelController::onClose() { CloseEventWindow(*this); }

}  // namespace vorn
