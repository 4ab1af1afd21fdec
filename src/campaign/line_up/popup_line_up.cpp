/*
 * Opens, lays out, confirms and closes the popup in which one team is edited. Each opening hands
 * InitData a Request, which is kept for as long as the popup works on that team; a defence team in
 * it decides whether the places are filled from the request or from a saved page. Confirming first
 * stores the team and then calls the mode's HandleOkay, while closing puts the remembered page
 * back and lets go of the listeners. The hooks are static and therefore shared by whichever screen
 * opens the popup, so SetLobby has to run before InitData.
 */
#include "campaign/line_up/popup_line_up.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/line_up/line_up_steps.h"
#include "campaign/line_up/pet_support_slot.h"
#include "campaign/line_up/pet_view.h"
#include "campaign/line_up/team_record.h"
#include "core/constants/prefs_constant.h"
#include "core/game_config.h"
#include "core/player/user_info.h"
#include "core/utilities/collections.h"
#include "core/utilities/settings.h"
#include "engine/base/faults.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(PopupLineUp)
ON_RELOAD(PopupLineUp::DisposeEvent)

namespace {

// Local units, not world units; placeTeamView measures what they amount to in the world.
constexpr float kShiftWithoutGuardian = 75;

// An unlisted branch is drawn in white. For "f" the result is the text of "branch_f" inside a
// color=#FF0000 tag.
std::string colouredBranchName(const std::string& branch) {
  static const std::map<std::string, const char*> kColours = {{"f", "FF0000"}, {"w", "00CCFF"}, {"e", "00CC00"},
                                                              {"t", "FFCCFF"}, {"l", "FFFF00"}, {"d", "660066"}};
  const auto found = kColours.find(branch);
  const char* colour = found == kColours.end() ? "FFFFFF" : found->second;
  return fmt::format("<color=#{}>{}</color>", colour, Localised("branch_" + branch));
}

// onOkay calls this after the tutorial and ticket checks, so a refused tap logs nothing. Steps
// that are not in the table are passed over silently.
void logTutorialFight() {
  static const std::map<int, const char*> kEvents = {{1502, "newbie_b05_2_Campaign_Fight_Node1"},
                                                     {1700, "newbie_b06_2_Campaign_Fight_Node2"},
                                                     {4300, "newbie_b09_2_Campaign_Fight_Node3"}};
  const auto found = kEvents.find(TutorialState::STEP_TUTORIAL);
  if (found != kEvents.end()) VornSDKController::Instance().LogEvent(found->second);
}

}  // namespace

// Static hooks outlive the popup object, so a reload has to drop them by hand. The two upgrade
// hooks and the shop hook are not touched here.
void PopupLineUp::DisposeEvent() {
  for (Action<>* hook :
       {&OnActionOkay, &OnShowComplete, &OnActionClose, &OnReShowInfoUserPopupBuy, &OnChosePet, &OnRevertPet}) {
    hook->Clear();
  }
  // Cleared apart from the loop because it takes an argument and so has a different type.
  OnCopyTeam.Clear();
}

void PopupLineUp::SetLobby(Lobby lobby) {
  OnActionWhenOpenUpgrade = [hide = std::move(lobby.hide)] {
    hide();
    PopupController::Instance().HideLineUp();
  };
  OnActionWhenCloseUpgrade = [show = std::move(lobby.show)] {
    show();
    PopupController::Instance().ReshowLineUp();
  };
  // Emptied first, so that a lobby without leaveForShop does not inherit the shop hook of the
  // lobby before it.
  OnActionWhenGoToShop.Clear();
  if (lobby.leaveForShop) {
    OnActionWhenGoToShop = [leave = std::move(lobby.leaveForShop)] {
      leave();
      PopupController::Instance().HideLineUp();
    };
  }
  OnReShowInfoUserPopupBuy = std::move(lobby.reshowTopBar);
}

