// The router's red-dot checks that ask the server or the stored settings, and the cache of their results.

#include <algorithm>
#include <utility>

#include "app/dev_modules.h"
#include "core/config/boss_models.h"
#include "core/config/data_upgrade_config.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/player/user_stocks.h"
#include "engine/scene/clock.h"
#include "engine/scene/main_thread.h"
#include "guild/guild_hall_manager.h"
#include "home/home_controller.h"
#include "home/home_support.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"

namespace vorn {

using namespace HomeSupport;

namespace {

using Dot = Enums::RedDotNotify;

// Decides which red dots to light from server answers and stored settings. A check usually sends a
// request, and a handler in the unnamed namespace reads the answer, updates shared state and
// passes the result to the town or to DispatchNotify. Answers may arrive when there is no town, so
// handlers test for it before use. Exploration, gold and check-in keep what they learnt, so that
// later checks can do without a request, and Dev2Module holds dot states and values for replay.
constexpr const char* kExploreSetting = "notify_explore_campain";
constexpr const char* kBuyGoldSetting = "notify_buy_gold";
constexpr const char* kSyncAccountSetting = "last_notify_sync_acc";
// 14400 seconds, the time after which exploration counts as full.
constexpr int kExploreFullSeconds = 4 * 60 * 60;
constexpr int kSuperPieceType = 5;
constexpr int kPiecesForChoice = 10;

// Keys looked up in the bag answer's data. One of them with a count above zero lights the bag dot,
// so a new openable item has to be added here.
constexpr const char* kOpenableItems[] = {
    "explore_24h",    "explore_6h",     "gold_24h",        "gold_6h",        "stone_24h",      "stone_6h",
    "stone_evo_24h",  "stone_evo_6h",   "equip_box_2",     "equip_box_3",    "equip_box_4",    "equip_box_5",
    "poison_box",     "pumpkin_box",    "christmas_candy", "christmas_sock", "silver_egg",     "gold_egg",
    "egg_guardian_1", "egg_guardian_2", "egg_guardian_3",  "egg_guardian_4", "egg_guardian_5", "egg_guardian_6"};

/// Absent when nothing readable is stored.
JsonMap storedRecord(const char* setting) {
  const std::string text = GameUtilities::GetStringPref(setting, "", true);
  return text.empty() ? JsonMap() : GameExtension::TryToDictionary(text);
}

bool mailNeedsAttention(const JsonMap& mail) {
  const bool hasGift = !mail.GetDictionary("gift").IsNullOrEmpty() && mail.GetInt("is_receive") != 1;
  // An unread mail lights the dot by itself. A read one does so only with a gift not yet received
  // and an expire_time above zero: with is_read 1 and is_receive 0, a value of 3600 lights it and
  // 0 does not.
  return mail.GetInt("is_read") == 0 || (hasGift && mail.GetLong("expire_time") > 0);
}

/// How long a fetch of the mail box holds back the next: the time that its request takes at most, retries included,
/// past which it has failed without an answer.
constexpr double kMailFetchPatience = 30;

/// A burst of word of new mail, one push for each mail or a check from a screen besides, fetches the mail box once:
/// what is asked within a frame goes as one fetch at the next, and what is asked while a fetch is on its way goes as
/// one more as it comes back.
struct MailFetch {
  bool isPosted = false;
  // Starts one full patience in the past, so even at time 0 the difference is 30, which is not
  // below 30, and no fetch counts as on its way.
  double since = -kMailFetchPatience;
  bool askedAgain = false;
  bool IsOnItsWay() const { return Clock::RealTime() - since < kMailFetchPatience; }
};
MailFetch mailFetch;

void fetchMailBox();

void onGetDataMailBoxComplete(const std::string& result) {
  // Marked as back before anything else, or the CheckMailBox call at the end would see a fetch
  // still on its way and only set askedAgain once more.
  mailFetch.since = -kMailFetchPatience;
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  const std::vector<JsonMap> mails = answer.GetDictionary("data").GetList("inbox").Maps();
  // An answer with another code puts the dot out.
  const bool isLit = answer.GetInt("code") == 1 && std::any_of(mails.begin(), mails.end(), mailNeedsAttention);
  if (Town()) Town()->ShowMailBoxNotify(isLit);
  if (std::exchange(mailFetch.askedAgain, false)) Router().CheckMailBox();
}

void fetchMailBox() {
  // Resets the whole record: isPosted and askedAgain return to false, and the patience is counted
  // from now.
  mailFetch = {.since = Clock::RealTime()};
  ServiceHelper::Instance().OnGetDataMailBox(onGetDataMailBoxComplete);
}

// A single pile has to reach the count; piles are not added up. Two piles of 9 do not satisfy a
// count of 10.
bool hasPileOf(const JsonMap& piles, int count) {
  return std::any_of(piles.begin(), piles.end(),
                     [count](const JsonEntry& pile) { return pile.value.ToInt() >= count; });
}

bool bagHasSomethingToUse(const JsonMap& items) {
  for (const Shared<UserPieceGeneral>& pile : UserInfo::UserPieceGenerals) {
    if (pile->Quantity >= DataUpgradeConfig::GetQuantityPieceNeedByType(pile->Type, 0)) return true;
  }
  for (const char* item : kOpenableItems) {
    if (items.GetLong(item) > 0) return true;
  }
  // The requirement for the super type serves both PieceSuper and Piece3Sr, while the two choice
  // piles use the fixed count.
  const int superPieces = DataUpgradeConfig::GetQuantityPieceNeedByType(kSuperPieceType, 0).Value();
  return hasPileOf(UserInfo::PieceSuper, superPieces) || hasPileOf(UserInfo::Piece3Sr, superPieces) ||
         hasPileOf(UserInfo::PieceChooseSSR, kPiecesForChoice) ||
         hasPileOf(UserInfo::PieceChooseSSSR, kPiecesForChoice);
}

void onGetDataBagItemComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A failed answer leaves the bag dot, the coins and the season items as they were.
  if (answer.GetInt("code") != 1) return;
  const JsonMap items = answer.GetDictionary("data");
  const JsonMap seasonItems = answer.GetDictionary("user_season_item");
  UserInfo::ParseUserDataCoin(answer.GetDictionary("data_coin"));
  if (items.GetLong("chess_box") > 0) HomeController::DispatchNotify(Dot::ChessMaster, true, true);
  // A missing section becomes a new empty map, so SeasonItem is present after a successful answer.
  UserInfo::SeasonItem = seasonItems ? seasonItems : JsonMap::New();
  if (Town()) Town()->CheckBagItemNotify(bagHasSomethingToUse(items));
  Router().CheckNotifyWishingWheel();
}

void onGuildRequests(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // No requests means no change: this handler can only light the dot. CheckNotifyGuild resets the
  // flag beforehand.
  if (answer.GetInt("code") != 1 || answer.GetList("data").IsNullOrEmpty()) return;
  GuildHallManager::NOTIFY_REQUEST = true;
  HomeController::DispatchNotify(Dot::Guild, true, true);
}

void onGuildBoss(const JsonMap& boss) {
  if (!GameUtilities::GetClubBossModelByDiffAndNode(boss.GetInt("diff").Value(), boss.GetInt("node").Value())) return;
  // The raid dot is lit only while cost_turn is 0, and only for a boss found in the loaded table.
  if (boss.GetDictionary("info_fight").GetInt("cost_turn") != 0) return;
  GuildHallManager::NOTIFY_RAID = true;
  HomeController::DispatchNotify(Dot::Guild, true, true);
}

void onCheckNotifyGuild() {
  // The two requests go one after the other. The added handler takes the raw answer, so join
  // requests are asked for whether or not onGuildBoss has lit the dot.
  ServiceHelper::Instance().GetInfoClubBoss(WithData(onGuildBoss) += [](const std::string&) {
    ServiceHelper::Instance().OnGetRequestJoinGuild(onGuildRequests);
  });
}

void onGuildBossTable(const std::string& result) {
  // Checked again as the answer arrives, because two checks may both have asked for the table and
  // its rows must not be added twice.
  if (GameStatic::ConfigClubBossModel.empty()) {
    for (const JsonMap& boss : GameUtilities::ParseStringToDictionary(result).GetList("data").Maps()) {
      GameStatic::ConfigClubBossModel.push_back(MakeShared<ClubBossModel>(boss));
    }
  }
  onCheckNotifyGuild();
}

bool hasDayToClaim(const JsonMap& progress) {
  // Days are keyed "1", "2" and so on, so the count doubles as the last key. The scan relies on
  // the numbering having no gaps.
  for (int day = 1; day <= progress.Count(); ++day) {
    if (StatusOf(progress.GetDictionary(std::to_string(day))) == Enums::StatusReceive::Claim) return true;
  }
  return false;
}

void onGetDataCheckinVer2Complete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  Router().dataCheckInDailyVer2 = answer;
  // The router has the answer by now even if it failed, but only a good one is cached for the day,
  // so a failure is asked for again at the next check.
  if (answer.GetInt("code") != 1) return;
  CacheForToday(UrlConstant::GET_DATA_CHECK_IN_VER2, answer);
  if (!Town()) return;
  const JsonMap data = answer.GetDictionary("data");
  Town()->ShowButtonCheckIn(data.GetInt("pet_month").Value());
  Town()->CheckInDailyNotifyVer2(hasDayToClaim(data.GetDictionary("progress")));
}

