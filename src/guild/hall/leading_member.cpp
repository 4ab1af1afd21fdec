/*
 * Shows one member's name and pet, loading the pet's bundle first. Init starts the load,
 * onBundleLoaded drops answers that come too late, and showModel replaces the old model and fires
 * LoadPetComplete.
 */
#include "guild/hall/leading_member.h"

#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "core/game_utilities.h"
#include "core/utilities/assets.h"
#include "core/utilities/scene.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(LeadingMember)

namespace {

constexpr int kSkin = 1;
constexpr float kModelScale = 0.6f;

}  // namespace

void LeadingMember::Init(const JsonMap& member) {
  txtName->SetText(member.GetString("full_name"));
  const int petId = member.GetInt("avatar_id").Value();
  // A pet unloaded in the meantime cannot be reused, so its id is forgotten and the bundle is
  // loaded again; 0 stands for no pet.
  if (cachePetId != 0 && GameUtilities::CheckPetUnloaded(cachePetId)) cachePetId = 0;
  // Must be compared before cachePetId is overwritten, or every pet would look unchanged.
  const bool unchanged = petId == cachePetId;
  cachePetId = petId;
  const int load = ++loadCount;
  if (unchanged) return LoadPetComplete();
  AssetBundleHelper::Instance().LoadAssetBundle({AssetURLHelper::GetNameAssetPet(petId, kSkin)},
                                                Enums::TypeLoading::None, false,
                                                [self = Ref<LeadingMember>(this), petId, load] {
                                                  if (self) self->onBundleLoaded(petId, load);
                                                });
}

// A load that a later Init has overtaken would move the hall on twice.
void LeadingMember::onBundleLoaded(int petId, int load) {
  // After two calls of Init the count is 2, so the first load comes back with 1 and is dropped.
  if (!GetNode()->ActiveInTree() || load != loadCount) return;
  // Ends a showModel still waiting for its frame, so that two models are not put into one
  // container.
  StopAllRoutines();
  StartRoutine(showModel(petId));
}

Routine LeadingMember::showModel(int petId) {
  GameUtilities::ClearTransform(transContainerPet);
  co_await NextFrame();
  const Ref<PetController> pet = PetController::Create(petId, kSkin, transContainerPet, kModelScale);
  // Completion is reported below even when no pet was made, so a listener is not left waiting.
  if (pet) {
    pet->GetNode()->SetLocalPosition({0, 0});
    pet->SortingLayer("Pet");
    pet->SortingOrderBitmap(indexPet);
    pet->UpdateSkin(1);
    pet->PetStop();
  }
  LoadPetComplete();
}

}  // namespace vorn
