/*
 * Holds the editing rules shared by line-ups of several teams: which team has the focus, which are
 * locked, and where a tapped or dragged pet may go. A team's lock is the active state of its lock
 * image, so initLocks has to run before anything that asks GetLockTeam, including fillTeam.
 * Changes to the places end in checkBonus, which is virtual so that a screen can show more than
 * the bonus picture. fillTeam and writeTeam are counterparts: one reads a team's record into the
 * places, the other writes the places into a record.
 */
#include "campaign/line_up/three_team_line_up.h"

#include "campaign/line_up/guardian_slot.h"
#include "campaign/line_up/pet_support_slot.h"
#include "campaign/line_up/pet_view.h"
#include "campaign/line_up/team_record.h"
#include "core/constants/setting_key.h"
#include "core/game_utilities.h"
#include "core/utilities/collections.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "engine/ui/image.h"

namespace vorn {

REGISTER_COMPONENT(ThreeTeamLineUp)

namespace {

constexpr int kCardOrder = 105;
constexpr int kDraggedOrder = 106;

void putRecord(const RealtimeObject& team, std::string_view key, const JsonMap& record) {
  // An absent record leaves the key as it was, so an empty place adds nothing to the team.
  if (record) team.PutObject(key, GameUtilities::NewFromJsonData(record.ToJson()));
}

}  // namespace

std::string ThreeTeamLineUp::teamKey(int index) { return fmt::format("line_up_{}", index + 1); }

LineUpBasic::Slots ThreeTeamLineUp::LineUpTeam::Places() const {
  return GameUtilities::AddToArray(Slots{MainSlot}, SupportSlots);
}

void ThreeTeamLineUp::initLocks(const RealtimeObject& held) {
  currentIndexTeam = -1;
  for (int index = 0; index < maxTeam(); ++index) {
    const LineUpTeam& team = lineUpTeams[index];
    const bool locked = !held.GetObject(teamKey(index)).IsNullOrEmpty();
    // The first open team takes the focus. If team 1 is held and 2 and 3 are open, the focus index
    // becomes 1, and only team 3 can show the editing hint.
    if (!locked && currentIndexTeam == -1) currentIndexTeam = index;
    team.ImageLock->SetActive(locked);
    team.ImageFocus->SetAlpha(index == currentIndexTeam ? 1 : 0);
    for (const Ref<PetSupportSlot>& slot : team.Places()) slot->InitSlot(this);
  }
  // The hints come last because they depend on the final focus and on the lock images set above.
  for (int index = 0; index < maxTeam(); ++index) {
    lineUpTeams[index].GoFocus->SetActive(index != currentIndexTeam && invitesEditing(index));
  }
}

void ThreeTeamLineUp::fillTeam(int index, const RealtimeObject& team, bool evenIfPlaced) {
  for (const Ref<PetSupportSlot>& slot : lineUpTeams[index].Places()) {
    const int petId = team.GetObject(slot->SlotKey).GetInt("pet_id").Value();
    // The placed pets are collected anew for each place, so a pet put in by an earlier step of
    // this same loop counts as placed too.
    if (evenIfPlaced || !GameExtension::Contains(petIdsOf(allSlots()), petId)) slot->UpdatePet(petId);
  }
  updateGuardianSlot(index, team.GetObject(SettingKey::GUARDIAN).GetInt("guardian_id").Value());
  checkBonus(index);
}

LineUpBasic::Slots ThreeTeamLineUp::allSlots() const {
  Slots slots;
  for (const LineUpTeam& team : lineUpTeams) slots = GameUtilities::AddToArray(std::move(slots), team.Places());
  return slots;
}

Ref<Node> ThreeTeamLineUp::GetPetViewContainer(int indexTeam) const {
  return lineUpTeams.at(indexTeam).TransformPetView->GetNode();
}

bool ThreeTeamLineUp::GetLockTeam(int indexTeam) const {
  // Answering true for -1 lets callers leave before they index the teams with it. Any other index
  // outside the list makes at() throw.
  return indexTeam == -1 || lineUpTeams.at(indexTeam).ImageLock->ActiveSelf();
}

void ThreeTeamLineUp::checkBonus(int index) {
  if (index == -1) return;
  const LineUpTeam& team = lineUpTeams[index];
  team.ImageBonusTeam->SetSprite(Resources::LoadSprite(TeamSummary(petIdsOf(team.Places())).BonusPicture()));
}

// Editing.

void ThreeTeamLineUp::OnSelectTeam_Editor(int index) {
  Log::Debug("OnSelectTeam_Editor {}", index);
  // The index is taken even for a locked team; taps on the pet list then change nothing, because
  // onHandleClickPetSupport checks the lock.
  currentIndexTeam = index;
  for (int each = 0; each < maxTeam(); ++each) {
    lineUpTeams[each].ImageFocus->SetAlpha(each == index ? 1 : 0);
    lineUpTeams[each].GoFocus->SetActive(each != index && !GetLockTeam(each));
  }
}

void ThreeTeamLineUp::onHandleClickPetSupport(const Ref<PetSupport>& listCard) {
  if (GetLockTeam(currentIndexTeam)) return;
  const LineUpTeam& team = lineUpTeams[currentIndexTeam];
  // The bonus is worked out again only when placePet reports a change.
  if (placePet(listCard, team.MainSlot, team.SupportSlots)) checkBonus(currentIndexTeam);
}

void ThreeTeamLineUp::RevertPetView(const Ref<PetView>& card, int indexTeam) {
  // The team's index is bound into the callback, so the bonus refreshed is that of the card's own
  // team and not of the focused one.
  if (!GetLockTeam(indexTeam)) removeCard(card, Bind(this, &ThreeTeamLineUp::checkBonus, indexTeam));
}

/// The dragged card's team draws above the others, and stays so after the drag.
void ThreeTeamLineUp::HandleSlotBeginDrag(const Ref<PetView>& card) {
  settleCards();
  for (const LineUpTeam& team : lineUpTeams) {
    // The team is recognised by the card's parent node, which is compared with the node of each
    // team's card canvas.
    const bool holdsCard = team.TransformPetView->GetNode() == card->GetNode()->Parent();
    team.TransformPetView->SetSortingOrder(holdsCard ? kDraggedOrder : kCardOrder);
  }
}

/// A support place of a later team may replace one found earlier; a main place ends the search.
void ThreeTeamLineUp::HandleSlotEndDrag(const Ref<PetSupportSlot>& source) {
  Ref<PetSupportSlot> target;
  for (int index = 0; index < maxTeam(); ++index) {
    // Locked teams are passed over, so a card can never be dropped into one.
    if (GetLockTeam(index)) continue;
    const LineUpTeam& team = lineUpTeams[index];
    if (const Ref<PetSupportSlot> support = supportUnder(source, team.SupportSlots)) target = support;
    // Once a support place has been found, main places are no longer tested: a hit on a support
    // place of team 1 wins over one on the main place of team 2.
    if (!target && isOverMain(source, team.MainSlot)) {
      target = team.MainSlot;
      break;
    }
  }
  dropCard(source, target, Bind(this, [this, source, target] {
             // A move between teams changes both of them. Within one team the same bonus is simply
             // worked out twice.
             checkBonus(source->IndexTeam);
             checkBonus(target->IndexTeam);
           }));
}

void ThreeTeamLineUp::OnChoseGuardian(int index) {
  if (GetLockTeam(index)) return;
  showSelectGuardian();
  for (const Ref<GuardianSlot>& entry : guardianSlots) {
    entry->InitData(dicUsedGuardian, index);
    entry->OnSelectTeam = Bind(this, &ThreeTeamLineUp::onSelectGuardian);
  }
}

void ThreeTeamLineUp::onSelectGuardian(bool selected, const Ref<GuardianSlot>& entry, int index) {
  // Deselecting passes 0, which empties the guardian place.
  updateGuardianSlot(index, selected ? entry->Id : 0);
  // Every entry is given the map again, since one choice changes which guardians count as used.
  for (const Ref<GuardianSlot>& each : guardianSlots) each->InitData(dicUsedGuardian, index);
}

void ThreeTeamLineUp::updateGuardianSlot(int index, int id) {
  LineUpTeam& team = lineUpTeams[index];
  if (id > 0 && !OwnedGuardianRecord(id)) id = 0;
  // The team and the map get the same id, after an unowned one has been turned into 0. If id 7 is
  // not owned, both hold 0 and writeTeam adds no guardian.
  dicUsedGuardian[index] = team.GuardianId = id;
  showGuardian(id, team.ImageGuardian, team.ImageFrameGuardian);
  // The effect marks an empty guardian place that the player could fill: the team is open and at
  // least one guardian is owned.
  team.GoEffectFreeGuardian->SetActive(id < 1 && GameUtilities::GetNumGuardianOwned() > 0 && !GetLockTeam(index));
}

void ThreeTeamLineUp::writeTeam(int index, const RealtimeObject& team) const {
  for (const Ref<PetSupportSlot>& slot : lineUpTeams[index].Places()) {
    putRecord(team, slot->SlotKey, OwnedPetRecord(slot->PetId));
  }
  putRecord(team, SettingKey::GUARDIAN, OwnedGuardianRecord(lineUpTeams[index].GuardianId));
}

}  // namespace vorn
