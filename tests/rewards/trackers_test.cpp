/*
 * Checks the helpers that count progress in the client between fetches: quests, missions,
 * accumulated points, prize rush, arena ratings and VIP. Some tests run a game and compare local
 * counting with the server's answer, or refuse the answers and check that old data and callbacks
 * survive. Others feed a helper a small JSON record and trace its thresholds, daily caps and
 * missing fields. The helpers hold their data in static state, so a test sets up what it relies on
 * through a new game or an explicit init.
 */
#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "core/constants/url_constant.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/player/vip_helper.h"
#include "events/event_accummulate_helper.h"
#include "events/prize_rush_helper.h"
#include "modes/arena/arena_challenge_helper.h"
#include "net/http/service_helper.h"
#include "rewards/achievement_helper.h"
#include "rewards/all_event_key.h"
#include "rewards/event_tournament_helper.h"
#include "rewards/newbie_mission_helper.h"
#include "rewards/quest_daily_helper.h"
#include "tests/rewards/rookie.h"

namespace vorn {
namespace {

using enum Enums::StatusReceive;
using Accumulation = EventAccummulateHelper;

MainGameController& router() { return MainGameController::Instance(); }

JsonMap json(std::string_view text) { return JsonValue::Parse(text).AsMap(); }

// Reads the cached state of one red dot; a kind that has never been cached counts as unlit.
bool isLit(Enums::RedDotNotify kind) {
  for (const auto& [cached, lit] : router().dev2Module->DataCacheNotify.value()) {
    if (cached == kind) return lit;
  }
  return false;
}

// Starts the requests one after another and settles once at the end, so the trackers are complete
// only when this returns.
void fetchEverything(Game& game) {
  router().GetDataQuestDaily({});
  router().GetDataAchievementDaily({});
  router().isShowNewbieMission = false;
  router().GetDataNewbieMission(Bind(&router(), &MainGameController::onGetInfoNewbieMissionComplete));
  router().GetDataArenaChallenge();
  router().dev2Module->InitPrizeRush();
  router().dev2Module->InitEventTournament();
  ServiceHelper::Instance().OnGetDataAccumulateGeneral(Accumulation::InitAccumulate, "");
  game.Settle();
}

// Each step is made twice, once in the client's tracker and once as a sandbox event. The same
// expectations must then hold for both sources.
TEST(Trackers, AdvanceLocallyAndAFreshAnswerAgrees) {
  Game game(Account::Veteran, MakeRookie);
  fetchEverything(game);
  EXPECT_FALSE(EventTournamentHelper::CheckNotify());
  EXPECT_EQ(ArenaChallengeHelper.GetNextElo(), 1100);
  EXPECT_TRUE(AchievementHelper::HaveAchivementClaim());

  QuestDailyHelper::UpdateQuest(QuestDailyHelper::FORGE, 3);
  game.Sandbox().Raise("equip_forged", "", 3);
  NewbieMissionHelper::UpdateMission(NewbieMissionHelper::SUMMON_BALL_3, 10, Goal::kAddCount);
  game.Sandbox().Raise("summoned", "3", 10);
  Accumulation::AddPoint(AllEventKey::ACCUMULATE_RECHARGE_GEM, 400);
  game.Sandbox().Raise("paid", "p3", 400);
  PrizeRushHelper::AddPoint(PrizeRushHelper::TYPE_GEM, 350, 0);
  game.Sandbox().Raise("spent", "gem", 350);
  // Fifty coins reach the first tournament chest, which is what turns the notification on.
  UserInfo::StarCoin = 50;
  game.Sandbox().Grant({{"star_coin", 50}});

  // The first pass sees the local counts. The fetch at the end of the body replaces them with the
  // server's answer, and the second pass checks that nothing has changed.
  for (const char* when : {"counted locally", "fetched again"}) {
    SCOPED_TRACE(when);
    EXPECT_EQ(QuestDailyHelper::DicQuestData.Sorted().front().Key, QuestDailyHelper::FORGE);
    EXPECT_EQ(QuestDailyHelper::DicQuestData.Sorted().front().Current, 3);
    EXPECT_EQ(QuestDailyHelper::StatusBigGift, None);
    EXPECT_EQ(NewbieMissionHelper::GetMissionDataByTypeItem(NewbieMissionHelper::SUMMON_BALL_3)->Status, Claim);
    EXPECT_TRUE(Accumulation::AccummulateRechargeGem->IsNotify);
    EXPECT_FLOAT_EQ(Accumulation::ProgressPercent(AllEventKey::ACCUMULATE_RECHARGE_GEM), 14.28f);
    EXPECT_EQ(PrizeRushHelper::Point, 350);
    EXPECT_TRUE(EventTournamentHelper::CheckNotify());
    EXPECT_TRUE(isLit(Enums::RedDotNotify::PrizeRush));
    EXPECT_TRUE(isLit(Enums::RedDotNotify::NewbieMission));
    fetchEverything(game);
  }
}

// Login has already filled the quests, so a refused refresh must leave that count alone. Only a
// reload of the game empties it.
TEST(Trackers, ARefusalKeepsThisLoginsDataAndEndsEveryWait) {
  Game game;
  const int quests = QuestDailyHelper::GetCountQuestRemain();
  ASSERT_GT(quests, 0);
  for (const char* path :
       {UrlConstant::QUEST_DAILY_INFO, UrlConstant::GET_DATA_PRIZE_RUSH, UrlConstant::GET_DATA_ARENA_CHALLENGE_PVP}) {
    game.Network().Refuse(path);
  }
  // The callback must run exactly once even though the request fails, or a caller waiting on it
  // would never go on.
  int answered = 0;
  router().GetDataQuestDaily([&] { ++answered; });
  router().dev2Module->InitPrizeRush();
  router().dev2Module->ShowPrizeRush();
  game.Settle();
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(QuestDailyHelper::GetCountQuestRemain(), quests);
  EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading());