void showExploreDot(int secondsToFull) {
  if (!Town()) return;
  // At zero or below the dot is lit and no timer is started; otherwise the dot is off and the town
  // counts down the rest.
  Town()->CheckExploreNotify(secondsToFull <= 0);
  if (secondsToFull > 0) Town()->InitTimeExplore(secondsToFull);
}

void getDataExploreCampainComplete(const JsonMap& data) {
  // With a total_time of 3600, the full time lies 10800 seconds ahead; with 14400 or more it is
  // now or already past, and the dot is lit.
  const ClampedLong fullAt = GameStatic::SERVER_TIME - data.GetInt("total_time") + kExploreFullSeconds;
  showExploreDot(SecondsUntil(fullAt.Value()));
  // The moment is stored rather than the seconds left, so it stays right however much later it is
  // read.
  GameUtilities::SaveDataPref(kExploreSetting, JsonMap{{"end_time", fullAt}}.ToJson(), true);
}

bool firstGoldOfferIsOpen(const JsonMap& record) {
  return record.GetDictionary("item").GetDictionary("1").GetInt("bought") == 0;
}

void getDataBuyGoldComplete(const JsonMap& data) {
  const ClampedInt toReset = data.GetInt("time_reset");
  if (toReset >= 0) Router().infoUser->InitTimeBuyGold(toReset.Value());
  // Added to the answer itself, which is then stored whole, so a later check can read both the
  // reset time and what was bought.
  data.Set("end_time", GameStatic::SERVER_TIME + toReset);
  GameUtilities::SaveDataPref(kBuyGoldSetting, data.ToJson(), true);
  Router().ShowBuyGoldNotify(firstGoldOfferIsOpen(data));
}

}  // namespace

