/*
 * Lets the player fill the season's teams and hands the finished records to the callback given to
 * InitData. InitData keeps the server's data, fills the slots from it and starts the routine that
 * adds the back action. Confirming reads the slots into new records, and an alert decides whether
 * the callback gets them. Closing calls no callback, so the choices made here reach nobody.
 */
#include "modes/pve/hell_gate/hell_gate_line_up.h"

#include "app/sound_controller.h"
#include "boot/localised.h"
#include "campaign/line_up/pet_support_slot.h"
#include "core/game_utilities.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(HellGateLineUp)

namespace {

constexpr int kAlertOrder = 2000;

}  // namespace

void HellGateLineUp::OnCreate() {
  LineUpBasic::OnCreate();
  btnJoinGame->OnClick += Bind(this, &HellGateLineUp::confirmStartHellGate);
  btnClose->OnClick += Bind(this, &HellGateLineUp::onCloseTeam);
}

void HellGateLineUp::InitData(OnConfirm onConfirm, const RealtimeObject& data) {
  settleCards();
  callback = std::move(onConfirm);
  lineUp = data;
  hidePanels();
  SetActive(true);
  initTeam();
  showLimitStar(-1);
  initPetSelect(kNoFilter);
  showFilterIcon(kAllBranches);
  StartRoutine(finishOpening());
}

void HellGateLineUp::initTeam() {
  initLocks(lineUp);
  for (int index = 0; index < maxTeam(); ++index) fillTeam(index, lineUp.GetObject(teamKey(index)));
}

Routine HellGateLineUp::finishOpening() {
  // Back closes the line-up only once two frames have passed, because the action is not registered
  // before that.
  co_await NextFrame();
  co_await NextFrame();
  AddActionBack(Bind(this, &HellGateLineUp::onCloseTeam));
}

RealtimeObject HellGateLineUp::buildLineUp(int& teams) const {
  const RealtimeObject built = RealtimeObject::New();
  teams = 0;
  for (int index = 0; index < maxTeam(); ++index) {
    // A team with a main pet starts from a copy of the server's record, or from an empty one if
    // there is none. A team without a main pet is written as an empty record, so the result holds
    // a key for each team.
    const RealtimeObject held = lineUp.GetObject(teamKey(index));
    const bool hasMain = lineUpTeams[index].MainSlot->HasPet();
    const RealtimeObject team = hasMain && held ? held.Clone() : RealtimeObject::New();
    if (hasMain) {
      ++teams;
      writeTeam(index, team);
    }
    built.PutObject(teamKey(index), team);
  }
  return built;
}

void HellGateLineUp::confirmStartHellGate() {
  PlayButtonSound();
  settleCards();
  int teams = 0;
  const RealtimeObject built = buildLineUp(teams);
  PopupController& popups = PopupController::Instance();
  if (teams == 0) return popups.ShowAlertBubble(Localised("alert_no_team_select"));
  // The records are built before the alert opens, so the callback gets the line-up as it stood at
  // the tap.
  const auto confirm = Bind(this, [this, built] {
    Log::Debug("confirmStartHellGate {}", built.ToJson());
    callback(built);
  });
  // With three teams allowed, 0 filled teams stop at the bubble above, 1 or 2 bring the warning
  // about missing teams, and 3 go straight to the question about locking.
  if (teams < maxTeam()) {
    return popups.ShowPopupAlert(Localised("alert_not_full_team"),
                                 {.Callback = confirm, .TitleConfirm = "OK", .VisibleBtnCancel = true}, kAlertOrder);
  }
  popups.ShowPopupAlert(Localised("confirm_lock_pet_hell_gate"), {.Callback = confirm, .VisibleBtnCancel = true},
                        kAlertOrder);
}

void HellGateLineUp::onCloseTeam() {
  SetActive(false);
  RemoveBasicModule();
}

}  // namespace vorn
