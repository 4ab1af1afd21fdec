/*
 * Fills the popup of a built miner and the one that offers a new miner. The first keeps a
 * reference to the slot on the land and reads its current amounts again every few seconds, while a
 * countdown of its own runs beside the slot's. When that countdown ends, a routine waits for
 * isUpdateComplete, which UpdatePopupMiner sets, and then shows the new level. Claiming, upgrading
 * and unlocking leave through actions that the owner of the popup assigns. The second popup has no
 * slot to read and shows the figures of level 1.
 */
#include "guild/land_war/land_war_miner_popups.h"

#include <algorithm>
#include <array>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "core/config/miner_model.h"
#include "core/enums.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/records.h"
#include "core/utilities/views.h"
#include "core/whole_numbers.h"
#include "engine/anim/skeleton.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "guild/land_war/land_war_miner.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(LandWarPopupMiner)
REGISTER_COMPONENT(LandWarPopupUnlockMiner)

namespace {

using Resource = Enums::InfoUserView;
// This order ties an index to a resource: the rows, texts and bars, and the arrays built in
// showAmounts and showBars, all have to follow it.
constexpr std::array kResources{Resource::Gold, Resource::Elixir, Resource::StoneEvolve, Resource::GemSoul};
constexpr float kRefreshSeconds = 5;
constexpr int kGemTab = 2;
constexpr const char* kLevelColor = "<color=#00FFFF>";
constexpr const char* kEndColor = "</color>";

MainGameController& game() { return MainGameController::Instance(); }

// Ten items against a total of 40 fill a quarter of the bar; 50 against 40 would be 1.25 and is
// held at 1.
float barFill(ClampedInt level, Resource resource, float total) {
  return std::min(1.f, static_cast<float>(GameUtilities::getTotalItemAppearInMiner(level.Value(), resource)) / total);
}

}  // namespace

void LandWarPopupMiner::OnCreate() {
  btnClose->OnClick += Bind(this, &LandWarPopupMiner::ClosePopup);
  // The id is read at the tap, so the claim goes to the miner of the latest OnShow although the
  // handler is attached once.
  btnClaim->OnClick += Bind(this, [this] {
    if (OnClaim) OnClaim(idMiner.Value());
  });
  btnUpgrade->OnClick += Bind(this, &LandWarPopupMiner::onClickUpgrade);
}

void LandWarPopupMiner::ClosePopup() { SetActive(false); }

void LandWarPopupMiner::OnShow(const Ref<LandWarMiner>& miner, bool isMyLand, bool) {
  // Set before the show methods below, which all read the miner from this field.
  currentMiner = miner;
  idMiner = miner->Id;
  SetActive(true);
  showName();
  showYields();
  showAmounts();
  upgradePrice = LandWarMinerLook::UpgradePrice(miner->Level);
  // A price of zero stands for a level with no successor in the table, so the last level has no
  // upgrade button.
  btnUpgrade->SetActive(upgradePrice >= 1);
  if (upgradePrice >= 1) txtPrice->SetText(std::to_string(upgradePrice.Value()));
  showBars();

  // Closing only hides the popup, so a countdown from an earlier showing may still be there and
  // would write into the same text.
  if (timerUpgrade) std::exchange(timerUpgrade, nullptr)->DestroyTimer();
  const bool upgrading = miner->UpgradeTime >= 1;
  // On the player's own land exactly one of the two boxes shows; on another land neither does.
  goButtonBox->SetActive(isMyLand && !upgrading);
  goWaiting->SetActive(isMyLand && upgrading);
  if (isMyLand && upgrading) initTimeUpgrade(miner->UpgradeTime.Value());

  // A refresh still pending from the previous showing is dropped before a new chain begins.
  pendingRefresh.Stop();
  refresh();
  // Looping is fine for any Status, since the slot stores idle there even while its appearance
  // plays.
  LandWarMinerLook::Play(skeletonMiner, miner->Level, miner->Status, true);
}

void LandWarPopupMiner::showName() {
  const std::string level = kLevelColor + std::to_string(currentMiner->Level.Value()) + kEndColor;
  txtName->SetText(Localised("lw_popup_miner_name") + " " +
                   FillPlaceholders(kLevelColor + Localised("land_war_miner_level") + kEndColor, {level}));
}

/// A resource's row shows only when the miner's level makes some of it; its text is the hourly yield.
void LandWarPopupMiner::showYields() {
  const Shared<MinerModel> record = LandWarMinerLook::Record(currentMiner->Level);
  // The rows and texts are filled in from the content, so the loop ends at the shortest list
  // instead of indexing past it.
  for (size_t i = 0; i < kResources.size() && i < txtYields.size() && i < goYieldRows.size(); ++i) {
    // A level without a record yields zero of everything, which hides all the rows.
    const ClampedInt yield = record ? record->YieldOf(kResources[i]) : ClampedInt{};
    goYieldRows[i]->SetActive(yield > 0);
    txtYields[i]->SetText(Localised("item_production", yield));
  }
}

void LandWarPopupMiner::showAmounts() {
  const std::array amounts{currentMiner->CapacityGoldRealTime(), currentMiner->CapacityExpStoneRealTime(),
                           currentMiner->CapacityEvoStoneRealTime(), currentMiner->CapacityMagicDustRealTime()};
  for (size_t i = 0; i < amounts.size() && i < txtAmounts.size(); ++i) {
    txtAmounts[i]->SetText(std::to_string(TruncToInt(amounts[i])));
  }
}