  // Without this, data from an earlier fetch could be shown. Now the screen has nothing to open
  // with, and the loading state must still end, without a bubble.
  ArenaChallengePvpHelper.ClearData();
  router().GetDataArenaChallengePvp();
  router().ShowArenaPVP();
  game.Wait(2s);
  EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading());
  EXPECT_EQ(game.LastBubble(), "");

  router().ReloadGame();
  EXPECT_EQ(QuestDailyHelper::GetCountQuestRemain(), 0);
}

TEST(Trackers, TheBigGiftOpensWithTheLastQuestAndShortRecordsReadAsZero) {
  Game game;
  // The forge quest is already done but has an empty progress list, which must read as zero
  // instead of failing.
  QuestDailyHelper::DataQuestDaily = json(R"({"missions": [
    {"key": "qdl_arena_pve", "progress": [0, 2]}, {"key": "qdl_forge", "progress": [], "status": "done"}]})");
  QuestDailyHelper::InitQuest();
  // A key that is not in the list must be ignored. The arena quest then goes from 0/2 to 1/2,
  // still unfinished, and to 2/2, which opens the big gift because the forge quest is done.
  QuestDailyHelper::UpdateQuest("qdl_unlisted", 5);
  QuestDailyHelper::UpdateQuest(QuestDailyHelper::ARENA_PVE, 1);
  EXPECT_FALSE(QuestDailyHelper::HaveQuestComplete());
  QuestDailyHelper::UpdateQuest(QuestDailyHelper::ARENA_PVE, 1);
  EXPECT_EQ(QuestDailyHelper::StatusBigGift, Claim);

  // A level equal to the configured requirement is not enough; one more is.
  UserInfo::Level = GameConfig::RequireLevel().GetInt("arena_pve").Value();
  EXPECT_FALSE(QuestDailyHelper::HaveLeastQuestCanDo());
  ++UserInfo::Level;
  EXPECT_TRUE(QuestDailyHelper::HaveLeastQuestCanDo());
}