void PopupLineUp::OnCreate() {
  LineUpBasic::OnCreate();
  btnOkay->OnClick += Bind(this, &PopupLineUp::onOkay);
  btnPass->OnClick += Bind(this, &PopupLineUp::onPassGame);
  btnClose->OnClick += Bind(this, &PopupLineUp::onClose);
  btnShare->OnClick += Bind(this, &PopupLineUp::onShowShareTeamPanel);
  btnChoseGuardian->OnClick += Bind(this, &PopupLineUp::onChoseGuardian);
  btnCopyTeam->OnClick += Bind(this, &PopupLineUp::onCopyTeamToSave);
  btnHelp->OnClick += [] { MainGameController::Instance().ShowHelp("line_up"); };
}

void PopupLineUp::OnDisable() {
  LineUpBasic::OnDisable();
  OnCopyTeam.Clear();
}

void PopupLineUp::InitData(Request newRequest) {
  settleCards();
  request = std::move(newRequest);
  // The presence of a defence team sets the mode for the whole opening: which team is shown, where
  // UpdateSetting writes, and whether onClose saves anything.
  isTeamDefend = static_cast<bool>(request.dataTeamDef);
  // Undoes the lock that openSavedTeam sets for a fixed filter, since the same popup is opened
  // again and again.
  canChangeBranch = true;
  goShare->SetActive(TutorialState::STEP_TUTORIAL == -1);
  HideShareTeamPanel();
  hidePanels();
  imageBranchPage->SetActive(false);
  goEffectFreeGuardian->SetActive(false);
  showFilterIcon(kAllBranches);
  txtTitle->SetText(request.title);
  txtOkay->SetText(request.okayLabel);
  // A first value only: checkBonus replaces it once the places are filled. It stays on screen when
  // OnChosePage returns early.
  txtPower->SetText(std::to_string(isTeamDefend ? UserInfo::PowerPointTeamDef : UserInfo::PowerPoint.Value()));
  btnCopyTeam->SetActive(!isTeamDefend && request.module == "arena");
  goPages->SetActive(!isTeamDefend && request.branchFilter == kNoFilter && !isEventMode());
  VisibleButtonClose(true);
  SetActive(true);

  // Sets DeltaPosXForMissGuardian, which RestingPoint adds to a slot's position, so it comes
  // before the slots are prepared and filled.
  placeTeamView();
  for (const Ref<PetSupportSlot>& slot : allSlots()) slot->InitSlot(this);
  tempTemp.clear();
  isTeamDefend ? onShowTeamDefend() : openSavedTeam();
  showConditions();
  // Needs the team's power, so it has to follow the filling of the places.
  showPassPanel();
  StartRoutine(finishOpening());
}

void PopupLineUp::placeTeamView() {
  const bool withGuardian = UserInfo::Level >= GameConfig::RequireLevel().GetInt("guardian");
  goGuardian->SetActive(withGuardian);
  // Goes back to the origin first, so that a shift left by an earlier opening is not counted in
  // the measurement.
  transformPetView->SetLocalPosition({});
  const float unshifted = transformPetView->Position().x;
  const float x = withGuardian ? 0 : kShiftWithoutGuardian;
  transformCenter->SetLocalPosition({x, 0});
  transformPetView->SetLocalPosition({x, 0});
  // The difference of two world positions, so the 75 local units are already scaled by the parent
  // nodes.
  DeltaPosXForMissGuardian = transformPetView->Position().x - unshifted;
}

void PopupLineUp::openSavedTeam() {
  const std::string& filter = request.branchFilter;
  tempTemp = filter == kNoFilter ? LineUpRecord::getTeamFromSetting() : filter;
  if (filter != kNoFilter) {
    canChangeBranch = false;
    imageBranchPage->SetActive(true);
    imageBranchPage->SetSprite(branchIcon(filter));
    showFilterIcon(filter);
    // OnChosePage fills the list again, but not while isBlocked() holds; then this call is the one
    // that counts.
    initPetSelect(filter);
  }
  OnChosePage(tempTemp);
}