void LandWarPopupMiner::showBars() {
  const std::array totals{goldTotalLevel, elixirTotalLevel, evoStoneTotalLevel, gemSoulTotalLevel};
  for (size_t i = 0; i < kResources.size() && i < imgBars.size(); ++i) {
    imgBars[i]->SetFillAmount(barFill(currentMiner->Level, kResources[i], totals[i]));
  }
}

/// Repeats every five seconds until the miner's gold is full.
void LandWarPopupMiner::refresh() {
  showAmounts();
  const bool claimable = currentMiner->CanClaim();
  if (claimable) {
    GameExtension::ToNormal(btnClaim->GetNode());
  } else {
    GameExtension::ToGrey(btnClaim->GetNode(), 1);
  }
  // The grey look alone would still leave the button to be tapped, so the interaction is switched
  // as well.
  btnClaim->SetInteractable(claimable);
  if (currentMiner->CapacityGoldRealTime() < static_cast<float>(currentMiner->GoldCapacityMax)) {
    // refresh is reached from OnShow, from the end of the countdown and from itself; stopping the
    // pending one first keeps a single chain alive.
    pendingRefresh.Stop();
    pendingRefresh = StartRoutine(GameUtilities::DelayFunction(kRefreshSeconds, Bind(this, [this] { refresh(); })));
  }
}

void LandWarPopupMiner::initTimeUpgrade(int seconds) {
  timerUpgrade = GameUtilities::CreateTimer(GetNode());
  timerUpgrade->InitTimer(
      seconds, Bind(this, [this](int left) { txtTimeWaiting->SetText(GameUtilities::ConvertSecondToHHMMSS(left)); }),
      Bind(this, &LandWarPopupMiner::onUpgradeCountdownEnd), GetNode()->ActiveInTree());
}

void LandWarPopupMiner::onUpgradeCountdownEnd() {
  if (timerUpgrade) std::exchange(timerUpgrade, nullptr)->DestroyTimer();
  // This countdown is started only on the player's own land, so the buttons can return without
  // asking whose land it is.
  goButtonBox->SetActive(true);
  goWaiting->SetActive(false);
  refresh();
  StartRoutine(refreshAfterUpgrade());
}

/// Once the screen has the upgraded miner, shows its new level and plays its appearance.
Routine LandWarPopupMiner::refreshAfterUpgrade() {
  co_await Until([this] { return isUpdateComplete; });
  showName();
  showYields();
  showAmounts();
  showBars();
  txtPrice->SetText(std::to_string(currentMiner->UpgradePrice.Value()));
  // Lowered once used, so that the next upgrade waits for data of its own.
  isUpdateComplete = false;
  // Held by value for the handler below, so that the idle clip matches the appearance even if the
  // popup has moved on to another miner.
  const ClampedInt level = currentMiner->Level;
  LandWarMinerLook::Play(skeletonMiner, level, LandWarMiner::kAppear, false);
  const Ref<Animator> animator = skeletonMiner->Animation();
  // Clearing first keeps handlers from an earlier upgrade from piling up; the new one clears the
  // list again when it runs, so it acts once.
  animator->OnClipComplete.Clear();
  animator->OnClipComplete += Bind(this, [this, level](std::string) {
    skeletonMiner->Animation()->OnClipComplete.Clear();
    LandWarMinerLook::Play(skeletonMiner, level, LandWarMiner::kIdle, true);
  });
}

void LandWarPopupMiner::onClickUpgrade() {
  // Too few gems end here with an alert whose action leads to the shop, and OnUpgrade is not
  // invoked.
  if (UserInfo::Gem.Value() < upgradePrice) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"), [] {
      game().ShowCashShop(
          kGemTab, Bind(&game(), &MainGameController::ShowHome), [] { game().dev3Module->HideLandWar(); }, false);
    });
  }
  // Whether there is something to claim is asked at the tap, as the button's last refresh may be
  // seconds old.
  if (OnUpgrade) OnUpgrade(idMiner.Value(), currentMiner->CanClaim());
}

void LandWarPopupUnlockMiner::OnCreate() {
  btnClose->OnClick += Bind(this, &LandWarPopupUnlockMiner::ClosePopup);
  btnUnlock->OnClick += Bind(this, [this] {
    if (OnUnlock) OnUnlock();
  });
}

void LandWarPopupUnlockMiner::OnShow(int idMinerInList) {
  SetActive(true);
  const Shared<MinerModel> first = LandWarMinerLook::Record(ClampedInt(1));
  txtGoldYield->SetText(Localised("item_production", first ? first->Gold : ClampedInt{}));
  txtEvoStoneYield->SetText(Localised("item_production", first ? first->EvoStone : ClampedInt{}));
  imgGoldBar->SetFillAmount(barFill(ClampedInt(1), Resource::Gold, goldTotalLevel));
  imgEvoStoneBar->SetFillAmount(barFill(ClampedInt(1), Resource::StoneEvolve, evoStoneTotalLevel));
  LandWarMinerLook::Play(skeletonMiner, ClampedInt(1), LandWarMiner::kIdle, true);
  txtTitle->SetText(Localised("lw_popup_miner_name"));
  const std::optional<ClampedInt> price = LandWarMinerLook::UnlockEntry(GameStatic::PriceUnlockMiner, idMinerInList);
  // A slot past the end of the price list shows a blank price, not a zero that would read as free.
  txtPrice->SetText(price ? std::to_string(price->Value()) : "");
}

}  // namespace vorn
