// What the player does with an own land's miners, warehouse and shield.

#include <optional>

#include "app/home_notices.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/vorn_logger.h"
#include "core/whole_numbers.h"
#include "engine/anim/skeleton.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "guild/land_war/land_war_controller.h"
#include "guild/land_war/land_war_miner.h"
#include "guild/land_war/land_war_miner_popups.h"
#include "guild/land_war/land_war_shield.h"
#include "guild/land_war/land_war_ware_house.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/skeleton_looks.h"

namespace vorn {
namespace {

constexpr const char* kModule = "land_war";
constexpr float kClaimBubbleDelay = 0.2f;

// Gives the answer's data only for code 1 and a null map otherwise. Callers test for null and
// return, so a refused request leaves their popups and figures as they were.
JsonMap acceptedData(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  return answer.GetInt("code") == 1 ? answer.GetDictionary("data") : JsonMap{};
}

}  // namespace

// The popups.

void LandWarController::onShowPopupMiner(const Ref<LandWarMiner>& slot) {
  if (!isMyLand) return;
  popupMiner->OnShow(slot, true, false);
  // Each popup registers its close as a back action when it opens. A handler that later closes it
  // from code removes the same binding again.
  AddActionBack(Bind(popupMiner.Get(), &LandWarPopupMiner::ClosePopup));
}

void LandWarController::onShowPopupUnlockMiner(const Ref<LandWarMiner>& slot) {
  if (!isMyLand) return;
  // Kept because onUnlockMiner takes no argument and needs the slot to look up its price and
  // level.
  idMinerInList = slot->idMinerInList;
  popupUnlockMiner->OnShow(idMinerInList);
  AddActionBack(Bind(popupUnlockMiner.Get(), &LandWarPopupUnlockMiner::ClosePopup));
}

void LandWarController::onRefreshLand() {
  if (isMyLand) callGetDetailLand(curLand.Value());
}

void LandWarController::onShowPopupWareHouse(const Ref<LandWarWareHouse>& widget) {
  if (!isMyLand) return;
  popupWareHouse->OnShow(widget, true);
  AddActionBack(Bind(popupWareHouse.Get(), &LandWarPopupWareHouse::ClosePopup));
}

void LandWarController::onClickShield() {
  if (!isMyLand) return;
  // timeShield is rewritten on each tick of the countdown, so the popup gets the seconds left now,
  // not those the land arrived with.
  popupShield->OnShow(dataShield, shieldPackage, timeShield.Value());
  AddActionBack(Bind(popupShield.Get(), &LandWarPopupShield::ClosePopup));
}

// Unlocking a slot.

void LandWarController::onUnlockMiner() {
  const std::optional<ClampedInt> price = LandWarMinerLook::UnlockEntry(GameStatic::PriceUnlockMiner, idMinerInList);
  const std::optional<ClampedInt> level = LandWarMinerLook::UnlockEntry(GameStatic::LevelUnlockMiner, idMinerInList);
  // The configuration offers nothing for a slot past its lists.
  if (!price || !level) return;
  // The level is tested before the gems, so a player short of both is told about the level alone.
  if (UserInfo::Level < *level) {
    return PopupController::Instance().ShowAlertBubble(Localised("lw_level_to_unlock", *level));
  }
  if (UserInfo::Gem.Value() < *price) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough") + " " + Localised("gem"));
  }
  callUnlockMiner(Bind(this, &LandWarController::onUnlockMinerComplete));
}

// The request names no slot: idMinerInList serves the price and level checks made beforehand.
void LandWarController::callUnlockMiner(const Action<const std::string&>& callback) {
  ServiceHelper::Instance().Waited().UnlockMinerLandWar(callback);
}

void LandWarController::onUnlockMinerComplete(const std::string& result) {
  VornLogger::Log("onUnlockMinerComplete " + result);
  const JsonMap data = acceptedData(result);
  if (!data) return;
  popupUnlockMiner->ClosePopup();
  removeActionBack(Bind(popupUnlockMiner.Get(), &LandWarPopupUnlockMiner::ClosePopup));
  PopupController::Instance().ShowAlertBubble(Localised("unlock_miner_success"));
  // A missing list is read as no miners, which makes the unlocked index -1 and skips the look
  // change below.
  const std::vector<JsonMap> miners = data.GetList("miner") ? data.GetList("miner").Maps() : std::vector<JsonMap>{};
  // The server chose the slot: the answer lists the land's miners, the one just unlocked last.
  const int unlocked = static_cast<int>(miners.size()) - 1;
  HomeNotices::RefreshCounter(Enums::InfoUserView::Gem);
  // Bounded by both sizes, since the server's list and the screen's slots need not be equally
  // long.
  for (size_t i = 0; i < miners.size() && i < listMiner.size(); ++i) listMiner[i]->InitData(miners[i], true);
  // With three miners in the answer, slot 2 is the one just unlocked and gets the default shader,
  // and slot 3 becomes the next one offered. When the miners fill every slot, nothing more is
  // offered.
  if (unlocked >= 0 && unlocked < static_cast<int>(listMiner.size())) {
    SpineGraphicExtension::SpineUIDefaultShader(listMiner[unlocked]->GetNode()->GetInChildren<Skeleton>(true));
  }
  if (miners.size() < listMiner.size()) listMiner[miners.size()]->InitUnlockMiner();
}

