// The town's countdowns.

#include "core/game_static.h"
#include "core/player/user_info.h"
#include "engine/anim/skeleton.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "home/home_notify_manager.h"
#include "home/home_support.h"

namespace vorn {

using namespace HomeSupport;

namespace {

using Dot = Enums::RedDotNotify;

// The Text is looked up once, when the action is made, so the node must already carry one; the
// ticks then only write to it.
Action<int> showTimeIn(const Ref<Node>& node) {
  return [text = node->Get<Text>()](int seconds) { text->SetText(GameUtilities::ConvertSecondToHHMMSS(seconds)); };
}

/// An offer's icon shows for as long as its time runs.
void countDownOffer(Ref<TimerController>& timer, const Ref<Node>& icon, const char* textPath, int seconds) {
  // The icon must be active before StartTimer, which reads the parent's visibility to decide
  // whether the countdown runs at once or waits.
  icon->SetActive(true);
  StartTimer(
      timer, icon, seconds, [icon] { icon->SetActive(false); }, showTimeIn(icon->Find(textPath)));
}

// The red dot needs both an open season and a level above the required one, while the building's
// animation and its cover image follow isOpen alone.
void showAcientTreasureState(const Ref<Node>& button, bool isOpen) {
  const bool invites = isOpen && UserInfo::Level > RequiredLevel("acient_treasure");
  HomeController::DispatchNotify(Dot::AcientTreasure, invites, true);
  button->Find("Spine GameObject (Building2)")->Get<Skeleton>()->Animation()->Play(isOpen ? "open" : "close", true);
  button->Parent()->Parent()->Find("Container/Image")->SetActive(!isOpen);
}

}  // namespace

void HomeController::showTimerAcientTreasure() {
  // Stopping comes before the checks, so a missing button or season leaves no old countdown
  // behind.
  StopTimer(timerControllerAcient);
  const JsonMap season = GameStatic::ACIENT_TIME();
  if (!btnAcientTreasure || !season) return;
  const int toStart = SecondsUntil(season.GetLong("start").Value());
  const int toEnd = SecondsUntil(season.GetLong("end").Value());
  // A season that starts in 100 seconds and ends in 500 takes this branch, and its time is written
  // to TimeOpen. At exactly 0 seconds to the start it already counts as open and takes the other
  // branch, which counts to the end without a text and then runs this method again.
  if (toStart > 0) {
    showAcientTreasureState(btnAcientTreasure, false);
    const Action<> open = [button = btnAcientTreasure] { showAcientTreasureState(button, true); };
    StartTimer(timerControllerAcient, btnAcientTreasure, toStart, open,
               showTimeIn(btnAcientTreasure->Parent()->FindDeep("TimeOpen")));
  } else if (toEnd > 0) {
    showAcientTreasureState(btnAcientTreasure, true);
    StartTimer(timerControllerAcient, btnAcientTreasure, toEnd, Bind(this, &HomeController::showTimerAcientTreasure));
  }
}

void HomeController::CheckTimerArenaSkill() {
  const int64_t now = GameStatic::NOW_TIME_ARENA_SKILL;
  // The start belongs to the open time and the end does not. With a start of 100 and an end of
  // 200, now = 40 is closed with 60 seconds to the change, and now = 150 is open with 50 left.
  const bool isOpen = GameStatic::START_TIME_ARENA_SKILL <= now && now < GameStatic::END_TIME_ARENA_SKILL;
  const int64_t change = isOpen ? GameStatic::END_TIME_ARENA_SKILL : GameStatic::START_TIME_ARENA_SKILL;
  DispatchNotify(Dot::ArenaSkill, isOpen, true);
  StartTimer(timerControllerArenaSkill, canvasBuilding->Find("Buildings/Arena"), IntDifference(change, now),
             Bind(homeNotifyManager, &HomeNotifyManager::CheckNotifyArena));
  // The countdown checks the arena's notification only at its end, so the present state needs this
  // call of its own.
  homeNotifyManager->CheckNotifyArena();
}

void HomeController::CheckShowBannerClubWarInHome() {
  StopTimer(timerControllerClubWar);
  const int toStart = IntDifference(GameStatic::START_TIME_CLUB_WAR, GameStatic::NOW_TIME_CLUB_WAR);
  if (GameStatic::CURRENT_SEASON_CLUB_WAR < 1 || toStart <= 0) return;
  StartTimer(timerControllerClubWar, GetNode(), toStart, {});
}

void HomeController::InitTimeCustomizableBundle(int timeRemain) {
  countDownOffer(timerControllerCustomizableBundle, btnCustomizableBundle, "TimeBox/TimeOpen", timeRemain);
}

// This icon keeps its text under TimeEnd, unlike the other two offers; the path must match the
// node, because the Text is fetched from it immediately.
void HomeController::InitTimePromotionNewServer(int timeRemain) {
  countDownOffer(timerControllerPromotionNewServer, btnNewServer, "TimeBox/TimeEnd", timeRemain);
}

void HomeController::InitTimeSecretShopping(int timeRemain) {
  countDownOffer(timerControllerSecretShopping, btnSecretShopping, "TimeBox/TimeOpen", timeRemain);
}

void HomeController::InitTimeExplore(int timeRemain) {
  StartTimer(timerControllerExplore, TransformCampaign(), timeRemain,
             Bind(this, &HomeController::CheckExploreNotify, true));
}

// The dot is lit only when the time runs out; starting the countdown does not clear one that is
// already lit.
void HomeController::InitTimeSummon(int timeRemain) {
  StartTimer(timerControllerSummon, btnSummon, timeRemain, [] { DispatchNotify(Dot::Summon, true, true); });
}

}  // namespace vorn
