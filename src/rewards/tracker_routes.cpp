// The router's operations that only fetch the data of quests, achievements, missions and the tournament.

#include <algorithm>

#include "app/dev_modules.h"
#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "boot/loading_controller.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "net/http/service_helper.h"
#include "rewards/achievement_helper.h"
#include "rewards/event_tournament_helper.h"
#include "rewards/newbie_mission_helper.h"
#include "rewards/quest_daily_helper.h"

namespace vorn {
namespace {

Action<const JsonMap&> onSevenDayData;

void forgetSevenDayWaits() { onSevenDayData.Clear(); }
ON_RELOAD(forgetSevenDayWaits)

/// The "data" of an accepted answer; null otherwise.
JsonValue acceptedData(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  return answer.GetInt("code") == 1 ? answer.Get("data") : JsonValue();
}

void onGetInfoQuestDailyComplete(const std::string& result) {
  if (const JsonMap data = acceptedData(result).AsMap()) {
    QuestDailyHelper::DataQuestDaily = data;
    QuestDailyHelper::InitQuest();
  }
  QuestDailyHelper::OnGetDataComplete.Take()();
}

void onGetInfoQuestDailyTutorialComplete(const std::string& result) {
  if (const JsonMap data = acceptedData(result).AsMap()) {
    QuestDailyHelper::DataQuestDailyTutorial = data;
    QuestDailyHelper::InitQuestTutorial();
  }
  QuestDailyHelper::OnGetDataTutorialComplete.Take()();
}

void onGetInfoAchievementComplete(const std::string& result) {
  if (const JsonList data = acceptedData(result).AsList()) {
    AchievementHelper::DataAchievement = data;
    AchievementHelper::InitQuest();
  }
  AchievementHelper::OnGetDataComplete.Take()();
  HomeNotices::CheckAchievementNotify();
}

DateTime serverDate() { return GameUtilities::UnixTimeStampToDateTime(static_cast<double>(GameStatic::SERVER_TIME)); }

/// The server time at which the day's answer came, from which its countdown ran.
int64_t sevenDayAnsweredAt = 0;

// A refusal is kept for the day too: it is how the server says that the seven days are over.
void onGetInfoCheckInSevenDayComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  GameStatic::GameCacheData[UrlConstant::GET_GIFT_CHECK_IN_7_DAY] = {serverDate().Day, serverDate().Month, answer};
  sevenDayAnsweredAt = GameStatic::SERVER_TIME;
  onSevenDayData.Take()(answer);
}

/// The day's answer as it stands now, its next day as many seconds nearer as have passed since it came; none once that
/// next day has come, for then the answer is out of date.
JsonMap sevenDayAnswerNow(const CacheDataService& cached) {
  const JsonMap answer = JsonValue::Parse(cached.CacheData.ToJson()).AsMap();
  const JsonMap data = answer.GetDictionary("data");
  if (!data || !data.ContainsKey("next_day")) return answer;
  const ClampedLong left =
      data.GetLong("next_day") - std::max(ClampedLong(GameStatic::SERVER_TIME) - sevenDayAnsweredAt, ClampedLong{});
  if (left <= 0) return {};
  data.Set("next_day", left);
  return answer;
}

}  // namespace

void MainGameController::GetDataQuestDaily(Action<> onComplete) {
  QuestDailyHelper::OnGetDataComplete += onComplete;
  ServiceHelper::Instance().GetInfoQuestDaily(onGetInfoQuestDailyComplete);
}

void MainGameController::GetDataQuestDailyTutorial(Action<> onComplete, bool showWaiting) {
  QuestDailyHelper::OnGetDataTutorialComplete += onComplete;
  ServiceHelper& service = ServiceHelper::Instance();
  (showWaiting ? service.Waited() : service).GetInfoQuestDailyTutorial(onGetInfoQuestDailyTutorialComplete);
}

void MainGameController::GetDataAchievementDaily(Action<> onComplete) {
  AchievementHelper::OnGetDataComplete += onComplete;
  ServiceHelper::Instance().OnGetDataAchievement(onGetInfoAchievementComplete);
}

void MainGameController::GetDataCheckInSevenDay(Action<const JsonMap&> onComplete) {
  onSevenDayData += onComplete;
  const auto cached = GameStatic::GameCacheData.find(UrlConstant::GET_GIFT_CHECK_IN_7_DAY);
  const bool isToday = cached != GameStatic::GameCacheData.end() && cached->second.Day == serverDate().Day &&
                       cached->second.Month == serverDate().Month;
  if (const JsonMap now = isToday ? sevenDayAnswerNow(cached->second) : JsonMap()) return onSevenDayData.Take()(now);
  ServiceHelper::Instance().GetInfoCheckInSevenDay(onGetInfoCheckInSevenDayComplete);
}

void MainGameController::GetDataNewbieMission(Action<const std::string&> callback) {
  ServiceHelper::Instance().OnGetDataInfoNewbieMission(callback);
}

void MainGameController::onGetInfoNewbieMissionComplete(const std::string& result) {
  const JsonMap data = acceptedData(result).AsMap();
  if (data) NewbieMissionHelper::InitMission(data);
  // After a refusal too, so that the opening that waits for this answer gives its turn to the next popup.
  isMissionNewbieLoadComplete = true;
  if (!data) return;
  HomeNotices::ShowNewbieMissionButton();
  if (std::exchange(isShowNewbieMission, false)) ShowNewbieMission();
}

void Dev2Module::InitEventTournament() {
  ServiceHelper::Instance().OnGetDataEventTournament([](const std::string& result) {
    if (const JsonMap data = acceptedData(result).AsMap()) EventTournamentHelper::InitData(data);
  });
}

void Dev2Module::UpdateNotifyEventTournament() {
  HomeNotices::DispatchNotify(Enums::RedDotNotify::EventTournament, EventTournamentHelper::CheckNotify(), true);
}

}  // namespace vorn
