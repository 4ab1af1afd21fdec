/*
 * Runs the shop from the offer list to the bought gift. The list is put in order, matched one to
 * one with cells and drawn; a tap on a cell passes its id to the controller, which checks the
 * balance, asks for confirmation and sends the purchase. The answer locks the cell, hands over the
 * gift, marks the list entry as bought and redraws the balances. An offer's floor number is its id
 * throughout, linking cell, request and list entry. The plus buttons and the top bar lead away to
 * other screens and set up how the player gets back.
 */
#include "modes/pve/hell_gate/shop_hell_gate_controller.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/gift_key.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/utilities/formatting.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "engine/scene/layout.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "guild/guild_hall_manager.h"
#include "home/info_user.h"
#include "modes/pve/hell_gate/hell_gate_controller.h"
#include "net/http/service_helper.h"
#include "shop/buy_gold_controller.h"
#include "shop/mall/mall_shop_manager.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/item_view.h"

namespace vorn {

REGISTER_COMPONENT(ShopHellGateItem)
REGISTER_COMPONENT(ShopHellGateController)
ON_RELOAD(ShopHellGateController::DisposeEvent)

namespace {

constexpr const char* kModule = "hell_gate";
constexpr float kLockedAlpha = 0.5f;
constexpr int kAlertOrder = 2000;
constexpr int kTopBarOrder = 100;
constexpr int kGemTab = 2;
// Up to 9 offers stay still, and from 10 on the list scrolls sideways. The column count changes
// only above 10, so exactly 10 offers scroll but still use 5 columns.
constexpr int kScrollsAbove = 9;
constexpr int kTwoRowsAbove = 10;
constexpr int kColumns = 5;
// Currencies whose balance is looked up among the bag counters by type; guild coins, gold and gems
// have fields of their own in UserInfo.
constexpr const char* kEventTokens[] = {GiftKey::CANDY_HALLOWEEN, GiftKey::SNOWFLAKE, GiftKey::ODIN_COIN,
                                        GiftKey::CLOVER_COIN,     GiftKey::CARROT,    GiftKey::ATLANTICS_COIN,
                                        GiftKey::OCEAN_COIN};

MainGameController& game() { return MainGameController::Instance(); }

// Guild coins have their own text key; for the other currencies the type itself serves as the key.
std::string currencyName(const std::string& type) {
  return Localised(type == GiftKey::GUILD_COIN ? "guild_coin" : type);
}

}  // namespace

// A cell.

void ShopHellGateItem::OnCreate() { btnBuy->OnClick += Bind(this, &ShopHellGateItem::OnClickBuyItem); }

// Safe to repeat on a cell in use: every field is overwritten and the old gift view is cleared
// before a new one is added. An offer without a gift leaves the container empty.
void ShopHellGateItem::Init(const JsonMap& entry) {
  idItem = entry.GetInt("floor");
  cost = entry.GetInt("price");
  costType = entry.GetString("price_type");
  status = static_cast<Enums::StatusReceive>(GameUtilities::GetStatusReceived(entry.GetString("status")));
  txtCost->SetText(fmt::format("{}", cost));
  DataGift = entry.GetDictionary("gift");
  GameUtilities::ClearTransform(transGiftContainer);
  if (!DataGift.IsNullOrEmpty()) GiftManager::Instance().ShowItemGift(DataGift, transGiftContainer);
  // Only a finished offer is locked; with any other status the cell stays tappable.
  OnLockItem(status == Enums::StatusReceive::Done);
  itemView->InitItem(costType, {}, 1, false);
}

// Sets the look and the tap guard together, so a cell at half opacity is also one that ignores
// taps.
void ShopHellGateItem::OnLockItem(bool lock) {
  isLock = lock;
  canvasItem->SetAlpha(lock ? kLockedAlpha : 1);
}

void ShopHellGateItem::OnClickBuyItem() {
  if (isLock) return;
  OnClickItemShop(idItem.Value());
  PlayButtonSound();
}

// Changes the cell alone; the entry in the shop's list is updated separately by updateDataInit.
void ShopHellGateItem::UpdateAfterBuy() {
  status = Enums::StatusReceive::Done;
  OnLockItem(true);
}

// The shop.

void ShopHellGateController::DisposeEvent() { onComplete.Clear(); }

void ShopHellGateController::OnCreate() {
  btnGemPlus->OnClick += Bind(this, &ShopHellGateController::onClickGemPlus);
  btnGuildCoinPlus->OnClick += Bind(this, &ShopHellGateController::onClickGuildCoinPlus);
}

void ShopHellGateController::OnShowShop(const JsonList& list) {
  // Later steps count and index the list without a null check, so an absent one is replaced by an
  // empty one here.
  ListDataShop = list ? list : JsonList::New();
  // Sorting must precede drawing, because cell i simply shows entry i. InitListItem then makes the
  // number of cells match before ShowShopItem fills them.
  SortDataShop();
  InitListItem();
  SetActive(true);
  ShowShopItem();
  onComplete.Take()();
  showInfoUser();
  showInfoUser2();
}

void ShopHellGateController::Hide() { SetActive(false); }

bool ShopHellGateController::IsShown() const { return GetNode()->ActiveSelf(); }

/// A free offer comes first.
void ShopHellGateController::SortDataShop() {
  const int count = ListDataShop.Count();
  for (int i = 0; i < count; ++i) {
    // Only the first free offer moves, and the rest keep their order: prices 50, 0, 30, 0 become
    // 0, 50, 30, 0. A free offer already in front ends the search with nothing copied.
    if (ListDataShop[i].AsMap().GetInt("price") != 0) continue;
    if (i == 0) return;
    const JsonList sorted = JsonList::New();
    sorted.Add(ListDataShop[i]);
    for (int j = 0; j < count; ++j) {
      if (j != i) sorted.Add(ListDataShop[j]);
    }
    ListDataShop = sorted;
    return;
  }
}

/// Cells are kept while their number matches the list's.
void ShopHellGateController::InitListItem() {
  const int count = ListDataShop.Count();
  // Kept cells also keep their click subscription and the grid settings, which depend on the count
  // alone. With no offers the rebuild still runs and clears whatever the container holds.
  if (!listShopItem.empty() && static_cast<int>(listShopItem.size()) == count) return;
  listShopItem.clear();
  GameUtilities::ClearTransform(transPermanentContent);
  scrollRect->SetHorizontal(count > kScrollsAbove);
  // Above 10 offers the columns are half the count, rounded up, which gives two rows: 11 offers
  // make 6 columns, 13 make 7.
  gridListGift->SetColumns(count > kTwoRowsAbove ? (count + 1) / 2 : kColumns);
  for (int i = 0; i < count; ++i) {
    const Ref<ShopHellGateItem> cell = prefabItem->Clone(transPermanentContent)->Get<ShopHellGateItem>();
    cell->GetNode()->SetScale(1);
    // Bound once, when the cell is created; binding in ShowShopItem instead would add another
    // handler to a kept cell at each opening, and one tap would be handled several times.
    cell->OnClickItemShop += Bind(this, &ShopHellGateController::OnClickShopItem);
    listShopItem.push_back(cell);
  }
}

void ShopHellGateController::ShowShopItem() {
  HideAllItemShop();
  // The smaller of the two counts bounds the loop, so neither the cells nor the list is read past
  // its end.
  const int count = std::min(static_cast<int>(listShopItem.size()), ListDataShop.Count());
  for (int i = 0; i < count; ++i) {
    listShopItem[i]->SetActive(true);
    listShopItem[i]->Init(ListDataShop[i].AsMap());
  }
}

void ShopHellGateController::HideAllItemShop() {
  for (const Ref<ShopHellGateItem>& cell : listShopItem) cell->SetActive(false);
}

// Returns null when no cell has the id, and both callers check for that.
Ref<ShopHellGateItem> ShopHellGateController::GetItemShopByID(int id) const {
  for (const Ref<ShopHellGateItem>& cell : listShopItem) {
    if (cell->GetID() == id) return cell;
  }
  return nullptr;
}

/// Event tokens, guild coins, gold and gems are checked before the confirmation; other currencies are the server's.
void ShopHellGateController::OnClickShopItem(int id) {
  const Ref<ShopHellGateItem> cell = GetItemShopByID(id);
  if (!cell) return;
  VornSDKController::Instance().LogEvent(
      "shop_halloween_click",
      {{"item_name", GiftManager::GetNameItemByDictionary(cell->GetGift())}, {"user_level", UserInfo::Level}});
  const std::string& type = cell->GetCostType();
  const ClampedInt cost = cell->GetCost();
  PopupController& popups = PopupController::Instance();
  if (std::find(std::begin(kEventTokens), std::end(kEventTokens), type) != std::end(kEventTokens)) {
    // A token without a counter in the bag is treated like a balance that is too low. Having
    // exactly the cost is enough: with a cost of 100, 99 is refused and 100 passes.
    const HeldInt* counter = UserInfo::FindBagCounter(type);
    if (!counter || counter->Value() < cost)
      return popups.ShowAlertBubble(Localised("not_enough_item", Localised(type)));
  } else if (type == GiftKey::GUILD_COIN) {
    if (UserInfo::GuildCoin.Value() < cost)
      return popups.ShowAlertBubble(Localised("not_enough_item", Localised("guild_coin")));
  } else if (type == GiftKey::GOLD) {
    if (UserInfo::Gold.Value() < cost) return popups.ShowAlertBubble(Localised("not_enough_gold"));
  } else if (type == GiftKey::GEM) {
    if (UserInfo::Gem.Value() < cost) {
      // Unlike the other refusals, this one carries an action that opens the gem shop.
      return popups.ShowAlertBubble(Localised("not_enough_gem"), Bind(this, &ShopHellGateController::onClickGemPlus));
    }
  }
  // Nothing is sent yet: the id is bound into the callback, and the request goes out only when
  // that callback runs.
  popups.ShowPopupAlert(Localised("confirm_buy_item", fmt::format("{} {}", cost, currencyName(type)), ""),
                        {.Callback = Bind(this, &ShopHellGateController::OnCallServiceBuyItem, id),
                         .TitleConfirm = "OK",
                         .VisibleBtnCancel = true},
                        kAlertOrder);
}

void ShopHellGateController::OnCallServiceBuyItem(int id) {
  Log::Debug("OnCallServiceBuyItem {}", id);
  // The answer handler receives only the reply text, so the id is kept here for it to find the
  // cell again.
  curBuyID = id;
  ServiceHelper::Instance().Waited().OnBuyShopHellGateItem(Bind(this, &ShopHellGateController::onBuyShopItemComplete),
                                                           id);
}

void ShopHellGateController::onBuyShopItemComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Any code other than 1 leaves the cell, the list and the balances as they were.
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  const Ref<ShopHellGateItem> cell = GetItemShopByID(curBuyID);
  if (!cell) return;
  cell->UpdateAfterBuy();
  TakePurchase(data.GetDictionary("gift"));
  updateDataInit(cell);
  // Comes after the gift has been taken in, so that the texts are drawn from the holdings as they
  // stand at the end of the purchase.
  showInfoUser();
}

