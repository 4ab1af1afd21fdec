/*
 * Shows a panel of pet cards and reports the chosen id through OnSelectPet. ShowListPiece fills it
 * with cards from the shared pool; a choice goes through onSelectHandle to the caller and then
 * closes the panel. Disabling the panel returns the cards and clears OnHide, so a caller adds that
 * hook for each showing.
 */
#include "shop/bag/bag_item_choose_pet.h"

#include <algorithm>

#include "app/sound_controller.h"
#include "core/config/pet_model.h"
#include "core/constants/name_prefab_constant.h"
#include "engine/ui/button.h"
#include "shop/bag/bag_select_gift_item.h"
#include "ui/lists/screen_pools.h"
#include "ui/widgets/scale_effects.h"

namespace vorn {

REGISTER_COMPONENT(BagItemChoosePet)

namespace {

constexpr float kZoomFrom = 0.7f;
constexpr float kZoomSeconds = 0.3f;

}  // namespace

void BagItemChoosePet::OnCreate() { btnClose->OnClick += Bind(this, &BagItemChoosePet::OnClickClose); }

void BagItemChoosePet::ShowListPiece(std::vector<Shared<PetModel>> models) {
  listPetSelected.clear();
  SetActive(true);
  // Returns the cards of an earlier call, so that showing the panel twice in a row does not list
  // them twice.
  clearAllOldItem();
  transMainUIHub->SetActive(true);
  if (const Ref<EffectScale> zoom = transMainUIHub->Get<EffectScale>()) zoom->RunZoomEffect(kZoomFrom, 1, kZoomSeconds);
  transNotHavePetSelect->SetActive(models.empty());
  transHavePetSelect->SetActive(!models.empty());
  // Highest id first.
  std::stable_sort(models.begin(), models.end(), [](const auto& a, const auto& b) { return a->Id > b->Id; });
  for (const Shared<PetModel>& model : models) {
    const Ref<Node> card = PoolBagItemController::Instance().GetGameObjectByName(NamePrefabConstant::BagSelectGiftItem);
    card->SetParent(transContainer);
    card->SetLocalPosition({0, 0});
    card->SetScale(1);
    const Ref<BagSelectGiftItem> item = card->Get<BagSelectGiftItem>();
    item->InitData(model->Id, false);
    // Assigned, not added: a pooled card may still hold the handler of an earlier use.
    item->OnSelect = Bind(this, &BagItemChoosePet::onSelectHandle);
    listItems.push_back(item);
  }
  OnComplete();
  AddActionBack(Bind(this, &BagItemChoosePet::OnClickClose));
}

// The caller gets the id before OnHide runs, so it knows the choice by the time it hears of the
// closing.
void BagItemChoosePet::onSelectHandle(int id) {
  OnSelectPet(id);
  OnClickClose();
}

void BagItemChoosePet::OnClickClose() {
  CallClose();
  PlayButtonSound();
}

// Closes without the button sound. OnHide has to run before anything disables the panel, because
// OnDisable clears it.
void BagItemChoosePet::CallClose() {
  transMainUIHub->SetActive(false);
  OnHide();
  RemoveBasicModule();
}

void BagItemChoosePet::clearAllOldItem() {
  // The pool may already be gone when the panel is disabled, hence the check; the references are
  // dropped either way.
  const Ref<PoolBagItemController> pool = PoolBagItemController::FindInstance();
  for (const Ref<BagSelectGiftItem>& item : listItems) {
    if (item && pool) pool->AddToPoolNow(item->GetNode());
  }
  listItems.clear();
}

void BagItemChoosePet::OnDisable() {
  clearAllOldItem();
  OnHide.Clear();
}

}  // namespace vorn
