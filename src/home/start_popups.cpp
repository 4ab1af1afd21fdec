/*
 * Opens the town's start-up offers one at a time. QueueStartPopups fills the router's list with
 * closures, and showPopupEarlyGame takes the front one off and runs it. That closure hooks the
 * popup's opening and closing, starts a deadline and asks the popup to open. Closing the popup or
 * missing the deadline leads back to showPopupEarlyGame, which drops whatever is left of the old
 * turn before it takes the next. The file-wide turn holds that state, so one popup at most is
 * awaited at a time.
 */
#include "home/start_popups.h"

#include "app/dev_modules.h"
#include "app/reload.h"
#include "core/game_static.h"
#include "core/player/home_state.h"
#include "engine/base/log.h"
#include "home/home_support.h"
#include "rewards/all_event_key.h"
#include "rewards/newbie_mission_controller.h"
#include "rewards/offers/lethal_heroes_controller.h"
#include "rewards/offers/promotion_new_server.h"
#include "shop/comeback_offer_controller.h"
#include "shop/customizable_bundle_controller.h"
#include "shop/sequential_offer_controller.h"
#include "shop/special_offer_controller.h"

namespace vorn {

using namespace HomeSupport;

namespace {

using Main = MainGameController;

constexpr float kSecondsToOpen = 15;
constexpr const char* kComebackStamp = "time_show_comeback_event";

/// The popup whose turn it is, until it has opened.
struct Turn {
  RoutineHandle waitForData;
  RoutineHandle deadline;
  /// Takes the queue's entries off the popup's hooks.
  Action<> unhook;
} turn;

void stopWaiting() {
  turn.waitForData.Stop();
  turn.deadline.Stop();
  turn.unhook.Take()();
}
ON_RELOAD(stopWaiting)

void onPopupOpened() {
  // From here only the close may pass the turn on. The deadline would otherwise cut in on a popup
  // read for longer than 15 seconds, and unhook is cleared, not run, so that the OnClose entry
  // stays.
  Router().isLoadingPopupEvent = false;
  turn.deadline.Stop();
  turn.unhook.Clear();
}

/// A popup that does not open in time, as after a failed fetch, gives its turn to the next.
template <class Popup>
void queue(Action<> open) {
  // The hooks go on when the entry's turn comes, not when it is queued, so a popup opened by
  // another route before then does not advance the queue.
  Router().listActionPopup.push_back([open] {
    const Action<> next = Routed(&Main::showPopupEarlyGame);
    Popup::OnClose += next;
    Popup::OnComplete += onPopupOpened;
    turn.unhook = [next] {
      Popup::OnClose -= next;
      Popup::OnComplete -= onPopupOpened;
    };
    // Set before open(), because a popup that opens at once calls onPopupOpened from inside it,
    // and that must find this deadline to stop.
    turn.deadline = Router().StartRoutine(GameUtilities::DelayFunction(kSecondsToOpen, next));
    open();
  });
}

template <class Offer>
Routine showWhenLoaded(const ScreenRef<Offer>* screen) {
  // The screen is read through the pointer after the wait, so one that is created or dropped in
  // the meantime is seen as it then stands.
  co_await Until([] { return Offer::IsLoadComplete; });
  if (*screen) (*screen)->OnShow();
}

/// Prepares the offer hidden at once, so that it opens without a wait.
template <class Offer>
void queuePrepared(const ScreenRef<Offer>& screen, void (Main::*prepare)(bool isShow)) {
  (Router().*prepare)(false);
  // The entry keeps a reference to the screen's holder, so callers must pass a member of the
  // router, not a local.
  queue<Offer>([&screen] { turn.waitForData = Router().StartRoutine(showWhenLoaded(&screen)); });
}

/// The day counts as used only once the offer has been on screen.
bool checkCacheToShowComebackEvent() {
  if (StampedToday(kComebackStamp)) return false;
  ComebackOfferController::OnComplete += [] { StampNow(kComebackStamp); };
  return true;
}

bool runs(const char* event) { return Router().CheckEventIsRunning(event); }

bool isFirstToday(const char* event) { return runs(event) && Main::CheckShowEventInDay(event, true); }

void queueNewbieMission() {
  Main& router = Router();
  if (!runs(AllEventKey::NEWBIE_MISSION) || (!router.isShowNewbieMission && !TutorialIsOver())) return;
  // Clearing the flag as it is read keeps a later rebuild from queueing the mission again; its
  // data is requested either way.
  if (std::exchange(router.isShowNewbieMission, false)) {
    queue<NewbieMissionController>([] {
      turn.waitForData = Router().corotineMissionNewbie = Router().StartRoutine(Router().waitToShowMissionNewbie());
    });
  }
  router.GetDataNewbieMission(Bind(&router, &Main::onGetInfoNewbieMissionComplete));
}

void queueOffers() {
  Main& router = Router();
  const Ref<Dev2Module> launcher = router.dev2Module;
  // The running check comes first because the second call also hooks the offer's OnComplete.
  if (runs(AllEventKey::GIFT_COMEBACK) && checkCacheToShowComebackEvent()) {
    queuePrepared(router.comebackOfferController, &Main::ShowComebackOffer);
  }
  if (runs(AllEventKey::CUSTOMIZABLE_BUNDLE)) {
    launcher->LoadAssetDataCustomizableBundle();
    queue<CustomizableBundleController>(Bind(launcher, &Dev2Module::OpenCustomizableBundle));
  }
  if (isFirstToday(AllEventKey::SEQUENTIAL_OFFER)) queuePrepared(router.SequentialOffer, &Main::ShowSequentialOffer);
  if (isFirstToday(AllEventKey::SPECIAL_OFFER)) queuePrepared(router.SpecialOffer, &Main::ShowSpecialOffer);
  if (runs(AllEventKey::LETHAL_HEROES)) launcher->ShowLethalHeroes(false);
  if (isFirstToday(AllEventKey::LETHAL_HEROES)) {
    queue<LethalHeroesController>(
        [launcher] { turn.waitForData = launcher->StartRoutine(launcher->corotineLethalHeroes()); });
  }
}

void startQueue() {
  Main& router = Router();
  // A busy town returns before earlyEventShowed is set, so a later call can still start the queue.
  if (router.HaveCallBack() || HomeState::HAVE_CALLBACK_NOT_SHOW_CHECK_POPUP) return;
  if (std::exchange(router.earlyEventShowed, true)) return;
  if (router.openModuleIAP(GameStatic::PROMOTE_IAP_ID, router.handleActionCompletePromote)) {
    return router.listActionPopup.clear();
  }
  router.showPopupEarlyGame();
}

}  // namespace

void QueueStartPopups(bool promotesNewServer) {
  Router().isLoadingPopupEvent = false;
  Router().listActionPopup.clear();
  queueNewbieMission();
  // Until the tutorial is over the newbie mission is the only possible entry, and it is left in
  // the list unstarted.
  if (!TutorialIsOver()) return;
  if (promotesNewServer) queue<PromotionNewServer>(Routed(&Main::ShowPromotionNewServer));
  queueOffers();
  startQueue();
}

void MainGameController::showPopupEarlyGame() {
  isLoadingPopupEvent = false;
  stopWaiting();
  if (listActionPopup.empty() || HomeState::HAVE_CALLBACK_NOT_SHOW_CHECK_POPUP) return;
  isLoadingPopupEvent = true;
  Log::Debug("havePopupEvent");
  // Copied out before the erase, which destroys the stored closure.
  const Action<> next = listActionPopup.front();
  listActionPopup.erase(listActionPopup.begin());
  next();
}

void MainGameController::CheckCallHotEvent() { showPopupEarlyGame(); }

}  // namespace vorn
