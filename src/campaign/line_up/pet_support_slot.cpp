/*
 * Keeps one place of a team and the card that stands in it. InitSlot must come before any pet is
 * put in, because the owner it stores decides the card's parent, scale, resting point and lock.
 * PetId and petView are meant to agree: filling and emptying set both, and after an outside swap
 * of petView, ReApplyData derives PetId again.
 */
#include "campaign/line_up/pet_support_slot.h"

#include "boot/prefabs_helper.h"
#include "campaign/line_up/line_up_basic.h"
#include "campaign/line_up/pet_view.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(PetSupportSlot)

namespace {

constexpr float kMoveSeconds = 0.11f;

}  // namespace

void PetSupportSlot::OnCreate() { defaultPosion = transformPetView->Position(); }

void PetSupportSlot::InitSlot(const Ref<LineUpBasic>& lineUp, Action<Ref<PetSupportSlot>> onClick) {
  owner = lineUp;
  HandleClick = std::move(onClick);
  // Set before EmptySlot, which draws the lock from it.
  IsOpen = UserInfo::Level >= LevelRequire;
  EmptySlot();
}

void PetSupportSlot::ShowGUISlot() {
  transformLock->SetActive(!IsOpen);
  // A place that needs no level shows no text.
  txtRequire->SetText(LevelRequire < 1 ? "" : fmt::format("Level: {}", LevelRequire));
  SetActive(true);
}

void PetSupportSlot::EmptySlot() {
  if (petView) petView->GetNode()->Destroy();
  petView = nullptr;
  PetId = 0;
  ShowGUISlot();
}

void PetSupportSlot::UpdatePet(int petId) {
  const Shared<UserPet> pet = GameUtilities::GetUserPetById(petId);
  if (!pet) return EmptySlot();
  UpdatePetDefend(petId, pet->Level.Value(), pet->Star.Value(), pet->Equip);
}

void PetSupportSlot::UpdatePetDefend(int petId, int level, int star, const JsonMap& equip) {
  if (petId < 1 || !GameUtilities::CheckHavePet(petId)) return EmptySlot();
  PetId = petId;
  // An existing card is reused and only shows the new pet, so replacing a pet does not create a
  // second card.
  if (!petView) CreatePetView();
  petView->ShowPetView(petId, level, star, equip);
}

void PetSupportSlot::CreatePetView() {
  petView = PrefabsHelper::CloneGameObject(prefabPetView, owner->GetPetViewContainer(IndexTeam), owner->CardScale());
  petView->GetNode()->SetPosition(owner->RestingPoint(*this));
  petView->petSupportSlot = this;
  // The lock is read once, when the card is created, and ReApplyData does not read it again.
  petView->IsLock = owner->GetLockTeam(IndexTeam);
  petView->IndexTeam = IndexTeam;
}

void PetSupportSlot::ReApplyData() {
  PetId = petView ? petView->CurrentPetId : 0;
  if (!petView) return;
  // After an exchange the card still points to its former place and team. Without these lines a
  // tap or drag would act on the wrong one.
  petView->petSupportSlot = this;
  petView->IndexTeam = IndexTeam;
  petView->GetNode()->SetParent(owner->GetPetViewContainer(IndexTeam), true);
}

Tween PetSupportSlot::TweenPetToPos(Vec2 position, Action<> onComplete) {
  if (!petView) return {};
  return Tweens::Move(petView->GetNode(), position, kMoveSeconds).OnComplete(std::move(onComplete));
}

void PetSupportSlot::SetPetViewToTop() {
  if (petView) petView->SetPetViewToTop();
}

// The card can be away from its place during a drag or a move, so its own position counts while
// there is one.
Vec2 PetSupportSlot::GetPositionPet() const { return (petView ? petView->GetNode() : GetNode())->Position(); }

void PetSupportSlot::OnPointerClick(const PointerEvent&) {
  if (hasAction()) HandleClick(this);
}

}  // namespace vorn
