/*
 * Draws one slot of an awakening's price and lets the player fill it. A slot is set up either
 * through InitMainPet, for the awakened pet's own pieces, or through InitInfo, for a material that
 * starts out empty. A tap opens the manager's picker with the candidates in two groups. The choice
 * comes back through SelectPetComplete, which redraws this slot and then has the manager refresh
 * the dots of the shown material slots, because a pet chosen in one slot is barred from the
 * others.
 */
#include "pets/awaken/awaken_pet_required.h"

#include <algorithm>

#include "app/sound_controller.h"
#include "boot/image_pet_helper.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_pet.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "pets/awaken/awaken_pet_manager.h"
#include "ui/widgets/effect_scale_click.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(AwakenPetRequired)

void AwakenPetRequired::OnCreate() {
  AwakenManager = GetNode()->GetInParent<AwakenPetManager>();
  if (const Ref<EffectScaleClick> press = GetComponent<EffectScaleClick>()) {
    press->HandleClick = Bind(this, &AwakenPetRequired::OnClickSelectPet);
  }
}

void AwakenPetRequired::InitMainPet(const UserPet& pet, int piecesNeeded) {
  awakened = pet.PetMod;
  showKind(awakened->Type, /*showsElement=*/true);
  goStar->ShowNumber(pet.Star.Value());
  showPet(pet, piecesNeeded);
}

void AwakenPetRequired::InitInfo(const JsonMap& entry, const Shared<PetModel>& awakenedPet) {
  awakened = awakenedPet;
  selectedId = 0;
  // Read leaves absent keys alone, so without this reset a reused slot would keep demands of the
  // pet shown before.
  need = {};
  need.Read(entry);
  showKind(need.type, need.is_branch);
  goStar->ShowNumber(need.star);
  updateImagePetDefault();
}

void AwakenPetRequired::showKind(int type, bool showsElement) {
  imgPiece->SetSprite(AwakenManager->PieceIcon(type));
  imgBrand->SetActive(showsElement);
  imgBrand->SetSprite(GameUtilities::GetSpriteBranch(awakened->Branch));
}

void AwakenPetRequired::showPet(const UserPet& pet, int piecesNeeded) {
  showCount(pet.Piece(), piecesNeeded);
  imgPlus->SetActive(false);
  imgPetDefault->SetGrey(false);
  // Stops a load still running for an earlier picture, which could otherwise finish later and
  // cover the new one.
  StopAllRoutines();
  StartRoutine(setImage(pet.Id, pet.PetMod->TypeRarity));
}

void AwakenPetRequired::updateImagePetDefault() {
  if (IsSelected()) return showPet(*GameUtilities::GetUserPetById(selectedId), need.quantity);
  txtQuantity->SetText(fmt::format("<color=red>0/{}</color>", need.quantity));
  imgPlus->SetActive(true);
  imgPetDefault->SetSprite(resoucePetDefault);
  imgPetDefault->SetGrey(true);
  imgPetFrame->SetSprite(emptyFrame);
  StopAllRoutines();
  // Type 0 accepts pets of several types, so there is no single frame to load and the empty one
  // stays.
  if (need.type != 0) StartRoutine(loadFrame(need.type));
}

void AwakenPetRequired::showCount(int pieces, int needed) {
  // Equal counts are enough: 39/40 is red, 40/40 is green.
  txtQuantity->SetText(fmt::format("<color={}>{}/{}</color>", pieces < needed ? "red" : "#00FF00FF", pieces, needed));
}

Routine AwakenPetRequired::setImage(int petId, int rarity) {
  co_await ImagePetHelper::LoadPetAvatar(petId, "small", Bind(&*imgPetDefault, &Image::SetSprite));
  co_await loadFrame(rarity);
}

Routine AwakenPetRequired::loadFrame(int rarity) {
  return ImagePetHelper::LoadPetAvatarFrame(rarity, "small", Bind(&*imgPetFrame, &Image::SetSprite));
}

// Looks the pieces up at each call, so a slot that was filled can fall short once the pet's pieces
// are spent elsewhere.
bool AwakenPetRequired::IsEnough() const {
  const Shared<UserPet> pet = GameUtilities::GetUserPetById(selectedId);
  return IsSelected() && pet && pet->Piece() >= need.quantity;
}

void AwakenPetRequired::checkNofifyPetRequired() {
  // The readiness object is built for this one question, as its checks use up the pieces they
  // copy.
  ShowNotify(!IsSelected() && AwakenReadiness().CanFill(need, *awakened, chosenElsewhere()));
}

void AwakenPetRequired::OnClickSelectPet() {
  if (AwakenManager->isAwaking) return;
  const Ref<SelectMultiPetManager> picker = AwakenManager->selectMultiPetLayout;
  picker->ShowListPiece(GetListPetByRequired(), selectedId, need);
  // Assigned, not added: the picker serves several slots, and its choice must reach only the one
  // tapped last.
  picker->OnSelectPet = Bind(this, &AwakenPetRequired::SelectPetComplete);
  picker->OnGoToAwaken = Bind(&*AwakenManager, &AwakenPetManager::OnShowInfoPet);
  PlayButtonSound();
}

std::vector<int> AwakenPetRequired::chosenElsewhere() const {
  std::vector<int> ids;
  for (const Ref<AwakenPetRequired>& slot : AwakenManager->ListPetRequired) {
    // This slot's own choice is left out of the list, so the pet already chosen here is still
    // offered when the picker reopens.
    if (&*slot != this && slot->IsSelected()) ids.push_back(slot->selectedId);
  }
  return ids;
}

SelectMultiPetManager::Candidates AwakenPetRequired::GetListPetByRequired() const {
  const std::vector<int> excluded = chosenElsewhere();
  std::vector<PetData> pets;
  for (const Shared<PetModel>& model : GameStatic::ConfigPetModel) {
    const bool isFree = std::find(excluded.begin(), excluded.end(), model->Id) == excluded.end();
    if (model->CanOwned && isFree && need.Admits(*model, *awakened)) {
      pets.push_back({model, GameUtilities::GetUserPetById(model->Id)});
    }
  }
  // The sort is stable, so pets with equal stars keep their order in the configuration, in both
  // groups.
  std::stable_sort(pets.begin(), pets.end(), [](const PetData& a, const PetData& b) { return a.Star() > b.Star(); });

  SelectMultiPetManager::Candidates candidates;
  for (const PetData& pet : pets) {
    // For a need of 5 stars and 40 pieces, an owned pet with 6 stars and 39 pieces goes to the
    // others.
    const bool qualifies = pet.Owned() && pet.Star() >= need.star && pet.Piece() >= need.quantity;
    (qualifies ? candidates.qualifying : candidates.others).push_back(pet);
  }
  return candidates;
}

void AwakenPetRequired::SelectPetComplete(int id) {
  // Stored before the redraw, which reads it to decide between a chosen pet and the empty look. An
  // id of 0 empties the slot again.
  selectedId = id;
  updateImagePetDefault();
  AwakenManager->UpdatePetItemAfterSelectPetRequired();
}

}  // namespace vorn
