// The world-boss lobby's actions: the fight request, the tickets, the rewards and leaving.

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "battle/screen/fighter/pet_support.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/line_up/popup_line_up.h"
#include "campaign/line_up/team_record.h"
#include "core/constants/server_command.h"
#include "core/game_static.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/timer_controller.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"
#include "core/utilities/text.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/pve/world_boss/world_boss_rows.h"
#include "modes/pve/world_boss_controller.h"
#include "net/realtime/smart_fox_basic.h"
#include "ui/popup_controller.h"
#include "ui/popups/battle_tickets.h"
#include "ui/widgets/number_image.h"

namespace vorn {
namespace {

constexpr const char* kModule = "world_boss";

MainGameController& game() { return MainGameController::Instance(); }

}  // namespace

// Goes through the obstacles in order: a figure still loading, no entries left, too few tickets.
// COST_GEM is compared with battle tickets: at a cost of 2 and a stock of 1 the purchase opens
// instead of the line-up, while a stock equal to the cost is enough.
void WorldBossController::onStart() {
  if (isCreatingPet) return;
  PlayButtonSound();
  if (currentTotalTurn == 0) {
    return PopupController::Instance().ShowAlertBubble(Localised("world_boss_out_of_entrances"));
  }
  if (UserInfo::BattleTicket.Value() < COST_GEM) return onBuyTicket();
  VornSDKController::Instance().LogEvent(
      "world_boss_start", {{"node", currentBossProcess.GetInt("node").Value()}, {"user_level", UserInfo::Level}});
  // Both hooks are static and may run after the lobby has gone, so they look it up through the
  // game controller instead of holding this object. Opening an upgrade hides lobby and line-up,
  // and closing it brings both back.
  PopupLineUp::OnActionWhenOpenUpgrade = [] {
    game().HideWorldBoss(false);
    PopupController::Instance().HideLineUp();
  };
  PopupLineUp::OnActionWhenCloseUpgrade = [] {
    if (game().worldBossController) game().worldBossController->ReshowWorldBoss();
    PopupController::Instance().ReshowLineUp();
  };
  // The team handed to the callback is ignored; onLineUpChosen reads the current records itself.
  PopupController::Instance().ShowLineUp(Bind(this, [this](const JsonMap&) { onLineUpChosen(); }), "team_attack",
                                         "fight", {}, "none", "", 0, -1, {}, {});
}

void WorldBossController::onLineUpChosen() {
  // The back key may have closed the lobby while its line-up was opening: there is no fight left to ask for.
  if (!ActiveInTree()) return PopupController::Instance().HideLineUp();
  // Saved for the whole battle: the end report sends this value.
  GameStatic::CurrentPowerPointTeam = PopupController::Instance().GetCurrentPowerPointTeam();
  if (!GameUtilities::CheckHaveMainPet("all")) {
    return PopupController::Instance().ShowAlertBubble(Localised("no_main_pet"));
  }
  VornSDKController::Instance().LogEvent(
      "world_boss_gameplay_start",
      {{"node", currentBossProcess.GetInt("node").Value()}, {"user_level", UserInfo::Level}});
  // A login that never comes must not hold the lobby behind the waiting overlay either.
  fight.Begin(*this, Bind(this, &WorldBossController::onFightRefused));
  callbackAfterLoadPet.Clear();
  // The team is kept in a field because the request may leave only later, after the login.
  currentTeamSearch = CurrentTeamRecords();
  if (_SFSWorldBoss && _SFSWorldBoss->IsConnectSuccess) return sendFight();
  // Without a live connection the request is parked here, and onLoginCompleteHandler sends it when
  // LOGIN_OK arrives.
  onLoginComplete = Bind(this, [this](const RealtimeObject&) { sendFight(); });
}

// Needs a connection object and the team stored by onLineUpChosen. Node and hit points come from
// the current boss's entry, week and season from DataInit.
void WorldBossController::sendFight() {
  CURRENT_PERCENT_HP = static_cast<float>(currentBossProcess.GetInt("percent_hp"));
  const RealtimeObject request{
      {"node", currentBossProcess.GetInt("node")},
      {"week", DataInit.GetInt("week")},
      {"season", DataInit.GetInt("season")},
      {"level", UserInfo::Level},
      {"avatar_id", UserInfo::AvatarId},
      {"line_up", GameUtilities::NewFromJsonData(GameExtension::RemoveCharInvisible(currentTeamSearch.ToJson()))}};
  Log::Debug("FightWorldBoss {}", request.ToJson());
  _SFSWorldBoss->HandleClientRequest(ServerCommand::FIGHT_WORLD_BOSS, request);
  // Begun a second time, now that the request is out; the first Begin, in onLineUpChosen, covered
  // the wait for the login.
  fight.Begin(*this, Bind(this, &WorldBossController::onFightRefused));
}

// The server's go-ahead for a fight: its "list_asset" holds the line-ups that the battle is
// launched with.
void WorldBossController::onClientLoadAsset(const RealtimeObject& params) {
  fight.Launch(_SFSWorldBoss, [&] { game().OnHandlePlayWorldBoss(params.GetArray("list_asset")); });
}

/// A fight that the server refused, or that never came: the request is dropped and the lobby is free again.
void WorldBossController::onFightRefused() {
  // When there is nothing to give up, the player gets no alert.
  if (!fight.GiveUp(_SFSWorldBoss)) return;
  // A parked request must go too, or a late login would still send the fight that has just been
  // dropped.
  onLoginComplete.Clear();
  PopupController::Instance().ShowPopupAlert(Localised("connection_error"), {.Outage = true});
}

// Tickets.

void WorldBossController::onBuyTicket() {
  game().ShowBuyBattleTicket(Bind(this, &WorldBossController::onBuyTicketComplete),
                             [] { MainGameController::Instance().HideWorldBoss(true); },
                             Bind(this, &WorldBossController::showTopBar), true, {});
}

void WorldBossController::onBuyTicketComplete(const std::string& result) {
  // The top bar is built again only after a purchase that was accepted.
  if (!TakeBoughtTickets(result, kModule)) return;
  showTopBar();
}

// Rewards.

void WorldBossController::onShowReward() {
  PlayButtonSound();
  canvasReward->SetActive(true);
  const Action<> close = Bind(this, &WorldBossController::onCloseReward);
  // Removed before it is added, so opening the panel twice leaves a single back action for it.
  removeActionBack(close);
  AddActionBack(close);
  const JsonMap rewards = DataInit.GetDictionary("reward_info");
  const std::vector<JsonMap> tops = rewards.GetList("list_top").Maps();
  // The widgets are fixed in number and the list is not: those beyond its end are hidden, and
  // entries beyond the last widget are not shown.
  for (size_t i = 0; i < worldBossTopRewardItems.size(); ++i) {
    worldBossTopRewardItems[i]->SetActive(i < tops.size());
    if (i < tops.size()) worldBossTopRewardItems[i]->InitData(tops[i]);
  }
  const std::vector<JsonMap> tiers = rewards.GetList("list_damage").Maps();
  const ClampedInt mine = rewards.GetInt("my_reward_damage");
  const size_t widgets = worldBossDamageRewardItem.size();
  for (size_t i = 0; i < widgets; ++i) {
    worldBossDamageRewardItem[i]->SetActive(i < tiers.size());
    // The player's tier is counted from the last widget backwards. With 5 widgets, tier 1 marks
    // index 4 and tier 5 marks index 0; a tier of 0 marks none.
    const bool isMine = mine >= 1 && static_cast<int>(i) == static_cast<int>(widgets) - mine;
    if (i < tiers.size()) worldBossDamageRewardItem[i]->InitData(tiers[i], isMine);
  }
}

void WorldBossController::onCloseReward() {
  canvasReward->SetActive(false);
  removeActionBack(Bind(this, &WorldBossController::onCloseReward));
}

// Leaving.

void WorldBossController::HideWorldBoss() { transformController->SetActive(false); }

// The content is shown first because refresh puts itself off again while it is hidden. The flag is
// cleared in the same step as it is read, so one missed refresh is made up once.
void WorldBossController::ReshowWorldBoss() {
  transformController->SetActive(true);
  if (std::exchange(refreshWhenShown, false)) refresh();
}

void WorldBossController::DisConnectSmartfox() {
  // Cleared even when there is no connection object, so that no parked fight outlives the lobby.
  onLoginComplete.Clear();
  if (!_SFSWorldBoss) return;
  _SFSWorldBoss->RemoveListenerResponse();
  _SFSWorldBoss->Disconnect();
}

void WorldBossController::onClose() {
  // While the figure loads, closing is put off: the handler registers itself again so that a later
  // back press can still reach it.
  if (isCreatingPet) return AddActionBack(Bind(this, &WorldBossController::onClose));
  callbackAfterLoadPet.Clear();
  // Closes the reward panel as well, which takes its back action off the list.
  onCloseReward();
  game().HideWorldBoss(true);
  DisConnectSmartfox();
  game().ShowHome();
  // Comes last, after each step that still uses this object.
  RemoveBasicModule();
}

}  // namespace vorn
