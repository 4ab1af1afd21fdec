/*
 * Decides for each visit to the town whether its red dots are replayed from the router's cache or
 * checked again. The tree and the summon also keep a due time in the settings: until then they
 * show the last remembered state, and after it they ask the server, whose answer can set the next
 * due time. Answers may arrive when the town is gone, so their handlers are static or free
 * functions that look it up through Town().
 */
#include "home/home_notify_manager.h"

#include "app/dev_modules.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/settings.h"
#include "home/home_controller.h"
#include "home/home_support.h"
#include "net/http/service_helper.h"

namespace vorn {

using namespace HomeSupport;

REGISTER_COMPONENT(HomeNotifyManager)

namespace {

using Dot = Enums::RedDotNotify;

constexpr const char* kNextTreeReset = "next_reset_guardian_to_notify";
constexpr const char* kNextFreeSummon = "next_time_fetch_data_summon_notify";

void saveDueTime(const char* setting, ClampedInt seconds) {
  // The wait is turned into a point in server time, so it survives a restart: at 1000 with 300
  // seconds to go, 1300 is stored. The sum is made in the wider type before it is cut to an int.
  GameUtilities::SaveDataPref(setting, static_cast<int>(ClampedLong(GameStatic::SERVER_TIME) + seconds), true);
}

void onTreeState(const JsonMap& data) {
  // An answer without a gift leaves the dot as it was. This handler can light it but does not put
  // it out.
  if (!data.GetDictionary("gift_reset").IsNullOrEmpty()) HomeController::DispatchNotify(Dot::Tree, true, true);
  if (data.ContainsKey("time_reset")) saveDueTime(kNextTreeReset, data.GetInt("time_reset"));
}

void showSummonDot(bool isFree, int secondsToFree) {
  HomeController::DispatchNotify(Dot::Summon, isFree, true);
  if (!isFree && Town()) Town()->InitTimeSummon(secondsToFree);
}

void replayCachedDots(Dev2Module& cache) {
  cache.ShowNotifyCache();
  if (!Town()) return;
  Town()->CheckPetHouseNotify(cache.GetValueNotify(Dot::PetHouse).ToInt().Value());
  Town()->ShowRememberedDots();
}

}  // namespace

void HomeNotifyManager::CheckNotify() {
  MainGameController& router = Router();
  // This has to come first, because it switches off dots that the replay or the checks below light
  // again.
  if (Town()) Town()->HideAllNotify();
  if (router.dev2Module->DataCacheNotify) {
    replayCachedDots(*router.dev2Module);
  } else {
    router.CheckMailBox();
    router.CheckNotifyPetHouse();
    router.CheckNotifyAwaken();
    router.CheckNotifyBagItem();
    router.CheckNotifyForge();
    router.CheckNotifyGuild();
  }
  // The checks from here on run with or without a cache. The tree and the summon judge by their
  // own due times whether a request is needed.
  checkNotifyTree();
  checkNotifySummon();
  router.CheckNotifyCheckinVer2();
  router.CheckNotifyVideoAds();
  router.CheckNotifyExploreCampain();
  router.dev2Module->CheckNotifyLandWar();
}

void HomeNotifyManager::checkNotifyTree() {
  const int toReset = SecondsUntil(GameUtilities::GetIntPref(kNextTreeReset, true));
  // Once the reset has passed, the remembered dot is out of date and the server decides. At
  // exactly zero seconds the remembered one still counts.
  if (toReset < 0) return ServiceHelper::Instance().GetNotifyHuntGuardian(WithData(onTreeState));
  const bool isLit = GameUtilities::GetIntPref("last_guardian_notify", true) != 0;
  HomeController::DispatchNotify(Dot::Tree, isLit, true);
  // A dot that is already lit has nothing to wait for. An unlit one is checked again when the
  // reset comes.
  if (!isLit) StartTimer(timerControllerTree, GetNode(), toReset, Bind(this, &HomeNotifyManager::checkNotifyTree));
}

void HomeNotifyManager::checkNotifySummon() {
  const int toFree = SecondsUntil(GameUtilities::GetIntPref(kNextFreeSummon, true));
  if (toFree < 0) return ServiceHelper::Instance().OnGetDataSummonPet(checkDataNotifySummon);
  showSummonDot(GameUtilities::GetIntPref("last_summon_notify", true) != 0, toFree);
}

void HomeNotifyManager::checkDataNotifySummon(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  bool isFree = false;
  // Zero stands for no wait found so far, which is why the loop tests for it before comparing.
  // Waits of 0, 300 and 120 end with isFree true and a shortest wait of 120.
  ClampedInt shortestWait;
  for (const char* summon : {"summon_1", "summon_2", "summon_3"}) {
    const ClampedInt wait = answer.GetDictionary("data").GetDictionary(summon).GetInt("turn_free");
    isFree = isFree || wait == 0;
    if (wait > 0 && (shortestWait == 0 || wait < shortestWait)) shortestWait = wait;
  }
  // If no summon has a wait, the stored due time stays as it was.
  if (shortestWait > 0) saveDueTime(kNextFreeSummon, shortestWait);
  showSummonDot(isFree, shortestWait.Value());
}

void HomeNotifyManager::onGetDataCheckinComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  Router().dataCheckInDaily = answer;
  if (answer.GetInt("code") != 1) {
    Router().isCheckInVer2 = true;
    return;
  }
  CacheForToday(UrlConstant::GET_DATA_CHECK_IN, answer);
  if (!Town()) return;
  Town()->ShowButtonCheckIn(0);
  Town()->CheckInDailyNotify(StatusOf(answer.GetDictionary("data")) == Enums::StatusReceive::Claim);
}

void HomeNotifyManager::CheckNotifyArena() {
  const int64_t now = GameStatic::NOW_TIME_ARENA_SKILL;
  const bool isOpen = GameStatic::START_TIME_ARENA_SKILL <= now && now < GameStatic::END_TIME_ARENA_SKILL;
  // The dot is not cached, since it follows from the clock and the level and is worked out anew on
  // each call.
  HomeController::DispatchNotify(Dot::BuildingArena, isOpen && UserInfo::Level >= RequiredLevel("arena_skill"), false);
}

}  // namespace vorn