// Uses no cell and no list, which is why it can be static and called without an open shop.
void ShopHellGateController::TakePurchase(const JsonMap& gift) {
  HellGateController::TakeGift(gift, kModule);
  GiftManager::Instance().ShowGiftReceive(gift, kModule, "", false);
}

// The cell holds its own copy of the status, while Init reads it from the entry, so both must be
// changed for the offer to stay bought when the entry is drawn again.
void ShopHellGateController::updateDataInit(const Ref<ShopHellGateItem>& cell) {
  for (const JsonMap& entry : ListDataShop.Maps()) {
    if (entry.GetInt("floor") == cell->GetID()) entry.Set("status", "done");
  }
}

void ShopHellGateController::showInfoUser() {
  txtGem->SetText(GameUtilities::ShortCutNumber(UserInfo::Gem.Value()));
  txtGuildCoin->SetText(GameUtilities::ShortCutNumber(UserInfo::GuildCoin.Value()));
}

void ShopHellGateController::showInfoUser2() {
  // Cleared first because this method runs again each time the gold shop closes; otherwise its
  // handlers would pile up.
  InfoUser::ClearAction();
  InfoUser::AddAction(Enums::InfoUserView::Gold, Bind(this, [this] {
                        // Set only when gold is tapped, so that closing the gold shop brings back
                        // this shop's own top bar actions.
                        BuyGoldController::OnClose = Bind(this, &ShopHellGateController::showInfoUser2);
                        game().AddActionButtonGoldInModule([] { game().HideHellGate(true); });
                      }));
  InfoUser::AddAction(Enums::InfoUserView::Gem, Bind(this, &ShopHellGateController::onClickGemPlus));
  InfoUser::AddAction(Enums::InfoUserView::GuildCoin, Bind(this, &ShopHellGateController::onClickGuildCoinPlus));
  game().ShowInfoUserVer2(kTopBarOrder, false);
}

void ShopHellGateController::onClickGemPlus() {
  game().ShowCashShop(
      kGemTab, [] { game().ShowHome(); }, [] { game().HideHellGate(true); }, false);
}

// A guild member leaves the hell gate only when the guild hall reports completion, whereas a
// player without a guild leaves at once and goes by way of home. ShowGuild comes last in both
// cases, after the callbacks it may need are in place.
void ShopHellGateController::onClickGuildCoinPlus() {
  if (!UserInfo::ClubId().empty()) {
    InfoUser::ClearAction();
    GuildHallManager::OnComplete = [] {
      MallShopManager::OnClose.Clear();
      game().HideHellGate(true);
    };
    GuildHallManager::OnClose.Clear();
  } else {
    game().HideHellGate(true);
    game().ShowHome();
  }
  game().ShowGuild();
}

}  // namespace vorn
