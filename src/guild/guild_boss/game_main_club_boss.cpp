/*
 * Launches the guild boss's battle from the guild hall and carries its outcome back. The end
 * record gives the node and difficulty. The damage goes to the server by HTTP, and the accepted
 * answer decides the analytics event, the chat's kill notice and the rewards. What the fight cost,
 * which boss it was, its remaining hit points and the damage ranking come from the statics that
 * GuildBossController filled before the battle, so the panel must have chosen a boss first.
 * Spectators report nothing and get an empty end popup.
 */
#include "guild/guild_boss/game_main_club_boss.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "app/sound_controller.h"
#include "battle/screen/battle_launch.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/constants/sound_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/ui/button.h"
#include "guild/guild_boss/guild_boss_controller.h"
#include "guild/guild_hall_manager.h"
#include "net/http/service_helper.h"
#include "net/realtime/sfs_chat.h"
#include "net/realtime/smart_fox_basic.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr const char* kModule = "guild_boss";
constexpr int kBackgrounds = 4;
constexpr size_t kNoticeRows = 3;

MainGameController& game() { return MainGameController::Instance(); }

void completeWithoutRewards() { PopupController::Instance().ShowGiftRewardEndGame(JsonMap::New(), {}, "", "", {}); }

}  // namespace

void MainGameController::OnHandlePlayClubBoss(const RealtimeArray& lineUps) {
  static constexpr BattleMode kClubBoss{.launcher = "OnHandlePlayClubBoss",
                                        .scene = GameConstants::CLUB_BOSS_SCENE,
                                        .loaderKey = "club_boss",
                                        .loading = Enums::TypeLoading::Boss,
                                        .sceneLoading = Enums::TypeLoading::Tower};
  HideGuildHall(false);
  LaunchBattle(kClubBoss, [&](BattleLaunch& launch) {
    PopupController::Instance().HideLineUp();
    launch.AddLineUps(lineUps);
    launch.background = fmt::format("MapBossBang{}", Random::Global().Range(1, kBackgrounds + 1));
  });
}

void MainGameController::initClubBossGamePlay() { CreateBattleScreen<GameMainClubBoss>(); }

REGISTER_COMPONENT(GameMainClubBoss)
SCREEN_WITHOUT_ROUTE(GameMainClubBoss, "a battle, fought from the guild boss's lobby")

void MainGameController::QuitBossClub() {
  HideGuildHall(true);
  if (GuildHall) GuildHall->DisConnectSmartfox();
}

// Gives an empty reference when the guild hall is gone, so a caller has to test it.
Ref<SmartFoxBasic> GameMainClubBoss::lobbyConnection() const {
  return game().GuildHall ? game().GuildHall->SmartFox() : Ref<SmartFoxBasic>{};
}

std::string GameMainClubBoss::bundleScene() const { return GameConstants::ARENA_PVP_SCENE; }

// The fight is paid once the server has counted its start.
void GameMainClubBoss::reportStart() {
  // Copied before the spectator test, so the end event still has the payment type if the panel
  // changes or clears TYPE_COST during the battle.
  currentType = GuildBossController::TYPE_COST;
  if (isSpectator) return;
  ServiceHelper::Instance().UpdateStartGameClubBoss(
      startReport([](const std::string& result) { Log::Debug("UpdateStartGameClubBoss {}", result); }));
}

void GameMainClubBoss::playSoundGamePlay() {
  SoundController::Instance().PlaySoundMusic(SoundConstant::GAME_PLAY, true);
}

void GameMainClubBoss::readEndRecord(const RealtimeObject& end) {
  currentNode = end.GetInt("currentNode");
  currentDiff = end.GetInt("currentDiff");
}

/// The notice credits at most the hit points that the boss had left; the report sends the server's own figure.
void GameMainClubBoss::reportEnd(const RealtimeObject& end, const std::string& info, const RealtimeObject& lastLineUp) {
  if (isSpectator) return completeWithoutRewards();
  const ClampedLong damage = end.GetLong("damage");
  const ClampedLong left = GuildBossController::CURRENT_HP;
  // With 1200 hit points left, a hit of 5000 is credited as 1200 and a hit of 800 stays 800. A
  // CURRENT_HP of 0 sets no cap, so there 5000 stays 5000.
  currentDamage = left != 0 && left < damage ? left : damage;
  Log::Debug("damage {}", damage);
  ServiceHelper::Instance().EndGameClubBoss(Bind(this, &GameMainClubBoss::callWinClubBossComplete), damage.Value(),
                                            UserInfo::Level, GameStatic::CurrentPowerPointTeam, info,
                                            lastLineUp.ToJson());
}

