// The defence team of the player's lands, the listing of teams as pet cards, and the notices of an attack.

#include "app/main_game_controller.h"
#include "battle/screen/fighter/pet_support.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "campaign/line_up/popup_line_up.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/game_utilities.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "core/vorn_logger.h"
#include "guild/land_war/land_war_controller.h"
#include "guild/land_war/land_war_popup_being_attacked.h"
#include "net/realtime/mode_connections.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// Listing walks this array instead of the map, so the order of the cards does not depend on how a
// team's keys are stored. A key that is absent here, such as guardian, gets no card.
constexpr const char* kListedSlots[] = {"main", "1", "2", "3", "4", "5"};

MainGameController& game() { return MainGameController::Instance(); }

}  // namespace

// Only the working copy goes. lastOwnDefenseTeam stays, so an own land without a team can still
// start from the last one saved or shown.
void LandWarController::ResetData() { currentDefenseTeam = {}; }

/// On an own land the team is the player's pets as they are now; another player's is shown as it came.
void LandWarController::showLandDefence(const JsonMap& land) {
  if (isMyLand) {
    // updateDataPet returns an empty map for a missing team, so on an own land this field is not
    // null and the emptiness test below covers both cases.
    dataDefenseLand = updateDataPet(land.GetDictionary("defense_team"));
    if (dataDefenseLand.IsNullOrEmpty()) {
      // A team of the land shown before is the player's own only if that land was.
      if (!lastOwnDefenseTeam.IsNullOrEmpty()) currentDefenseTeam = lastOwnDefenseTeam;
      // The line-up starts from currentDefenseTeam, so the fallback has to be in place before this
      // call.
      onShowTeamDef(false);
    } else {
      lastOwnDefenseTeam = dataDefenseLand;
    }
  } else {
    dataDefenseLand = land.GetDictionary("defense_team");
  }
  // A missing team becomes an empty map. After a forced line-up this replaces the fallback with
  // the land's own empty team, which does not disturb the line-up: it was given a shallow copy.
  currentDefenseTeam = dataDefenseLand ? dataDefenseLand : JsonMap::New();
}

// Builds a new outer map but updates the entries in place: Set writes through the handle, so the
// entries of the team passed in change too.
JsonMap LandWarController::updateDataPet(const JsonMap& team) {
  const JsonMap refreshed = JsonMap::New();
  if (!team) return refreshed;
  for (const auto& [slot, value] : team) {
    if (slot != "guardian" && value.IsMap()) {
      const JsonMap entry = value.AsMap();
      // A pet the player no longer has is not found, and its entry keeps the values it came with.
      if (const Shared<UserPet> pet = GameUtilities::GetUserPetById(entry.GetInt("pet_id").Value())) {
        entry.Set("skin", pet->Skin()).Set("star", pet->Star).Set("level", pet->Level).Set("equip", pet->Equip);
      }
    }
    // The guardian and values that are not maps pass through unchanged, so no slot is lost.
    refreshed.Set(slot, value);
  }
  return refreshed;
}

// The defence line-up.

void LandWarController::onClickTeam() { onShowTeamDef(true); }

// With visibleClose false the line-up is compulsory: its close button is hidden, and closing it by
// other means closes the whole land-war screen through onClose.
void LandWarController::onShowTeamDef(bool visibleClose) {
  if (!visibleClose) PopupLineUp::OnActionClose += Bind(this, &LandWarController::onClose);
  // The popup is looked up when this hook runs, after the call has returned, so the flag is
  // captured by value.
  PopupLineUp::OnShowComplete += [visibleClose] {
    if (const Ref<PopupLineUp> lineUp = PopupController::Instance().GetPopupLineUp()) {
      lineUp->VisibleButtonClose(visibleClose);
    }
  };
  // With a copy, slots added or removed in the line-up do not reach currentDefenseTeam before the
  // team is confirmed. The entries inside are still shared.
  const JsonMap team = currentDefenseTeam ? currentDefenseTeam.ShallowCopy() : JsonMap::New();
  setLineUpHooks();
  PopupController::Instance().ShowLineUp(Bind(this, &LandWarController::onSaveTeamDef), "team_defend", "accept", team,
                                         PopupLineUp::kNoFilter, "", 0, -1, {}, {});
}

