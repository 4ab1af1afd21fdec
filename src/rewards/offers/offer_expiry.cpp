/*
 * Tells the player that an offer has ended, through an alert at the system's popup order, and ties
 * its confirmation to the caller's way of closing.
 */
#include "rewards/offers/offer_expiry.h"

#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "ui/popup_controller.h"

namespace vorn {

void ShowOfferExpired(Action<> close) {
  PopupController::Instance().ShowPopupAlert(Localised("event_time_has_expired_press_close"),
                                             {.Callback =
                                                  [close] {
                                                    // Runs first, so the expired screen has been told to
                                                    // close before the events are fetched.
                                                    close();
                                                    MainGameController::Instance().GetAllEventsOngoing();
                                                  },
                                              .TitleConfirm = "OK"},
                                             PopupController::kSystemOrder);
}

}  // namespace vorn
