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

namespace {

constexpr int kCardOrder = 105;
constexpr int kDraggedOrder = 106;

std::string teamKey(int index) { return fmt::format("line_up_{}", index + 1); }

void putRecord(const RealtimeObject& team, std::string_view key, const JsonMap& record) {
  if (record) team.PutObject(key, GameUtilities::NewFromJsonData(record.ToJson()));
}

}  // namespace

LineUpBasic::Slots PopupLineUpTeam::LineUpTeam::Places() const {
  return GameUtilities::AddToArray(Slots{MainSlot}, SupportSlots);
}

void PopupLineUpTeam::OnCreate() {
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
  readCache();
  currentIndexTeam = -1;
  for (int index = 0; index < maxTeam(); ++index) {
    const LineUpTeam& team = lineUpTeams[index];
    const bool held = !lineUp.GetObject(teamKey(index)).IsNullOrEmpty();
    if (!held && currentIndexTeam == -1) currentIndexTeam = index;
    const bool current = index == currentIndexTeam;
    team.TxtTurn->SetText(
        fmt::format("{}: {}/{}", Localised("turn"), turnsOf(index), ClubWarController::MAX_TURN_ATTACK));
    team.ImageLock->SetActive(held);
    team.ImageFocus->SetAlpha(current ? 1 : 0);
    team.GoFocus->SetActive(!current && !held && turnsOf(index) > 0);
    for (const Ref<PetSupportSlot>& slot : team.Places()) slot->InitSlot(this);
  }
  // The server's teams come first, so that a remembered pet gives way to its place in one of them.
  for (int index = 0; index < maxTeam(); ++index) {
    if (GetLockTeam(index)) fillTeam(index, lineUp.GetObject(teamKey(index)));
  }
  for (int index = 0; index < maxTeam(); ++index) {
    if (!GetLockTeam(index)) fillTeam(index, lineUpLocalCache.GetObject(teamKey(index)));
  }
}

void PopupLineUpTeam::readCache() {
  const std::string text = GameUtilities::GetStringPref(PrefsConstant::LOCAL_TEAM_CLUB_WAR, "", true);
  Log::Debug("localTeam {}", text);
  const JsonMap cache = GameExtension::TryToDictionary(text);
  if (!cache && !text.empty()) Log::Debug("lineUpLocalCache null");
  lineUpLocalCache = RealtimeObject::FromJson(cache);
}

void PopupLineUpTeam::fillTeam(int index, const RealtimeObject& team) {
  for (const Ref<PetSupportSlot>& slot : lineUpTeams[index].Places()) {
    const int petId = team.GetObject(slot->SlotKey).GetInt("pet_id");
    if (GetLockTeam(index) || !GameExtension::Contains(petIdsOf(allSlots()), petId)) slot->UpdatePet(petId);
  }
  updateGuardianSlot(index, team.GetObject(SettingKey::GUARDIAN).GetInt("guardian_id"));
  checkBonus(index);
}

