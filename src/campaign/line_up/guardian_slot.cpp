/*
 * Shows one guardian as an entry that can be chosen, greyed when it is not available. The owner
 * sets Id before InitData, which reads it for the picture and the ownership check. A tap goes out
 * through both actions with the wanted state, and the owner answers through SetStateSelect.
 */
#include "campaign/line_up/guardian_slot.h"

#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "core/game_static.h"
#include "core/utilities/records.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widgets/color_helper.h"

namespace vorn {

REGISTER_COMPONENT(GuardianSlot)

namespace {

constexpr float kGreyAlpha = 0.7f;

}  // namespace

void GuardianSlot::OnCreate() { btnSelect->OnClick += Bind(this, &GuardianSlot::onSelect); }

void GuardianSlot::OnDisable() {
  // Listeners last only while the entry is shown, so an owner has to subscribe again after each
  // hiding.
  OnSelect.Clear();
  OnSelectTeam.Clear();
}

void GuardianSlot::InitData(bool selected) {
  HaveGuardian = GameUtilities::CheckHaveGuardian(Id);
  imageGuardian->SetSprite(
      SpriteAtlasHelper::GetSpriteByName(GameStatic::GuardianAvatar, fmt::format("Guardian_{}", Id)));
  SetStateSelect(selected);
  showGUIHave(HaveGuardian);
}

// With `used` {0: 5, 1: 7} and team 0, guardian 5 is selected and can be tapped, while guardian 7
// is selected but grey.
void GuardianSlot::InitData(const std::map<int, int>& used, int indexTeam) {
  currentIndexTeam = indexTeam;
  bool usedByAny = false;
  bool usedByOther = false;
  for (const auto& [team, guardianId] : used) {
    if (guardianId != Id) continue;
    usedByAny = true;
    if (team != indexTeam) usedByOther = true;
  }
  InitData(usedByAny);
  // This must follow InitData, which enables the button for every guardian the player has.
  if (usedByOther) showGUIHave(false);
}

void GuardianSlot::SetStateSelect(bool selected) {
  isSelected = selected;
  showIconSelected();
}

void GuardianSlot::showIconSelected() {
  const Color tint = isSelected ? ColorHelper::GreyDisable : ColorHelper::White;
  imageSelected->SetActive(isSelected);
  imageGuardian->SetColor(tint);
  imageGuardianFrame->SetColor(tint);
  txtSelect->SetText(Localised(isSelected ? "cancel" : "select"));
}

void GuardianSlot::showGUIHave(bool available) {
  imageGuardian->SetGrey(!available, kGreyAlpha);
  imageGuardianFrame->SetGrey(!available, kGreyAlpha);
  btnSelect->SetInteractable(available);
}

void GuardianSlot::onSelect() {
  if (!HaveGuardian) return;
  const bool wanted = !isSelected;
  OnSelect(wanted, this);
  OnSelectTeam(wanted, this, currentIndexTeam);
  // Redraws whatever state the owner has left, so a refused request keeps the old look.
  showIconSelected();
}

}  // namespace vorn
