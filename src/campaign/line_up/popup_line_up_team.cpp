/*
 * Fills a set of team cards from two records, the server's line-up and the one remembered on the
 * device, and hands a started team to the callback given at opening. InitData stores its arguments
 * first, because filling the cards reads them, and leaves greying the spent teams to a routine
 * that runs a frame later. A team found in the server's record is locked and shown from there; the
 * others come from the device's record. Closing the popup and pressing start both write the
 * current places back to the device.
 */
#include "campaign/line_up/popup_line_up_team.h"

#include "app/sound_controller.h"
#include "boot/localised.h"
#include "campaign/line_up/guardian_slot.h"
#include "campaign/line_up/pet_support_slot.h"
#include "campaign/line_up/pet_view.h"
#include "campaign/line_up/team_record.h"
#include "core/constants/prefs_constant.h"
#include "core/constants/setting_key.h"
#include "core/utilities/collections.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "guild/club_war_controller.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(PopupLineUpTeam)

void PopupLineUpTeam::OnCreate() {
  // ThreeTeamLineUp declares OnCreate pure virtual, so the call goes to LineUpBasic directly.
  LineUpBasic::OnCreate();
  btnClose->OnClick += Bind(this, &PopupLineUpTeam::onClose);
}

void PopupLineUpTeam::InitData(OnStart onStart, const RealtimeObject& serverTeams, const RealtimeObject& turns,
                               int limitStar) {
  settleCards();
  callback = std::move(onStart);
  lineUp = serverTeams;
  dataTurn = turns;
  hidePanels();
  SetActive(true);
  initTeam();
  showLimitStar(limitStar);
  initPetSelect(kNoFilter);
  showFilterIcon(kAllBranches);
  StartRoutine(finishOpening());
}

void PopupLineUpTeam::initTeam() {
  // The remembered teams must be read before the second filling pass, and the locks set before
  // both, since GetLockTeam decides which record a team is filled from.
  readCache();
  initLocks(lineUp);
  for (int index = 0; index < maxTeam(); ++index) {
    warTeams[index].TxtTurn->SetText(
        fmt::format("{}: {}/{}", Localised("turn"), turnsOf(index), ClubWarController::MAX_TURN_ATTACK));
  }
  // The server's teams come first, so that a remembered pet gives way to its place in one of them.
  for (int index = 0; index < maxTeam(); ++index) {
    if (GetLockTeam(index)) fillTeam(index, lineUp.GetObject(teamKey(index)));
  }
  for (int index = 0; index < maxTeam(); ++index) {
    // With false, a pet that already stands in some place is skipped. If pet 12 is in locked team
    // 1 and was also remembered for team 2, its place in team 2 stays empty.
    if (!GetLockTeam(index)) fillTeam(index, lineUpLocalCache.GetObject(teamKey(index)), false);
  }
}

void PopupLineUpTeam::readCache() {
  const std::string text = GameUtilities::GetStringPref(PrefsConstant::LOCAL_TEAM_CLUB_WAR, "", true);
  Log::Debug("localTeam {}", text);
  const JsonMap cache = GameExtension::TryToDictionary(text);
  // An empty preference just means that nothing has been remembered, so only text that fails to
  // parse is logged.
  if (!cache && !text.empty()) Log::Debug("lineUpLocalCache null");
  lineUpLocalCache = RealtimeObject::FromJson(cache);
}

Routine PopupLineUpTeam::finishOpening() {
  co_await NextFrame();
  for (int index = 0; index < maxTeam(); ++index) {
    // A team without turns is greyed as a whole and its start button disabled, while its places
    // are still filled and shown.
    const bool spent = turnsOf(index) == 0;
    for (const Ref<Graphic>& part : warTeams[index].Card->GetAllInChildren<Graphic>(true)) part->SetGrey(spent);
    warTeams[index].BtnStart->SetInteractable(!spent);
  }
  co_await NextFrame();
  AddActionBack(Bind(this, &PopupLineUpTeam::onClose));
}

void PopupLineUpTeam::onClose() {
  PlayButtonSound();
  SetActive(false);
  saveToCache();
  RemoveBasicModule();
}

// Indexes count from 0 and the record's keys from 1, so index 0 reads "turn_1".
ClampedInt PopupLineUpTeam::turnsOf(int index) const { return dataTurn.GetInt(fmt::format("turn_{}", index + 1)); }

void PopupLineUpTeam::checkBonus(int index) {
  // The base method has its own check for -1, but the line after that call indexes lineUpTeams, so
  // the check is needed here too.
  if (index == -1) return;
  ThreeTeamLineUp::checkBonus(index);
  warTeams[index].TxtPower->SetText(std::to_string(TeamSummary(petIdsOf(lineUpTeams[index].Places())).Power));
}

// Remembering and starting.

void PopupLineUpTeam::saveToCache() {
  settleCards();
  for (int index = 0; index < maxTeam(); ++index) {
    // writeTeam only adds keys and never removes one. Starting from a new record keeps a pet that
    // has been taken out from staying in the remembered team.
    const RealtimeObject team = RealtimeObject::New();
    writeTeam(index, team);
    lineUpLocalCache.PutObject(teamKey(index), team);
    Log::Debug("lineUpTeam {}", team.ToJson());
  }
  const std::string text = lineUpLocalCache.ToJson();
  Log::Debug("lineUpLocalCache {}", text);
  GameUtilities::SaveDataPref(PrefsConstant::LOCAL_TEAM_CLUB_WAR, text, true);
}

void PopupLineUpTeam::OnStart_Editor(int index) {
  // Saving comes before the checks, so the arrangement is remembered even when the start is
  // refused or the confirmation is cancelled.
  saveToCache();
  PopupController& popups = PopupController::Instance();
  if (!lineUpTeams[index].MainSlot->HasPet()) return popups.ShowAlertBubble(Localised("no_main_pet"));
  // A team that the server already holds starts at once; an open one starts only after the player
  // confirms.
  if (GetLockTeam(index)) return startTeam(index);
  popups.ShowPopupAlert(Localised("confirm_attack_club_war"),
                        {.Callback = Bind(this, &PopupLineUpTeam::startTeam, index), .VisibleBtnCancel = true});
}

void PopupLineUpTeam::startTeam(int index) {
  const RealtimeObject team = lineUp.GetObject(teamKey(index));
  writeTeam(index, team);
  callback(team, index);
}

}  // namespace vorn
