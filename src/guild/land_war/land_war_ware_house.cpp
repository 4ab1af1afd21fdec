/*
 * Keeps a land's stored amounts and its cash-out countdown, and shows them in a popup. InitData
 * reads a record, picks the picture and starts a timer that keeps TimeCashout current. A tap hands
 * the warehouse itself to OnShowPopup, and the popup's OnShow reads its public values, so InitData
 * has to come first. The popup runs a second timer of its own for the text, starting from the
 * warehouse's current TimeCashout.
 */
#include "guild/land_war/land_war_ware_house.h"

#include <algorithm>
#include <array>

#include "core/json.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(LandWarWareHouse)
REGISTER_COMPONENT(LandWarPopupWareHouse)

namespace {

constexpr int kSecondsPerHour = 3600;
/// The fullest picture is the last: each step of six hours nearer the cash-out moves one picture on.
constexpr int kHoursPerPicture = 6;
constexpr int kPictures = 5;

}  // namespace

// Whole hours are counted, and negative time counts as zero. 3599 seconds is 0 hours and gives
// picture 4; 1 to 6 hours give 3, 7 to 12 give 2, 13 to 18 give 1. At 19 hours, 3 - 18 / 6 is 0,
// and the outer max keeps longer waits there.
int LandWarWareHouse::PictureIndex(int secondsLeft) {
  const int hours = std::max(secondsLeft, 0) / kSecondsPerHour;
  if (hours == 0) return kPictures - 1;
  return std::max(kPictures - 2 - (hours - 1) / kHoursPerPicture, 0);
}

void LandWarWareHouse::OnCreate() {
  btnWareHouse->HandleClick += Bind(this, [this] {
    if (OnShowPopup) OnShowPopup(Ref<LandWarWareHouse>(this));
  });
}

void LandWarWareHouse::InitData(const JsonMap& dataWareHouse) {
  const JsonMap capacity = dataWareHouse.GetDictionary("capacity");
  GoldCapacity = capacity.GetInt("gold");
  ElixirCapacity = capacity.GetInt("elixir");
  EvoStoneCapacity = capacity.GetInt("evo_stone");
  GemSoulCapacity = capacity.GetInt("gem_soul");
  TimeCashout = dataWareHouse.GetInt("time_cashout");

  const int index = PictureIndex(TimeCashout.Value());
  // If the list is too short for the index, ImgWareHouse keeps its former picture.
  if (index < static_cast<int>(listWareHouse.size())) ImgWareHouse = listWareHouse[index];
  imgWareHouse->SetSprite(ImgWareHouse);

  // A record can arrive while an earlier countdown runs; two timers would both write TimeCashout.
  if (timer) std::exchange(timer, nullptr)->DestroyTimer();
  if (TimeCashout <= 0) return;
  timer = GameUtilities::CreateTimer(GetNode());
  // Each tick is stored, so a popup opened later starts from the time really left and not from the
  // record's value.
  timer->InitTimer(TimeCashout.Value(), Bind(this, [this](int left) { TimeCashout = ClampedInt(left); }),
                   Bind(this,
                        [this] {
                          if (timer) std::exchange(timer, nullptr)->DestroyTimer();
                          TimeCashout = ClampedInt{};
                        }),
                   GetNode()->ActiveInTree());
}

void LandWarPopupWareHouse::OnCreate() {
  btnClose->OnClick += Bind(this, &LandWarPopupWareHouse::ClosePopup);
  btnCashout->OnClick += Bind(this, [this] {
    if (OnCashout) OnCashout();
  });
}

// The amounts are written once, at opening; a record that arrives while the popup is open doesn't
// change them.
void LandWarPopupWareHouse::OnShow(const Ref<LandWarWareHouse>& data, bool isMyLand) {
  SetActive(true);
  const std::array amounts{data->GoldCapacity, data->ElixirCapacity, data->EvoStoneCapacity, data->GemSoulCapacity};
  // Amounts and texts are paired by position, so this array must keep the order of txtAmounts. The
  // loop ends at the shorter of the two.
  for (size_t i = 0; i < amounts.size() && i < txtAmounts.size(); ++i) {
    txtAmounts[i]->SetText(std::to_string(amounts[i].Value()));
  }
  imgWareHouse->SetSprite(data->ImgWareHouse);
  showCashout(true);
  if (!isMyLand) {
    goButtonBox->SetActive(false);
    return;
  }
  if (timer) std::exchange(timer, nullptr)->DestroyTimer();
  // At zero the button set by showCashout(true) stays, and no timer is needed.
  if (data->TimeCashout < 1) return;
  showCashout(false);
  timer = GameUtilities::CreateTimer(GetNode());
  timer->InitTimer(
      data->TimeCashout.Value(),
      Bind(this, [this](int left) { txtTimeWaiting->SetText(GameUtilities::ConvertSecondToHHMMSS(left)); }),
      Bind(this,
           [this] {
             if (timer) std::exchange(timer, nullptr)->DestroyTimer();
             // At the end of the wait the button replaces the countdown without a new record.
             showCashout(true);
           }),
      GetNode()->ActiveInTree());
}

void LandWarPopupWareHouse::showCashout(bool open) {
  goButtonBox->SetActive(open);
  goWaiting->SetActive(!open);
}

}  // namespace vorn
