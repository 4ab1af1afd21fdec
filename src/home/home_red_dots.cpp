// The town's red dots and its last chat line.

#include <algorithm>

#include "app/dev_modules.h"
#include "core/app_settings.h"
#include "core/constants/prefs_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/utilities/text.h"
#include "core/vorn_logger.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "home/home_notify_manager.h"
#include "home/home_support.h"
#include "modes/arena/arena_challenge_helper.h"
#include "modes/pve/world_boss_controller.h"
#include "net/http/service_helper.h"
#include "rewards/achievement_helper.h"
#include "rewards/quest_daily_helper.h"

namespace vorn {

using namespace HomeSupport;

namespace {

using Dot = Enums::RedDotNotify;

constexpr int kLastChatLength = 30;
constexpr float kLastChatSeconds = 10;

// The node may be absent, but one that exists needs a Text below it. The text is written even when
// the node is then hidden.
void showWithText(const Ref<Node>& node, bool isShow, const std::string& text) {
  if (!node) return;
  node->GetInChildren<Text>(true)->SetText(text);
  node->SetActive(isShow);
}

/// True when the stored answer is still good. One from an older configuration is read too, but wants replacing.
bool loadCachedWorldBoss() {
  const std::string expiry = GameUtilities::GetStringPref("time_to_fetch_new_data", "", true);
  // The expiry is the boss's next change, which worldBossClosure saves. From that second on the
  // stored answer is refused.
  if (GameStatic::SERVER_TIME >= GameUtilities::ParseStringToLong(expiry)) return false;
  const std::string stored = GameUtilities::GetStringPref("last_data_info_world_boss", "", true);
  const JsonMap cached = stored.empty() ? JsonMap() : GameExtension::TryToDictionary(stored);
  if (cached.IsNullOrEmpty()) return false;
  // This happens before the version test, so enumeratorClickMysteryLand, which waits for this
  // data, can go on with the older answer while a new one is fetched.
  WorldBossController::DataInitToNotify = cached;
  const std::string versionSetting = fmt::format("{}_{}", PrefsConstant::VERSION_CLIENT_CACHE_CONFIG,
                                                 AppSettings::EnvironmentName(AppSettings::Environment));
  return GameUtilities::GetIntPref(versionSetting, false) == GameStatic::VERSION_CACHE_CONFIG;
}

}  // namespace

void HomeController::DispatchNotify(Dot type, bool isShow, bool isCache) {
  // The tree and the summon are also written to the settings, where HomeNotifyManager reads them
  // back while their due time lies ahead.
  if (isCache && type == Dot::Tree) GameUtilities::SaveDataPref("last_guardian_notify", isShow, true);
  if (isCache && type == Dot::Summon) GameUtilities::SaveDataPref("last_summon_notify", isShow, true);
  OnNotifyCheck(type, isShow);
  const Ref<MainGameController> router = MainGameController::FindInstance();
  // The listeners have been told by now, so a dispatch without caching, or without a router, still
  // changes the dot on the screen.
  if (!isCache || !router) return;
  router->dev2Module->CacheNotify(type, isShow);
  // The next-event dot is left out, so that dispatching it does not set off its own check again.
  if (type != Dot::NextEvent) router->dev2Module->CheckNotifyNextEvent();
}

void HomeController::onCheckNotifyInHome(Dot type, bool isShow) {
  // The lookup comes first because indexing a map with an unknown type would add an empty entry.
  if (dicNotify.contains(type)) SetShown(dicNotify[type], isShow);
}

bool HomeController::GetNotifyActiveSelf(Dot type) {
  // A type without an entry, or with an empty one, counts as not lit.
  return dicNotify.contains(type) && dicNotify[type] && dicNotify[type]->ActiveSelf();
}

void HomeController::HideAllNotify() {
  // The quest dot is counted afresh here instead of being hidden, as its number needs no answer
  // from the server.
  CheckQuestNotify();
  for (const Ref<Node>& dot :
       {notifyBox, notifyCheckinDaily, notifyCheckinDailyVer2, notifyEvent, notifyExplore, notifyPetHouse, notifyForge,
        notifyUpgrade, notifyGuardian, notifyRechargeContinuously, notifySpecialOffer}) {
    // This hides the node but leaves rememberedDots untouched, so ShowRememberedDots can bring the
    // dot back afterwards.
    SetShown(dot, false);
  }
  // None of this is cached: the first town tells by the missing cache that it must run every check.
  for (const Dot kind :
       {Dot::SevenDay, Dot::WishingWheel, Dot::Guild, Dot::Expand, Dot::VipCard, Dot::FameWheel, Dot::ChessMaster,
        Dot::SantaGift, Dot::ButtonHoard, Dot::SlotMachine, Dot::Yolo, Dot::AcientTreasure, Dot::ArenaSkill, Dot::Tree,
        Dot::SequentialOffer, Dot::Summon, Dot::BuildingArena}) {
    DispatchNotify(kind, false, false);
  }
}

void HomeController::checkEventAndNotify() {
  checkAllNotify();
  MainGameController& router = Router();
  if (GameStatic::DataFirstAllEvent.empty()) {
    router.CheckShowIconEventHome(false);
  } else {
    // The exchange empties the stored events as it hands them over, so the next town does not
    // process them a second time.
    router.ProcessAllEvent(std::exchange(GameStatic::DataFirstAllEvent, {}));
  }
  router.GetDataAchievementDaily({});
  // Each challenge list is fetched only while it is empty, which spares the request on later
  // visits.
  if (ArenaChallengeHelper.GetListElo().empty()) router.GetDataArenaChallenge();
  if (ArenaChallengePvpHelper.GetListElo().empty()) router.GetDataArenaChallengePvp();
}

void HomeController::checkAllNotify() {
  homeNotifyManager->CheckNotify();
  Router().GetDataCheckInSevenDay([](const JsonMap& answer) {
    // The answer may find another town or none, so the handler does not hold on to this one.
    if (Town()) Town()->onCheckStatusEventCheckInSevenDay(answer);
  });
}

void HomeController::onCheckStatusEventCheckInSevenDay(const JsonMap& answer) {
  if (answer.GetInt("code") != 1) return;
  bool allDone = true;
  for (const auto& [day, entry] : answer.GetDictionary("data").GetDictionary("progress")) {
    const Enums::StatusReceive status = StatusOf(entry.AsMap());
    if (status == Enums::StatusReceive::Claim) CheckCheckInSevenDayNotify(true);
    allDone = allDone && status == Enums::StatusReceive::Done;
  }
  // The button is only turned on here. Days with the states Done and Claim light the dot and show
  // the button, while an empty progress leaves allDone true and the button as it was.
  if (!allDone && TutorialIsOver()) btnCheckInSevenDay->SetActive(true);
}

void HomeController::CheckNotifyTree() {
  // Unlike the manager's checkNotifyTree, this asks the server without looking at the stored due
  // time, and does not save a new one.
  const auto onAnswer = [this](const JsonMap& data) {
    if (!data.GetDictionary("gift_reset").IsNullOrEmpty()) DispatchNotify(Dot::Tree, true, true);
    if (!data.ContainsKey("time_reset")) return;
    // The timer calls this same method, so the check repeats for as long as answers name a reset:
    // a time_reset of 3600 asks again in an hour.
    StartTimer(timerControllerTree, btnTree, data.GetInt("time_reset").Value(),
               Bind(this, &HomeController::CheckNotifyTree));
  };
  ServiceHelper::Instance().GetNotifyHuntGuardian(WithData(Bind(this, onAnswer)));
}

void HomeController::checkNotifyWorldBoss() {
  if (!loadCachedWorldBoss()) Router().GetInfoWorldBoss({});
}

// The dot is named by its member and not by its node, so ShowRememberedDots applies the record to
// whichever node the town has there at that time.
void HomeController::showRemembered(Ref<Node> HomeController::*dot, bool isShow) {
  SetShown(this->*dot, isShow);
  const auto kept = std::find_if(rememberedDots.begin(), rememberedDots.end(),
                                 [dot](const auto& remembered) { return remembered.first == dot; });
  // A dot keeps a single entry, in which the newest state replaces the older one. A second entry
  // would make the replay depend on their order.
  if (kept != rememberedDots.end()) {
    kept->second = isShow;
  } else {
    rememberedDots.emplace_back(dot, isShow);
  }
}

void HomeController::ShowRememberedDots() {
  for (const auto& [dot, isShow] : rememberedDots) SetShown(this->*dot, isShow);
}

// Of the setters below, those that go through showRemembered come back when the dots are replayed.
// Those that call SetShown directly last only until something hides them.
void HomeController::ShowChatNotify(bool isShow) { SetShown(notifyChat, isShow); }
void HomeController::ShowMailBoxNotify(bool isShow) { showRemembered(&HomeController::notifyBox, isShow); }
void HomeController::CheckInDailyNotify(bool isShow) { SetShown(notifyCheckinDaily, isShow); }
void HomeController::CheckInDailyNotifyVer2(bool isShow) { SetShown(notifyCheckinDailyVer2, isShow); }
void HomeController::CheckEventNotify(bool isShow) { showRemembered(&HomeController::notifyEvent, isShow); }
void HomeController::CheckExploreNotify(bool isShow) { SetShown(notifyExplore, isShow); }
void HomeController::CheckForgeNotify(bool isShow) { showRemembered(&HomeController::notifyForge, isShow); }
void HomeController::CheckUpgradeNotify(bool isShow) { showRemembered(&HomeController::notifyUpgrade, isShow); }
void HomeController::CheckGuardianNotify(bool isShow) { showRemembered(&HomeController::notifyGuardian, isShow); }
void HomeController::CheckRechargeContinuouslyNotify(bool isShow) {
  showRemembered(&HomeController::notifyRechargeContinuously, isShow);
}
void HomeController::CheckSpecialOfferNotify(bool isShow) {
  showRemembered(&HomeController::notifySpecialOffer, isShow);
}
void HomeController::CheckBagItemNotify(bool isShow) { showRemembered(&HomeController::notifyBag, isShow); }
void HomeController::CheckShopNotify(bool isShow) { showRemembered(&HomeController::notifyShop, isShow); }
// This bypasses the quest count, so the next CheckQuestNotify replaces whatever was set here.
void HomeController::CheckQuestNotifyTutorial(bool isShow) { SetShown(notifyQuest, isShow); }
void HomeController::CheckCheckInSevenDayNotify(bool isShow) { DispatchNotify(Dot::SevenDay, isShow, true); }
void HomeController::CheckAchievementNotify() { SetShown(notifyAchievement, AchievementHelper::HaveAchivementClaim()); }
// The count is both switch and label: 3 shows the dot with "3", and 0 hides it.
void HomeController::CheckPetHouseNotify(int count) { showWithText(notifyPetHouse, count > 0, std::to_string(count)); }

void HomeController::CheckQuestNotify() {
  const int count = QuestDailyHelper::GetCountQuestRemain();
  showWithText(notifyQuest, count > 0, std::to_string(count));
}

void HomeController::ShowVideoAdsNotify(bool isShow, const std::string& text) {
  showWithText(notifyVideo, isShow, text);
}

void HomeController::CheckNotifyArenaPVP(bool isShow) {
  SetShown(notifyArenaPVP, isShow);
  // The dot of the arena building is worked out again along with that of the live arena.
  homeNotifyManager->CheckNotifyArena();
}

void HomeController::ShowLastChat(const std::string& userName, const std::string& msg) {
  // The length is taken in characters and not in bytes, so a multi-byte letter is not split. A
  // message of 30 is shown whole, and one of 31 becomes its first 30 and three dots.
  const std::string shown =
      Utf8::Length(msg) > kLastChatLength ? Utf8::Substring(msg, 0, kLastChatLength) + "..." : msg;
  const std::string name = UtilitiesLog::LogColor(0, 1, 1, 1, "[" + EscapeRichText(userName) + "]");
  // Escaping follows the cut, as the cut could otherwise fall inside an escape sequence.
  showWithText(transformLastChat, true, name + " " + EscapeRichText(shown));
  // The timer of the previous line has to stop, or it would take the new line down early: with
  // lines at 0 and 6 seconds, the second would vanish at 10 and not at 16.
  enumeratorHideLastChat.Stop();
  enumeratorHideLastChat =
      StartRoutine(GameUtilities::DelayFunction(kLastChatSeconds, Bind(this, &HomeController::HideLastChat)));
}

void HomeController::HideLastChat() { SetShown(transformLastChat, false); }

}  // namespace vorn
