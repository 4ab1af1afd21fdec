/*
 * Fills the rows of the mall's shops from server records and passes their taps on. `ShopRow` does
 * the shared work, and its subclasses supply a `Rules` record with the id key, the sale box and
 * the coin picture. `Init` may run again on the same row, so it resets what an earlier record
 * left. After a purchase, `UpdateAfterBuy` raises the counts on the row without a new record.
 */
#include "shop/mall/shop_rows.h"

#include <fmt/format.h>

#include "app/sound_controller.h"
#include "core/game_utilities.h"
#include "core/holdings.h"
#include "core/utilities/scene.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/item_view.h"

namespace vorn {

REGISTER_COMPONENT(ShopRow)
REGISTER_COMPONENT(ShopArenaItem)
REGISTER_COMPONENT(ShopGuildItem)
REGISTER_COMPONENT(MallShopItem)
REGISTER_COMPONENT(CashShopMarketItem)

namespace {

constexpr float kLockedAlpha = 0.5f;

}  // namespace

void ShopRow::OnCreate() { btnBuy->OnClick += Bind(this, &ShopRow::OnClickBuyItem); }

void ShopRow::Init(const JsonMap& record, bool) {
  idItem = record.GetInt(rules().idKey);
  cost = record.GetInt("price");
  costType = record.GetString("price_type");
  limit = record.GetInt("limit");
  bought = record.GetInt("bought").Value();
  is_bought = record.GetInt("is_bought").Value();
  txtCost->SetText(std::to_string(cost.Value()));
  showProgress();
  transSale->SetActive(false);
  // With a price of 80 and a "cost" of 100, the box shows 100 struck through; equal values show no
  // box.
  if (rules().hasSaleBox && cost < record.GetInt("cost")) {
    transSale->SetActive(true);
    txtSale->SetText(GameUtilities::StrikeThrough(std::to_string(record.GetInt("cost").Value())));
  }
  DataGift = record.GetDictionary("gift");
  // Removes the previous record's gift, which would otherwise stay beside the new one.
  GameUtilities::ClearTransform(transGiftContainer);
  if (!DataGift.IsNullOrEmpty()) GiftManager::Instance().ShowItemGift(DataGift, transGiftContainer);
  OnLockItem(locksAt());
  showPriceIcon();
}

void ShopRow::showProgress() {
  // A limit of 0 means no counter; 2 bought of 5 reads "2/5".
  transProgress->SetActive(limit > 0);
  txtProgress->SetText(fmt::format("{}/{}", bought, limit));
}

void ShopRow::showPriceIcon() {
  const Sprite* icon = costType == "gem" ? &sprGem : costType == "gold" ? &sprGold : nullptr;
  // `coin` may be null, as in `MallShopItem`, so it is tested before the comparison and before the
  // member pointer is used.
  if (!icon && rules().coin && costType == rules().coin) icon = &(this->*rules().coinPicture);
  if (icon) {
    imgCost->SetActive(true);
    imgCost->SetSprite(*icon);
  } else if (!showOtherPriceIcon()) {
    // No picture was set, so `imgCost` keeps its state and size.
    return;
  }
  imgCost->SetNativeSize();
}

void ShopRow::OnLockItem(bool lock) {
  isLock = lock;
  canvasItem->SetAlpha(lock ? kLockedAlpha : 1);
}

// The lock is worked out again after the counts have changed, so a row can lock as soon as its
// purchase succeeds.
void ShopRow::UpdateAfterBuy() {
  AddToHolding(bought, HoldingCount::Steps(1), "purchases");
  AddToHolding(is_bought, HoldingCount::Steps(1), "purchases");
  showProgress();
  OnLockItem(locksAt());
}

void ShopRow::OnClickBuyItem() {
  if (isLock) return;
  OnClickItemShop(idItem.Value());
  PlayButtonSound();
}

const ShopRow::Rules& ShopArenaItem::rules() const {
  static constexpr Rules kRules{"item_id", true, "arena_coin", &ShopArenaItem::sprArenaCoin};
  return kRules;
}

const ShopRow::Rules& ShopGuildItem::rules() const {
  static constexpr Rules kRules{"item_id", true, "club_coin", &ShopGuildItem::sprGuildCoin};
  return kRules;
}

// The id sits under "id" here, not "item_id"; without a coin, only gold and gems get a picture
// from the base.
const ShopRow::Rules& MallShopItem::rules() const {
  static constexpr Rules kRules{"id", false, nullptr, nullptr};
  return kRules;
}

void MallShopItem::Init(const JsonMap& record, bool isStable) {
  isBulk = record.GetBool("is_bulk");
  ShopRow::Init(record, isStable);
}

// Unlike the base, this leaves `is_bought` alone.
void MallShopItem::UpdateAfterBuy() {
  AddToHolding(bought, HoldingCount::Steps(1), "purchases");
  showProgress();
  OnLockItem(locksAt());
}

// The first non-empty gift decides; an empty string means there is none.
std::string MallShopItem::GetKeyGift() const {
  for (const JsonMap& single : GiftManager::ConvertTolistGift(DataGift)) {
    if (!single.IsNullOrEmpty()) return single.FirstKey();
  }
  return "";
}

const ShopRow::Rules& CashShopMarketItem::rules() const {
  static constexpr Rules kRules{"item_id", true, "arena_coin", &CashShopMarketItem::sprArenaCoin};
  return kRules;
}

void CashShopMarketItem::OnCreate() {
  ShopRow::OnCreate();
  btnFree->OnClick += Bind(this, &CashShopMarketItem::OnClickBuyItemFree);
}

void CashShopMarketItem::Init(const JsonMap& record, bool isStable) {
  isStableItem = isStable;
  idType = record.GetInt("id");
  // Undoes `showOtherPriceIcon` from an earlier record. It must precede `ShopRow::Init`, which may
  // switch to the item icon again.
  showItemIcon(false);
  imgCost->SetActive(true);
  ShopRow::Init(record, isStable);
  // Exactly one of the two buttons shows, depending on whether the price is 0.
  btnFree->SetActive(cost == 0);
  btnBuy->SetActive(cost != 0);
}

void CashShopMarketItem::showItemIcon(bool show) {
  // Its place beside the price goes with it.
  itemView->GetNode()->Parent()->SetActive(show);
}

// Returning true lets `showPriceIcon` go on to size the picture.
bool CashShopMarketItem::showOtherPriceIcon() {
  imgCost->SetActive(false);
  showItemIcon(true);
  itemView->InitItem(costType, {}, 1, false);
  return true;
}

void CashShopMarketItem::UpdateAfterBuy() {
  if (isStableItem) return;
  ShopRow::UpdateAfterBuy();
}

// Raises the shown count alone, leaving `is_bought` and the lock as they are.
void CashShopMarketItem::UpdateBuyOtherItem() {
  if (isStableItem) return;
  AddToHolding(bought, HoldingCount::Steps(1), "purchases");
  showProgress();
}

void CashShopMarketItem::OnClickBuyItemFree() {
  if (isLock) return;
  OnClickItemShop(idItem.Value());
  SoundController::Instance().PlaySoundEffect("Button_Reward_1");
}

}  // namespace vorn
