/*
 * Fills the bag's tabs with pooled rows and starts the selling, opening and using of what they
 * hold. InitData asks the server for the bag, and onGetDataComplete stores the answer and shows
 * the materials. A sale or an opening goes from a popup to a request, and success shows the gift
 * and fetches the bag again, so rows are rebuilt from new counts rather than edited in place. Rows
 * on show are kept in listItem and listOpenItem, which must be returned to the pool before another
 * tab is filled. The tabs' badges are summed up for the home screen.
 */
#include "shop/bag/bag_item_manager.h"

#include <algorithm>

#include "app/dev_modules.h"
#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/item_data.h"
#include "core/constants/gift_key.h"
#include "core/constants/name_prefab_constant.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/player/user_stocks.h"
#include "core/utilities/scene.h"
#include "engine/ui/toggle.h"
#include "home/back_component.h"
#include "net/http/service_helper.h"
#include "rewards/wheels/fame_wheel_controller.h"
#include "rewards/wheels/wishing_wheel_controller.h"
#include "shop/bag/bag_item_choose_pet.h"
#include "shop/bag/bag_item_popup_exchange_piece.h"
#include "shop/bag/bag_item_popup_quantity.h"
#include "shop/bag/bag_item_special_box.h"
#include "ui/lists/screen_pools.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert_buy.h"
#include "ui/popups/popup_sell.h"
#include "ui/rewards/equip_item_controller.h"
#include "ui/rewards/general_item.h"
#include "ui/rewards/gift_manager.h"
#include "ui/tooltips/param_tooltip.h"