// Claiming and upgrading.

JsonMap LandWarController::getAllGiftClaim(const JsonMap& data) const {
  // The gain is measured against the warehouse widget, so this must run while the widget still
  // holds the figures from before the claim. With 400 gold there and 650 in the answer, the gift
  // is 250 gold.
  const JsonMap capacity = data.GetDictionary("warehouse").GetDictionary("capacity");
  const JsonMap gift = JsonMap::New();
  // What the warehouse holds now over what it held; both come from the server, and the gain stops at the greatest int.
  const auto gain = [&](const char* key, ClampedInt held) { return capacity.GetInt(key) - held; };
  // A resource that did not grow is left out, so a claim without gain gives an empty map and no
  // gift window.
  if (const ClampedInt gold = gain("gold", wareHouse->GoldCapacity); gold > 0) gift.Set("gold", gold.Value());
  if (const ClampedInt elixir = gain("elixir", wareHouse->ElixirCapacity); elixir > 0) {
    gift.Set("elixir", elixir.Value());
  }
  if (const ClampedInt evo = gain("evo_stone", wareHouse->EvoStoneCapacity); evo > 0) {
    // Evo stones sit one level deeper, under stones, unlike the other three resources.
    gift.Set("stones", JsonMap{{"evo", evo.Value()}});
  }
  if (const ClampedInt soul = gain("gem_soul", wareHouse->GemSoulCapacity); soul > 0) {
    gift.Set("gem_soul", soul.Value());
  }
  return gift;
}

void LandWarController::onClaimMiner(int idMiner) {
  // The answer handlers receive only the server's text, so the miner's id is kept here for
  // applyClaim and for an upgrade that follows.
  cacheIdMinerClaim = idMiner;
  callClaimMiner(idMiner, Bind(this, &LandWarController::onClaimMinerComplete));
}

void LandWarController::callClaimMiner(int idMiner, const Action<const std::string&>& callback) {
  ServiceHelper::Instance().Waited().ClaimMinerLandWar(callback, idMiner);
}

void LandWarController::onClaimMinerComplete(const std::string& result) {
  VornLogger::Log("onClaimMinerComplete " + result);
  // A refused claim leaves the popup and its back action in place.
  if (!applyClaim(result, true)) return;
  popupMiner->ClosePopup();
  removeActionBack(Bind(popupMiner.Get(), &LandWarPopupMiner::ClosePopup));
}

/// A claim only fills the warehouse: its gain is shown, and reaches the player's stock at the cash-out.
bool LandWarController::applyClaim(const std::string& result, bool announce) {
  const JsonMap data = acceptedData(result);
  if (!data) return false;
  // Must come before showLand, which is given the same answer: once the warehouse showed the new
  // figures, the difference would be lost.
  const JsonMap gain = getAllGiftClaim(data);
  if (!gain.IsNullOrEmpty()) {
    // The success bubble is tied to the gift window's callback and then waits another 0.2 seconds.
    // Without a gain there is neither window nor bubble.
    GiftManager::Instance().ShowGiftReceive(gain, kModule, "", false, [this, announce] {
      if (!announce) return;
      StartRoutine(GameUtilities::DelayFunction(
          kClaimBubbleDelay, [] { PopupController::Instance().ShowAlertBubble(Localised("lw_claim_miner_success")); }));
    });
  }
  showLand(data, true, false);
  UpdateDataMinerAfterClaim(cacheIdMinerClaim);
  return true;
}

// Brings the stored land summaries in line with a claim without asking the server again. Miners
// are searched across all lands by id, and the first match ends the search.
void LandWarController::UpdateDataMinerAfterClaim(int idMiner) {
  for (const JsonMap& land : listDataLand.Maps()) {
    for (const JsonMap& miner : land.GetList("miner").Maps()) {
      if (miner.GetInt("id") != idMiner) continue;
      // Set writes into the summary held by listDataLand. The red dot's wait depends on how full
      // the miners are, so it has to be worked out again right after.
      miner.Set("capacity", 0);
      return checkNotifyLand();
    }
  }
}

void LandWarController::onUpgradeMiner(int idMiner, bool canClaim) {
  cacheIdMinerClaim = idMiner;
  // The upgrade is not sent together with the claim: the claim's answer handler sends it, so a
  // refused claim means no upgrade.
  if (canClaim) return callClaimMiner(idMiner, Bind(this, &LandWarController::onClaimBeforeUpgradeMinerComplete));
  callUpgradeMiner(idMiner);
}

void LandWarController::callUpgradeMiner(int idMiner) {
  ServiceHelper::Instance().Waited().UpgradeMinerLandWar(Bind(this, &LandWarController::onUpgradeMinerComplete),
                                                         idMiner);
}

