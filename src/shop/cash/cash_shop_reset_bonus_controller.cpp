/*
 * Writes the start and end dates of the "reset_cashshop_bonus" event into the notice's two texts
 * on the panel's first frame.
 */
#include "shop/cash/cash_shop_reset_bonus_controller.h"

#include <fmt/format.h>

#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "core/utilities/formatting.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(CashShopResetBonusController)

namespace {

/// Day and month in the game's time zone, without leading zeros.
std::string dayAndMonth(int64_t unixSeconds) {
  // A moment on 5 March gives "5/3".
  const DateTime date = GameUtilities::UnixTimeStampToDateTime(static_cast<double>(unixSeconds));
  return fmt::format("{}/{}", date.Day, date.Month);
}

}  // namespace

void CashShopResetBonusController::OnFirstFrame() {
  // Read once, on the first frame: showing the panel again later does not refresh the dates. The
  // shop offers this tab only while the event has a record.
  const JsonMap event = MainGameController::Instance().GetDataEventByKey("reset_cashshop_bonus");
  const std::string start = dayAndMonth(event.GetLong("start_date").Value());
  const std::string end = dayAndMonth(event.GetLong("end_date").Value());
  txtTimeEvent->SetText(Localised("event_reset_bonus_time_v2", start, end));
  txtContent->SetText(Localised("event_reset_bonus_content_v2", start, end));
}

}  // namespace vorn
