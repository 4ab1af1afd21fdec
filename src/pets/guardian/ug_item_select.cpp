/*
 * Draws a guardian's card from the player's record and turns taps on it into a select or a summon
 * request. The owner sets `Id` before calling `InitData`, which looks up ownership and record and
 * then redraws picture, pieces and upgrade mark in one pass. That pass also sets `canSummon`,
 * which later decides what a tap on the card means, so the card has to be redrawn after the pieces
 * or the ownership change.
 */
#include "pets/guardian/ug_item_select.h"

#include "app/sound_controller.h"
#include "boot/sprite_atlas_helper.h"
#include "core/config/guardian_model.h"
#include "core/game_static.h"
#include "core/player/user_guardian.h"
#include "core/utilities/assets.h"
#include "core/utilities/records.h"
#include "core/utilities/views.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "pets/house/pet_readiness.h"

namespace vorn {

REGISTER_COMPONENT(UGItemSelect)

namespace {

constexpr float kMissingAlpha = 0.7f;

}  // namespace

void UGItemSelect::InitData() {
  HaveGuardian = GameUtilities::CheckHaveGuardian(Id);
  uGuardian = GameUtilities::GetUserGuardianById(Id);
  showGUIHave();
}

void UGItemSelect::showGUIHave() {
  GameUtilities::InitGuardianAvatar();
  imageGuardian->SetSprite(
      SpriteAtlasHelper::GetSpriteByName(GameStatic::GuardianAvatar, fmt::format("Guardian_{}", Id)));
  for (const Ref<Image>& image : {imageGuardian, imageGuardianFrame}) {
    if (HaveGuardian) {
      GameExtension::NormalColor(image);
    } else {
      GameExtension::GrayColor2(image);
    }
    // Set after the colour helpers, so this alpha is the one that stays.
    image->SetAlpha(HaveGuardian ? 1 : kMissingAlpha);
  }
  const Shared<GuardianModel> model = GameUtilities::GetGuardianModelById(Id);
  txtName->SetText(model ? model->Name : "");
  showPieces();
  checkNotifyUpgrade();
}

void UGItemSelect::showPieces() {
  // A guardian without a record counts as having no pieces. With 3 pieces, an owned guardian shows
  // "3", and one not owned shows "3/" followed by the number needed.
  const int pieces = uGuardian ? uGuardian->Piece.Value() : 0;
  canSummon = !HaveGuardian && pieces >= PetReadiness::kGuardianPieces;
  txtQuantity->SetText(HaveGuardian ? std::to_string(pieces)
                                    : fmt::format("{}/{}", pieces, PetReadiness::kGuardianPieces));
  btnSummon->SetActive(!HaveGuardian);
  if (transEffect) transEffect->SetActive(canSummon);
}

void UGItemSelect::checkNotifyUpgrade() {
  // Ownership is tested first because `uGuardian` may be null for a guardian the player lacks.
  const bool canUpgrade =
      HaveGuardian && (PetReadiness::CanLevelGuardian(*uGuardian) || PetReadiness::CanRaiseGuardianSkill(*uGuardian));
  if (canUpgrade) OnNotifyUpgrade(true);
  transNotify->SetActive(canUpgrade);
}

void UGItemSelect::onSelect() {
  (canSummon ? OnSummonGuardian : OnSelect)(Id);
  PlayButtonSound();
}

// Unlike `onSelect`, this does not look at `canSummon`. The button is shown for a guardian not yet
// owned whatever its pieces, so the listener has to expect too few.
void UGItemSelect::onClickSummon() {
  if (HaveGuardian) return;
  OnSummonGuardian(Id);
  PlayButtonSound();
}

}  // namespace vorn
