// The tower lobby's actions: its boosts and battle tickets, the way into a fight, the ranking, and leaving.

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/line_up/popup_line_up.h"
#include "core/config/boss_models.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/pve/tower/top_item_tower.h"
#include "modes/pve/tower/tower_controller.h"
#include "net/http/service_helper.h"
#include "rewards/achievement_helper.h"
#include "ui/popup_controller.h"
#include "ui/popups/battle_tickets.h"

namespace vorn {
namespace {

constexpr int kTutorialStart = 4800;
constexpr int kTutorialOver = -1;
constexpr const char* kModule = "tower";
constexpr int kLastFloorWithoutPass = 10;
constexpr float kRankingStartY = 2000;
constexpr float kRankingSlide = 0.3f;

/// Where each bought boost's tooltip stands beside its button.
constexpr BoughtTip kBoughtTips[] = {
    {"bonus_hp", "tower_buy_item_bonus_hp_bought", 0, {-130, -180}},
    {"bonus_damage", "tower_buy_item_bonus_damage_bought", 1, {-120, -180}},
    {"buff_main", "tower_buy_item_buff_main_bought", 2, {-140, -180}},
};

// A key outside these four gives an empty question instead of looking up a text that may not
// exist.
std::string buyQuestion(const std::string& key) {
  if (key == "bonus_hp" || key == "bonus_damage" || key == "buff_main" || key == "all") {
    return Localised("tower_buy_item_" + key);
  }
  return "";
}

MainGameController& game() { return MainGameController::Instance(); }
bool tutorialOver() { return TutorialState::STEP_TUTORIAL == kTutorialOver; }

/// The last piece of a picture's name, after its last "_".
}  // namespace

// Boosts.

void TowerController::layOutBoosts(const JsonList& items) {
  // DicOrderItem is handed over to be filled from the server's list. Taps look their boost up in
  // it, and GameMainTower reads it when it asks for the battle to start.
  LayOutBoosts(items, btnBoosts, sprites, "BoostUpdate-boost-", DicOrderItem, listItemBonus);
}

void TowerController::OnSelectBoost_Editor(const std::string& key) {
  // Boosts cannot be bought until the tutorial is over, which is step -1; step 0 blocks them too.
  if (!tutorialOver()) return;
  const ItemBonus* item = DicOrderItem.Find(key);
  if (!item) return;
  PlayButtonSound();
  // A boost already bought shows its tooltip, so it cannot be ordered a second time from here.
  if (item->Bought) return showBoughtTip(key);
  ConfirmBoost(*item, buyQuestion(key), Bind(this, &TowerController::buyBoost, key));
}

void TowerController::showBoughtTip(const std::string& key) { ShowBoughtTip(kBoughtTips, key, btnBoosts); }

// A boost is paid in its own currency, checked before the request and taken after the answer.
void TowerController::buyBoost(const std::string& key) {
  // The boost is looked up again by its key, since the list may have been laid out anew while the
  // question was open.
  const ItemBonus* item = DicOrderItem.Find(key);
  if (!item) return;
  if (!CanAffordBoost(*item)) return;
  ServiceHelper::Instance().Waited().OnBuyItemBonusTower(
      Bind(this,
           [this, bought = *item](const std::string& result) {
             const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
             if (answer.GetInt("code") == 1) {
               showBattleTickets();
               // The server's new list replaces the old one, so the bought state shown on the
               // buttons comes from the answer and is not guessed here.
               layOutBoosts(answer.GetDictionary("data").GetList("item_bonus"));
             }
           }),
      key);
}

// Battle tickets.

void TowerController::showBattleTickets() { txtBattleTicket->SetText(std::to_string(UserInfo::BattleTicket.Value())); }

void TowerController::onPlusBattleTicket() {
  if (!tutorialOver()) return;
  game().ShowBuyBattleTicket(Bind(this, &TowerController::onBuyTicketComplete), {}, {}, false, {});
}

void TowerController::onBuyTicketComplete(const std::string& result) {
  // The label is redrawn just when TakeBoughtTickets reports success; otherwise the old count
  // stands.
  if (!TakeBoughtTickets(result, kModule)) return;
  showBattleTickets();
}

// Leaving.

void TowerController::onClose() {
  // Closing is refused while the tutorial blocks it or the boss figure is loading. The back action
  // is registered again so that the lobby still answers the next press.
  if (TutorialState::CheckBlockByTutorial(kTutorialStart) || isCreatingPet)
    return AddActionBack(Bind(this, &TowerController::onClose));
  callbackAfterLoadPet.Clear();
  hideTop();
  game().HideTower();
  game().ShowHome();
  const ClampedInt floor = currentData.GetDictionary("floor").GetInt("floor");
  // The quest counts floors passed, which is one less than the floor now being climbed: floor 8
  // reports 7, and floor 1 reports 0.
  AchievementHelper::UpdateQuest("achievement_tower", 0, floor <= 1 ? 0 : (floor - 1).Value());
  RemoveBasicModule();
}

void TowerController::onHelp() {
  if (!TutorialState::CheckBlockByTutorial(kTutorialStart)) game().ShowHelp(kModule);
}

// The fight.

Shared<TowerModel> TowerController::floorToFight() const {
  // The model is built from the saved text and not from currentData, because layOutRewards takes
  // the gems out of the gift that currentData shares. The text still holds the floor as the server
  // sent it.
  return MakeShared<TowerModel>(JsonValue::Parse(currentDataString).AsMap().GetDictionary("floor"));
}

JsonMap TowerController::quickPassData() const {
  const JsonMap settings = GameConfig::ConfigPassGame();
  const Shared<TowerModel> floor = floorToFight();
  // Floor 10 gives no quick pass and floor 11 does, provided the settings hold a price for the
  // tower. The empty map tells the line-up that there is no pass to offer.
  if (!settings.ContainsKey(kModule) || floor->Floor <= kLastFloorWithoutPass) return {};
  return JsonMap{{"cost", settings.GetInt(kModule)}, {"pow", floor->PassPow}, {"floor", floor->Floor}};
}

void TowerController::onStart() {
  // The figure must be finished first, so a tap while it loads does nothing, not even the sound.
  if (isCreatingPet) return;
  PlayButtonSound();
  VornSDKController& analytics = VornSDKController::Instance();
  analytics.LogEvent("tower_trial_start", {{"floor", currentFloor.Value()}, {"user_level", UserInfo::Level}});
  if (TutorialState::STEP_TUTORIAL > 0) analytics.LogEvent("tut_tower_trial_start");

  // The line-up is told how to hide the lobby and bring it back before it opens. These functions
  // go through game() and do not hold this lobby.
  PopupLineUp::SetLobby({.hide = [] { game().HideTower(); },
                         .show =
                             [] {
                               // The lobby may be gone by the time the line-up wants it back,
                               // hence the test.
                               if (game().towerController) game().towerController->SetActive(true);
                             },
                         .leaveForShop = [] { game().HideTower(); }});
  PopupLineUp::OnActionClose += Bind(&game(), &MainGameController::HideInfoUser);
  PopupController::Instance().ShowLineUp(Bind(this, &TowerController::onStartGame), "team_attack", "fight", {}, "none",
                                         kModule, 0, -1, {}, quickPassData());
}

void TowerController::onStartGame(const JsonMap&) {
  // The power is stored here for the end of the battle, when GameMainTower sends it with the
  // result.
  GameStatic::CurrentPowerPointTeam = PopupController::Instance().GetCurrentPowerPointTeam();
  // Without a main pet the player gets a bubble and the fight is not started; the start events
  // below are not logged either.
  if (!GameUtilities::CheckHaveMainPet("all")) {
    return PopupController::Instance().ShowAlertBubble(Localised("no_main_pet"));
  }
  VornSDKController& analytics = VornSDKController::Instance();
  analytics.LogEvent("tower_trial_gameplay_start", {{"floor", currentFloor.Value()}, {"user_level", UserInfo::Level}});
  if (TutorialState::STEP_TUTORIAL > 0) analytics.LogEvent("tut_tower_trial_gameplay_start");
  callbackAfterLoadPet.Clear();
  // The battle gets a model parsed afresh, so it shares no data with the lobby.
  game().OnHandlePlayTower(floorToFight());
}

// The ranking.

void TowerController::onShowTop() {
  if (TutorialState::CheckBlockByTutorial(kTutorialStart)) return;
  PlayButtonSound();
  // The rows are built again on every opening, so the old ones have to go first or the ranking
  // would repeat itself.
  GameUtilities::ClearTransform(tranformsContainerTopLayout);
  tranformsTopLayout->SetActive(true);
  for (const JsonMap& row : currentData.GetList("top").Maps()) {
    PrefabsHelper::CloneGameObject(prefabTopItem, tranformsContainerTopLayout, 1)
        ->InitData(row, sprites, maxfloor.Value());
  }
  // The panel starts at y 2000 and slides to 0. Ease::OutBack carries it slightly past 0 before it
  // settles.
  tranformsMainTopLayout->SetLocalPosition({0, kRankingStartY});
  Tweens::MoveLocalY(tranformsMainTopLayout, 0, kRankingSlide).SetEase(Ease::OutBack);
  // While the ranking is open, back closes it and not the lobby. hideTop takes the same binding
  // off again, so the two must match.
  AddActionBack(Bind(this, &TowerController::hideTop));
}

// InitData and onClose call this as well, when the ranking may never have been opened, so it must
// work with nothing to hide.
void TowerController::hideTop() {
  tranformsTopLayout->SetActive(false);
  removeActionBack(Bind(this, &TowerController::hideTop));
}

}  // namespace vorn
