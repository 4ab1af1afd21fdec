/*
 * Fills the shield popup from the server's records and passes the player's choice on. OnShow gives
 * each item its package and hooks its tap, and the item checks the gem balance before it reports
 * its id. The id then leaves through OnActiveShield, so the purchase itself is up to the popup's
 * owner. A separate countdown shows the protection left and hides itself at zero.
 */
#include "guild/land_war/land_war_shield.h"

#include "boot/localised.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/views.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/popup_controller.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(LandWarShieldItem)
REGISTER_COMPONENT(LandWarPopupShield)

namespace {

constexpr float kInForceAlpha = 0.7f;

}  // namespace

void LandWarShieldItem::OnCreate() { btnBuy->HandleClick += Bind(this, &LandWarShieldItem::onTap); }

void LandWarShieldItem::InitData(const JsonMap& data, bool isActive) {
  Price = data.GetInt("price");
  Time = data.GetInt("time");
  Id = data.GetInt("id");
  txtPrice->SetText(std::to_string(Price.Value()));
  // The duration is part of the localisation key: a time of 8 looks up "lw_popup_shield_item_8".
  txtDescription->SetText(Localised("lw_popup_shield_item_" + std::to_string(Time.Value())));
  SetEnable(isActive);
}

// Here isActive means that the shield is in force, not that the item can be used, so true turns
// the pointer off.
void LandWarShieldItem::SetEnable(bool isActive) {
  btnBuy->AllowPointer = !isActive;
  if (isActive) {
    GameExtension::ToGrey(GetNode(), kInForceAlpha);
  } else {
    GameExtension::ToNormal(GetNode());
  }
}

void LandWarShieldItem::onTap() {
  // A balance equal to the price is enough.
  if (UserInfo::Gem.Value() < Price) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough") + " " + Localised("gem"));
  }
  if (OnClick) OnClick(Id.Value());
}

void LandWarPopupShield::OnCreate() { btnClose->OnClick += Bind(this, &LandWarPopupShield::ClosePopup); }

void LandWarPopupShield::OnShow(const JsonMap& dataShield, const JsonList& shieldPackage, int timeShield) {
  SetActive(true);
  const JsonMap status = dataShield.GetDictionary("status");
  // Packages beyond the item slots are left out: five packages and three slots fill three.
  const int count = std::min(shieldPackage.Count(), static_cast<int>(shieldItem.size()));
  for (int i = 0; i < count; ++i) {
    const JsonMap package = shieldPackage[i].AsMap();
    const ClampedInt id = package.GetInt("id");
    const Ref<LandWarShieldItem> item = shieldItem[i];
    // The status map is keyed by the package id as text: package 2 is in force when "2" holds 1.
    item->InitData(package, status.GetInt(std::to_string(id.Value())) == 1);
    // Assigned and not added, so reopening the popup doesn't report one tap several times.
    item->OnClick = Bind(this, [this](int chosen) {
      if (OnActiveShield) OnActiveShield(chosen);
    });
  }
  goTimeShield->SetActive(false);
  // The old countdown has to go before the early return below, or it would go on writing to the
  // text after a reopening without protection. The exchange empties the member first, so it
  // doesn't keep a destroyed timer.
  if (timer) std::exchange(timer, nullptr)->DestroyTimer();
  if (timeShield <= 0) return;
  goTimeShield->SetActive(true);
  timer = GameUtilities::CreateTimer(GetNode());
  timer->InitTimer(timeShield,
                   Bind(this, [this](int left) { txtTimeShield->SetText(GameUtilities::ConvertSecondToHHMMSS(left)); }),
                   Bind(this,
                        [this] {
                          if (timer) std::exchange(timer, nullptr)->DestroyTimer();
                          goTimeShield->SetActive(false);
                        }),
                   GetNode()->ActiveInTree());
}

}  // namespace vorn