void GameMainClubBoss::callWinClubBossComplete(const std::string& result) {
  Log::Debug("callWinClubBossComplete {}", result);
  const std::optional<JsonMap> data = acceptedEnd(result);
  // Without an accepted answer there is no event, no kill notice and no reward from here.
  if (!data) return;
  VornSDKController::Instance().LogEvent(currentWin ? "guild_boss_gameplay_win" : "guild_boss_gameplay_lose",
                                         {{"user_level", UserInfo::Level},
                                          {"type", currentType},
                                          {"number", currentNode.Value()},
                                          {"level_boss", currentDiff.Value()}});
  if (data->GetBool("kill_boss") && !UserInfo::ClubId().empty()) {
    // The inbox call names the guild as server and club joined by an underscore: server 3 and club
    // 77 give "3_77".
    if (SFSChat::API) SFSChat::API->NotifyUserCheckInbox(fmt::format("{}_{}", UserInfo::ServerId, UserInfo::ClubId()));
    notifyBossDieToChat();
  }
  showRewards(giftOf(*data), kModule);
}

// Changes `topDamage` itself, so calling it twice for one battle would count the damage twice.
RealtimeArray GameMainClubBoss::TopOfKillNotice(const JsonList& topDamage, int64_t damage) {
  const RealtimeArray top = RealtimeArray::New();
  // Without a ranking the notice still names the player, with this battle's damage alone.
  if (!topDamage) {
    top.Add(RealtimeObject{{"name", UserInfo::DisplayName}, {"damage", std::to_string(damage)}});
    return top;
  }
  // The maps act as handles on the list's rows: the Set below, made through this copy of the
  // vector, has to reach `topDamage` for the sort to see the new total.
  const std::vector<JsonMap> rows = topDamage.Maps();
  const auto own =
      std::ranges::find_if(rows, [](const JsonMap& row) { return row.GetString("user_id") == UserInfo::UserId; });
  if (own != rows.end()) {
    own->Set("damage", own->GetLong("damage") + damage);
  } else {
    topDamage.Add(JsonMap{{"damage", damage}, {"full_name", UserInfo::DisplayName}});
  }
  // In place, so that the panel shows the new totals when it opens again.
  std::ranges::stable_sort(topDamage.Items(), std::greater{},
                           [](const JsonValue& row) { return row.AsMap().GetLong("damage"); });
  // Read again because `rows` has the order from before the sort and lacks an added row. With rows
  // of 500 and 300 and the player's 250 raised by 100, the notice reads 500, 350, 300. Equal
  // totals keep their earlier order, which puts a newly added row last among them.
  const std::vector<JsonMap> sorted = topDamage.Maps();
  for (size_t i = 0; i < std::min(sorted.size(), kNoticeRows); ++i) {
    top.Add(RealtimeObject{{"name", sorted[i].GetString("full_name")},
                           {"damage", std::to_string(sorted[i].GetLong("damage").Value())}});
  }
  return top;
}

// Needs readEndRecord for the node and reportEnd for the capped damage. The boss's id is the one
// last chosen in the panel.
void GameMainClubBoss::notifyBossDieToChat() {
  const RealtimeObject notice{{"id", GuildBossController::CURRENT_BOSS_ID}, {"node", currentNode}};
  // Built before the connection is tested, so the panel's ranking takes in the damage even when
  // the chat is absent.
  notice.PutArray("top", TopOfKillNotice(GuildBossController::TOP_DAMAGE, currentDamage.Value()));
  if (SFSChat::API) SFSChat::API->SendNotifyClubBossDie(notice);
}

// The function is static, so the action stays valid after this screen is destroyed.
Action<> GameMainClubBoss::lobbyReturn() const { return reLoadGuildBoss; }

// The hall opens again, and then its boss panel with fresh information.
void GameMainClubBoss::reLoadGuildBoss() {
  // Added before ShowGuild, so that a hall that completes during that call is not missed.
  GuildHallManager::OnComplete += [] {
    if (game().GuildHall) game().GuildHall->CallShowGuildBoss();
  };
  game().ShowGuild();
}

}  // namespace vorn