// Rebuilds the confirmed team from the player's own pet and guardian records, using the line-up's
// entries just for their ids. A slot whose id is not found is dropped.
void LandWarController::onSaveTeamDef(const JsonMap& team) {
  VornLogger::Log("onSaveTeamDef " + team.ToJson());
  if (team.IsNullOrEmpty()) return onShowTeamDef(false);
  const JsonMap newTeam = JsonMap::New();
  for (const auto& [slot, value] : team) {
    if (!value.IsMap()) continue;
    const JsonMap entry = value.AsMap();
    if (slot == "guardian") {
      if (const Shared<UserGuardian> guardian =
              GameUtilities::GetUserGuardianById(entry.GetInt("guardian_id").Value())) {
        newTeam.Set(slot, guardian->ToDictionary());
      }
    } else if (const Shared<UserPet> pet = GameUtilities::GetUserPetById(entry.GetInt("pet_id").Value())) {
      const JsonMap record = pet->ToDictionary();
      record.Remove("id");
      newTeam.Set(slot, record);
    }
  }
  // Tested on the rebuilt team, so a main slot naming a pet that was not found counts as missing
  // too. Nothing is stored or sent in that case.
  if (!newTeam.ContainsKey("main")) {
    onShowTeamDef(false);
    return PopupController::Instance().ShowAlertBubble(Localised("no_main_pet"));
  }
  // Must follow the check above, since it writes into the main entry. The avatar goes on that
  // entry alone.
  newTeam.GetDictionary("main").Set("avatar_id", UserInfo::AvatarId);
  VornLogger::Log(newTeam.ToJson());
  // Both fields take the new team before the server answers, because onUpdateTeamComplete lists
  // dataDefenseLand. lastOwnDefenseTeam waits for an accepted answer.
  dataDefenseLand = newTeam;
  currentDefenseTeam = newTeam;
  const RealtimeObject params{{"line_up", GameUtilities::NewFromJsonData(newTeam.ToJson())}, {"land", curLand}};
  _SFSLandWar->WaitForReply(ServerCommand::SAVE_DEFENSE_TEAM_LAND_WAR, params,
                            Bind(this, &LandWarController::onUpdateTeamComplete));
}

void LandWarController::onUpdateTeamComplete(const RealtimeObject& answer) {
  VornLogger::Log("onUpdateTeamComplete " + answer.ToJson());
  const JsonMap result = GameUtilities::ParseStringToDictionary(answer.ToJson());
  if (result.GetInt("code") == 1) {
    // A saved team ends the forced line-up: a later one may close without closing the screen.
    PopupLineUp::OnActionClose -= Bind(this, &LandWarController::onClose);
    // From here on, an own land without a team starts with this one.
    lastOwnDefenseTeam = dataDefenseLand;
    PopupController::Instance().HideLineUp();
    return showListPetDefense(dataDefenseLand, transPetContainer);
  }
  // A ban passes an action that reloads the game; another refusal passes an empty one. Neither
  // hides the line-up here.
  const bool banned = result.GetBool("ban");
  PopupController::Instance().ShowPopUpHack(
      !banned, true, banned ? Action<>(Bind(&game(), &MainGameController::ReloadGame)) : Action<>());
}

// Listing a team.

std::vector<JsonMap> LandWarController::convertListIDBoss(const JsonMap& team) {
  std::vector<JsonMap> entries;
  if (!team) return entries;
  for (const char* slot : kListedSlots) {
    // Empty slots leave no gap, so an index in the result is not a slot number: a team with main
    // and 3 gives two entries, at 0 and 1.
    if (team.Get(slot).IsMap()) entries.push_back(team.GetDictionary(slot));
  }
  return entries;
}

void LandWarController::showListPetDefense(const JsonMap& team, const Ref<Node>& container) {
  GameUtilities::ClearTransform(container);
  int hidden = 0;
  for (const JsonMap& entry : convertListIDBoss(team)) {
    // The key's presence decides, not its value. With main and 2 shown and 1 hidden, the container
    // gets the cards of main and 2, then one hidden member.
    if (entry.ContainsKey("hide")) {
      ++hidden;
      continue;
    }
    const Ref<Node> card = PrefabsHelper::CloneGameObject(prefabPetCard, container, 1);
    card->Get<PetSupport>()->InitData(entry.GetInt("pet_id").Value(), entry.GetInt("star").Value(),
                                      entry.GetInt("level").Value(), entry.GetInt("skin").Value(),
                                      entry.GetDictionary("equip"));
  }
  for (int i = 0; i < hidden; ++i) PrefabsHelper::CloneGameObject(prefabHiddenMember, container, 1);
}

// The notices.

void LandWarController::userLandBeAttackHandle(const JsonMap& push) {
  // A notice about a land other than the one on display is dropped.
  if (push.GetInt("land_id") != curLand) return;
  hideAllPopup();
  popupAttacked->OnShow(push.GetDictionary("attack_team"), push.GetDictionary("defense_team"),
                        push.GetDictionary("gift"));
}

void LandWarController::userLandEndWarHandle(const RealtimeObject& push) {
  if (push.GetInt("land_id") != curLand) return;
  popupAttacked->OnHide();
  // A winner other than TEAM_A, or none named, counts as a successful defence.
  if (push.GetString("te_win") != GameConstants::TEAM_A) {
    return PopupController::Instance().ShowAlertBubble(Localised("lw_defense_success"));
  }
  PopupController::Instance().ShowAlertBubble(Localised("lw_defense_failed"));
  // A lost defence can change what the land holds, so the own land is asked for again instead of
  // being corrected here.
  if (isMyLand) callGetDetailLand(curLand.Value());
}

}  // namespace vorn
