/*
 * Plays a three-reel event game whose outcomes are decided by the server and only acted out here.
 * A press sends a spin request; the answer's turns are then played one by one, each rolling the
 * reels, waiting for three stops, handing over that turn's gift and updating the win streak.
 * Streak milestones flash when reached and release the bonus gifts that came in the same answer.
 * IS_RUNNING holds back the roll, shop and close buttons during play, and the sequence counter
 * lets delayed steps notice that their spin is over. Init has to build the reel orders and the
 * milestones before it places the reels and the streak bar.
 */
#include "events/minigames/slot_machine_controller.h"
#include "events/minigames/event_window.h"

#include <algorithm>
#include <cmath>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "core/config/pet_model.h"
#include "core/constants/gift_key.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/holdings.h"
#include "core/number_text.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "core/vorn_logger.h"
#include "engine/anim/animator.h"
#include "engine/base/random.h"
#include "engine/scene/canvas.h"
#include "engine/scene/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "events/minigames/milestone_track.h"
#include "events/minigames/slot_machine_roll_controller.h"
#include "home/home_controller.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "shop/buy_gold_controller.h"
#include "shop/mall/mall_shop_manager.h"
#include "ui/popup_controller.h"
#include "ui/popups/ui_fader.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/gift_reveal.h"
#include "ui/rewards/name_item_config.h"
#include "ui/widgets/sliding_bar.h"
#include "ui/widgets/sprite_sheet_helper.h"

