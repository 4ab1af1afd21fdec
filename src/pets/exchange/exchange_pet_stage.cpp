/*
 * Puts a pet's model on a spot once its bundle has loaded, and holds the piece helpers that the
 * exchanges share. Show notes the wanted pet and starts the load; createPet builds the model when
 * the load ends, and FadeIn can replay the entrance later.
 */
#include "pets/exchange/exchange_pet_stage.h"

#include <algorithm>

#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "core/constants/gift_key.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/anim/tween.h"
#include "ui/rewards/general_item.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(ExchangePetStage)

namespace {

constexpr int kSkin = 1;
constexpr float kModelScale = 0.9f;
constexpr float kFadeSeconds = 1;
constexpr float kBadgeScale = 0.55f;

}  // namespace

void ExchangePetStage::Show(int petId, const Ref<Node>& effect) {
  Clear();
  wantedPetId = petId;
  const auto onLoaded = [this, petId, effect] {
    // Loads may finish late or out of order. If Show(7) is followed by Show(9), the callback for 7
    // finds 9 wanted and drops out; after Clear it finds 0.
    if (petId == wantedPetId) createPet(petId, effect);
  };
  AssetBundleHelper::Instance().LoadAssetBundle({AssetURLHelper::GetNameAssetPet(petId, kSkin)},
                                                Enums::TypeLoading::Waiting, true, Bind(this, onLoaded));
}

void ExchangePetStage::Clear() {
  wantedPetId = 0;
  pet = nullptr;
  GameUtilities::ClearTransform(GetNode());
}

void ExchangePetStage::createPet(int petId, const Ref<Node>& effect) {
  // Cleared again because showing the same pet twice lets both callbacks through, and the second
  // would add another model.
  GameUtilities::ClearTransform(GetNode());
  pet = PetController::Create(petId, kSkin, GetNode(), kModelScale);
  if (!pet) return;
  pet->SortingLayer("Pet");
  if (star != 0) pet->UpdateSkin(star);
  if (effect) FadeIn(effect);
}

void ExchangePetStage::FadeIn(const Ref<Node>& effect) {
  // Switching it off first plays it again.
  effect->SetActive(false);
  effect->SetActive(true);
  if (!pet) return;
  pet->SetAlpha(0);
  // The lambda holds its own reference to the model, so a fade that is under way does not jump to
  // a pet shown later.
  const auto setAlpha = [model = pet](double alpha) { model->SetAlpha(static_cast<float>(alpha)); };
  Tweens::Value(&*pet, 0, 1, kFadeSeconds, setAlpha).SetEase(Ease::Linear);
}

int PiecesOf(int petId) {
  const Shared<UserPet> pet = GameUtilities::GetUserPetById(petId);
  return pet ? pet->Piece() : 0;
}

void AddPieces(int petId, HoldingCount count) {
  const Shared<UserPet> pet = GameUtilities::GetUserPetById(petId);
  int pieces = pet ? pet->Piece() : 0;
  // The sum is made on a local copy and stored only if AddToHolding succeeds.
  if (pet && AddToHolding(pieces, count, "pieces")) pet->SetPiece(pieces);
}

std::string PiecesWithGain(int petId) {
  return fmt::format("{}<color=#00FF00>+{}</color>", PiecesOf(petId), kExchangedPieces);
}

void ShowPieceBadge(const Ref<Node>& holder, int petId) {
  holder->Parent()->SetActive(true);
  GameUtilities::ClearTransform(holder);
  const Ref<Node> card = GiftManager::Instance().GetGeneralItem(holder);
  card->Get<GeneralItem>()->InitData(GiftKey::PIECE, {{std::to_string(petId), 0}}, 0, kBadgeScale);
}

}  // namespace vorn
