// What the town's buildings and buttons open.

#include "app/chat_notices.h"
#include "app/dev_modules.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/lobby/lobby_campaign_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "core/player/user_info.h"
#include "engine/scene/main_thread.h"
#include "home/home_controller.h"
#include "home/home_support.h"
#include "modes/pve/world_boss_controller.h"
#include "net/http/service_helper.h"
#include "pets/awaken/awaken_pet_manager.h"
#include "pets/house/pet_house_controller.h"
#include "shop/comeback_offer_controller.h"
#include "ui/lists/scroller_horizontal.h"
#include "ui/popup_controller.h"

namespace vorn {

using namespace HomeSupport;

namespace {

using Main = MainGameController;

// Tabs of the cash shop, and wishing wheels.
constexpr int kVipCardTab = 1;
constexpr int kGemTab = 2;
constexpr int kRechargePackageTab = 10;
constexpr int kSilverWheel = 1;
constexpr int kGoldWheel = 2;

// Steps of the tutorial.
constexpr int kIntroStep = 100;
// Together with kIntroStep this is the pair that blocked() hands to the tutorial check for all
// guards except Waiting.
constexpr int kFirstFightStep = 400;
constexpr int kSummonStep = 1091;
constexpr int kPetHouseStep = 1100;
constexpr int kCampaignStep = 1300;
// Tested on its own by the Strict guard, in addition to the intro pair.
constexpr int kSecondStageStep = 1600;
constexpr int kTutorialQuestStep = 2500;
// At exactly this step onShowQuestDaily fetches the quests before showing them, and from this step
// on the Campaign guard refuses.
constexpr int kDailyQuestStep = 5000;

// Matches four exact steps, not a range: 1900 gives true, 2000 gives false. A new tutorial step
// that leads to the pet house has to be added here, or showPetHouse will drop its completion
// actions.
bool tutorialPointsAtPetHouse() {
  const int step = TutorialState::STEP_TUTORIAL;
  return step == kPetHouseStep || step == 1900 || step == 3300 || step == 3500;
}

// Compares for equality, so an event is logged at its own step and at no other. The callers run
// their guard first, which keeps refused clicks out of the log.
void logAtStep(int step, const char* event) {
  if (TutorialState::STEP_TUTORIAL == step) VornSDKController::Instance().LogEvent(event);
}

/// For a router operation that sends its command at once: the command owns the overlay.
void waitForTheRequest() { ServiceHelper::Instance().Waited(); }
void showBubble(const std::string& text) { PopupController::Instance().ShowAlertBubble(text); }
void clearBubbles() { PopupController::Instance().DestroyAllBubble(); }
// Shared by the cash shop buttons, which differ only in the tab they ask for.
void showCashShop(int tab) { Router().ShowCashShop(tab, Routed(&Main::ShowHome), {}, false); }

// The required level itself is enough: with a requirement of 20, level 20 passes, while level 19
// gets a bubble naming 20. Because a refusal shows that bubble, this test belongs after the guard.
bool reachesLevelOf(std::string_view module) {
  if (UserInfo::Level >= RequiredLevel(module)) return true;
  showBubble(Localised("required_level_join", RequiredLevel(module)));
  return false;
}

}  // namespace

// Clicks are refused while the router still holds a callback, so a second screen is not requested
// on top of a pending one.
bool HomeController::AllowHomeClick() const { return !Router().HaveCallBack(); }

// Each guard is a different mix of tests. Waiting looks only at the router's pending callback,
// Intro only at the intro steps, and IntroOrWaiting at both. Strict adds the second stage step to
// those two, and Campaign adds an upper limit: step 1300 passes that test, step 5000 does not. A
// new guard value gets the intro and the waiting tests unless it is excluded here.
bool HomeController::blocked(Guard guard) const {
  if (guard != Guard::Waiting && TutorialState::CheckBlockByTutorial(kIntroStep, kFirstFightStep)) return true;
  if (guard == Guard::Strict && TutorialState::CheckBlockByTutorial(kSecondStageStep)) return true;
  if (guard == Guard::Campaign && TutorialState::STEP_TUTORIAL >= kDailyQuestStep) return true;
  return guard != Guard::Intro && !AllowHomeClick();
}

// Plays the click sound as a side effect of passing, so call it once per click and do not play the
// sound again. Handlers that log first, or that open silently, call blocked() instead.
bool HomeController::accepts(Guard guard) const {
  if (blocked(guard)) return false;
  PlayButtonSound();
  return true;
}

// The control receives the press, so it is passed on for the scroller to follow a drag that begins
// on a building. Without a scroller nothing happens.
void HomeController::onBuildingDown(const PointerEvent& event) {
  if (scrollerHorizontal) scrollerHorizontal->OnPointerDown(event);
}

// The completion actions are handed to the lobby before the campaign opens, so they are in place
// even if it completes during the call. Both tutorial actions are cleared only afterwards, which
// keeps them from running again at the next opening.
void HomeController::showCampaign() {
  OnActionTutorial();
  LobbyCampaignController::OnComplete += OnActionTutorialComplete;
  Router().ShowCampaign();
  OnActionTutorial.Clear();
  OnActionTutorialComplete.Clear();
  clearBubbles();
}

void HomeController::showUpgrade() {
  clearBubbles();
  // Subscribed before the screen opens, so that closing it brings the town back through ShowHome.
  AwakenPetManager::OnClose += Bind(this, &HomeController::ShowHome);
  Router().ShowUpgradeAwakenPet(0, {});
}

void HomeController::showForge() {
  clearBubbles();
  Router().ShowForgeEquip();
}

void HomeController::showArenaPVP() { Router().ShowArenaPVP(); }

void HomeController::showPetHouse() {
  clearBubbles();
  PetHouseController::OnClosePetHouse += Bind(this, &HomeController::ShowHome);
  // Only at a pet house step are the tutorial's completion actions passed on to the first load of
  // the house. At other steps the Clear below drops them without running them.
  if (tutorialPointsAtPetHouse()) {
    if (Router().tutorialController) Router().tutorialController->HideHand3();
    PetHouseController::OnCompleteLoadFirstPetTutorial += OnActionTutorialComplete;
  }
  // The opening is posted to the main thread, so the subscriptions above have to be made first,
  // and code after this line must not count on the house being open.
  MainThread::Post([] { Router().ShowPetHouse(1); });
  OnActionTutorialComplete.Clear();
}

// Any waiting tutorial completion actions are discarded here, not run, because this screen takes
// no part in them.
void HomeController::showExchangeLegend() {
  clearBubbles();
  MainThread::Post([] { Router().ShowExchangePet(Enums::TypeExChange::Legend); });
  OnActionTutorialComplete.Clear();
}

// Opens the screen with neither the guard nor the click sound of onShowSummon, so the caller
// decides whether it may open. The two methods below work the same way.
void HomeController::CallShowSummon() { Router().ShowSummonPet(); }

void HomeController::CallShowArenaPVE() { Router().ShowArenaPVE(); }

void HomeController::CallShowTower() { Router().ShowTower(); }

// Uses blocked() and plays the sound itself, so that the tutorial event is logged between the two.
void HomeController::onShowCampaign() {
  if (blocked(Guard::Campaign)) return;
  logAtStep(kCampaignStep, "newbie_b05_1_Home_Click_Adventure");
  PlayButtonSound();
  showCampaign();
}

void HomeController::onShowSummon() {
  if (blocked(Guard::Strict)) return;
  logAtStep(kSummonStep, "newbie_b03_1_Home_Click_Summon");
  PlayButtonSound();
  Router().ShowSummonPet();
}

void HomeController::onShowPetHouse() {
  if (blocked(Guard::Strict)) return;
  logAtStep(kPetHouseStep, "newbie_b03_1_Home_Click_Summon");
  PlayButtonSound();
  showPetHouse();
}

void HomeController::onShowLandWar() {
  // The order of the tests shows: a blocked click ends in silence, while a player below the level
  // hears the click and then sees the bubble.
  if (accepts(Guard::Intro) && reachesLevelOf("land_war")) Router().dev3Module->ShowLandWar();
}

void HomeController::onShowNewPetEvent() {
  if (accepts(Guard::Strict) && reachesLevelOf("new_pet_event")) Router().ShowNewPetEvent();
}

// No guard is applied here, as it ran in onShowWishingWheel when the panel was asked for. Hiding
// the panel afterwards means the choice has to be opened again for another wheel.
void HomeController::onShowWishingWheelGold() {
  Router().ShowWishingWheel(kGoldWheel);
  transformWishingWheelPanel->SetActive(false);
}

void HomeController::onShowWishingWheelSilver() {
  Router().ShowWishingWheel(kSilverWheel);
  transformWishingWheelPanel->SetActive(false);
}

// Opens the player's own profile, and without a click sound because it asks blocked() and not
// accepts().
void HomeController::onShowMyInfo() {
  if (!blocked(Guard::IntroOrWaiting)) Router().ShowProfile(UserInfo::UserId, UserInfo::ServerId, "default", {});
}

void HomeController::onShowChat() {
  // Without a chat controller the click is ignored, just as when it is blocked.
  if (blocked(Guard::IntroOrWaiting) || !Router().chatController) return;
  ChatNotices::ExpandChat();
  Router().ShowChat();
}

void HomeController::onShowCheckInDaily() {
  if (!accepts(Guard::Strict)) return;
  // The overlay goes up only after the guard has passed; raised for a refused click, it would wait
  // for a request that is never sent.
  waitForTheRequest();
  Router().ShowCheckInDaily();
}

void HomeController::onShowCheckInSevenDay() {
  if (!accepts(Guard::Strict)) return;
  waitForTheRequest();
  // Only fetches the data. The screen opens when the answer reaches ShowCheckInSevenDay.
  Router().GetDataCheckInSevenDay(Bind(&Router(), &Main::ShowCheckInSevenDay));
}

void HomeController::onShowComebackEvent() {
  if (!accepts(Guard::Strict)) return;
  waitForTheRequest();
  Router().ShowComebackOffer(true);
}

// Takes one of three routes by tutorial step. Step 2500 uses the tutorial's own fetch, step 5000
// raises the overlay and fetches the daily quests, and any other step, such as 0, shows the screen
// directly. The fetches open it through onFetched.
void HomeController::onShowQuestDaily() {
  if (!accepts(Guard::IntroOrWaiting)) return;
  const Action<> onFetched = Routed(&Main::ShowQuestDaily);
  if (TutorialState::STEP_TUTORIAL == kTutorialQuestStep) return Router().GetDataQuestDailyTutorial(onFetched, true);
  if (TutorialState::STEP_TUTORIAL != kDailyQuestStep) return Router().ShowQuestDaily();
  waitForTheRequest();
  Router().GetDataQuestDaily(onFetched);
}

void HomeController::onShowWorldBoss() {
  if (!accepts(Guard::Intro)) return;
  waitForTheRequest();
  Router().GetInfoWorldBoss(Routed(&Main::ShowWorldBoss));
}

void HomeController::onShowArenaSkill() {
  if (!accepts(Guard::Intro)) return;
  Router().ShowArenaSkill();
}

void HomeController::onShowHellGate() {
  if (!accepts(Guard::Intro)) return;
  Router().ShowHellGate();
}

// From tutorial step 1 upwards the click is ignored without a word. At step 0 a player with an
// empty club id gets a bubble, and others go on to the war.
void HomeController::onJoinClubWar() {
  if (TutorialState::STEP_TUTORIAL >= 1) return;
  if (UserInfo::ClubId().empty()) return showBubble(Localised("not_join_club"));
  Router().ShowClubWar();
}

void HomeController::onShowRechargePackage() { accepts(Guard::Strict); }

void HomeController::onChangeSound() { SoundController::Instance().ChangeSoundState(); }

// Serves both the guild building and the club button of the bottom bar, so a change here affects
// the two.
void HomeController::onShowClub() {
  if (accepts(Guard::Intro)) Router().ShowGuild();
}

void HomeController::onShowTower() {
  if (accepts(Guard::Strict)) Router().ShowTower();
}

void HomeController::onShowTree() {
  if (accepts(Guard::Strict)) Router().ShowHuntGuardian();
}

void HomeController::onShowForge() {
  if (accepts(Guard::Strict)) showForge();
}

// Opens the choice between gold and silver, not a wheel; the panel's own buttons do that.
void HomeController::onShowWishingWheel() {
  if (accepts(Guard::Strict)) onShowWheelPanel();
}

void HomeController::onShowSetting() {
  if (accepts(Guard::Strict)) Router().ShowSetting();
}

void HomeController::onShowInbox() {
  if (accepts(Guard::IntroOrWaiting)) Router().ShowMailBox();
}

void HomeController::onShowGiftCode() {
  if (accepts(Guard::Strict)) Router().ShowGiftCode();
}

void HomeController::onShowNews() {
  if (accepts(Guard::Strict)) Router().ShowNews();
}

void HomeController::onShowSpecialOfferNewbie() {
  if (accepts(Guard::Strict)) Router().ShowSpecialOfferNewbie();
}

void HomeController::onShowPromotionNewServer() {
  if (accepts(Guard::Strict)) Router().ShowPromotionNewServer();
}

// IntroOrWaiting leaves out the second stage test, so this can open at a step where the Strict
// buttons around it refuse.
void HomeController::onShowVideoAds() {
  if (accepts(Guard::IntroOrWaiting)) Router().ShowVideoAds("home");
}

// Waiting skips the tutorial tests altogether, so only a pending router callback stops this
// button.
void HomeController::onShowExchangeLegend() {
  if (accepts(Guard::Waiting)) showExchangeLegend();
}

// Intro does not look at the router's callback, so the bag opens even while one is pending. The
// shop below does the same.
void HomeController::onShowBag() {
  if (accepts(Guard::Intro)) Router().ShowBagItem();
}

void HomeController::onShowShop() {
  if (accepts(Guard::Intro)) Router().ShowMallShop(0, Routed(&Main::ShowHome));
}

void HomeController::onShowNewbieMission() {
  if (accepts(Guard::Strict)) Router().ShowNewbieMission();
}

void HomeController::onShowAchievement() {
  if (accepts(Guard::Strict)) Router().ShowAchievement();
}

void HomeController::onShowCashShop() {
  if (accepts(Guard::Strict)) showCashShop(kRechargePackageTab);
}

void HomeController::onShowVipCard() {
  if (accepts(Guard::Strict)) showCashShop(kVipCardTab);
}

void HomeController::onShowShopGem() {
  if (accepts(Guard::Strict)) showCashShop(kGemTab);
}

// Goes through the router's dev2Module, as the tournament, prize rush and lethal heroes handlers
// do, so that module has to be set before these buttons are used.
void HomeController::onShowFameWheel() {
  if (accepts(Guard::Strict)) Router().dev2Module->ShowFameWheel();
}

void HomeController::onShowFirstPayment() {
  if (accepts(Guard::Strict)) Router().ShowFirstPayment({});
}

void HomeController::onShowFirstPaymentGlobal() {
  if (accepts(Guard::Strict)) Router().ShowFirstPaymentGlobal("click");
}

void HomeController::onShowHoard() {
  if (accepts(Guard::Strict)) Router().ShowEventRecharge(0, {});
}

void HomeController::onShowRechargeContinuously() {
  if (accepts(Guard::Strict)) Router().ShowRechargeContinuously();
}

void HomeController::onShowSpecialOffer() {
  if (accepts(Guard::Strict)) Router().ShowSpecialOffer(true);
}

void HomeController::onShowChessMaster() {
  if (accepts(Guard::Strict)) Router().ShowEventSummonChess();
}

void HomeController::onShowSantaGift() {
  if (accepts(Guard::Strict)) Router().ShowEventSantaGift();
}

void HomeController::onShowSlotMachine() {
  if (accepts(Guard::Strict)) Router().ShowEventSlotMachine();
}

void HomeController::onShowTreasureHunting() {
  if (accepts(Guard::Strict)) Router().ShowEventTreasureHunting();
}

void HomeController::onShowEventYolo() {
  if (accepts(Guard::Strict)) Router().ShowEventYolo();
}

void HomeController::onShowEventEarthWheel() {
  if (accepts(Guard::Strict)) Router().ShowEarthWheel();
}

void HomeController::onShowEventNewbieSuperWheel() {
  if (accepts(Guard::Strict)) Router().ShowNewbieSuperWheel();
}

void HomeController::onShowCheckInAnniversary() {
  if (accepts(Guard::Strict)) Router().ShowCheckInAnniversary();
}

void HomeController::onShowSequentialOffer() {
  if (accepts(Guard::Strict)) Router().ShowSequentialOffer(true);
}

void HomeController::onShowEventTournament() {
  if (accepts(Guard::Strict)) Router().dev2Module->ShowEventTournament();
}

void HomeController::onShowPrizeRush() {
  if (accepts(Guard::Strict)) Router().dev2Module->ShowPrizeRush();
}

void HomeController::onShowSuperHeroes() {
  if (accepts(Guard::Strict)) Router().ShowSuperHeroes();
}

void HomeController::onShowCustomizableBundle() {
  if (accepts(Guard::Strict)) Router().ShowCustomizableBundle();
}

void HomeController::onShowSecretShopping() {
  if (accepts(Guard::Strict)) Router().ShowSecretShopping();
}

void HomeController::onShowLethalHeroes() {
  if (accepts(Guard::Strict)) Router().dev2Module->ShowLethalHeroes(true);
}

void HomeController::onShowAltar() {
  if (accepts(Guard::Strict)) Router().ShowAltar();
}

void HomeController::onShowAcientTreasure() {
  if (accepts(Guard::Strict)) Router().ShowAcientTreasure();
}

void HomeController::onShowGuardian() {
  if (accepts(Guard::Intro)) Router().ShowUpgradeGuardian({}, 1);
}

// The guard stays in the click handler, so showArenaPVP can also be called where no click is
// involved.
void HomeController::onShowArenaPVP() {
  if (accepts(Guard::Strict)) showArenaPVP();
}

void HomeController::onShowUpgrade() {
  if (accepts(Guard::Strict)) showUpgrade();
}

void HomeController::onShowClubWar() {
  if (accepts(Guard::Waiting)) showBubble(Localised("module_working"));
}

}  // namespace vorn