namespace vorn {

REGISTER_COMPONENT(BagItemManager)
ON_RELOAD(BagItemManager::DisposeEvent)

namespace {

constexpr const char* kModule = "bag_item";
constexpr int kBackBarOrder = 10;
// Shared by the selling popup and the one for opening boxes.
constexpr int kSellOrder = 120;
constexpr float kEquipScale = 0.9f;
constexpr int kSilverWheel = 1;
constexpr int kGoldWheel = 2;
// The type whose piece requirement serves as the threshold for both PieceSuper and Piece3Sr in
// checkNotifyPiece.
constexpr int kSuperPieceType = 5;

// Which wheel a row's use action leads to; None leaves the action empty.
enum class Use { None, SilverWheel, GoldWheel, FameWheel };

/// The counters that always have a row, in the order of the list.
constexpr std::pair<const char*, Use> kCounterRows[] = {
    {GiftKey::GEM_SOUL, Use::None},
    {GiftKey::FRUIT_GUARDIAN, Use::None},
    {GiftKey::FLOWER_GUARDIAN, Use::None},
    {GiftKey::SILVER_WHEEL, Use::SilverWheel},
    {GiftKey::GOLD_WHEEL, Use::GoldWheel},
    {GiftKey::ARENA_COIN, Use::None},
    {GiftKey::GUILD_COIN, Use::None},
    {GiftKey::TICKET_GUARDIAN, Use::None},
    {GiftKey::ARENA_TICKET, Use::None},
    {GiftKey::FAME_COIN, Use::FameWheel},
    {GiftKey::CANDY_HALLOWEEN, Use::None},
    {GiftKey::ELIXIR, Use::None},
    {GiftKey::SNOWFLAKE, Use::None},
    {GiftKey::ODIN_COIN, Use::None},
    {GiftKey::CLOVER_COIN, Use::None},
    {GiftKey::CARROT, Use::None},
    {GiftKey::ATLANTICS_COIN, Use::None},
    {GiftKey::OCEAN_COIN, Use::None},
    {GiftKey::CANDLE, Use::None},
    {GiftKey::JUICE, Use::None},
    {GiftKey::CREAM_CAKE, Use::None},
    {GiftKey::BATTLE_TICKET, Use::None},
    {GiftKey::CAKE_HALLOWEEN_2, Use::None},
    {GiftKey::CANDY_HALLOWEEN_2, Use::None},
    {GiftKey::JUICE_HALLOWEEN_2, Use::None},
    {GiftKey::CANDY_XMAS, Use::None},
    {GiftKey::CANDLE_XMAS, Use::None},
    {GiftKey::BELL_XMAS, Use::None},
    {GiftKey::FACE_TIGER, Use::None},
    {GiftKey::HEAD_LION, Use::None},
    {GiftKey::GOD_OF_WEALTH, Use::None},
};

/// What a tap opens, in the order of the tooltip's way of telling them.
constexpr const char* kOpenableItems[] = {
    "explore_6h",   "explore_24h",   "stone_6h",        "stone_24h",      "gold_6h",       "gold_24h",
    "stone_evo_6h", "stone_evo_24h", "equip_box_2",     "equip_box_3",    "equip_box_4",   "equip_box_5",
    "poison_box",   "pumpkin_box",   "christmas_candy", "christmas_sock", "silver_egg",    "gold_egg",
    "fairy_peach",  "wine_gourd",    "heaven_book",     "red_envelop",    "egg_guardian_1"};

// Battle tickets are kept in a field of their own, so they are read before the lookup. A key
// without a counter counts as 0 and therefore gets no row.
int counterOf(std::string_view key) {
  if (key == GiftKey::BATTLE_TICKET) return UserInfo::BattleTicket.Value();
  const HeldInt* counter = UserInfo::FindBagCounter(key);
  return counter ? counter->Value() : 0;
}

// Asks for one pile that is large enough and does not add piles up: two piles of 20 do not meet a
// count of 30.
bool hasPileOf(const JsonMap& piles, int count) {
  return std::any_of(piles.begin(), piles.end(),
                     [count](const JsonEntry& pile) { return pile.value.ToInt() >= count; });
}

}  // namespace

void BagItemManager::DisposeEvent() {
  OnClose.Clear();
  OnComplete.Clear();
}

// The config gives the requirement as text, so it passes through JsonValue to become a number:
// "30" gives 30.
int BagItemManager::GetQuantityPieceNeed(int type, int star) {
  return JsonValue(DataUpgradeConfig::getRequiredUpgradeStar(type, star).GetString("piece")).ToInt().Value();
}

void BagItemManager::OnCreate() {
  // The pool has to be set up before takeRow asks it for the first row.
  pool->InitPool();
  backComponent = GameUtilities::CreateBackComponent(GetNode());
  backComponent->InitData(Bind(this, &BagItemManager::OnCloseHandle), {}, kBackBarOrder);
  listOpenBox.assign(std::begin(kOpenableItems), std::end(kOpenableItems));
  toggMaterial->OnValueChanged += Bind(this, &BagItemManager::OnClickToggleMaterial);
  toggEquip->OnValueChanged += Bind(this, &BagItemManager::OnClickToggleEquip);
  toggPiece->OnValueChanged += Bind(this, &BagItemManager::OnClickTogglePiece);
  // Equipment needs no attention in the bag.
  transNotifyEquip->SetActive(false);
}

void BagItemManager::InitData() {
  // Set without notifying, because the toggles' handlers would otherwise fill a tab and play the
  // button sound before the data has come.
  toggMaterial->SetIsOnWithoutNotify(true);
  toggEquip->SetIsOnWithoutNotify(false);
  toggPiece->SetIsOnWithoutNotify(false);
  clearAllOldItem();
  hideAllNotify();
  // The rows appear only with the answer; until then the list is empty and the badges are off.
  requestBag();
  choosePetPanel->SetActive(false);
  bagExchangePiece->OnHidePopupAlert();
}

void BagItemManager::requestBag() {
  ServiceHelper::Instance().Waited().OnGetDataBagItem(Bind(this, &BagItemManager::onGetDataComplete));
}

void BagItemManager::onGetDataComplete(const std::string& result) {
  // The screen opens before the code is checked, so it shows even when the request is refused,
  // only without new rows.
  SetActive(true);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  dataSpecialGift = answer.GetDictionary("data");
  // The coins, season items and sale terms all have to be stored before ShowListMaterial, which
  // builds its rows from them.
  UserInfo::ParseUserDataCoin(answer.GetDictionary("data_coin"));
  const JsonMap season = answer.GetDictionary("user_season_item");
  // A missing or empty answer is replaced with a new map, so that ShowListMaterial has one to walk
  // through and the previous items do not linger.
  UserInfo::SeasonItem = season.IsNullOrEmpty() ? JsonMap::New() : season;
  dataSellItem = answer.GetDictionary("data_sell");
  // The tab is shown here without its toggle's handler, so currentTab is set by hand; the handler
  // uses it to ignore the tab already on show.
  currentTab = 1;
  ShowListMaterial();
}

// Builds the rows in a fixed order: the server's special items, the counters, the season items and
// then the stones. Besides answers from the server, a return to the tab also leads here, and it
// then reuses the stored data without a new request.
void BagItemManager::ShowListMaterial() {
  clearAllOldItem();
  showSpecialItem(dataSpecialGift);
  for (const auto& [key, use] : kCounterRows) {
    // Stays empty for a counter without a wheel, and showItemByType passes it on to the tooltip as
    // it is.
    Action<> useAction;
    if (use == Use::SilverWheel) useAction = Bind(this, &BagItemManager::gotoSilverWheel);
    if (use == Use::GoldWheel) useAction = Bind(this, &BagItemManager::gotoGoldWheel);
    if (use == Use::FameWheel) useAction = Bind(this, &BagItemManager::gotoFameWheel);
    showItemByType(key, counterOf(key), useAction);
  }
  for (const auto& [key, count] : UserInfo::SeasonItem) showItemByType(key, count.ToInt().Value(), {});
  // One set of options serves all the stone rows, since it holds nothing that depends on the
  // stone.
  const Shared<ParamTooltip> stoneTooltip = MakeShared<ParamTooltip>(ParamTooltip{.IsInBag = true});
  for (const Shared<UserStone>& stone : UserInfo::UserStones) {
    if (stone->Quantiy <= 0) continue;
    const Ref<Node> row = takeRow(NamePrefabConstant::GeneralItem);
    row->Get<GeneralItem>()->InitData(GiftKey::STONES, JsonMap{{stone->TypeStone, stone->Quantiy}},
                                      stone->Quantiy.Value(), 1, true, stoneTooltip);
    listItem.push_back(row);
  }
  const Action<> back = Bind(this, &BagItemManager::OnCloseHandle);
  // This method runs again on each return to the tab, so the back action is taken off before it is
  // added; otherwise it would pile up.
  removeActionBack(back);
  AddActionBack(back);
  // Take makes the subscribers run once, not again at the next change of tab.
  OnComplete.Take()();
  checkNotifyPiece();
}

void BagItemManager::showSpecialItem(const JsonMap& items) {
  for (const auto& [key, count] : items) showItemByType(key, count.ToInt().Value(), {});
  // Has to follow the loop, in which showItemByType fills listOpenItem; the badge is on if at
  // least one openable box got a row.
  checkNotifyMaterial(!listOpenItem.empty());
}

// Adds one row for a key: an openable box if the key is in listOpenBox, a plain item otherwise.
// The two go into separate lists, as the materials badge depends on the boxes alone.
void BagItemManager::showItemByType(const std::string& key, int count, const Action<>& useAction) {
  // A count of 0 gives no row, which also leaves out the fixed counters that the player has none
  // of.
  if (count < 1) return;
  const Shared<ParamTooltip> options =
      MakeShared<ParamTooltip>(ParamTooltip{.IsInBag = true, .CallUseItem = useAction});
  const Shared<ItemData> item = key.empty() ? nullptr : GameUtilities::GetItemDataByKey(key);
  if (item && item->CanSell) {
    options->IsSell = true;
    // The item's config decides whether it is marked for sale, but the action needs the terms from
    // the server's answer and is set only if they exist for this key.
    if (const JsonMap sale = dataSellItem.GetDictionary(key)) {
      // Cloned first, because Set would otherwise write the count and the keys into dataSellItem
      // itself.
      options->dataSell = sale.Clone().Set("max_quantity", count).Set("type_item", key).Set("gift_key", key);
      options->CallSellItem = Bind(this, &BagItemManager::ShowPopupSellQuantity);
    }
  }
  if (std::find(listOpenBox.begin(), listOpenBox.end(), key) == listOpenBox.end()) {
    const Ref<Node> row = takeRow(NamePrefabConstant::GeneralItem);
    row->Get<GeneralItem>()->InitData(key, {}, count, 1, true, options);
    listItem.push_back(row);
    return;
  }
  const Ref<Node> row = takeRow(NamePrefabConstant::BagItemSpecialBox);
  const Ref<BagItemSpecialBox> box = row->Get<BagItemSpecialBox>();
  box->InitData(key, {}, count, 1, true, options);
  // The click carries the key and the count with it, and onClickItemBag reads them back under the
  // same names.
  box->AddEventClickItem(Bind(this, &BagItemManager::onClickItemBag),
                         JsonMap{{"type", key}, {"gift_key", key}, {"quantity", count}});
  box->SetNotify(true);
  listOpenItem.push_back(row);
}

// Resets what an earlier use of the pooled row may have left: parent, place, scale and visibility.
// A caller that wants another scale sets it afterwards. It must also put the row in listItem or
// listOpenItem, or clearAllOldItem will not return it.
Ref<Node> BagItemManager::takeRow(const char* templateName) {
  const Ref<Node> row = pool->GetGameObjectByName(templateName);
  row->SetParent(transContainer);
  row->SetLocalPosition({0, 0});
  row->SetScale(1);
  row->SetActive(true);
  return row;
}

void BagItemManager::clearAllOldItem() {
  for (std::vector<Ref<Node>>* rows : {&listItem, &listOpenItem}) {
    for (const Ref<Node>& row : *rows) pool->AddToPoolNow(row);
    rows->clear();
  }
}

void BagItemManager::ShowListUserEquipment(const std::vector<Shared<UserEquip>>& stacks) {
  SetActive(true);
  clearAllOldItem();
  // Sorted in a copy, since the argument is UserInfo::UserEquips itself when it comes from the
  // toggle. Higher rarity comes first, and equals keep their order.
  std::vector<Shared<UserEquip>> sorted = stacks;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a->Rarity() > b->Rarity(); });
  for (const Shared<UserEquip>& stack : sorted) {
    // Shows just the spare pieces: a stack of 5 with 2 in use appears as 3, and one with all 5 in
    // use is left out.
    if (stack->Used >= stack->Quantity) continue;
    const Ref<Node> row = takeRow(NamePrefabConstant::EquipItem);
    row->SetScale(kEquipScale);
    const Ref<EquipItemController> cell = row->Get<EquipItemController>();
    cell->InitData(stack->Id, stack->Quantity.Value() - stack->Used);
    cell->AddEventClickItem(Bind(this, &BagItemManager::onShowTooltip));
    listItem.push_back(row);
  }
}

