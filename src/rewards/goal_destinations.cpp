/*
 * Turns the key of a daily quest, newbie mission or achievement into the opening of a screen. A
 * branch usually puts its actions on the destination's static hooks first and only then asks the
 * router to show it, so that they are in place when the screen loads. Those hooks outlive the call
 * and are shared by the three functions, hence the care to add an action just once. The summon
 * screen is the exception: part of its wiring has to follow the opening. A key that matches no
 * branch does nothing.
 */
#include "rewards/goal_destinations.h"

#include "app/main_game_controller.h"
#include "campaign/map/campaign_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "core/player/user_info.h"
#include "guild/guild_hall_manager.h"
#include "guild/join_guild_controller.h"
#include "modes/arena/arena_controller.h"
#include "modes/arena/arena_pvp_controller.h"
#include "modes/pve/hunt_guardian/hunt_guardian_controller.h"
#include "modes/pve/tower/tower_controller.h"
#include "pets/forge/forge_equip_manager.h"
#include "pets/summon/summon_pet_manager.h"
#include "rewards/achievement_helper.h"
#include "rewards/newbie_mission_helper.h"
#include "rewards/quest_daily_helper.h"
#include "rewards/wheels/wishing_wheel_controller.h"
#include "shop/altar/altar_controller.h"
#include "shop/buy_gold_controller.h"
#include "shop/mall/mall_shop_manager.h"

