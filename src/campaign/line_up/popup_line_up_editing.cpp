// The one-team line-up: showing a team, changing it and writing it.

#include "app/sound_controller.h"
#include "battle/screen/fighter/pet_support.h"
#include "boot/localised.h"
#include "campaign/line_up/guardian_slot.h"
#include "campaign/line_up/line_up_steps.h"
#include "campaign/line_up/pet_support_slot.h"
#include "campaign/line_up/pet_view.h"
#include "campaign/line_up/popup_line_up.h"
#include "campaign/line_up/team_record.h"
#include "core/constants/prefs_constant.h"
#include "core/constants/setting_key.h"
#include "core/player/user_info.h"
#include "core/utilities/elements.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"
#include "core/utilities/views.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// True refuses the tap. The first two lines each bar one pet, the next two bar every pet but one,
// and the last bars all. While CheckBlockByTutorial(3901) holds, for example, only PET_4TH can be
// placed.
bool tutorialRefusesPet(int petId) {
  using Tutorial = TutorialState;
  return (petId == Tutorial::SECOND_PET && Tutorial::CheckBlockByTutorial(1500)) ||
         (petId == Tutorial::FIRST_PET && Tutorial::CheckBlockByTutorial(1501, 4100)) ||
         (petId != Tutorial::PET_5TH && Tutorial::CheckBlockByTutorial(3902)) ||
         (petId != Tutorial::PET_4TH && Tutorial::CheckBlockByTutorial(3901)) ||
         Tutorial::CheckBlockByTutorial(4000, 4300, 4600, 4900);
}

/// A team record never holds 0: an empty place has no key.
void setOrRemove(const JsonMap& team, std::string_view key, int id) {
  // JsonMap is a handle: Set and Remove through this const reference change the record that the
  // caller holds.
  if (id >= 1) {
    team.Set(key, id);
  } else {
    team.Remove(key);
  }
}

}  // namespace

void PopupLineUp::OnChosePage_Editor(const std::string& key) {
  PlayButtonSound();
  OnChosePage(key);
}

void PopupLineUp::OnChosePage(const std::string& key) {
  // Leaves the page, the places and the remembered key as they were. "def" is not a page that can
  // be opened here.
  if (isBlocked() || key == "def") return;
  // Cards must be settled before the slots below are given other pets.
  settleCards();
  // Has to be set before teamOfPage, which looks the team up by it.
  currentTeam = key;
  for (const Page& page : pages) {
    page.ButtonPage->SetSprite(Resources::LoadSprite(page.KeyPage == key ? "page0001" : "page0002"));
  }
  LineUpRecord::Remember(key);
  const JsonMap team = teamOfPage();
  for (const Ref<PetSupportSlot>& slot : allSlots()) {
    const int petId = team.GetInt(slot->SlotKey).Value();
    // A pet whose branch may not join is shown as an empty place: with "f" restricted, a saved pet
    // of branch "f" becomes 0. The test for 1 comes first, so no branch is looked up for an empty
    // place.
    slot->UpdatePet(petId >= 1 && mayJoin(GameUtilities::GetBranchPetById(petId)) ? petId : 0);
  }
  updateGuardianSlot(team.GetInt(SettingKey::GUARDIAN).Value());
  checkBonus();
  // Only an element's team narrows the list to its own key; a key that checkFilterTeam rejects
  // lists all branches.
  const std::string filter = LineUpRecord::checkFilterTeam(key) ? key : kAllBranches;
  initPetSelect(filter);
  showFilterIcon(filter);
}

// The event's team lives in a preference of its own. Until one has been stored there, the event
// starts from the saved team of the current page.
JsonMap PopupLineUp::teamOfPage() const {
  const std::string stored =
      isEventMode() ? GameUtilities::GetStringPref(PrefsConstant::LINE_UP_NEW_PET_EVENT, "", true) : "";
  return stored.empty() ? LineUpRecord::Team(currentTeam) : GameExtension::TryToDictionary(stored);
}

// Level, star and equipment come from the records in the request. The guardian is a nested record
// here, whereas a saved team holds a bare id under the same key.
void PopupLineUp::onShowTeamDefend() {
  for (const Ref<PetSupportSlot>& slot : allSlots()) {
    const JsonMap pet = request.dataTeamDef.GetDictionary(slot->SlotKey);
    slot->UpdatePetDefend(pet.GetInt("pet_id").Value(), pet.GetInt("level").Value(), pet.GetInt("star").Value(),
                          pet.GetDictionary("equip"));
  }
  updateGuardianSlot(request.dataTeamDef.GetDictionary(SettingKey::GUARDIAN).GetInt("guardian_id").Value());
  checkBonus();
  initPetSelect(kNoFilter);
}

// Has to run after every change to the places, because the bonus picture, the power and the state
// of the quick pass all derive from them.
void PopupLineUp::checkBonus() {
  disableAllBonus();
  const TeamSummary team(petIdsOf(allSlots()));
  iconBonusTeam->SetSprite(Resources::LoadSprite(team.BonusPicture()));
  // Stored before checkRequirePowToPassGame, which compares this field with the required power.
  CurrentPowerPointTeam = team.Power;
  txtPower->SetText(std::to_string(team.Power));
  checkRequirePowToPassGame();
}

void PopupLineUp::disableAllBonus() {
  for (const Ref<Image>& entry : itemBonuses) GameExtension::GrayColor(entry);
}

// The cards.

void PopupLineUp::onHandleClickPetSupport(const Ref<PetSupport>& listCard) {
  Log::Debug("onHandleClickPetSupport {}", listCard->PetId());
  // The tutorial is asked first, so a refused pet never reaches placePet. The hook below fires
  // only when a pet was really placed.
  if (tutorialRefusesPet(listCard->PetId()) || !placePet(listCard, mainSlot, petSupports)) return;
  checkBonus();
  OnChosePet();
}