void PopupLineUp::showConditions() {
  showLimitStar(request.limitStar);
  txtRestrict->SetActive(!request.restrictBranch.empty());
  if (!request.restrictBranch.empty()) {
    // The text names the first restricted branch, while mayJoin tests the whole list.
    txtRestrict->SetText(Localised("branch_cannot_join", colouredBranchName(request.restrictBranch.front())));
  }
  goCostTicket->SetActive(request.costTicket >= 1);
  txtCostTicket->SetText(std::to_string(request.costTicket));
}

Routine PopupLineUp::finishOpening() {
  co_await NextFrame();
  AddActionBack(Bind(this, &PopupLineUp::onClose));
  // Take() empties the hook as it fires, so a listener hears of one opening only.
  OnShowComplete.Take()();
}

void PopupLineUp::onOkay() {
  PlayButtonSound();
  if (TutorialState::CheckBlockByTutorial(1400, 3901, 3902, 1500, 1501, 4000, 4100, 4200)) return;
  if (!hasTickets(request.costTicket, Bind(this, &PopupLineUp::onBuyTicket))) return;
  logTutorialFight();
  // UpdateSetting settles the cards too, but the event branch does not go through it and reads the
  // slots directly.
  settleCards();
  if (isEventMode()) {
    const JsonMap team = getLineUp();
    GameUtilities::SaveDataPref(PrefsConstant::LINE_UP_NEW_PET_EVENT, team.ToJson(), true);
    request.HandleOkay(team);
  } else {
    UpdateSetting();
    // UpdateSetting has just changed this map in place, so the mode receives the edited defence
    // team.
    request.HandleOkay(request.dataTeamDef);
  }
  OnActionOkay.Take()();
}

void PopupLineUp::onClose() {
  PlayButtonSound();
  if (isBlocked()) return;
  if (!isTeamDefend) {
    // Choosing a page remembers it at once; this puts back the page with which the popup opened.
    LineUpRecord::Remember(tempTemp);
    Guarded("saving the line-up", GameUtilities::SaveSetting);
  }
  SetActive(false);
  Log::Debug("OnActionClose {}", OnActionClose ? "set" : "");
  OnActionClose.Take()();
  OnChosePet.Clear();
  OnRevertPet.Clear();
  RemoveBasicModule();
}

void PopupLineUp::VisibleButtonClose(bool show) { btnClose->SetActive(show); }

void PopupLineUp::ResetValue() {
  for (const Ref<PetSupportSlot>& slot : allSlots()) slot->PetId = 0;
}

void PopupLineUp::ResetPositionContentSelect() { transformContentSelect->SetLocalPosition({0, -75}); }

Ref<Node> PopupLineUp::TransformButtonOkay() const { return btnOkay->GetNode(); }

Ref<Node> PopupLineUp::GetTransformPetViewById(int petId) const {
  for (const Ref<PetSupportSlot>& slot : allSlots()) {
    // An id without a card is not a match, and the search goes on to the next place.
    if (slot->PetId == petId && slot->petView) return slot->petView->GetNode();
  }
  return {};
}

bool PopupLineUp::CheckTrueLogicTutorial() const { return mainSlot->HasPet() && petSupports.front()->HasPet(); }

LineUpBasic::Slots PopupLineUp::allSlots() const { return GameUtilities::AddToArray(Slots{mainSlot}, petSupports); }

bool PopupLineUp::isBlocked() const { return TutorialHoldsLineUp(); }

bool PopupLineUp::isEventMode() const { return request.module == "new_boss_event"; }

// With an empty list every branch may join.
bool PopupLineUp::mayJoin(const std::string& branch) const {
  return !GameExtension::Contains(request.restrictBranch, branch);
}

}  // namespace vorn
