/*
 * Shows a ladder of level rewards, each with a free gift and a bonus gift that needs the bought
 * package. The rows hold the statuses and raise actions, while the fund owns the requests and the
 * purchase. Init picks the product's record, ShowMatureFund loads the progress or reuses it, and
 * onInfo fills the rows. A tap on a row travels through claim to the server, and onClaim marks the
 * row from the answer. The flag isActivePackage lives in the fund and in each row, so both must
 * change together.
 */
#include "events/recharge/cash_shop_mature_fund.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "core/whole_numbers.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "rewards/all_event_key.h"
#include "rewards/goal.h"
#include "shop/store_purchase.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/sliding_bar.h"

namespace vorn {

REGISTER_COMPONENT(CashShopMatureFundRequired)
REGISTER_COMPONENT(CashShopMatureFund)

namespace {

using enum Enums::StatusReceive;

constexpr const char* kModule = "mature_fund";
constexpr const char* kBoughtEvent = "payment_growth_pack_bought";
constexpr int kAlertOrder = 2000;
/// The bar stops short of its level by this much, and the rows are this far apart, in canvas units.
constexpr float kBarInset = 20;
constexpr float kRowStep = 110;
/// A tall screen shows one more row below the one to claim.
constexpr float kTallScreen = 0.64f;

void alert(const std::string& key) {
  PopupAlert::ParamAlert options;
  options.TitleConfirm = "OK";
  PopupController::Instance().ShowPopupAlert(Localised(key), options, kAlertOrder);
}

std::string levelText(int level) { return Localised("level") + " " + std::to_string(level); }

std::string packageName() { return Localised("cs_mature_fund"); }

}  // namespace

// A level.

void CashShopMatureFundRequired::OnCreate() {
  btnFree->OnClick += Bind(this, &CashShopMatureFundRequired::onClickFree);
  // The bonus button and the lock share one handler, which decides between claiming, an alert and
  // the offer to buy.
  btnPackage->OnClick += Bind(this, &CashShopMatureFundRequired::onClickPackage);
  // The lock over an unbought bonus answers a tap with the offer to buy.
  if (const Ref<Button> lock = transLockPackage->Get<Button>()) {
    lock->OnClick += Bind(this, &CashShopMatureFundRequired::onClickPackage);
  }
}

void CashShopMatureFundRequired::OnEnable() {
  // onInfo activates a row before it calls Init, so this may first paint the values of an earlier
  // load, which Init then replaces.
  OnCheckVisibleAlert();
  showLevel();
}

void CashShopMatureFundRequired::Init(int lv, const JsonMap& data, const JsonMap& dataBonus,
                                      const Ref<CashShopMatureFund>& owner) {
  cashShopMatureFund = owner;
  // Rows are reused from one load to the next, so the old gifts must go before new ones are added.
  GameUtilities::ClearTransform(transGiftContainer);
  GameUtilities::ClearTransform(transGiftContainerBonus);
  level = lv;
  Status = ReadStatus(data.GetString("status"));
  StatusBonus = ReadStatus(dataBonus.GetString("status"));
  dataGift = data.GetDictionary("gift");
  dataGiftBonus = dataBonus.GetDictionary("gift");
  // Reads isActivePackage as well as the statuses, so UpdateActivePackage has to be called before
  // Init, as onInfo does.
  OnCheckVisibleAlert();
  showLevel();
  isEnoughLevel = UserInfo::Level >= level;
  GiftManager::Instance().ShowItemHaveFrame(dataGift, transGiftContainer, Alignment::Right);
  GiftManager::Instance().ShowItemHaveFrame(dataGiftBonus, transGiftContainerBonus, Alignment::Right);
  transLockPackage->SetActive(!isActivePackage);
}

void CashShopMatureFundRequired::showLevel() { txtLevel->SetText(levelText(level)); }

void CashShopMatureFundRequired::UpdateActivePackage(bool active) {
  isActivePackage = active;
  // Switches the lock alone. The bonus button depends on the flag too, so OnCheckVisibleAlert must
  // follow for it to match.
  transLockPackage->SetActive(!active);
}

void CashShopMatureFundRequired::OnCheckVisibleAlert() {
  btnFree->SetActive(Status != Done);
  transClaimedFree->SetActive(Status == Done);
  transClaimedPackage->SetActive(StatusBonus == Done);
  transAlertFree->SetActive(Status == Claim);
  transAlertPackage->SetActive(StatusBonus == Claim);
  // A claimable bonus shows its button in any case, a claimed one hides it, and one not yet
  // claimable shows it only with the package.
  btnPackage->SetActive(StatusBonus == Claim || (StatusBonus != Done && isActivePackage));
}

bool CashShopMatureFundRequired::HaveGift() const { return Status == Claim || StatusBonus == Claim; }

void CashShopMatureFundRequired::SetStatus(Enums::StatusReceive status) {
  Status = status;
  OnCheckVisibleAlert();
}

void CashShopMatureFundRequired::SetStatusBonus(Enums::StatusReceive status) {
  StatusBonus = status;
  OnCheckVisibleAlert();
}

void CashShopMatureFundRequired::onClickFree() {
  SoundController::Instance().PlaySoundEffect("Button_Common");
  // Read again at each tap, because the player may have gained levels since Init.
  isEnoughLevel = UserInfo::Level >= level;
  if (!isEnoughLevel) return alert("not_enough_level");
  // The row does not mark itself: its status changes when the fund receives the server's answer.
  // With the level reached but the status still None, a tap does nothing.
  if (Status == Claim) OnClickReceiveFree(level);
}

void CashShopMatureFundRequired::onClickPackage() {
  SoundController::Instance().PlaySoundEffect("Button_Common");
  isEnoughLevel = UserInfo::Level >= level;
  if (isActivePackage && isEnoughLevel) {
    if (StatusBonus == Claim) OnClickReceivePackage(level);
    return;
  }
  // With the package but too low a level, the player gets the level alert. Without the package the
  // offer to buy comes up, whatever the level.
  if (isActivePackage) return alert("not_enough_level");
  cashShopMatureFund->OnClickPaymentAlert();
}

// The fund.

void CashShopMatureFund::OnCreate() {
  for (const Ref<CashShopMatureFundRequired>& row : listFundRequired) {
    row->OnClickReceiveFree += Bind(this, &CashShopMatureFund::onReceiveFree);
    row->OnClickReceivePackage += Bind(this, &CashShopMatureFund::onReceivePackage);
    // Rows stay hidden until onInfo gives them a level.
    row->SetActive(false);
  }
  btnPayment->OnClick += Bind(this, &CashShopMatureFund::OnClickPayment);
  btnInfoHelp->OnClick += Bind(this, &CashShopMatureFund::OnClickInfo);
  btnPayment->SetActive(false);
  transInfoHelp->SetActive(false);
  CONFIG_SCROLL = GameStatic::ScaleRatio >= kTallScreen ? 4 : 3;
}

void CashShopMatureFund::Init(const JsonList& DataPackage10) {
  DataPackage = {};
  for (const JsonMap& record : DataPackage10.Maps()) {
    // If several records carry the product, the last one counts; if none does, DataPackage stays
    // empty.
    if (record.GetString("package_id") == kProduct) DataPackage = record;
  }
  // Makes the next ShowMatureFund ask the server again, even at an unchanged level.
  IsInit = false;
}

void CashShopMatureFund::ShowMatureFund() {
  SetActive(false);
  txtUserLevel->SetText(levelText(UserInfo::Level));
  // Loaded progress is good until the player's level rises: loaded at 30, it is shown again at 30
  // and requested anew at 31.
  if (IsInit && cacheLevel >= UserInfo::Level) {
    SetActive(true);
    placeBar();
  } else {
    btnPayment->SetActive(false);
    cacheLevel = UserInfo::Level;
    ServiceHelper::Instance().Waited().OnGetDataMatureFund(Bind(this, &CashShopMatureFund::onInfo));
  }
  VornSDKController::Instance().LogEventWithLevel("payment_growth_pack_view");
}

void CashShopMatureFund::onInfo(const std::string& text) {
  // The window was hidden while waiting. It is shown again whatever the answer says, and showPrice
  // below runs after a failed one too.
  SetActive(true);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
  if (answer.GetInt("code") == 1) {
    const JsonMap data = answer.GetDictionary("data");
    IsInit = true;
    const JsonMap progress = data.GetDictionary("progress");
    const JsonMap bonus = data.GetDictionary("progress_bonus");
    listLevel.clear();
    for (const auto& [key, value] : progress) listLevel.push_back(JsonValue(key).ToInt().Value());
    // Sorted as numbers, since as text 100 would come before 20. The step below and the filling of
    // the rows rely on this order.
    std::sort(listLevel.begin(), listLevel.end());
    for (const Ref<CashShopMatureFundRequired>& row : listFundRequired) row->SetActive(false);
    isActivePackage = data.GetInt("is_active") == 1;
    // The bar starts one step below the lowest level. Levels 10, 20 and 30 give levelMin 0, so a
    // player at 10 already stands a third of the way up. The step takes two levels to work out.
    if (listLevel.size() >= 2) {
      levelMax = listLevel.back();
      // The levels come from the answer: the step below the lowest may lie beyond an int.
      levelMin = ToWhole<int>(2.0 * listLevel[0] - listLevel[1]);
    }
    // The lowest level takes the last row, so that the highest stands nearest the top.
    const size_t used = std::min(listLevel.size(), listFundRequired.size());
    for (size_t i = 0; i < used; ++i) {
      // With five rows and levels 10, 20 and 30, these take rows 4, 3 and 2, and rows 0 and 1 stay
      // hidden. If there are more levels than rows, the highest ones get none.
      const Ref<CashShopMatureFundRequired> row = listFundRequired[listFundRequired.size() - 1 - i];
      const std::string key = std::to_string(listLevel[i]);
      row->SetActive(true);
      row->UpdateActivePackage(isActivePackage);
      row->Init(listLevel[i], progress.GetDictionary(key), bonus.GetDictionary(key), this);
    }
    const ClampedInt vipPoint = data.GetInt("vip_point");
    txtVipPoint->GetNode()->Parent()->SetActive(vipPoint >= 1);
    if (vipPoint >= 1) txtVipPoint->SetText(Localised("vip_exp", vipPoint));
    // Needs the rows filled, because it scrolls by their statuses.
    placeBar();
    // Overrules the lines above: once the package is bought, the points line is hidden even if
    // there are points.
    if (isActivePackage) txtVipPoint->GetNode()->Parent()->SetActive(false);
    txtAds->SetActive(!isActivePackage);
  }
  showPrice();
}

void CashShopMatureFund::showPrice() {
  btnPayment->SetActive(!isActivePackage);
  if (isActivePackage) return;
  const std::string storePrice = StorePurchase::PriceText(kProduct);
  // An empty store price falls back to the record's own price in VND.
  txtPayment->SetText(storePrice.empty() ? std::to_string(DataPackage.GetInt("web").Value()) + " VND" : storePrice);
}

// The differences of levels are taken in doubles, as the levels may lie anywhere in an int's range.

float CashShopMatureFund::BarHeight() const {
  const double d = static_cast<double>(levelMax) - levelMin;
  // Covers levels that are not loaded yet, where the division below would be by zero.
  if (d <= 0) return 0;
  // Not capped: a player above levelMax gets a value beyond HEIGH_CONTENT, and one at levelMin
  // gets -20, which placeBar raises to 0.
  return static_cast<float>((static_cast<double>(UserInfo::Level) - levelMin) / d * HEIGH_CONTENT - kBarInset);
}

float CashShopMatureFund::MarkerHeight() const {
  const double d = static_cast<double>(levelMax) - levelMin;
  if (d <= 0) return 0;
  // Unlike the bar, the marker is capped at levelMax: with levels from 0 to 30, a player at 45 is
  // placed as if at 30.
  return static_cast<float>(std::min(static_cast<double>(UserInfo::Level) - levelMin, d) / d * HEIGH_CONTENT -
                            kBarInset);
}

void CashShopMatureFund::placeBar() {
  transProgressBar->SetHeight(std::max(0.f, BarHeight()));
  SlidingBar::Raise(transProgressPoint, MarkerHeight());
  const int rows = static_cast<int>(listFundRequired.size());
  int m = 0;
  for (int i = 0; i < rows; ++i) {
    // Later rows overwrite earlier ones, so m ends on the lowest level with a gift waiting. Hidden
    // rows are passed over, as they may hold statuses of an earlier load.
    if (listFundRequired[i]->ActiveSelf() && listFundRequired[i]->HaveGift()) m = i;
  }
  const Vec2 at = transContent->LocalPosition();
  // With 10 rows, a gift in row 7 and CONFIG_SCROLL 3, the content moves to min(10, 6) steps, or
  // -660. With no gift m stays 0 and the cap of 10 steps gives -1100.
  transContent->SetLocalPosition({at.x, -kRowStep * static_cast<float>(std::min(rows, rows - m + CONFIG_SCROLL))});
}

void CashShopMatureFund::OnClickInfo() { transInfoHelp->SetActive(!transInfoHelp->ActiveSelf()); }

void CashShopMatureFund::OnClickPaymentAlert() {
  PopupAlert::ParamAlert options;
  options.TitleConfirm = Localised("close");
  options.VisibleBtnCancel = true;
  options.GoCloneConfirm = btnPayment->GetNode();
  options.Callback = Bind(this, &CashShopMatureFund::OnClickPayment);
  PopupController::Instance().ShowPopupAlert(Localised("need_unlock_to_receive"), options, kAlertOrder);
}

void CashShopMatureFund::onReceiveFree(int level) { claim(level, false); }
void CashShopMatureFund::onReceivePackage(int level) { claim(level, true); }

void CashShopMatureFund::claim(int level, bool isBonus) {
  // Both kinds of gift use one request, told apart by the last argument: 1 for the bonus, 0 for
  // the free gift.
  ServiceHelper::Instance().Waited().OnGetGiftMatureFund(Bind(this, &CashShopMatureFund::onClaim), level,
                                                         isBonus ? 1 : 0);
}

void CashShopMatureFund::onClaim(const std::string& text) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), kModule, "", true);
  for (const Ref<CashShopMatureFundRequired>& row : listFundRequired) {
    // The row is found by the level in the answer, so nothing has to be remembered from the tap.
    if (row->Level() != data.GetInt("level")) continue;
    if (data.GetInt("is_bonus") == 1) {
      row->SetStatusBonus(Done);
    } else {
      row->SetStatus(Done);
    }
    break;
  }
  SoundController::Instance().PlaySoundEffect("Sound_Reward1");
  // Comes after the row is marked, or the gift just claimed would still count as waiting.
  refreshNotify();
}

