/*
 * Moves the shared clocks and picks season windows by them. SetClock takes a moment from an answer
 * only if it is plausible, and AdvanceClocks counts on from there by one second per call and runs
 * the actions due.
 */
#include "core/game_static.h"

#include <limits>

#include "core/constants/server_key.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"

namespace vorn {

JsonList GameStatic::ARENA_PVP_TIME() { return MODULE_TIME.GetList(ServerKey::ARENA_PVP); }

JsonMap GameStatic::ACIENT_TIME() {
  const JsonMap season = MODULE_TIME.GetDictionary("acient");
  const JsonMap start = season.GetDictionary(ServerKey::START);
  const JsonMap end = season.GetDictionary(ServerKey::END);
  if (!start || !end) return {};

  // The comparison is strict, so the end second still belongs to the running season: with an end
  // of 100, time 100 picks "now" and 101 picks "next".
  const char* window = SERVER_TIME > end.GetLong("now") ? "next" : "now";
  return {{ServerKey::START, start.GetLong(window)}, {ServerKey::END, end.GetLong(window)}};
}

// A cap of -1 is stored as the largest int, so a plain comparison against the cap needs no special
// case.
void GameStatic::SetBattleTicketMax(int cap) { BATTLE_TICKET_MAX = cap < 0 ? std::numeric_limits<int>::max() : cap; }

bool GameStatic::SetClock(int64_t& clock, int64_t moment) {
  if (!IsPlausibleTime(moment)) {
    Log::Warning("ignored the time {} from an answer", moment);
    return false;
  }
  clock = moment;
  return true;
}

void GameStatic::AdvanceClocks() {
  ++SERVER_TIME;
  ++NOW_TIME_CLUB_WAR;
  ++NOW_TIME_ARENA_SKILL;
  ++NOW_TIME_HELL_GATE;

  // Kept aside because an action may set SERVER_TIME, and the removal below must still name the
  // second that was run.
  const int64_t second = SERVER_TIME;
  const auto due = DicTimerAction.find(second);
  if (due == DicTimerAction.end()) return;
  // A copy, since an action may schedule others or clear the table.
  const std::vector<Action<>> actions = due->second;
  for (const Action<>& action : actions) action();
  GameUtilities::RemoveTimerAction(second);
}

void GameStatic::ResetForReload() {
  GameCacheData.clear();
  // Kept, it would stop the settings of a failed upload from ever being sent again.
  CacheUserSetting.clear();
  PASS_NEWBIE_OTHER_SERVER = false;
  PassGiftTime = false;

  NOW_TIME_CLUB_WAR = 0;
  END_TIME_CLUB_WAR = 0;
  START_TIME_CLUB_WAR = 0;
  CURRENT_SEASON_CLUB_WAR = 0;

  ConfigClubBossModel.clear();
  ConfigLevel.clear();
  ConfigEquipModel.clear();
  ConfigCampaignModel.clear();
  ConfigPetModel.clear();
  ConfigLineUpModel.clear();
  ConfigGuardianModel.clear();
  ConfigSkillModel.clear();
}

}  // namespace vorn