Routine PopupLineUpTeam::finishOpening() {
  co_await NextFrame();
  for (int index = 0; index < maxTeam(); ++index) {
    const bool spent = turnsOf(index) == 0;
    for (const Ref<Graphic>& part : lineUpTeams[index].Card->GetAllInChildren<Graphic>(true)) part->SetGrey(spent);
    lineUpTeams[index].BtnStart->SetInteractable(!spent);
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

int PopupLineUpTeam::turnsOf(int index) const { return dataTurn.GetInt(fmt::format("turn_{}", index + 1)); }

LineUpBasic::Slots PopupLineUpTeam::allSlots() const {
  Slots slots;
  for (const LineUpTeam& team : lineUpTeams) slots = GameUtilities::AddToArray(std::move(slots), team.Places());
  return slots;
}

Ref<Node> PopupLineUpTeam::GetPetViewContainer(int indexTeam) const {
  return lineUpTeams.at(indexTeam).TransformPetView->GetNode();
}

bool PopupLineUpTeam::GetLockTeam(int indexTeam) const {
  return indexTeam == -1 || lineUpTeams.at(indexTeam).ImageLock->ActiveSelf();
}

void PopupLineUpTeam::checkBonus(int index) {
  if (index == -1) return;
  const LineUpTeam& team = lineUpTeams[index];
  const TeamSummary summary(petIdsOf(team.Places()));
  team.ImageBonusTeam->SetSprite(Resources::LoadSprite(summary.BonusPicture()));
  team.TxtPower->SetText(std::to_string(summary.Power));
}

// Editing.

void PopupLineUpTeam::OnSelectTeam_Editor(int index) {
  Log::Debug("OnSelectTeam_Editor {}", index);
  currentIndexTeam = index;
  for (int each = 0; each < maxTeam(); ++each) {
    lineUpTeams[each].ImageFocus->SetAlpha(each == index ? 1 : 0);
    lineUpTeams[each].GoFocus->SetActive(each != index && !GetLockTeam(each));
  }
}

void PopupLineUpTeam::onHandleClickPetSupport(const Ref<PetSupport>& listCard) {
  if (GetLockTeam(currentIndexTeam)) return;
  const LineUpTeam& team = lineUpTeams[currentIndexTeam];
  if (placePet(listCard, team.MainSlot, team.SupportSlots)) checkBonus(currentIndexTeam);
}

void PopupLineUpTeam::RevertPetView(const Ref<PetView>& card, int indexTeam) {
  if (!GetLockTeam(indexTeam)) removeCard(card, Bind(this, &PopupLineUpTeam::checkBonus, indexTeam));
}

void PopupLineUpTeam::HandleSlotBeginDrag(const Ref<PetView>& card) {
  settleCards();
  for (const LineUpTeam& team : lineUpTeams) {
    const bool holdsCard = team.TransformPetView->GetNode() == card->GetNode()->Parent();
    team.TransformPetView->SetSortingOrder(holdsCard ? kDraggedOrder : kCardOrder);
  }
}

void PopupLineUpTeam::HandleSlotEndDrag(const Ref<PetSupportSlot>& source) {
  Ref<PetSupportSlot> target;
  for (int index = 0; index < maxTeam(); ++index) {
    if (GetLockTeam(index)) continue;
    const LineUpTeam& team = lineUpTeams[index];
    if (const Ref<PetSupportSlot> support = supportUnder(source, team.SupportSlots)) target = support;
    if (!target && isOverMain(source, team.MainSlot)) {
      target = team.MainSlot;
      break;
    }
  }
  dropCard(source, target, Bind(this, [this, source, target] {
             checkBonus(source->IndexTeam);
             checkBonus(target->IndexTeam);
           }));
}

void PopupLineUpTeam::OnChoseGuardian(int index) {
  if (GetLockTeam(index)) return;
  showSelectGuardian();
  for (const Ref<GuardianSlot>& entry : guardianSlots) {
    entry->InitData(dicUsedGuardian, index);
    entry->OnSelectTeam = Bind(this, &PopupLineUpTeam::onSelectGuardian);
  }
}

void PopupLineUpTeam::onSelectGuardian(bool selected, const Ref<GuardianSlot>& entry, int index) {
  updateGuardianSlot(index, selected ? entry->Id : 0);
  for (const Ref<GuardianSlot>& each : guardianSlots) each->InitData(dicUsedGuardian, index);
}

void PopupLineUpTeam::updateGuardianSlot(int index, int id) {
  LineUpTeam& team = lineUpTeams[index];
  dicUsedGuardian[index] = team.GuardianId = id;
  showGuardian(id, team.ImageGuardian, team.ImageFrameGuardian);
  team.GoEffectFreeGuardian->SetActive(id < 1 && GameUtilities::GetNumGuardianOwned() > 0 && !GetLockTeam(index));
}

// Remembering and starting.

void PopupLineUpTeam::writeTeam(int index, const RealtimeObject& team) const {
  for (const Ref<PetSupportSlot>& slot : lineUpTeams[index].Places()) {
    putRecord(team, slot->SlotKey, OwnedPetRecord(slot->PetId));
  }
  putRecord(team, SettingKey::GUARDIAN, OwnedGuardianRecord(lineUpTeams[index].GuardianId));
}

void PopupLineUpTeam::saveToCache() {
  settleCards();
  for (int index = 0; index < maxTeam(); ++index) {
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
  saveToCache();
  PopupController& popups = PopupController::Instance();
  if (!lineUpTeams[index].MainSlot->HasPet()) return popups.ShowAlertBubble(Localised("no_main_pet"));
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