void MainGameController::CheckMailBox() {
  // The posted fetch has not started yet, so it will cover this request too.
  if (mailFetch.isPosted) return;
  if (mailFetch.IsOnItsWay()) {
    // The answer on its way may predate the new mail, so one more fetch follows it. Many requests
    // in that time still make only one. Once the patience runs out, a check posts a new fetch
    // instead.
    mailFetch.askedAgain = true;
    return;
  }
  mailFetch.isPosted = true;
  MainThread::Post(fetchMailBox);
}

void MainGameController::CheckNotifyForge() {
  if (homeController) homeController->CheckForgeNotify(false);
}

void MainGameController::CheckNotifyBagItem() { ServiceHelper::Instance().OnGetDataBagItem(onGetDataBagItemComplete); }

void MainGameController::CheckNotifyWishingWheel() { HomeController::DispatchNotify(Dot::WishingWheel, false, true); }

void MainGameController::CheckNotifyGuild() {
  // Reset first because the handlers only ever set these flags to true.
  GuildHallManager::NOTIFY_RAID = GuildHallManager::NOTIFY_REQUEST = false;
  if (UserInfo::ClubId().empty()) return;
  // The boss table is fetched once and kept, and later checks go straight to the two guild
  // requests.
  if (!GameStatic::ConfigClubBossModel.empty()) return onCheckNotifyGuild();
  ServiceHelper::Instance().GetConfigClubBoss(onGuildBossTable);
}

void MainGameController::CheckNotifyCheckinVer2() {
  const auto cached = GameStatic::GameCacheData.find(UrlConstant::GET_DATA_CHECK_IN_VER2);
  if (cached != GameStatic::GameCacheData.end()) {
    const auto& [day, month, answer] = cached->second;
    // An answer cached on the same server day and month is replayed as text through the handler
    // that serves the network, so both paths update the town alike.
    if (day == ServerDate().Day && month == ServerDate().Month) return onGetDataCheckinVer2Complete(answer.ToJson());
  }
  ServiceHelper::Instance().OnGetDataCheckInVer2(onGetDataCheckinVer2Complete);
}