void BagItemManager::onShowTooltip(int equipId) {
  MainGameController::Instance().ShowTooltipEquip(equipId, {}, {}, {}, "");
}

void BagItemManager::OnClickToggleMaterial(bool isOn) {
  // A toggle also reports when it goes off, and that must not refill the list. The second check
  // ignores the tab already on show; the other two handlers work the same way.
  if (!isOn || currentTab == 1) return;
  currentTab = 1;
  ShowListMaterial();
  PlayButtonSound();
}

void BagItemManager::OnClickToggleEquip(bool isOn) {
  if (!isOn || currentTab == 2) return;
  currentTab = 2;
  ShowListUserEquipment(UserInfo::UserEquips);
  PlayButtonSound();
}

void BagItemManager::OnClickTogglePiece(bool isOn) {
  if (!isOn || currentTab == 3) return;
  currentTab = 3;
  ShowListPiece();
  MainGameController::Instance().HideHandFocusHome();
  PlayButtonSound();
}

void BagItemManager::OnClickButtonHelp() { MainGameController::Instance().ShowHelp(kModule); }

void BagItemManager::ShowPopupSellQuantity(const JsonMap& sale) {
  // The popup hands back a count alone, so the key is captured for the request. The maximum is the
  // count that showItemByType put into the terms.
  const std::string key = sale.GetString("gift_key");
  PopupController::Instance().ShowPopupSell(
      "",
      {.Callback = Bind(this, [this, key](int count) { onConfirmSellItem(key, count); }),
       .TitleConfirm = Localised("sell"),
       .ItemType = sale.GetString("type_item"),
       .PriceType = sale.GetString("type"),
       .Price = sale.GetInt("price").Value(),
       .MaxValue = sale.GetInt("max_quantity").Value()},
      kSellOrder);
}

