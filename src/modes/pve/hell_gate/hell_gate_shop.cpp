// The lobby's side of the shop: the cached list, the badge, opening the shop, and the quick offer that a battle leaves.

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "core/constants/gift_key.h"
#include "core/constants/server_key.h"
#include "core/game_utilities.h"
#include "core/holdings.h"
#include "core/player/user_info.h"
#include "core/utilities/scene.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "modes/pve/hell_gate/hell_gate_controller.h"
#include "modes/pve/hell_gate/shop_hell_gate_controller.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

namespace {

// Shrinking and flying start together, but the flight lasts 0.9 seconds against 0.3, so the
// clean-up hangs on the flight's end, when both are over.
constexpr float kShrinkSeconds = 0.3f;
constexpr float kShrunk = 0.15f;
constexpr float kFlySeconds = 0.9f;

MainGameController& game() { return MainGameController::Instance(); }

/// Whether the key names one of the lobby's items, "hell_gate_item_1" to "hell_gate_item_<kItems>".
bool namesAnItem(std::string_view key) {
  for (int item = 1; item <= HellGateController::kItems; ++item) {
    if (key == ServerKey::HELL_GATE_ITEM_ + std::to_string(item)) return true;
  }
  return false;
}

}  // namespace

void HellGateController::getDataShop() {
  // Lowered before the request, so that a tap on the shop waits in waitForShop. The answer raises
  // it again whatever its code.
  isLoadShopComplete = false;
  ServiceHelper::Instance().Waited().OnGetDataShopHellGate(Bind(this, &HellGateController::OnGetDataShopComplete));
}

/// A refused list keeps the one before; the shop opens all the same.
void HellGateController::OnGetDataShopComplete(const std::string& result) {
  Log::Debug("OnGetDataShopComplete {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") == 1) {
    DataShop = answer.GetList("data");
    checkNotifyShop();
  }
  isLoadShopComplete = true;
}

/// The lobby's items are counted here and the rest of the gift by the gift code, which skips an unknown kind and says
/// so, an item that the lobby does not know among them.
void HellGateController::TakeGift(const JsonMap& gift, const std::string& nameEvent) {
  // The gift is captured by copy and the same filter serves both steps below, so the items tried
  // are exactly the items added.
  const auto eachItem = [gift](const auto& take) {
    for (const auto& [key, count] : gift) {
      if (namesAnItem(key)) take(key, ReadCount(count));
    }
  };
  GiftManager::AddGifts(gift, nameEvent, "",
                        {.Try =
                             [eachItem](HoldingTrial& trial) {
                               eachItem([&](const std::string& key, HoldingCount count) {
                                 // Trying only notes the count held now and the gain; HELL_ITEM is
                                 // not written until the add step.
                                 trial.Note(HELL_ITEM.GetInt(key), count, key, key);
                               });
                             },
                         .Add =
                             [eachItem] {
                               // The counts may not exist yet if no season data has come, so the
                               // map is made before anything is set in it.
                               if (!HELL_ITEM) HELL_ITEM = JsonMap::New();
                               eachItem([](const std::string& key, HoldingCount count) {
                                 int total = HELL_ITEM.GetInt(key).Value();
                                 // The new total is stored only when AddToHolding accepts the
                                 // gain; otherwise the old count stands.
                                 if (AddToHolding(total, count, key)) HELL_ITEM.Set(key, total);
                               });
                             }});
}

void HellGateController::checkNotifyShop() {
  quanNotifyShop = 0;
  for (const JsonMap& entry : DataShop.Maps()) {
    if (entry.GetString("status") == "claim") ++quanNotifyShop;
  }
  // An offer still in front of the player is left out of the badge: with three entries to claim
  // and one offer pending it shows 2. onSkipGiftShop adds the one back.
  if (!SHOP_ITEM.IsNullOrEmpty()) --quanNotifyShop;
  // The sweep's reply brings its own list and comes here without passing through
  // OnGetDataShopComplete, so the flag is raised here too.
  isLoadShopComplete = true;
  showNotifyShop();
}

void HellGateController::showNotifyShop() {
  transNotifyShop->SetActive(quanNotifyShop > 0);
  txtNotifyShop->SetText(std::to_string(quanNotifyShop));
}

void HellGateController::showShop() {
  PlayButtonSound();
  // A second tap replaces the wait of the first, so the shop does not open twice.
  shopWait.Stop();
  shopWait = StartRoutine(waitForShop());
}

Routine HellGateController::waitForShop() {
  co_await Until([this] { return isShopLoaded(); });
  onShowShop();
}

void HellGateController::onShowShop() {
  hideAllTab();
  // Opening the shop gives up the quick offer. When hideShop comes back, showMainLobby therefore
  // loads the boss, and checkNotifyShop no longer takes one off the badge.
  SHOP_ITEM = {};
  shopHellGate->OnShowShop(DataShop);
}