void PopupLineUp::RevertPetView(const Ref<PetView>& card, int) {
  // The tutorial's first pet has a guard of its own; every other pet follows the general hold. The
  // team index is ignored, as this popup shows a single team.
  if (card->CurrentPetId == TutorialState::FIRST_PET ? TutorialGuardsTeam() : TutorialHoldsLineUp()) return;
  if (removeCard(card, Bind(this, &PopupLineUp::checkBonus))) OnRevertPet();
}

// The default position does not include the shift for a hidden guardian, so it is added here; with
// the guardian shown the shift is 0.
Vec2 PopupLineUp::RestingPoint(const PetSupportSlot& slot) const {
  return slot.GetDefaultPositionPet() + Vec2{DeltaPosXForMissGuardian, 0};
}

void PopupLineUp::HandleSlotEndDrag(const Ref<PetSupportSlot>& source) {
  Ref<PetSupportSlot> target = supportUnder(source, petSupports);
  // Support places win over the main one. With neither under the card, dropCard receives an empty
  // target.
  if (!target && isOverMain(source, mainSlot)) target = mainSlot;
  dropCard(source, target);
}

// The guardian.

void PopupLineUp::onChoseGuardian() {
  if (TutorialGuardsTeam()) return;
  showSelectGuardian();
  for (const Ref<GuardianSlot>& entry : guardianSlots) {
    entry->InitData(entry->Id == currentGuardianId);
    // Assigned rather than added, so opening the selection again does not stack handlers.
    entry->OnSelect = Bind(this, &PopupLineUp::onSelectGuardian);
  }
}

void PopupLineUp::onSelectGuardian(bool selected, const Ref<GuardianSlot>& entry) {
  for (const Ref<GuardianSlot>& each : guardianSlots) each->SetStateSelect(each == entry && selected);
  // Deselecting the chosen guardian gives 0, which means none. Nothing is stored until writeTeam
  // or UpdateSetting runs.
  updateGuardianSlot(selected ? entry->Id : 0);
}

void PopupLineUp::updateGuardianSlot(int id) {
  currentGuardianId = id;
  showGuardian(id, imageGuardian, imageFrameGuardian);
  // Shown as a hint when there is something to choose: id 0 with two guardians owned shows it, id
  // 0 with none owned does not.
  goEffectFreeGuardian->SetActive(id < 1 && GameUtilities::GetNumGuardianOwned() > 0);
}

// Writing the team.

void PopupLineUp::UpdateSetting() {
  settleCards();
  UserInfo::PetId = mainSlot->PetId;
  if (!isTeamDefend) {
    writeTeam(LineUpRecord::OpenTeam(currentTeam));
    UserInfo::GuardianId = currentGuardianId;
    return;
  }
  for (const Ref<PetSupportSlot>& slot : allSlots())
    request.dataTeamDef.Set(slot->SlotKey, OwnedPetRecord(slot->PetId));
  request.dataTeamDef.Set(SettingKey::GUARDIAN, OwnedGuardianRecord(currentGuardianId));
}

void PopupLineUp::writeTeam(const JsonMap& team) const {
  for (const Ref<PetSupportSlot>& slot : petSupports) setOrRemove(team, slot->SlotKey, slot->PetId);
  setOrRemove(team, mainSlot->SlotKey, mainSlot->PetId);
  setOrRemove(team, SettingKey::GUARDIAN, currentGuardianId);
}

// Builds a fresh map, so the event's team is collected without touching a saved one.
JsonMap PopupLineUp::getLineUp() const {
  const JsonMap team = JsonMap::New();
  writeTeam(team);
  return team;
}

void PopupLineUp::onCopyTeamToSave() {
  PlayButtonSound();
  // The loop below reads the stored team and not the slots, so what is on screen has to be written
  // first.
  UpdateSetting();
  const JsonMap copy = JsonMap::New();
  std::vector<int> petIds;
  for (const auto& [key, id] : GameUtilities::GetCurrentDataTeam()) {
    const bool isGuardian = key == SettingKey::GUARDIAN;
    const int ownId = id.ToInt().Value();
    const JsonMap record = isGuardian ? OwnedGuardianRecord(ownId) : OwnedPetRecord(ownId);
    // An id without an owned record is neither sent nor counted in the power.
    if (record) copy.Set(key, record);
    if (record && !isGuardian) petIds.push_back(ownId);
  }
  const JsonMap main = copy.GetDictionary(SettingKey::MAIN);
  if (!main) return PopupController::Instance().ShowAlertBubble(Localised("no_main_pet"));

  // main is a handle into copy, so the avatar also ends up in the JSON that is sent.
  main.Set("avatar_id", UserInfo::AvatarId);
  copiedTeam = copy;
  Log::Debug("saveNewTeam {}", copy.ToJson());
  ServiceHelper::Instance().Waited().UpdateLineUpDefendArena(Bind(this, &PopupLineUp::onUpdateTeamComplete),
                                                             copy.ToJson(), UserInfo::Level, TeamSummary(petIds).Power);
}

void PopupLineUp::onUpdateTeamComplete(const std::string& result) {
  Log::Debug("onUpdateTeamComplete {}", result);
  // Any code but 1 ends here, and the OnCopyTeam listener is not told.
  if (GameUtilities::ParseStringToDictionary(result).GetInt("code") != 1) {
    return PopupController::Instance().ShowPopUpHack(true, true, {});
  }
  // The exchange empties copiedTeam while handing it over, so the same copy cannot be delivered
  // twice.
  OnCopyTeam.Take()(std::exchange(copiedTeam, {}));
  PopupController::Instance().ShowAlertBubble(Localised("copy_team_success"));
}

}  // namespace vorn