namespace vorn {
namespace {

using Main = MainGameController;
using Quest = QuestDailyHelper;
using Mission = NewbieMissionHelper;
using Achievement = AchievementHelper;

constexpr int kNormalWheel = 1;
constexpr int kMarketTab = 1;

Main& router() { return Main::Instance(); }
// Binds to the single router, so two calls with the same operation describe the same action.
// `addOnce` depends on that to find the earlier one.
Action<> route(void (Main::*operation)()) { return Bind(&router(), operation); }

/// An opening that was refused leaves its hooks behind, and a second try must not double them.
void addOnce(Action<>& hook, const Action<>& action) {
  // On a first visit there is nothing to take away, and only the next line has an effect.
  hook -= action;
  hook += action;
}

// Wires a quest's destination but leaves the opening to the caller, because each screen has its
// own opener. Call it before that opener. `Screen` needs static `OnComplete` and `OnClose` hooks.
template <class Screen>
void visit(const Action<>& closeQuests) {
  addOnce(Screen::OnComplete, closeQuests);
  addOnce(Screen::OnClose, route(&Main::ShowQuestDaily));
}

// Home is hidden once the summon screen has loaded and comes back when it closes. A caller that
// wants more to happen on closing must add it after this returns.
void openSummon() {
  addOnce(SummonPetManager::OnComplete, route(&Main::HideHome));
  router().ShowSummonPet();
  // Only now, since the opener replaces this hook.
  SummonPetManager::OnClose += route(&Main::ShowHome);
}

void summonForQuest(const Action<>& closeQuests) {
  // Copied before the check, so the hand is judged by the step in force when the button was
  // pressed.
  const int step = TutorialState::STEP_TUTORIAL;
  // A block by the tutorial ends the whole attempt: no hook is added and the quest screen stays
  // open.
  if (TutorialState::CheckBlockByTutorial(2600)) return;
  const bool followsHand = step == 2700 || step == 5000 || step == 5400;
  if (followsHand && router().tutorialController) router().tutorialController->HideHand3();
  openSummon();
  // Has to follow `openSummon`, whose opener would discard it. By now the hook holds `ShowHome`,
  // and this joins it.
  SummonPetManager::OnClose += route(&Main::ShowQuestDaily);
  // Called directly rather than through `OnComplete`, so the quests close whether or not the
  // summon screen has loaded by now.
  closeQuests();
}

}  // namespace

void GoToQuest(const std::string& key, const Action<>& closeQuests) {
  if (key == Quest::ARENA_PVP) {
    visit<ArenaPVPController>(closeQuests);
    // The arenas put two actions on one hook: the quests close and home is hidden. Apart from the
    // summon screen, the other quest destinations do not hide home here.
    addOnce(ArenaPVPController::OnComplete, route(&Main::HideHome));
    router().ShowArenaPVP();
  } else if (key == Quest::ARENA_PVE) {
    visit<ArenaController>(closeQuests);
    addOnce(ArenaController::OnComplete, route(&Main::HideHome));
    router().ShowArenaPVE();
  } else if (key == Quest::SPIN_SILVER) {
    visit<WishingWheelController>(closeQuests);
    router().ShowWishingWheel(kNormalWheel);
  } else if (key == Quest::FORGE) {
    visit<ForgeEquipManager>(closeQuests);
    router().ShowForgeEquip();
  } else if (key == Quest::HUNT_GUARDIAN) {
    visit<HuntGuardianController>(closeQuests);
    router().ShowHuntGuardian();
  } else if (key == Quest::BUY_GOLD) {
    visit<BuyGoldController>(closeQuests);
    router().ShowBuyGold();
  } else if (key == Quest::CAMPAIGN) {
    visit<CampaignController>(closeQuests);
    router().ShowCampaign();
  } else if (key == Quest::BUY_ITEM || key == Quest::BUY_ITEM_BY_GEM || key == Quest::BUY_ITEM_BY_GOLD) {
    visit<MallShopManager>(closeQuests);
    // The mall takes its way back to home as an argument, in addition to the `OnClose` hook that
    // `visit` has set.
    router().ShowMallShop(kMarketTab, route(&Main::ShowHome));
  } else if (key == Quest::SUMMON_1 || key == Quest::SUMMON_2 || key == Quest::SUMMON_3) {
    summonForQuest(closeQuests);
  }
}

// Unlike a quest, a mission adds no hook that reopens its list when the destination closes.
void GoToMission(const std::string& type, const Action<>& close, const Action<>& closeQuietly) {
  if (type == Mission::SUMMON_BALL_3) {
    addOnce(SummonPetManager::OnComplete, closeQuietly);
    openSummon();
  } else if (type == Mission::WIN_CAMPAIGN_3) {
    addOnce(CampaignController::OnComplete, closeQuietly);
    router().ShowCampaign();
  } else if (type == Mission::WIN_TOWER) {
    addOnce(TowerController::OnComplete, closeQuietly);
    router().ShowTower();
  } else if (type == Mission::SIGN_UP) {
    // The profile receives `close` as an argument, so no static hook is involved and `addOnce` is
    // not needed.
    router().ShowProfile(UserInfo::UserId, UserInfo::ServerId, "default", close);
  } else if (type == Mission::WIN_PVP) {
    addOnce(ArenaPVPController::OnComplete, closeQuietly);
    addOnce(ArenaPVPController::OnComplete, route(&Main::HideHome));
    router().ShowArenaPVP();
  } else if (type == Mission::WIN_PVE) {
    addOnce(ArenaController::OnComplete, closeQuietly);
    addOnce(ArenaController::OnComplete, route(&Main::HideHome));
    router().ShowArenaPVE();
  } else if (type == Mission::JOIN_GUILD) {
    // The guild button can end at either of two screens, so the hook goes on the one that fits the
    // player: the hall for a member, the join screen when `ClubId` is empty. On the other screen
    // it would leave the missions open.
    const bool isMember = !UserInfo::ClubId().empty();
    isMember ? addOnce(GuildHallManager::OnComplete, closeQuietly) : addOnce(JoinGuildController::OnComplete, close);
    router().ShowGuild();
  }
}

void GoToAchievement(const std::string& key, const Action<>& close) {
  if (key == Achievement::TOWER) {
    addOnce(TowerController::OnComplete, close);
    router().ShowTower();
  } else if (key == Achievement::CAMPAIGN || key == Achievement::USER_LEVEL) {
    addOnce(CampaignController::OnComplete, close);
    router().ShowCampaign();
  } else if (key == Achievement::ELO_PVE) {
    addOnce(ArenaController::OnComplete, route(&Main::HideHome));
    addOnce(ArenaController::OnComplete, close);
    router().ShowArenaPVE();
  } else if (key == Achievement::ELO_PVP) {
    addOnce(ArenaPVPController::OnComplete, route(&Main::HideHome));
    addOnce(ArenaPVPController::OnComplete, close);
    router().ShowArenaPVP();
  } else if (key == Achievement::ALTAR) {
    // The altar announces itself through `OnInitComplete` instead of `OnComplete`. Since home is
    // hidden then, an `OnClose` hook is added to bring it back.
    addOnce(AltarController::OnInitComplete, route(&Main::HideHome));
    addOnce(AltarController::OnInitComplete, close);
    addOnce(AltarController::OnClose, route(&Main::ShowHome));
    router().ShowAltar();
  } else if (key == Achievement::PURPLE_PET || key == Achievement::ORANGE_PET || key == Achievement::RED_PET) {
    openSummon();
    // As with summon quests, the list closes at once and does not wait for `OnComplete`.
    close();
  }
}

}  // namespace vorn