void MainGameController::CheckNotifyExploreCampain() {
  const JsonMap stored = storedRecord(kExploreSetting);
  // A stored time is used even when it has passed: the dot is then lit without asking the server.
  if (stored) return showExploreDot(SecondsUntil(stored.GetLong("end_time").Value()));
  ServiceHelper::Instance().GetInfoExplore(WithData(getDataExploreCampainComplete));
}

void MainGameController::checkNotifyBuyGold() {
  if (!infoUser) return;
  // Put out first, so that an old dot does not stay lit while the answer is awaited.
  ShowBuyGoldNotify(false);
  const JsonMap stored = storedRecord(kBuyGoldSetting);
  if (!stored) return ServiceHelper::Instance().OnGetDataBuyGold(WithData(getDataBuyGoldComplete));
  const int toReset = SecondsUntil(stored.GetLong("end_time").Value());
  if (toReset > 0) infoUser->InitTimeBuyGold(toReset);
  // Once the reset time has passed, the stored purchases no longer count and the dot is lit.
  // Before that, it is lit only while the first item has not been bought.
  ShowBuyGoldNotify(toReset <= 0 || firstGoldOfferIsOpen(stored));
}

void MainGameController::CheckNotifySyncAccount() {
  // The seventh of March gives "7_3". A check on the same server day finds the same text, so the
  // reminder is lit by the day's first check alone and put out by the next.
  const std::string today = fmt::format("{}_{}", ServerDate().Day, ServerDate().Month);
  const bool isFirstToday = GameUtilities::GetStringPref(kSyncAccountSetting, "", true) != today;
  if (isFirstToday) GameUtilities::SaveDataPref(kSyncAccountSetting, today, true);
  GameStatic::NotifySyncAcc = isFirstToday && !GameUtilities::CheckHaveSyncAccount();
  HomeController::DispatchNotify(Dot::SyncAcc, GameStatic::NotifySyncAcc, true);
}

void MainGameController::CheckNotifyVideoAds() {
  if (homeController) homeController->ShowVideoAdsNotify(false, "");
  ServiceHelper::Instance().GetInfoVideoAds(
      WithData([](const JsonMap& data) { Router().updateGUINotifyVideoAds(data.GetDictionary("home")); }));
}

void MainGameController::updateGUINotifyVideoAds(const JsonMap& home) {
  if (!homeController) return;
  // The entry starts hidden, and is shown while the server offers the home's videos.
  homeController->TransformVideoAds()->SetActive(!home.IsNullOrEmpty());
  const ClampedInt turns = home.GetInt("turn");
  // With 3 turns the dot shows "3"; with none it is off and its text is empty, though the entry
  // itself can stay visible.
  homeController->ShowVideoAdsNotify(turns >= 1, turns >= 1 ? fmt::format("{}", turns) : "");
}

void MainGameController::CheckNotifyTree() {
  if (homeController) homeController->CheckNotifyTree();
}

// True until today's stamp is set, and after that for as long as fame coins are left.
bool MainGameController::checkNotifyFameWheel() { return !StampedToday("notify_fame_wheel") || UserInfo::FameCoin > 0; }

void Dev2Module::CacheNotify(Dot kind, bool state) {
  if (!DataCacheNotify) DataCacheNotify.emplace();
  // Keeps one entry for each kind: a repeated kind overwrites its state in place, so the replay
  // follows the order in which kinds were first cached.
  for (auto& [cachedKind, cachedState] : *DataCacheNotify) {
    if (cachedKind != kind) continue;
    cachedState = state;
    return;
  }
  DataCacheNotify->emplace_back(kind, state);
}

void Dev2Module::ShowNotifyCache() {
  if (!DataCacheNotify) return;
  // The false is the cache argument, since these states come from the cache already.
  for (const auto& [kind, state] : *DataCacheNotify) HomeController::DispatchNotify(kind, state, false);
}

void Dev2Module::CacheValueNotify(Dot kind, JsonValue value) { DataCacheValueNotify[kind] = std::move(value); }

void Dev2Module::RemoveValueNotify(Dot kind) { DataCacheValueNotify.erase(kind); }

JsonValue Dev2Module::GetValueNotify(Dot kind) const {
  // A kind that was not cached gives a default value, and asking does not add an entry.
  return DataCacheValueNotify.contains(kind) ? DataCacheValueNotify.at(kind) : JsonValue();
}

void Dev2Module::CheckNotifyNextEvent() {
  if (Town()) Town()->CheckNotifyNextEvent();
}

}  // namespace vorn