TEST(Trackers, EloMilestonesAreStrictAndOpenOnlyWhatHasAGift) {
  EloTrack track;
  // The two tables together give the marks 2000, 2500, 3000 and 4000, and the key that is not a
  // number is left out. The mark 2500 has only a bonus gift.
  const JsonMap record =
      json(R"({"progress": {"3000": {"gift": {}}, "2000": {"gift": {}}, "best": {}, "4000": {"gift": {}}},
    "progress_bonus": {"2000": {"gift": {}, "status": "done"}, "2500": {"gift": {}, "price": 9}}})");
  // A rating equal to a mark has not passed it: at 3000 the previous mark is 2500 and the next
  // 4000, so 500 of 1500 gives 33.33. From 4000 on there is no higher mark, so the last one stays
  // and the bar is full.
  const std::tuple<int, int, int, float> cases[] = {
      {2001, 2000, 2500, 0.2f}, {3000, 2500, 4000, 33.33f}, {4000, 3000, 4000, 100}, {4100, 4000, 4000, 100}};
  for (const auto& [elo, previous, next, percent] : cases) {
    track.InitChallenge(record);
    track.UpdateElo(elo);
    // A lower rating afterwards must change nothing, as the track keeps the highest one seen.
    track.UpdateElo(elo - 500);
    EXPECT_EQ(std::tuple(track.GetPreElo(), track.GetNextElo(), track.ProgressPercent()),
              std::tuple(previous, next, percent));
  }
  EXPECT_EQ(track.GetChallengeDataByID(2000).StatusBonus, Done);
  // The last case left the rating at 4100, past 2500. Its ordinary gift does not exist and stays
  // None, while its bonus becomes claimable.
  EXPECT_EQ(track.GetChallengeDataByID(2500).Status, None);
  EXPECT_EQ(track.GetChallengeDataByID(2500).StatusBonus, Claim);
}

TEST(Trackers, AccumulationKeepsItsDailyCapsAndOpensBonusesWithThePackage) {
  Game game;
  // The record starts at 45 points with 45 of the day's 50 arena points used, and its marks
  // include a key that is not a number.
  Accumulation::InitAccumulate(R"({"accumulate_arena": {"code": 1, "data": {"point": 45, "end_day": 60,
    "point_today": {"arena": 45}, "daily_max_point": {"arena": 50},
    "progress": {"60": {"gift": {}}, "oops": {}, "50": {"gift": {}}}, "progress_bonus": {"60": {"gift": {}}}}}})");
  const auto event = Accumulation::AccummulatePvp;
  for (const char* mode : {"arena", "arena", "skill"}) Accumulation::AddPoint(AllEventKey::ACCUMULATE_PVP, 20, mode);
  // Three additions of 20 would make 105. The daily cap lets only 20 points through in total,
  // which gives 65.
  EXPECT_EQ(event->CurPointAccum, 65);
  EXPECT_TRUE(isLit(Enums::RedDotNotify::ButtonHoard));
  // Moves the server's time on to the end of the day given in the record. The arena's allowance
  // starts afresh, and its 20 points count again: 65 becomes 85.
  GameStatic::SERVER_TIME += 60;
  Accumulation::AddPoint(AllEventKey::ACCUMULATE_PVP, 20, "arena");
  EXPECT_EQ(event->CurPointAccum, 85);

  // The points have passed 60, yet the bonus stays shut until the package is active. After that 60
  // can be claimed, while 50 has no bonus gift and remains None.
  EXPECT_FALSE(event->ListDataAccum.HasBonusClaim());
  Accumulation::UpdateStatusBonusAfterActivePackage(AllEventKey::ACCUMULATE_PVP);
  EXPECT_EQ(event->ListDataAccum.Get(50).StatusBonus, None);
  EXPECT_EQ(event->ListDataAccum.Get(60).StatusBonus, Claim);
}

TEST(Trackers, VipPointsOpenEachLevelOnceAndALoginRebuildsTheTable) {
  Game game;
  const int levels = VipHelper::MAX_LEVEL_VIP;
  VipHelper::InitData(json(R"({"vip": 1, "vip_point": 250, "progress_now": {"1": "done"}})"));
  // A second init must rebuild the level table; appending to it would raise the highest level.
  EXPECT_EQ(VipHelper::MAX_LEVEL_VIP, levels);
  EXPECT_FLOAT_EQ(VipHelper::ProgressPercent(), 83.33f);
  EXPECT_FALSE(VipHelper::CheckNotify());
  VipHelper::AddVipPoint(400);
  EXPECT_EQ(VipHelper::VipLevel(), 3);
  EXPECT_EQ(VipHelper::getIndexVipPriority(), 2);
  // Adding this to the 650 points already held would overflow an int, so the total has to be
  // limited to the maximum without wrapping round.
  VipHelper::AddVipPoint(std::numeric_limits<int>::max());
  EXPECT_EQ(VipHelper::VipPoint, VipHelper::MAX_POINT_VIP);
  // Levels are counted from one, so zero has no data.
  EXPECT_FALSE(VipHelper::GetVipDataByLevel(0));
}

}  // namespace
}  // namespace vorn