void CashShopMatureFund::refreshNotify() {
  const bool waits = std::any_of(listFundRequired.begin(), listFundRequired.end(),
                                 [](const Ref<CashShopMatureFundRequired>& row) { return row->HaveGift(); });
  const JsonMap record = MainGameController::Instance().GetDataEventByKey(AllEventKey::PACKAGE_P10);
  // Written only where the record already has the key, so that the event data agrees with the
  // rows.
  if (record && record.ContainsKey("is_notify")) record.Set("is_notify", waits ? 1 : 0);
  CheckNotify(waits);
}

void CashShopMatureFund::OnClickPayment() {
  // The alert's callback arrives here as well as the payment button, so the check guards both ways
  // in.
  if (isActivePackage) return;
  SoundController::Instance().PlaySoundEffect("Button_Common");
  StorePurchase::Buy(kProduct, Bind(this, &CashShopMatureFund::onPurchased));
  VornSDKController::Instance().LogEventWithLevel(kBoughtEvent,
                                                  {{"package_id", kProduct}, {"package_name", packageName()}});
}

void CashShopMatureFund::onPurchased(const std::string& result) {
  // An empty key means that nothing was credited, and the window stays as it was.
  if (StorePurchase::CreditedKey(result).empty()) return;
  isActivePackage = true;
  btnPayment->SetActive(false);
  txtVipPoint->GetNode()->Parent()->SetActive(false);
  txtAds->SetActive(false);

  ClampedInt extra{};
  if (DataPackage && DataPackage.GetInt("first_package") == 0) {
    // Marked as used, so the extra gems are added once: with gem 500 and gem_first 200, the first
    // purchase shows 700.
    DataPackage.Set("first_package", 1);
    extra = DataPackage.GetInt("gem_first");
  }
  // Summed as a clamped long, since two large ints could exceed an int.
  const ClampedLong gems = ClampedLong(extra) + DataPackage.GetInt("gem");
  if (gems > 0) GiftManager::Instance().ShowGiftReceive(JsonMap{{"gem", gems}}, kModule, "", true);

  for (const Ref<CashShopMatureFundRequired>& row : listFundRequired) {
    row->UpdateActivePackage(true);
    // A row at exactly the player's level waits for the next load.
    if (row->ActiveSelf() && row->Level() < UserInfo::Level) {
      // Marked here without waiting for a new load, so the bonuses of levels already passed can be
      // claimed at once.
      row->SetStatusBonus(Claim);
      CheckNotify(true);
    } else {
      // UpdateActivePackage changed just the lock, so the bonus button still has to be brought in
      // line.
      row->OnCheckVisibleAlert();
    }
  }
  StorePurchase::RefreshAfterPayment();
  StorePurchase::ReportBought(
      {.type = "growth_pack", .key = kProduct, .name = packageName(), .boughtEvent = kBoughtEvent});
}

}  // namespace vorn