/// The popup stays open, and the waiting overlay up, until the upgrade has answered too: the upgrade, sent from here,
/// joins the claim's overlay.
void LandWarController::onClaimBeforeUpgradeMinerComplete(const std::string& result) {
  VornLogger::Log("onClaimBeforeUpgradeMinerComplete " + result);
  if (!applyClaim(result, true)) return;
  // The popup's arguments are gone by now, so the id comes from the field onUpgradeMiner filled.
  callUpgradeMiner(cacheIdMinerClaim);
}

void LandWarController::onUpgradeMinerComplete(const std::string& result) {
  VornLogger::Log("onUpgradeMinerComplete " + result);
  // This data describes one miner, not a whole land as a claim's answer does, so a single slot is
  // refreshed.
  const JsonMap data = acceptedData(result);
  if (!data) return;
  HomeNotices::RefreshCounter(Enums::InfoUserView::Gem);
  for (const Ref<LandWarMiner>& slot : listMiner) {
    // Hidden slots are passed over, so an Id left in one cannot take the update meant for a
    // visible miner.
    if (!slot->GetNode()->ActiveSelf() || slot->Id != data.GetInt("id")) continue;
    slot->InitData(data, true);
    // Showing the open popup again with the same slot refreshes its figures. If the player has
    // closed it meanwhile, it stays closed.
    if (popupMiner->IsOpen()) popupMiner->OnShow(slot, true, false);
    return;
  }
}

// The warehouse.

void LandWarController::onWareHouseCashout() { callWareHouseCashout(curLand.Value()); }

void LandWarController::callWareHouseCashout(int idLand) {
  ServiceHelper::Instance().Waited().CashOutLandWar(Bind(this, &LandWarController::onCashOutWareHouseComplete), idLand);
}

void LandWarController::onCashOutWareHouseComplete(const std::string& result) {
  VornLogger::Log("onCashOutWareHouseComplete " + result);
  const JsonMap data = acceptedData(result);
  if (!data) return;
  // The widget now holds what remains after the cash-out, which is the base the next claim's gain
  // is measured from.
  wareHouse->InitData(data.GetDictionary("warehouse"));
  GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), kModule, "", true);
  popupWareHouse->ClosePopup();
  removeActionBack(Bind(popupWareHouse.Get(), &LandWarPopupWareHouse::ClosePopup));
}

// The shield.

void LandWarController::onActiveShield(int idShield) { callBuyShield(curLand.Value(), idShield); }

/// The shield goes on the land on display, whichever land is named.
void LandWarController::callBuyShield(int, int idShield) {
  ServiceHelper::Instance().Waited().BuyShieldLandWar(Bind(this, &LandWarController::onBuyShieldComplete),
                                                      curLand.Value(), idShield);
}

void LandWarController::onBuyShieldComplete(const std::string& result) {
  VornLogger::Log("onBuyShieldComplete " + result);
  const JsonMap data = acceptedData(result);
  if (!data) return;
  dataShield = data.GetDictionary("shield");
  const ClampedInt seconds = dataShield.GetInt("time_shield");
  HomeNotices::RefreshCounter(Enums::InfoUserView::Gem);
  // An answer without time left starts no countdown and leaves a running one alone.
  if (seconds > 0) {
    // The old timer must go before initTimeShield overwrites the handle. Otherwise it would keep
    // ticking and write its own seconds over the new ones. The exchange empties the field before
    // the timer is destroyed.
    if (timerShieldController) std::exchange(timerShieldController, nullptr)->DestroyTimer();
    initTimeShield(seconds.Value());
  }
  // The popup gets the answer's seconds directly instead of timeShield, which is written by the
  // countdown's ticks and may still hold the old value.
  if (popupShield->IsOpen()) popupShield->OnShow(dataShield, shieldPackage, seconds.Value());
}

// Expects that no countdown is running, since it replaces the handle without destroying a timer.
// For zero or less it returns before touching the label or the button.
void LandWarController::initTimeShield(int seconds) {
  if (seconds <= 0) return;
  // The label's parent and the shield button take turns: the countdown shows one and hides the
  // other, and its end swaps them back.
  txtTimeShield->GetNode()->Parent()->SetActive(true);
  btnShield->GetNode()->SetActive(false);
  timerShieldController = GameUtilities::CreateTimer(GetNode());
  timerShieldController->InitTimer(seconds, Bind(this, &LandWarController::setTextTimeShield),
                                   Bind(this,
                                        [this] {
                                          // Emptying the field at the end keeps a later purchase
                                          // from destroying the same timer a second time.
                                          if (timerShieldController) {
                                            std::exchange(timerShieldController, nullptr)->DestroyTimer();
                                          }
                                          txtTimeShield->GetNode()->Parent()->SetActive(false);
                                          btnShield->GetNode()->SetActive(true);
                                        }),
                                   GetNode()->ActiveInTree());
}

void LandWarController::setTextTimeShield(int seconds) {
  // Stored as well as displayed, because onClickShield passes this value to the popup.
  timeShield = ClampedInt(seconds);
  txtTimeShield->SetText(GameUtilities::ConvertSecondToHHMMSS(seconds));
}

}  // namespace vorn