void HellGateController::hideShop() {
  shopHellGate->Hide();
  hideAllTab();
  showMainLobby();
  checkNotifyShop();
  game().HideInfoUser();
}

// The quick offer.

void HellGateController::quickShowItemShop() {
  // While the offer stands, skip replaces start, so the next fight has to wait until the offer is
  // bought or skipped.
  btnSkip->SetActive(true);
  btnStart->SetActive(false);
  transQuickShop->SetActive(true);
  btnQuickBuy->SetActive(true);
  GameUtilities::ClearTransform(transGiftContainer);
  GameUtilities::ClearTransform(transCostType);
  GiftManager& gifts = GiftManager::Instance();
  gifts.ShowItemHaveFrame(SHOP_ITEM.GetDictionary("gift"), transGiftContainer, Alignment::Right);
  // Only the kind of the price goes through the gift view, with a count of 0; the amount is
  // written in txtCostItem.
  gifts.ShowItemNoFrame(JsonMap{{SHOP_ITEM.GetString("price_type"), 0}}, transCostType, Alignment::Right);
  txtCostItem->SetText(fmt::format("{}", SHOP_ITEM.GetInt("price")));
}

/// The offer flies into the shop's button, which counts it.
void HellGateController::onSkipGiftShop() {
  PlayButtonSound();
  btnQuickBuy->SetActive(false);
  btnSkip->SetActive(false);
  btnStart->SetActive(true);
  // The count rises at once, but the badge is redrawn only when the offer lands on the button.
  ++quanNotifyShop;
  // Cleared before the flight, so that a lobby shown again meanwhile does not bring the offer
  // back.
  SHOP_ITEM = {};
  // Both earlier tweens are stopped first, since two on the same node would pull against each
  // other.
  quickShopScale.Kill();
  quickShopMove.Kill();
  quickShopScale = Tweens::Scale(transQuickShop, kShrunk, kShrinkSeconds);
  quickShopMove = Tweens::Move(transQuickShop, btnShop->GetNode()->Position(), kFlySeconds)
                      .SetEase(Ease::InOutQuart)
                      .OnComplete(Bind(this, [this] {
                        resetQuickShop();
                        loadBoss();
                        showNotifyShop();
                      }));
}

/// Gems, gold, guild coins and gem soul are checked; the purchase asks no confirmation.
void HellGateController::onQuickBuyItem() {
  PlayButtonSound();
  const std::string type = SHOP_ITEM.GetString("price_type");
  const ClampedInt price = SHOP_ITEM.GetInt("price");
  // Starting from the price lets any other currency through to the server: at a price of 50 the
  // test is 50 < 50, which is false. Each known type overwrites the balance with what the player
  // holds.
  int64_t balance = price.Value();
  if (type == GiftKey::GUILD_COIN) balance = UserInfo::GuildCoin.Value();
  if (type == GiftKey::GEM_SOUL) balance = UserInfo::GemSoul.Value();
  if (type == GiftKey::GEM) balance = UserInfo::Gem.Value();
  if (type == GiftKey::GOLD) balance = UserInfo::Gold.Value();
  if (balance < price) {
    const std::string name = Localised(type == GiftKey::GUILD_COIN ? "guild_coin" : type);
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough_item", name));
  }
  // A shop entry is bought by its floor, which serves as its id.
  OnCallServiceBuyItem(SHOP_ITEM.GetInt("floor").Value());
}

void HellGateController::OnCallServiceBuyItem(int id) {
  ServiceHelper::Instance().Waited().OnBuyShopHellGateItem(Bind(this, &HellGateController::onBuyShopItemComplete), id);
}

void HellGateController::onBuyShopItemComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A refused purchase changes nothing here, so a quick offer stays up and can be tried again or
  // skipped.
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  // The gift is taken before the labels are drawn, so that bought items show in the new counts.
  ShopHellGateController::TakePurchase(data.GetDictionary("gift"));
  showQuantityItem();
  // This has to come before the new list arrives, or checkNotifyShop would still take one off for
  // the offer.
  SHOP_ITEM = {};
  getDataShop();
  btnSkip->SetActive(false);
  btnStart->SetActive(true);
  resetQuickShop();
  loadBoss();
}

// Undoes the flight of a skipped offer, which leaves the panel at scale 0.15 over the shop's
// button, so that the next offer opens full size in its own place.
void HellGateController::resetQuickShop() {
  transQuickShop->SetActive(false);
  transQuickShop->SetLocalPosition({});
  transQuickShop->SetScale(1);
  btnQuickBuy->SetActive(false);
}

}  // namespace vorn