void BagItemManager::onConfirmSellItem(const std::string& key, int count) {
  ServiceHelper::Instance().Waited().OnSellItemInBag(Bind(this, &BagItemManager::onSellItemComplete), key, count);
}

// A refusal leaves the bag as it is. After a success the bag is fetched again, which brings new
// counts and ends on the materials tab.
void BagItemManager::onSellItemComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), kModule, "", true);
  requestBag();
}

// Uses the buying popup in its open mode, with the item itself as the currency at 1 apiece: a
// stack of 7 is offered as 7 available at a cost of 1.
void BagItemManager::onClickItemBag(const JsonMap& click) {
  const std::string key = click.GetString("gift_key");
  PopupController::Instance().ShowPopupAlertBuy(
      {.Callback = Bind(this, [this, key](int count) { callApiOpenSpecialItem(key, count); }),
       .TitleConfirm = Localised("open"),
       .OpenMode = true,
       .CostType = key,
       .QuantityAvailable = ClampedLong(click.GetInt("quantity")),
       .Cost = ClampedInt(1)},
      kSellOrder);
}

void BagItemManager::callApiOpenSpecialItem(const std::string& key, int count) {
  ServiceHelper::Instance().Waited().OnOpenSpecialItem(Bind(this, &BagItemManager::openSpecialItemComplete), key,
                                                       count);
}

