// The hand that leads to a newly unlocked building, and the watch for an idle player.

#include "boot/loading_controller.h"
#include "core/config/campaign_model.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/base/random.h"
#include "home/home_controller.h"
#include "home/home_support.h"
#include "modes/arena/arena_controller.h"
#include "modes/arena/arena_pvp_controller.h"
#include "modes/pve/ancient_treasure/acient_treasure_controller.h"
#include "modes/pve/hell_gate/hell_gate_controller.h"
#include "modes/pve/hunt_guardian/hunt_guardian_controller.h"
#include "modes/pve/tower/tower_controller.h"
#include "modes/pve/world_boss_controller.h"
#include "net/http/service_helper.h"
#include "rewards/newbie_mission_helper.h"
#include "rewards/quest_daily_helper.h"

namespace vorn {

using namespace HomeSupport;

namespace {

constexpr int kIdleSeconds = 10;
// The live arena's count is compared with this to tell whether the arena status still has to be
// fetched.
constexpr int kUnknownCount = -1;

bool canAdvanceInCampaign() {
  const auto stage = GameUtilities::GetCampaignModel(1, UserInfo::CurrentMapId, UserInfo::CurrentNode);
  // A node without a campaign model counts as no way forward. The null test has to stay ahead of
  // the read of RequireLevel.
  return stage && UserInfo::Level >= stage->RequireLevel && !UserInfo::PassLastNode;
}

bool canPlayLiveArena() {
  const JsonMap window = GameStatic::ARENA_PVP_TIME()[0].AsMap();
  const int64_t now = GameStatic::SERVER_TIME;
  // Outside the product server the time window is ignored. On it, the window includes its start
  // second but not its end second.
  const bool isOpen =
      (window.GetLong("start") <= now && now < window.GetLong("end")) || !GameUtilities::IsServerProduct();
  return GameStatic::ARENA_PVP_COUNT_GAME < GameStatic::ARENA_PVP_MAX_GAME && isOpen &&
         UserInfo::Level > RequiredLevel("arena_pvp");
}

// The first match wins: the campaign, then the arena that takes tickets, then the live arena. If
// none applies, a random choice between tower and guardian makes sure that there is still
// something to recommend.
const char* nextModuleToPlay() {
  if (canAdvanceInCampaign()) return "campaign";
  // Both arena tests ask for more than the required level, while levelGate is content with the
  // level itself. With a required level of 30, the gate is unlocked at 30 but the arena is
  // recommended from 31.
  if (UserInfo::ArenaTicket >= 1 && UserInfo::Level > RequiredLevel("arena_pve")) return "arena_pve";
  if (canPlayLiveArena()) return "arena_pvp";
  return Random::Global().Range(1, 3) == 1 ? "tower" : "guardian";
}

}  // namespace

void HomeController::ShowGUIUnlockModule(const std::string& module) {
  using Self = HomeController;
  struct Guide {
    std::string_view module;
    Ref<Node> building;
    void (Self::*open)();
    /// The hook of the module's screen on which its help page opens, if it has one.
    Action<>* onOpened = nullptr;
    // The help page can go by another name than the module: "guardian" opens the page
    // "hunt_guardian", and "arena" opens "arena_pvp".
    std::string helpKey = {};
  };
  const Guide guides[] = {
      {"acient_treasure", btnMysteryLand, &Self::onClickMysteryLand, &AcientTreasureController::OnComplete, module},
      {"tower", btnTower, &Self::CallShowTower, &TowerController::OnComplete, module},
      {"arena", btnArena, &Self::onShowArena, &ArenaPVPController::OnComplete, "arena_pvp"},
      {"new_pet_event", btnMysteryLand, &Self::onClickMysteryLand},
      {"hell_gate", btnMysteryLand, &Self::onClickMysteryLand, &HellGateController::OnComplete, module},
      {"guild", btnGuild, &Self::onShowClub},
      {"guardian", btnTree, &Self::onShowTree, &HuntGuardianController::OnComplete, "hunt_guardian"},
      {"arena_pve", btnArena, &Self::onShowArena, &ArenaController::OnComplete, module},
      {"arena_pvp", btnArena, &Self::onShowArena, &ArenaPVPController::OnComplete, module},
      {"world_boss", btnMysteryLand, &Self::onClickMysteryLand, &WorldBossController::OnComplete, module},
      {"land_war", btnLandWar, &Self::onShowLandWar},
  };
  // The old hand goes first, so a module that is not in the table leaves no hand on the screen.
  CallHideHandFocus();
  for (const Guide& guide : guides) {
    if (guide.module != module) continue;
    if (guide.onOpened) *guide.onOpened += Routed(&MainGameController::ShowHelp, guide.helpKey);
    onClickGoModuleWithFocusHand = Bind(this, guide.open);
    canvasHandFocus->SetActive(true);
    // The building stands in the world and the hand on the screen, so the position goes through
    // the camera. The tap area and the hand get the same point, or a tap on the hand would miss.
    const Vec2 point = GameUtilities::WorldToScreenPoint(cameraMain, guide.building->Position());
    eventTriggerModule->SetScreenPosition(point);
    transformHand->SetScreenPosition(point);
  }
}

void HomeController::CallHideHandFocus() { SetShown(canvasHandFocus, false); }

void HomeController::clickModuleHandFocus() {
  CallHideHandFocus();
  // The action is taken out of its field before it runs, so one tap uses the guide up.
  onClickGoModuleWithFocusHand.Take()();
}

void HomeController::checkTimeIdle() {
  StartTimer(timerControllerIdle, GetNode(), kIdleSeconds, Bind(this, &HomeController::onCheckActionIdle));
}

void HomeController::ResetTimeIdle() {
  // Until checkTimeIdle has started a timer there is nothing to reset, and the call does nothing.
  if (timerControllerIdle) timerControllerIdle->ResetTime();
}

void HomeController::onCheckActionIdle() {
  if (!TutorialIsOver() || canvasHandFocus->ActiveSelf() || Router().CheckHaveModuleActive()) return;
  // A load in progress postpones the check by another ten seconds. The other early exits do not
  // start the timer again.
  if (LoadingController::Instance().CheckWating()) return checkTimeIdle();
  // Missions and daily quests that the player can still do come before a recommended building.
  if (NewbieMissionHelper::HaveUnfinishedMission() || QuestDailyHelper::HaveLeastQuestCanDo()) return;
  // With the count known, no request is needed. Otherwise the recommendation waits for the answer,
  // because nextModuleToPlay reads the ticket and both battle counts that the answer stores.
  if (GameStatic::ARENA_PVP_COUNT_GAME != kUnknownCount) return checkNextRecommendModule();
  ServiceHelper::Instance().GetArenaStatus(WithData([](const JsonMap& data) {
    SetHolding(UserInfo::ArenaTicket, ReadCount(data.GetDictionary("pve"), "ticket_arena"), "ticket_arena");
    GameStatic::ARENA_PVP_COUNT_GAME = data.GetDictionary("pvp").GetInt("battle").Value();
    GameStatic::ARENA_PVP_MAX_GAME = data.GetDictionary("pvp").GetInt("max_battle").Value();
    if (Town()) Town()->checkNextRecommendModule();
  }));
}

void HomeController::checkNextRecommendModule() { ShowGUIRecommendModule(nextModuleToPlay()); }

}  // namespace vorn