namespace vorn {

REGISTER_COMPONENT(SlotMachineResultItem)
REGISTER_COMPONENT(SlotMachineBonusItem)
REGISTER_COMPONENT(SlotMachineController)
ON_RELOAD(SlotMachineController::DisposeEvent)

namespace {

constexpr const char* kModule = "slot_machine";
constexpr int kMallTab = 5;
constexpr int kPetSkin = 1;
constexpr int kPetPose = 13;
constexpr int kDefaultPet = 3047;
// The position where the three reels stand when no earlier result is stored.
constexpr int kUnstoredStart = 7;
constexpr int kLosingSymbols = 8;  // a loss shows symbols 0 to 7
// The id of the one bonus gift that is also broadcast when it is handed over; see onBonusGift.
constexpr int kTopBonus = 10;
// Longer than kFlash, so a milestone's flash is over before the next turn can change the streak.
constexpr float kTurnPause = 2;
constexpr float kAfterJackpot = 0.75f;
constexpr float kFadeIn = 0.3f;
constexpr float kFlash = 0.5f;
constexpr float kBarSeconds = 0.5f;

/// The bar of the win streak.
constexpr MilestoneTrack kStreakBar{.offset = 25, .missingX = 100, .cap = 341};

/// Gifts whose picture fills a symbol more than the others' does.
const std::vector<std::string> kLargeKinds{
    "piece",       "piece_group", "equip_box_5", "equip_box_4",      "equip_box_3",
    "equip_box_2", "fame_coin",   "piece_3sr",   "piece_choose_ssr", "piece_choose_sssr"};

// How long one reel rolls and how many cycles it is given. In both tables the values do not fall
// from the first reel to the third, and the third takes longest, so it is the one that ends a
// turn.
struct Reel {
  float seconds;
  int cycles;
};
const Reel kSingleReels[3]{{1.75f, 4}, {2.2f, 5}, {2.75f, 7}};
// Shorter times for a run of several turns. Ten turns without a jackpot take about 10 × 1.25 s of
// rolling plus 9 pauses of 2 s, so 30.5 s.
const Reel kTenReels[3]{{0.85f, 2}, {1.0f, 2}, {1.25f, 3}};

MainGameController& router() { return MainGameController::Instance(); }

// Gives an empty name, not a failure, when no pet model has the id.
std::string petName(const std::string& id) {
  const Shared<PetModel> pet = GameUtilities::GetPetModelById(JsonValue(id).ToInt().Value());
  return MainGameController::BroadCastLiteral(pet ? pet->Name : "");
}

// Puts the player's own name in front of the values, so callers list only what follows it in the
// message.
void broadcast(const char* message, std::vector<std::string> values) {
  values.insert(values.begin(), MainGameController::BroadCastLiteral(UserInfo::DisplayName));
  router().SendBroadCast(message, UserInfo::ServerId, std::nullopt, values);
}

/// The first position of the symbol in a reel's order; 0 when it has none.
int positionOf(const std::vector<JsonMap>& order, int id) {
  // With an order of ids 8, 2, 5, symbol 5 gives 2. A symbol that is not on the reel gives 0, the
  // same as the symbol that stands first, so callers cannot tell the two apart.
  const auto found = std::ranges::find_if(order, [id](const JsonMap& entry) { return entry.GetInt("id") == id; });
  return found == order.end() ? 0 : static_cast<int>(found - order.begin());
}

// The screen may be gone by the time the next frame comes, so the reference is tested again after
// the wait.
Routine showButtonsNextFrame(Ref<SlotMachineController> screen, Action<> show) {
  co_await NextFrame();
  if (screen) show();
}

}  // namespace

void SlotMachineResultItem::OnCreate() { txtQuantity->SetText(""); }

void SlotMachineResultItem::Init(const JsonMap& record) {
  SetActive(true);
  id = record.GetInt("id").Value();
  // The same widget is filled again at each Init of the screen, so the previous gift's picture has
  // to go first.
  GameUtilities::ClearTransform(transGift);
  if (id == SlotMachineController::kJackpot) {
    transIconMP->SetActive(true);
    transGift->SetActive(false);
    txtQuantity->SetText("");
    return;
  }
  transIconMP->SetActive(false);
  transGift->SetActive(true);
  const JsonMap gift = record.GetDictionary("gift");
  // Only the first item of the gift is drawn, with the converted quantity beside it. A gift that
  // converts to no items leaves the picture empty but still writes the quantity.
  const auto [items, quantity] = GiftManager::ConvertTolistGiftWithQuantity(gift, 0);
  if (!items.empty()) GiftManager::Instance().ShowItemNoFrame(items.front(), transGift, Alignment::Right);
  txtQuantity->SetText(std::to_string(quantity));
  const bool large = !gift.IsNullOrEmpty() && std::ranges::find(kLargeKinds, gift.FirstKey()) != kLargeKinds.end();
  // Set on both paths because the widget is reused: after a "piece" at 0.75, another kind must
  // return to 1.
  transGift->SetScale(large ? 0.75f : 1.0f);
}

void SlotMachineBonusItem::OnCreate() { colorText = Color::Parse("#F4B260").value_or(Color::White()); }

void SlotMachineBonusItem::InitData(int mile, const JsonMap& entry) {
  SetActive(true);
  GameUtilities::ClearTransform(transGiftContainer);
  // The status comes from the server, so a milestone reached in an earlier session starts out with
  // its proper look and is not flashed again by updateGiftBonus.
  Status = static_cast<Enums::StatusReceive>(GameUtilities::GetStatusReceived(entry.GetString("status")));
  Mile = mile;
  GiftManager::Instance().ShowItemHaveFrame(entry.GetDictionary("gift"), transGiftContainer, Alignment::Right);
  SetStatusUI();
  txtMile->SetText(std::to_string(Mile));
}

// Goes back to the plain look of an unreached milestone and then adds what the status needs: Done
// dims it to half, Claim lights the background and colours the number. Starting from the plain
// look makes a change from any status to any other come out right.
void SlotMachineBonusItem::SetStatusUI() {
  transBackground2->SetActive(false);
  sptSheetEff->SetActive(false);
  transAlpha->SetAlpha(1);
  txtMile->SetColor(Color::White());
  if (Status == Enums::StatusReceive::Done) transAlpha->SetAlpha(0.5f);
  if (Status == Enums::StatusReceive::Claim) {
    transBackground2->SetActive(true);
    txtMile->SetColor(colorText);
  }
}

// Draws the Claim look for the length of the flash although the status is already Done. When the
// flash ends, the look is redrawn from the status and OnShowGiftBonus lets the controller hand out
// the bonus.
void SlotMachineBonusItem::Reach() {
  Status = Enums::StatusReceive::Claim;
  SetStatusUI();
  // Has to come after SetStatusUI, which switches this effect off.
  sptSheetEff->SetActive(true);
  SoundController::Instance().PlaySoundEffect("EventAsgard_Reward_GetReward");
  // It is done at once, so that the next turn cannot reach it again; its look follows after the flash.
  Status = Enums::StatusReceive::Done;
  Tweens::Delay(this, kFlash, Bind(this, [this] {
                  SetStatusUI();
                  OnShowGiftBonus();
                }));
}

float SlotMachineBonusItem::X() const { return GetNode()->AnchoredPosition().x; }

// Both actions are static and so outlive any one screen; clearing them on reload drops the
// callbacks that earlier code left in them.
void SlotMachineController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

// Handlers are added here and not in Init, because Init runs again for a new load answer and would
// add them a second time, making one press count twice.
void SlotMachineController::OnCreate() {
  btnRoll->OnClick += Bind(this, &SlotMachineController::onClickRoll);
  btnFree->OnClick += Bind(this, &SlotMachineController::onClickRollFree);
  btnRollTen->OnClick += Bind(this, &SlotMachineController::onClickRollTen);
  btnShop->OnClick += Bind(this, &SlotMachineController::onShowShop);
  for (const Ref<SlotMachineBonusItem>& item : bonusItems) {
    item->OnShowGiftBonus += Bind(this, &SlotMachineController::onReceiveGiftBonus);
  }
  giftReveal->OnStep = Bind(this, &SlotMachineController::onTurnGift);
  bonusReveal->OnStep = Bind(this, &SlotMachineController::onBonusGift);
  ShowEventBackBar(*this, Bind(this, &SlotMachineController::onClickClose));
}

void SlotMachineController::Init(const JsonMap& reply) {
  SetActive(true);
  txtTimeEvent->GetNode()->Parent()->SetActive(false);
  const JsonMap data = reply.GetDictionary("data");
  // Hides the symbols of the last opening. initReels shows again only as many as there are winning
  // symbols, so leftovers from a longer list stay hidden.
  for (const auto* reel : {&listResultItem1, &listResultItem2, &listResultItem3}) {
    for (const Ref<SlotMachineResultItem>& item : *reel) item->SetActive(false);
  }
  GameUtilities::ClearTransform(transSpecialGift);
  transSpecialGift->Parent()->SetActive(false);
  txtQuantityGemGift->GetNode()->Parent()->SetActive(false);

  // A sequence cut short by the last close has handed over its gifts; nothing of it goes on.
  ++sequence;
  IS_RUNNING = false;
  dataGiftReceive = JsonList::New();
  dataGiftReceiveBonus = JsonList::New();
  endEffSpecial = true;

  const JsonList random = data.GetList("random");
  initReels(random);
  winConsecutive = data.GetInt("win_consecutive").Value();
  priceOneTurn = data.GetInt("spin_1").Value();
  priceTenTurn = data.GetInt("spin_10").Value();
  txtCostOne->SetText(std::to_string(priceOneTurn));
  txtCostTen->SetText(std::to_string(priceTenTurn));
  isFree = data.GetBool("is_free");
  // The bar starts from zero, and showProgressBonus then slides it to the current streak. That
  // call needs winConsecutive and the milestones, so both are set before it.
  SlidingBar::Place(transProgress, 0);
  initGiftBonus(data.GetDictionary("bonus"));
  showProgressBonus();

  for (const Ref<Button>& button : {btnRoll, btnFree, btnRollTen}) button->SetActive(false);
  StartRoutine(showButtonsNextFrame(Ref<SlotMachineController>(this), Bind(this, &SlotMachineController::showButtons)));
  cgMain->SetAlpha(0);
  Tweens::Fade(cgMain, 1, kFadeIn);

  // The reels share this one static action, so a stop does not say which reel it came from;
  // onRunMachineComplete just counts to three.
  SlotMachineRollController::OnRollComplete = Bind(this, &SlotMachineController::onRunMachineComplete);
  AddActionBack(Bind(this, &SlotMachineController::onClickClose));
  OnComplete.Take()();
  transEffSpecialWin->SetActive(false);
  transEffLose->SetActive(false);
  animEffWin->SetActive(false);

  // Needs the shuffled orders from initReels, since a stored symbol is turned into a position in
  // them.
  startReels(random);
  loadPet(data.GetList("pet_event"));
  startCountdown();
  showInfoUser();
  btnShop->SetActive(router().CheckEventIsRunning("shop_ocean"));
}

void SlotMachineController::initReels(const JsonList& random) {
  std::vector<JsonMap> winning;
  for (const JsonMap& entry : random.Maps()) {
    // Entries that are not winning symbols get no place on the reels.
    if (entry.GetBool("is_win")) winning.push_back(entry);
  }
  // Each reel takes its own random order of the winning symbols.
  const auto shuffled = [&winning] {
    // Each entry gets a random key and the list is sorted by that key alone, which also avoids
    // having to compare the JSON entries themselves. Keys 0.7, 0.1, 0.4 for symbols A, B, C give
    // the order B, C, A.
    std::vector<std::pair<float, JsonMap>> keyed;
    for (const JsonMap& entry : winning) keyed.emplace_back(Random::Global().Range(0.0f, 1.0f), entry);
    std::ranges::stable_sort(keyed, {}, &std::pair<float, JsonMap>::first);
    std::vector<JsonMap> order;
    for (auto& [key, entry] : keyed) order.push_back(entry);
    return order;
  };
  shuffledList = shuffled();
  shuffledList2 = shuffled();
  shuffledList3 = shuffled();
  const std::pair<const std::vector<JsonMap>*, const std::vector<Ref<SlotMachineResultItem>>*> reels[]{
      {&shuffledList, &listResultItem1}, {&shuffledList2, &listResultItem2}, {&shuffledList3, &listResultItem3}};
  for (const auto& [order, widgets] : reels) {
    // Stops at the shorter of the two lists, so neither too many symbols nor too many widgets runs
    // past an end.
    for (size_t i = 0; i < std::min(order->size(), widgets->size()); ++i) (*widgets)[i]->Init((*order)[i]);
  }
  // The machine shows the jackpot's prize.
  for (const JsonMap& entry : shuffledList) {
    // The three orders hold the same entries, so searching the first is enough. Without a jackpot
    // entry both prize displays stay hidden, as Init left them.
    if (entry.GetInt("id") != kJackpot) continue;
    const JsonMap gift = entry.GetDictionary("gift");
    if (gift.ContainsKey(GiftKey::GEM)) {
      txtQuantityGemGift->GetNode()->Parent()->SetActive(true);
      txtQuantityGemGift->SetText(std::to_string(gift.GetInt(GiftKey::GEM).Value()));
    } else {
      GiftManager::Instance().ShowItemHaveFrame(gift, transSpecialGift, Alignment::Center);
      transSpecialGift->Parent()->SetActive(true);
    }
    break;
  }
}

// Reel 0 and reel 1 have their own lists; any other number gives the third.
std::vector<int> SlotMachineController::ReelOrder(int reel) const {
  const std::vector<JsonMap>& order = reel == 0 ? shuffledList : reel == 1 ? shuffledList2 : shuffledList3;
  std::vector<int> ids;
  for (const JsonMap& entry : order) ids.push_back(entry.GetInt("id").Value());
  return ids;
}

// Puts the reels back where the last spin left them. With nothing usable stored, all three start
// at kUnstoredStart. A stored 2, 5, 2 is looked up reel by reel, as the same symbol stands at
// different positions in each order. If fewer than three ids are stored, the reels without one
// start at 0.
void SlotMachineController::startReels(const JsonList&) {
  const std::string stored = GameUtilities::GetStringPref(kResultPref, "", true);
  JsonList ids;
  if (!stored.empty()) {
    try {
      const JsonValue parsed = JsonValue::Parse(stored);
      if (parsed.IsList()) ids = parsed.AsList();
    } catch (const std::exception&) {
      // A spoilt setting only loses where the reels stood.
    }
  }
  const std::vector<JsonMap>* orders[]{&shuffledList, &shuffledList2, &shuffledList3};
  const Ref<SlotMachineRollController> reels[]{MachineScroll1, MachineScroll2, MachineScroll3};
  for (int k = 0; k < 3; ++k) {
    const int start = ids.Count() == 0  ? kUnstoredStart
                      : k < ids.Count() ? positionOf(*orders[k], ids[k].ToInt().Value())
                                        : 0;
    Action<> tick;
    // Only the third reel carries the sound; the other two are given an empty action, so it is not
    // played three times over.
    if (k == 2) tick = [] { SoundController::Instance().PlaySoundEffect("EventAsgard_Stop"); };
    reels[k]->OnSetStart(start, tick);
  }
}

void SlotMachineController::initGiftBonus(const JsonMap& bonus) {
  listMile.clear();
  for (const auto& [key, entry] : bonus) {
    // The keys of the bonus map are the milestones themselves; zero and negative ones are left
    // out.
    if (const int mile = ParseNumber<int>(key).Value(); mile > 0) listMile.push_back(mile);
  }
  // Sorting as numbers matters: as text, "10" would stand before "5". The items are filled in this
  // order, and the last entry is taken as the top milestone.
  std::ranges::sort(listMile);
  for (size_t i = 0; i < bonusItems.size(); ++i) {
    bonusItems[i]->SetActive(false);
    if (i < listMile.size()) {
      bonusItems[i]->InitData(listMile[i], bonus.GetDictionary(std::to_string(listMile[i])));
    }
  }
}

// Writes the streak against the top milestone, such as "4/10", or "4/0" when there are no
// milestones. The bar's target is worked out from where the milestone items actually stand, so it
// follows their layout.
void SlotMachineController::showProgressBonus() {
  const int top = listMile.empty() ? 0 : listMile.back();
  txtProgress->SetText(std::to_string(winConsecutive) + "/" + std::to_string(top));
  const float x = kStreakBar.Position(listMile, winConsecutive, [this](int mile) -> std::optional<float> {
    for (const Ref<SlotMachineBonusItem>& item : bonusItems) {
      if (item->ActiveSelf() && item->Mile == mile) return item->X();
    }
    // A milestone without a visible item has no position to offer, which happens when there are
    // more milestones than items.
    return std::nullopt;
  });
  SlidingBar::Slide(transProgress, x, kBarSeconds);
}

// Brings the milestones in line with the streak after a turn. With milestones 3, 5 and 10, a
// streak of 11 becomes 1, and the Done milestones above 1 open again. A loss sets the streak to 0,
// which opens all Done ones. An item whose status is Claim is left alone.
void SlotMachineController::updateGiftBonus() {
  // Past the top milestone the streak starts over.
  if (!listMile.empty() && winConsecutive > listMile.back()) winConsecutive -= listMile.back();
  // The limit keeps out items that have no milestone: an unused one has Mile 0 and status None,
  // and would otherwise count as reached at any streak.
  for (size_t i = 0; i < std::min(bonusItems.size(), listMile.size()); ++i) {
    const Ref<SlotMachineBonusItem>& item = bonusItems[i];
    if (item->Status == Enums::StatusReceive::None && winConsecutive >= item->Mile) {
      item->Reach();
    } else if (item->Status == Enums::StatusReceive::Done && winConsecutive < item->Mile) {
      item->Status = Enums::StatusReceive::None;
      item->SetStatusUI();
    }
  }
  showProgressBonus();
}

void SlotMachineController::showButtons() {
  btnRollTen->SetActive(true);
  btnRoll->SetActive(!isFree);
  btnFree->SetActive(isFree);
}

void SlotMachineController::loadPet(const JsonList& pets) {
  GameUtilities::ClearTransform(transPetContainer1);
  // An empty list means the default pet, while an id of 0 means no pet at all, and then nothing is
  // waited for.
  const int id = pets.Count() == 0 ? kDefaultPet : pets[0].ToInt().Value();
  numPetUnfinished = id == 0 ? 0 : 1;
  if (id == 0) return;
  // Numbers this load, so that an earlier one finishing late is ignored and does not put a second
  // pet in the container.
  const int load = ++petLoads;
  // A bundle that never loads or a model that cannot be made still counts as finished, or closing would wait on it.
  AssetBundleHelper::Instance().LoadAssetBundle(
      {AssetURLHelper::GetNameAssetPet(id, kPetSkin)}, Enums::TypeLoading::None, false, Bind(this, [this, load, id] {
        if (load != petLoads) return;
        if (const Ref<PetController> pet = PetController::Create(id, kPetSkin, transPetContainer1)) {
          pet->SortingLayer("Pet");
          pet->UpdateSkin(kPetPose);
          pet->PetNormal();
        } else {
          VornLogger::LogError(fmt::format("The slot machine's pet {} could not be made", id));
        }
        numPetUnfinished = 0;
      }));
}

void SlotMachineController::startCountdown() {
  ShowEventEndsIn(*this, timerControllerEndEvent, kModule, txtTimeEvent,
                  Bind(this, &SlotMachineController::onEndEvent));
}

void SlotMachineController::showInfoUser() {
  ShowEventTopBar(
      [] {
        // Leaving through the top bar drops the stored close actions first, so that they cannot
        // run when the machine is hidden.
        OnClose.Clear();
        router().HideSlotMachine();
      },
      Bind(this, &SlotMachineController::showInfoUser));
}

// A balance equal to the price is enough. The check only spares a request; gems are not taken off
// here.
void SlotMachineController::onClickRoll() {
  if (IS_RUNNING) return;
  if (UserInfo::Gem < priceOneTurn) return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"));
  cost_gem = priceOneTurn;
  PlayButtonSound();
  sendSpin("gem", 1);
}

void SlotMachineController::onClickRollTen() {
  if (IS_RUNNING) return;
  if (UserInfo::Gem < priceTenTurn) return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"));
  cost_gem = priceTenTurn;
  PlayButtonSound();
  sendSpin("gem", 10);
}

// Tests isFree as well as the running spin, because the free turn is used up by the first
// single-turn answer.
void SlotMachineController::onClickRollFree() {
  if (IS_RUNNING || !isFree) return;
  cost_gem = 0;
  PlayButtonSound();
  sendSpin("free", 1);
}

void SlotMachineController::sendSpin(const std::string& type, int quantity) {
  ServiceHelper::Instance().Waited().OnRunSlotMachine(Bind(this, &SlotMachineController::onGetGiftSlotMachineComplete),
                                                      type, quantity);
}

void SlotMachineController::onGetGiftSlotMachineComplete(const std::string& result) {
  VornLogger::Log("Slot machine: " + result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A refused spin returns before any state is touched, so the buttons and the streak stay as they
  // were.
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  dataGiftReceive = data.GetList("gifts");
  countRollComplete = 0;
  curTurnRunning = 0;
  ++sequence;
  // The pace is chosen by the number of gifts in the answer, not by the button pressed. One gift
  // plays with the slow timing; any other number uses the fast one.
  if (dataGiftReceive.Count() == 1) {
    TYPE_RUNNING = 1;
    if (isFree) {
      isFree = false;
      btnFree->SetActive(false);
      btnRoll->SetActive(true);
      HomeController::DispatchNotify(Enums::RedDotNotify::SlotMachine, false, true);
    }
  } else {
    TYPE_RUNNING = 10;
  }
  if (router().infoUser) router().infoUser->ShowGem(UserInfo::Gem.Value());
  dataGiftReceiveBonus = data.GetList("bonus_gift");
  indexGiftBonus = 0;

  // Every gift of the answer is the player's now: each is handed over as its turn ends or its milestone is reached,
  // and whatever a close cuts short, at once.
  std::vector<GiftReveal::Step> turns, bonuses;
  // A turn with an empty gift still takes a step, so the nth HandOutNext belongs to the nth turn.
  // onTurnGift passes over the empty ones.
  for (const JsonMap& turn : dataGiftReceive.Maps()) turns.push_back({turn.GetDictionary("gift"), 0});
  for (const JsonMap& bonus : dataGiftReceiveBonus.Maps()) bonuses.push_back({bonus.GetDictionary("gift"), 0});
  giftReveal->Hold(std::move(turns), kModule);
  bonusReveal->Hold(std::move(bonuses), kModule);

  // A list without a turn ends the spin at once.
  if (dataGiftReceive.Count() == 0) return endSequence();
  IS_RUNNING = true;
  const JsonMap first = dataGiftReceive[0].AsMap();
  runMachine(first.GetInt("id").Value(), first.GetBool("is_win"));
}

// Starts one turn. The streak changes here, as the reels start, but the bar and milestones follow
// only in updateGiftBonus once they have stopped, so the result is not given away early.
void SlotMachineController::runMachine(int id, bool isWin) {
  int ids[3]{id, id, id};
  if (isWin) {
    AddToHolding(winConsecutive, HoldingCount::Steps(1), "wins in a row");
  } else {
    Random& random = Random::Global();
    // Three equal symbols would look like a win. If 4, 4, 4 is drawn, the third is drawn again
    // until it differs; the first two stay.
    ids[0] = random.Range(0, kLosingSymbols);
    ids[1] = random.Range(0, kLosingSymbols);
    ids[2] = random.Range(0, kLosingSymbols);
    while (ids[0] == ids[1] && ids[1] == ids[2]) ids[2] = random.Range(0, kLosingSymbols);
    winConsecutive = 0;
  }
  // Symbol ids are stored, not positions, because the orders are shuffled anew at each Init and an
  // old position would then show another symbol.
  JsonList stored = JsonList::New();
  for (int shown : ids) stored.Add(shown);
  GameUtilities::SaveDataPref(kResultPref, stored.ToJson(), true);

  const Reel* timing = TYPE_RUNNING == 1 ? kSingleReels : kTenReels;
  const std::vector<JsonMap>* orders[]{&shuffledList, &shuffledList2, &shuffledList3};
  const Ref<SlotMachineRollController> reels[]{MachineScroll1, MachineScroll2, MachineScroll3};
  for (int k = 0; k < 3; ++k) reels[k]->OnAutoRoll(positionOf(*orders[k], ids[k]), timing[k].seconds, timing[k].cycles);
  // The third reel's time is the longest, so the arrow comes to rest together with the last reel.
  shakeArrow(TYPE_RUNNING == 1 ? 25 : 15, timing[2].seconds);
  SoundController::Instance().PlaySoundEffect(TYPE_RUNNING == 1 ? "EventAsgard_Spin" : "EventAsgard_Spin_01");
}

void SlotMachineController::shakeArrow(float strength, float seconds) {
  // A swing that is still going would write the same rotation as the new one.
  arrowShake.Kill();
  // A rotation that swings ten times a second and dies away as the reels slow.
  const float phase = Random::Global().Range(0.0f, 6.28f);
  // The value falls evenly from 1 to 0 and serves both as strength and as clock, which is why the
  // ease must be linear. With strength 25 over 2.75 s, halfway gives 1.375 s elapsed and a swing
  // of at most 12.5.
  arrowShake = Tweens::Value(this, 1, 0, seconds,
                             Bind(this,
                                  [this, strength, seconds, phase](double left) {
                                    const float elapsed = (1 - static_cast<float>(left)) * seconds;
                                    transArrow->SetRotation(strength * static_cast<float>(left) *
                                                            std::sin(phase + elapsed * 10 * 6.2832f));
                                  }))
                   .SetEase(Ease::Linear)
                   .OnComplete(Bind(this, [this] { transArrow->SetRotation(0); }));
}

void SlotMachineController::onRunMachineComplete() {
  // The first two stops of a turn only raise the count. A stop that arrives after the spin has
  // ended finds an empty list or IS_RUNNING false and does nothing.
  if (++countRollComplete < 3 || dataGiftReceive.Count() == 0 || !IS_RUNNING) return;
  if (curTurnRunning >= dataGiftReceive.Count()) return;
  const JsonMap result = dataGiftReceive[curTurnRunning].AsMap();
  giftReveal->HandOutNext();
  countRollComplete = 0;
  // From here on curTurnRunning names the next turn, so comparing it with the count tells whether
  // one is left. In a run of ten it reaches 10 after the last.
  ++curTurnRunning;
  const JsonMap gift = result.GetDictionary("gift");
  if (result.GetInt("id") != kJackpot) {
    if (curTurnRunning < dataGiftReceive.Count()) {
      // The delay remembers its sequence, so a close or a new spin during the pause keeps it from
      // starting a turn in the wrong run.
      Tweens::Delay(this, kTurnPause, Bind(this, [this, run = sequence] {
                      if (run == sequence) runNextTurn();
                    }));
    } else {
      endSequence();
    }
    if (result.GetBool("is_win")) {
      animEffWin->SetActive(true);
      animEffWin->Stop();
      animEffWin->Play("animation");
      SoundController::Instance().PlaySoundEffect("EventAsgard_Reward_Win");
    } else {
      transEffLose->SetActive(true);
      transEffLose->SetScale(0.9f);
      faderEffLose->SetAlpha(1);
      faderEffLose->FadeOut(0.55f);
      Tweens::Scale(transEffLose, 2.5f, 0.55f).OnComplete(Bind(this, [this] { transEffLose->SetActive(false); }));
      SoundController::Instance().PlaySoundEffect("EventAsgard_Reward_Lose");
    }
    return updateGiftBonus();
  }
  // A jackpot neither schedules the next turn nor ends the spin here. IS_RUNNING stays set until
  // the player closes the panel, and OnCloseEffectSpecialWin_Editor carries on from there.
  broadcastJackpot(gift);
  transEffSpecialGem->SetActive(false);
  transEffSpecialGift->SetActive(false);
  txtQuantityGiftSpecial->SetText("");
  GameUtilities::ClearTransform(transEffSpecialGift);
  if (gift.ContainsKey(GiftKey::GEM)) {
    transEffSpecialGem->SetActive(true);
    txtQuantityGiftSpecial->SetText(std::to_string(gift.GetInt(GiftKey::GEM).Value()));
  } else {
    transEffSpecialGift->SetActive(true);
    GiftManager::Instance().ShowItemNoFrame(gift, transEffSpecialGift, Alignment::Center);
  }
  showEffectSpecialWin();
  SoundController::Instance().PlaySoundEffect("EventAsgard_Reward_BigWin");
  updateGiftBonus();
}

// A gift of pet pieces is announced by the pet's name and then again by its kind. Gems have a
// message of their own, and for other gifts only the first kind is named.
void SlotMachineController::broadcastJackpot(const JsonMap& gift) {
  const JsonMap pieces = gift.GetDictionary(GiftKey::PIECE);
  if (!pieces.IsNullOrEmpty()) {
    broadcast("broadcast_gift_event_slot_machine", {KEY_EVENT_NAME, petName(pieces.FirstKey())});
  }
  if (gift.ContainsKey(GiftKey::GEM)) {
    broadcast("broadcast_gift_event_slot_machine_2",
              {KEY_EVENT_NAME, std::to_string(gift.GetInt(GiftKey::GEM).Value())});
  } else if (!gift.IsNullOrEmpty()) {
    // Pieces are announced here too: the value of a kind keyed by id reads as 0.
    const std::string kind = gift.FirstKey();
    const JsonValue value = gift.Get(kind);
    const ClampedInt count = value.IsNumber() ? value.ToInt() : ClampedInt{};
    broadcast("broadcast_gift_event_slot_machine_3", {KEY_EVENT_NAME, std::to_string(count.Value()), Localised(kind)});
  }
}

void SlotMachineController::runNextTurn() {
  if (!IS_RUNNING || curTurnRunning >= dataGiftReceive.Count()) return endSequence();
  countRollComplete = 0;
  const JsonMap result = dataGiftReceive[curTurnRunning].AsMap();
  runMachine(result.GetInt("id").Value(), result.GetBool("is_win"));
}

// Clearing the flag is what lets the roll, shop and close buttons respond again.
void SlotMachineController::endSequence() { IS_RUNNING = false; }

void SlotMachineController::onTurnGift(int, const JsonMap& gift) {
  if (!gift.IsNullOrEmpty()) GiftManager::Instance().ShowGiftReceive(gift, kModule, "", false);
}

// The nth milestone flash hands out the nth bonus of the answer. If the answer holds two, a third
// flash stops at this check.
void SlotMachineController::onReceiveGiftBonus() {
  if (indexGiftBonus >= dataGiftReceiveBonus.Count()) return;
  ++indexGiftBonus;
  bonusReveal->HandOutNext();
}

void SlotMachineController::onBonusGift(int position, const JsonMap& gift) {
  // OnDisable swaps the list for an empty one, so a step arriving after that must not index into
  // it.
  if (position >= dataGiftReceiveBonus.Count()) return;
  if (!gift.IsNullOrEmpty()) GiftManager::Instance().ShowGiftReceive(gift, kModule, "", false);
  if (dataGiftReceiveBonus[position].AsMap().GetInt("id") != kTopBonus) return;
  const JsonMap pieces = gift.GetDictionary(GiftKey::PIECE);
  if (!gift.ContainsKey(GiftKey::PIECE)) return GiftManager::SendBroadCastGift(gift, KEY_EVENT_NAME);
  std::vector<std::string> ids;
  for (const auto& [id, count] : pieces) ids.push_back(id);
  // The message is chosen by the number of different pets: two are both named, one is named with
  // its piece count, and any other number sends nothing.
  if (ids.size() == 2) {
    broadcast("broadcast_bonus_event_slot_machine", {KEY_EVENT_NAME, petName(ids[0]), petName(ids[1])});
  } else if (ids.size() == 1) {
    broadcast("broadcast_event_get_item", {KEY_EVENT_NAME, std::to_string(pieces.GetInt(ids[0]).Value()),
                                           NameItemConfig::GetKeyNameByType(GiftKey::PIECE, ""), petName(ids[0])});
  }
}

bool SlotMachineController::JackpotShown() const { return transEffSpecialWin->ActiveSelf(); }

void SlotMachineController::showEffectSpecialWin() {
  transEffSpecialWin->SetActive(true);
  for (const Ref<Node>& node : {transEffFireWork1, transEffFireWork2, transEffFireWork3, transEffFireWork4,
                                animEffWinSpecial->GetNode(), btnCloseSpecialWin->GetNode(), transThanTai}) {
    node->SetActive(false);
  }
  endEffSpecial = false;
  transEffSpecialMain->SetScale(0.85f);
  Tweens::Scale(transEffSpecialMain, 1, 0.4f).SetEase(Ease::OutElastic).OnComplete(Bind(this, [this] {
    transEffFireWork2->SetActive(true);
  }));
  // Kept for the last stage, which sets endEffSpecial; a panel from an ended spin must not unlock
  // the panel of a newer one.
  const int run = sequence;
  Tweens::Delay(this, 0.3f, Bind(this, [this] {
                  transEffFireWork1->SetActive(true);
                  animEffWinSpecial->SetActive(true);
                  animEffWinSpecial->Play("animation");
                }));
  Tweens::Delay(this, 0.5f, Bind(this, [this] { transEffFireWork3->SetActive(true); }));
  Tweens::Delay(this, 0.6f, Bind(this, [this, run] {
                  if (run != sequence) return;
                  transEffFireWork4->SetActive(true);
                  btnCloseSpecialWin->SetActive(true);
                  transThanTai->SetActive(true);
                  endEffSpecial = true;
                }));
}

void SlotMachineController::OnCloseEffectSpecialWin_Editor() {
  if (!endEffSpecial) return;
  transEffSpecialWin->SetActive(false);
  // After a jackpot on the fourth of ten turns, curTurnRunning is 4 and the fifth follows in 0.75
  // s. After one on the last turn, the spin ends here.
  if (IS_RUNNING && curTurnRunning < dataGiftReceive.Count()) {
    Tweens::Delay(this, kAfterJackpot, Bind(this, [this, run = sequence] {
                    if (run == sequence) runNextTurn();
                  }));
  } else {
    endSequence();
  }
}

void SlotMachineController::onShowShop() {
  if (IS_RUNNING || numPetUnfinished > 0) return;
  PlayButtonSound();
  // The machine is not closed here but when the mall runs its OnComplete.
  MallShopManager::OnComplete += Bind(this, &SlotMachineController::onClose);
  router().ShowMallShop(kMallTab, Bind(&router(), &MainGameController::ShowHome));
}

// Passes onClose and not onClickClose, so neither a running spin nor a loading pet holds the
// screen open once the event is over.
void SlotMachineController::onEndEvent() { ShowEventExpired(Bind(this, &SlotMachineController::onClose)); }

void SlotMachineController::onClickClose() {
  // A refused close registers the back action again, so that a later back press still reaches this
  // handler.
  if (IS_RUNNING || numPetUnfinished > 0) return AddActionBack(Bind(this, &SlotMachineController::onClickClose));
  PlayButtonSound();
  onClose();
}

void SlotMachineController::onClose() { CloseEventWindow(*this); }

void SlotMachineController::OnDisable() {
  // However the screen goes, the spin in play ends; its gift reveals hand over the rest as they are hidden.
  ++sequence;
  // With the lists empty, a reel that stops late is ignored by onRunMachineComplete, while the
  // raised sequence stops the delayed turns.
  dataGiftReceive = JsonList::New();
  dataGiftReceiveBonus = JsonList::New();
  IS_RUNNING = false;
  RemoveBasicModule();
}

}  // namespace vorn