void BagItemManager::openSpecialItemComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Unlike a refused sale, a refused opening shows the server's message.
  if (answer.GetInt("code") != 1) return PopupController::Instance().ShowAlertBubble(answer.GetString("msg"));
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), kModule, "", true);
  requestBag();
}

// The hook is added before the wheel is asked for, and it closes the bag only once the wheel's
// screen has opened. The gold and fame wheels are opened in the same way.
void BagItemManager::gotoSilverWheel() {
  WishingWheelController::OnComplete += Bind(this, &BagItemManager::openModuleComplete);
  MainGameController::Instance().ShowWishingWheel(kSilverWheel);
  PlayButtonSound();
}

void BagItemManager::gotoGoldWheel() {
  WishingWheelController::OnComplete += Bind(this, &BagItemManager::openModuleComplete);
  MainGameController::Instance().ShowWishingWheel(kGoldWheel);
  PlayButtonSound();
}

void BagItemManager::gotoFameWheel() {
  FameWheelController::OnComplete += Bind(this, &BagItemManager::openModuleComplete);
  MainGameController::Instance().dev2Module->ShowFameWheel();
  PlayButtonSound();
}

// Makes way for the screen that has just opened. The OnClose hooks are cleared first, so that
// hiding the bag does not run what was meant for an ordinary closing.
void BagItemManager::openModuleComplete() {
  OnClose.Clear();
  PopupController::Instance().HideAllPopup();
  MainGameController::Instance().HideBagItem();
}

void BagItemManager::checkNotifyMaterial(bool show) {
  transNotifyMaterial->SetActive(show);
  checkNotifyBagItemHome();
}

// Turns the badge on when some pile is large enough. General piles are measured against the star 0
// requirement of their own type, the super and 3Sr piles against that of kSuperPieceType, and the
// choose piles against the fixed MIN_OPEN_PIECE_CHOOSE.
void BagItemManager::checkNotifyPiece() {
  bool show = false;
  for (const Shared<UserPieceGeneral>& pile : UserInfo::UserPieceGenerals) {
    show = show || pile->Quantity >= GetQuantityPieceNeed(pile->Type, 0);
  }
  const int superPieces = GetQuantityPieceNeed(kSuperPieceType, 0);
  show = show || hasPileOf(UserInfo::PieceSuper, superPieces) || hasPileOf(UserInfo::Piece3Sr, superPieces) ||
         hasPileOf(UserInfo::PieceChooseSSR, MIN_OPEN_PIECE_CHOOSE) ||
         hasPileOf(UserInfo::PieceChooseSSSR, MIN_OPEN_PIECE_CHOOSE);
  transNotifyPiece->SetActive(show);
  checkNotifyBagItemHome();
}

// Tells the home screen whether any of the three badges is on. The badges themselves hold the
// state, so they have to be set before this is called.
void BagItemManager::checkNotifyBagItemHome() {
  HomeNotices::CheckBagItemNotify(transNotifyPiece->ActiveSelf() || transNotifyMaterial->ActiveSelf() ||
                                  transNotifyEquip->ActiveSelf());
}

// Does not tell the home screen, whose notice therefore stays as it was until the answer has been
// shown and the badges are worked out anew.
void BagItemManager::hideAllNotify() {
  transNotifyMaterial->SetActive(false);
  transNotifyPiece->SetActive(false);
  transNotifyEquip->SetActive(false);
}

// Take hands over the hooks and empties OnClose, so they run for this closing alone.
void BagItemManager::OnCloseHandle() {
  SetActive(false);
  removeModule();
  OnClose.Take()();
}

}  // namespace vorn
