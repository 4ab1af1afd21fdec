// The router's openers of the pet house and of the reveal of a new pet.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/asset_url_helper.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "pets/house/new_pet_layout.h"
#include "pets/house/pet_house_controller.h"

namespace vorn {
namespace {

void checkTimeLoadPetHouse(double startTime) { Log::Debug("checkTimeLoadPetHouse {}", Clock::RealTime() - startTime); }

}  // namespace

void MainGameController::ShowPetHouse(int tab) {
  // The start time is captured when the handler is made, so the log measures from this call until
  // OnComplete fires.
  PetHouseController::OnComplete += [startTime = Clock::RealTime()] { checkTimeLoadPetHouse(startTime); };
  PetHouseController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  ScreenRegistry::Register(petHouseController, {.main = true});
  // The tab travels in the capture, because OnShow can run only once the screen is there.
  OpenScreen(petHouseController, {{NameAssetBundle::PET_HOUSE}, NamePrefabConstant::PetHouseLayout},
             [tab](PetHouseController& house, bool) { house.OnShow(tab); });
}

// The pet's own bundle is needed every time, so the load is not skipped when the screen exists.
void MainGameController::ShowNewPet(int idPet, Action<> callBackClose, Action<> cbLoadComplete) {
  // Captures the id and both callbacks by value, since the load can finish after ShowNewPet has
  // returned. A null node means that nothing was created, and the existing NewPet is used again.
  const auto reveal = [=, this](const Ref<Node>& created) {
    if (created) NewPet = created->Get<NewPetLayout>();
    NewPet.Show();
    // Both callbacks are attached before OnShow, so that they are in place for whatever it sets
    // off.
    NewPet->callBackClose += callBackClose;
    NewPet->callBackLoadComplete += cbLoadComplete;
    NewPet->OnShow(idPet);
  };
  const std::string petBundle = AssetURLHelper::GetNameAssetPet(idPet, 1);
  ScreenRegistry::Register(NewPet, {.main = true});
  CreateScreen(NewPet, {{NameAssetBundle::NEW_PET, petBundle}, NamePrefabConstant::NewPetLayout}, Bind(this, reveal));
}

// Both routes open the same screen and differ only in the tab they pass, 1 or 2.
SCREEN_ROUTE(PetHouse, PetHouseController, [] { MainGameController::Instance().ShowPetHouse(1); })
SCREEN_ROUTE(PetHouseGuardians, PetHouseController, [] { MainGameController::Instance().ShowPetHouse(2); })

SCREEN_WITHOUT_ROUTE(NewPetLayout, "shown when the pet house combines a new pet", {"PetHouse", {"btnSummon"}})

}  // namespace vorn
