/*
 * Fills the list of boosted pets from GameStatic::ConfigPetBoost, one cloned row per approved
 * entry. Each row loads its own pictures and runs its own countdown, and hides itself when the
 * time is up. The controller can be filled repeatedly while open, because each fill discards the
 * old rows first. A row's button leads on to the summon screen.
 */
#include "pets/summon/boost_pet_controller.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/asset_url_helper.h"
#include "boot/image_pet_helper.h"
#include "boot/localised.h"
#include "core/config/pet_boost_model.h"
#include "core/config/pet_model.h"
#include "core/game_static.h"
#include "core/timer_controller.h"
#include "core/utilities/assets.h"
#include "core/utilities/formatting.h"
#include "core/utilities/records.h"
#include "engine/scene/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "pets/summon/summon_pet_manager.h"
#include "ui/widgets/number_image.h"

namespace vorn {

REGISTER_COMPONENT(BoostPetItem)
REGISTER_COMPONENT(BoostPetController)

void BoostPetItem::InitData(const PetBoostModel& model) {
  // The model is used without a check, which holds because showRows skips pets that have none.
  const Shared<PetModel> pet = GameUtilities::GetPetModelById(model.PetId);
  txtPetName->SetText(pet->Name);
  imageBranch->SetSprite(GameUtilities::GetSpriteBranch(pet->Branch));
  ImagePetHelper::LoadPetAvatarFrame2(pet->TypeRarity, "large", Bind(imageFrame, &Image::SetSprite));
  StartRoutine(ImagePetHelper::LoadPetAvatar(model.PetId, "large", Bind(rawImagePet, &Image::SetSprite)));
  numberImage->ShowText(fmt::format("{}%", model.Boost), {}, "number-number");
  showBackground(model.BgName);

  // Ends a timer left from an earlier fill, so that two countdowns do not write to the same text.
  destroyTimer();
  timerController = GameUtilities::CreateTimer(GetNode());
  timerController->InitTimer(SecondsUntil(model.ExpiredTime), Bind(this, &BoostPetItem::onTimer),
                             Bind(this, &BoostPetItem::onTimeEnd));
}

void BoostPetItem::showBackground(const std::string& name) {
  // The background stays transparent until its picture arrives, so an empty or outdated image is
  // not seen meanwhile.
  rawImageBg->SetAlpha(0);
  const auto show = [this](Sprite picture) {
    rawImageBg->SetSprite(std::move(picture));
    rawImageBg->SetAlpha(1);
  };
  StartRoutine(AssetURLHelper::LoadTextureBoostPet(name, Bind(this, show)));
}

void BoostPetItem::onTimer(int seconds) { txtTimer->SetText(GameUtilities::ConvertSecondToHHMMSS(seconds)); }

void BoostPetItem::onTimeEnd() {
  destroyTimer();
  // Only this row goes; the list and its other rows stay as they are.
  SetActive(false);
}

void BoostPetItem::destroyTimer() {
  if (timerController) timerController->DestroyTimer();
  timerController = nullptr;
}

void BoostPetItem::onGet() {
  MainGameController& router = MainGameController::Instance();
  // These steps are queued before the summon screen is opened and run when its OnComplete fires.
  // Until then the list, the pet house and home stay in place behind the load.
  SummonPetManager::OnComplete += Bind(&router, &MainGameController::HideBoostPet);
  SummonPetManager::OnComplete += Bind(&router, &MainGameController::HidePetHouse);
  SummonPetManager::OnComplete += Bind(&router, &MainGameController::HideHome);
  router.ShowSummonPet();
}

void BoostPetController::InitData(int order) {
  SetActive(true);
  if (order != -1) canvas->SetSortingOrder(order);
  const bool isEmpty = GameStatic::ConfigPetBoost.empty();
  txtNoHaveBoostPet->SetText(isEmpty ? Localised("no_have_pet_boost") : "");
  transformScrollView->SetActive(!isEmpty);
  showRows();
  AddActionBack(Bind(this, &BoostPetController::onClose));
}

void BoostPetController::showRows() {
  // InitData runs again when the background pictures have been cached, and without this step every
  // row would appear twice.
  transformContent->DestroyChildren();
  for (const auto& [petId, boost] : GameStatic::ConfigPetBoost) {
    // Leaves out entries that are not approved and pets without a model, which the row could not
    // show.
    if (!boost->ApproveBoost() || !GameUtilities::GetPetModelById(petId)) continue;
    prefabItem->GetNode()->Clone(transformContent)->Get<BoostPetItem>()->InitData(*boost);
  }
}

void BoostPetController::onClose() {
  PlayButtonSound();
  SetActive(false);
  RemoveBasicModule();
}

}  // namespace vorn
