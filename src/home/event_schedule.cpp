// The live-event schedule, the timed gift, and the pictures that events load before they open.

#include <algorithm>

#include "app/dev_modules.h"
#include "app/screen_opener.h"
#include "boot/asset_url_helper.h"
#include "core/config/data_upgrade_config.h"
#include "core/game_static.h"
#include "core/utilities/parsing.h"
#include "core/utilities/settings.h"
#include "engine/base/log.h"
#include "home/home_controller.h"
#include "home/home_support.h"
#include "net/http/service_helper.h"
#include "rewards/gift_time_controller.h"

namespace vorn {

using namespace HomeSupport;

namespace {

// Holds one of two things: a gift record as JSON, or the bare word `kOutOfGifts`. Readers must
// test for the word before they parse.
constexpr const char* kGiftTimeSetting = "data_gift_time";
constexpr const char* kOutOfGifts = "out_of_gifts";

void onGetDataAllEventComplete(const std::string& result) {
  Log::Debug("onGetDataAllEventComplete {}", result);
  Router().ProcessAllEvent(result);
}

// The flag keeps `fetchEventData` from checking again, with or without a town to hide the
// container in.
void endGiftTime() {
  GameStatic::PassGiftTime = true;
  if (Town()) Town()->TransformGiftTimeContainer()->SetActive(false);
}

void initGiftTime(const JsonMap& record) {
  // Nothing is lost without a town: a record from the server has been saved by now, and the next
  // check builds the widget from it.
  if (!Town()) return;
  const Ref<Node> anchor = Town()->TransformGiftTimeContainer();
  anchor->SetActive(true);
  ScreenRef<GiftTimeController>& widget = Router().GiftTime;
  ScreenRegistry::Register(widget, {.close = RouterStep(&MainGameController::DestroyGiftTime), .counted = false});
  // A widget that already exists is kept and only given the new record.
  if (!widget) {
    const Ref<Node> created = CloneScreen("home", "GiftTime", anchor);
    if (!created) return;
    widget = created->Get<GiftTimeController>();
    widget.Show();
  }
  widget->Init(record);
}

void getDataGiftTimeComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") == 1) {
    const JsonMap record = answer.GetDictionary("data");
    // The seconds left would go stale in storage, so the moment of the end is saved beside them:
    // 300 seconds at server time 1000 gives 1300.
    record.Set("end_time", GameStatic::SERVER_TIME + record.GetInt("time"));
    GameUtilities::SaveDataPref(kGiftTimeSetting, record.ToJson(), true);
    initGiftTime(record);
  } else if (answer.GetInt("code") == -1 && answer.GetString("msg") == "Out of gifts") {
    // Stored so that later checks end without asking the server. Other failures store nothing.
    GameUtilities::SaveDataPref(kGiftTimeSetting, kOutOfGifts, true);
    endGiftTime();
  }
}

/// A picture that fails to load is passed over. Nothing follows a reload.
// What waited for the pictures goes on under the asking that fetched them.
Routine loadInTurn(std::vector<std::string> names, Action<> callback) {
  const int64_t gameId = GameStatic::CurrentGameId;
  // Taken before the first `co_await`, because another asking may be current by the time the loads
  // end.
  const Asking asking = Asking::Now();
  // Each load starts only when the one before has ended. The names are held by value, as the
  // routine outlives the call that started it.
  for (const std::string& name : names) co_await AssetURLHelper::LoadTextureEvent(name, {});
  const AnsweringAsAsked asked(asking);
  if (gameId == GameStatic::CurrentGameId) callback();
}

Routine afterAll(std::vector<RoutineHandle> loads, Action<> callback) {
  const int64_t gameId = GameStatic::CurrentGameId;
  const Asking asking = Asking::Now();
  // The loads are already under way, so the order of waiting does not matter: loads of 2, 5 and 3
  // seconds take about 5 together, not 10.
  for (const RoutineHandle& load : loads) co_await load;
  const AnsweringAsAsked asked(asking);
  if (gameId == GameStatic::CurrentGameId) callback();
}

}  // namespace

void MainGameController::GetAllEventsOngoing() {
  ServiceHelper::Instance().OnGetDataAllEvent(onGetDataAllEventComplete);
}

void MainGameController::GetAllEventsOngoingData(Action<> callback) {
  ServiceHelper::Instance().OnGetDataAllEvent([callback](const std::string& result) {
    // Only keeps the raw answer; the icons do not change until `ProcessAllEvent` is given it. The
    // callback runs whatever code the answer carries.
    GameStatic::DataFirstAllEvent = result;
    callback();
  });
}

void MainGameController::ProcessAllEvent(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") == 1) {
    // A fresh map, so events missing from the new answer stop running. A failed answer keeps the
    // old schedule, and the pass below then runs on that.
    DataAllEvent = JsonMap::New();
    for (const JsonMap& event : answer.GetList("data").Maps()) {
      if (const std::string key = event.GetString("type"); !key.empty()) DataAllEvent.Set(key, event);
    }
  }
  CheckShowIconEventHome(true);
}

JsonMap MainGameController::GetDataEventByKey(const std::string& key) const { return DataAllEvent.GetDictionary(key); }

// Presence in the schedule is the whole test; the event's dates are not compared here.
bool MainGameController::CheckEventIsRunning(const std::string& key) const { return DataAllEvent.ContainsKey(key); }

// With `isSave` the first call of a day returns true and later ones false. Without it, asking does
// not use up the day.
bool MainGameController::CheckShowEventInDay(const std::string& key, bool isSave) {
  if (StampedToday(key)) return false;
  if (isSave) StampNow(key);
  return true;
}

void MainGameController::checkShowGiftTime() {
  const std::string stored = GameUtilities::GetStringPref(kGiftTimeSetting, "", true);
  if (stored == kOutOfGifts) return endGiftTime();
  const JsonMap record = stored.empty() ? JsonMap() : GameExtension::TryToDictionary(stored);
  // Nothing stored, or text that gives no record, leads to a request, whose answer fills the
  // setting.
  if (!record) return ServiceHelper::Instance().OnGetDataGiftTime(getDataGiftTimeComplete);
  // Turns the saved end back into seconds left. An end that passed 40 seconds ago gives 0, not
  // -40.
  if (record.ContainsKey("time")) record.Set("time", std::max(SecondsUntil(record.GetLong("end_time").Value()), 0));
  initGiftTime(record);
}

void MainGameController::DestroyGiftTime() { GiftTime.Destroy(); }

void MainGameController::FetchDataStarConfig() {
  ServiceHelper::Instance().OnGetDataConfigAwaken([](const std::string& result) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    // Any other code leaves the present star configuration in place.
    if (answer.GetInt("code") == 1) DataUpgradeConfig::StarConfig = answer.GetList("data");
  });
}

void MainGameController::loadListTextureEvent(std::vector<std::string> listName, Action<> callback) {
  StartRoutine(loadInTurn(std::move(listName), std::move(callback)));
}

// Starts all loads at once, unlike `loadListTextureEvent`, and `afterAll` waits for the whole set.
// An empty list goes straight to the callback.
void Dev2Module::LoadListTextureEventSeason(std::vector<std::string> listName, Action<> callback) {
  std::vector<RoutineHandle> loads;
  for (const std::string& name : listName)
    loads.push_back(StartRoutine(AssetURLHelper::LoadTextureEventSeason(name, {})));
  StartRoutine(afterAll(std::move(loads), std::move(callback)));
}

}  // namespace vorn
