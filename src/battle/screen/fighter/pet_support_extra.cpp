/*
 * Runs a support pet's card in battle, which switches between a large face and a small PetSupport
 * card. InitData stores the fighter, picks the pet's support skill and loads the large picture.
 * CheckStatus then works out from the cooldown, the turn and the fighter's rage how both faces
 * look, and stores in canUse what a tap later relies on. Whoever changes one of those inputs has
 * to call it again for the card to follow.
 */
#include "battle/screen/fighter/pet_support_extra.h"

#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/fighter/pet_support.h"
#include "battle/screen/fighter/user_controller.h"
#include "battle/screen/game_main_basic.h"
#include "boot/asset_url_helper.h"
#include "boot/image_pet_helper.h"
#include "core/config/pet_model.h"
#include "core/config/skill_model.h"
#include "core/utilities/records.h"
#include "core/utilities/views.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(PetSupportExtra)

namespace {

constexpr int kAboveTutorialMask = 8;

}  // namespace

void PetSupportExtra::InitData(const Ref<UserController>& fighter, int newPetId, int newStar, int newLevel, int newSkin,
                               JsonMap newEquip) {
  userController = fighter;
  showPet(newPetId, newStar, newLevel, newSkin, std::move(newEquip));
  pickSkill();
  loadBigFace();
}

void PetSupportExtra::pickSkill() {
  const Shared<PetModel> model = GameUtilities::GetPetModelById(petId);
  // The skills are listed under the pet's skin, and the first support skill among them is taken.
  // An unknown pet gives an empty list, so the loop does not run.
  for (const auto skillId : model ? model->Skill.GetList(std::to_string(skin)).ToInts() : std::vector<ClampedInt>()) {
    const Shared<SkillModel> skill = GameUtilities::GetSkillModelById(skillId.Value());
    if (!skill || !skill->IsSupportSkill()) continue;
    skillModel = skill;
    break;
  }
  coolDownSkill = 0;
  cost = skillModel ? skillModel->AngryCost : 0;
}

void PetSupportExtra::loadBigFace() {
  txtTextLevel->SetText(std::to_string(level));
  imagePetExtra->SetSprite({});
  StartRoutine(AssetURLHelper::LoadPetAvatar(petId, "large", Bind(this, [this](const Sprite& card) {
                                               imagePetExtra->SetSprite(card);
                                               // Run again once the picture is in, so that its grey
                                               // or normal colour matches the present state.
                                               CheckStatus();
                                             })));
  if (const Shared<PetModel> model = GameUtilities::GetPetModelById(petId)) {
    StartRoutine(
        ImagePetHelper::LoadPetAvatarFrame(model->TypeRarity, "large", Bind(imagePetFrameExtra, &Image::SetSprite)));
  }
}

bool PetSupportExtra::isUsable() const {
  if (!skillModel || coolDownSkill > 0) return false;
  const Ref<GameMainBasic> screen = userController->GetGameMainBasic();
  // The turn and the fighter's own state count only for a card with IsMe set; for others a skill
  // off cooldown is enough.
  return !IsMe || (screen->IsTurn && screen->AllowUseSkill && userController->CanSkill());
}

void PetSupportExtra::CheckStatus() {
  for (const Ref<Node>& badge : {effectTurn, effectTurn2}) badge->SetActive(coolDownSkill > 0);
  for (const Ref<Text>& text : {txtTurn, txtTurn2}) text->SetText(std::to_string(coolDownSkill));

  canUse = isUsable();
  // Rage is kept apart from canUse: with a cost of 50 and 30 rage the card has its normal colours
  // and takes taps, but no focus effect.
  const bool paidFor = canUse && userController->Ap >= cost;
  effectFocus->SetActive(paidFor);
  if (paidFor) transformReady->SetActive(isReady);
  if (canUse) {
    GameExtension::NormalColor(imagePetExtra);
    starSprite->NormalColor();
    petSupport->NormalColor();
  } else {
    GameExtension::GrayColor(imagePetExtra);
    starSprite->GrayColor();
    petSupport->GrayColor();
    // The small card shows only while the large face is fully clear. The exact comparison works
    // because showFace sets the alpha to exactly 0 or 1.
    petSupport->SetActive(canvasGroupExtra->Alpha() == 0);
  }
}

// Stops at 0 and redraws nothing; the badges follow at the next CheckStatus.
void PetSupportExtra::UpdateCoolDown() { coolDownSkill = std::max(0, coolDownSkill - 1); }

void PetSupportExtra::ResetCooldown() {
  if (skillModel) coolDownSkill = skillModel->CoolDown;
  CheckStatus();
}

void PetSupportExtra::ShowGUIReady() {
  // The face is switched first, because CheckStatus reads the isReady and alpha that this sets.
  showFace(true);
  CheckStatus();
}

void PetSupportExtra::HideGUIReady() {
  transformReady->SetActive(false);
  showFace(false);
}

void PetSupportExtra::showFace(bool big) {
  isReady = big;
  GetNode()->SetScale(1);
  SetCanvasGroupExtra(big ? 1 : 0);
  // Activated before it is filled, since an inactive PetSupport skips loading its pictures.
  petSupport->SetActive(!big);
  petSupport->InitData(petId, star, level, skin, equip);
  // The boost is remembered here, so that a small card filled afresh is given its badge again.
  if (isBoosted) petSupport->ShowBoost();
}

void PetSupportExtra::ShowBoost() {
  isBoosted = true;
  showBoostBadge(true);
  petSupport->ShowBoost();
}

void PetSupportExtra::SetCanvasGroupExtra(float alpha) { canvasGroupExtra->SetAlpha(alpha); }

void PetSupportExtra::HidePetSupport() { petSupport->SetActive(false); }

void PetSupportExtra::ActiveSkill() {
  if (skillModel) userController->HandleUserClickSkill(this, petId);
}

void PetSupportExtra::OnPointerClick(const PointerEvent& event) {
  const Ref<GameMainBasic> screen = userController->GetGameMainBasic();
  // Uses canUse as the last CheckStatus left it, while the board is asked at the moment of the
  // tap; a swap in progress blocks the skill.
  if (canUse && screen->GetAllowAction() && !screen->gameBoardLogic->IsSwaping()) ActiveSkill();
}

void PetSupportExtra::FocusTutorial() {
  // A second call adds nothing, so there is one canvas to take away later.
  if (canvas) return;
  canvas = GetNode()->Add<Canvas>();
  canvas->SetSortingLayer("Game");
  canvas->SetSortingOrder(kAboveTutorialMask);
}

void PetSupportExtra::UnFocusTutorial() {
  // The member is emptied as the canvas is removed, so a repeated call does nothing and a later
  // FocusTutorial can add a new one.
  if (canvas) std::exchange(canvas, nullptr)->RemoveComponent();
}

}  // namespace vorn
