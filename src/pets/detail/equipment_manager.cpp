/*
 * Keeps three records of a pet's equipment in step: the pet's Equip map, the Used count of each
 * stack and the cells on screen. putOn and takeOff change all three together, so other methods go
 * through them. A wear request keeps its items in dicWear and applies them when the server
 * accepts; a removal is applied first and put back on refusal. After an accepted change,
 * showChange redraws the bonuses and the dots.
 */
#include "pets/detail/equipment_manager.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "core/player/user_pet.h"
#include "core/player/user_stocks.h"
#include "core/utilities/records.h"
#include "engine/anim/tween.h"
#include "net/http/service_helper.h"
#include "pets/detail/detail_support.h"
#include "pets/detail/pet_offers.h"
#include "pets/detail/select_equip_manager.h"
#include "pets/detail/ui_upgrade_pet_manager.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "ui/lists/screen_pools.h"
#include "ui/rewards/equip_item_controller.h"

namespace vorn {

REGISTER_COMPONENT(EquipmentManager)
ON_RELOAD(EquipmentManager::DisposeEvent)

namespace {

constexpr int kAllSlots = 0;
constexpr float kWornCellScale = 0.8f;
constexpr float kAutoWearHookSeconds = 1.5f;
constexpr int kStepAfterAutoWear = 2500;
constexpr int kStepAfterSecondAutoWear = 3800;

UpgradePetManager& detail() { return UpgradePetManager::Kept(); }

// Used decides whether a stack still has a free copy to offer, so each slot change has to be
// counted here. An id without a stack is skipped.
void addUsed(int id, int change) {
  if (const Shared<UserEquip> stack = GameUtilities::getUserEquipById(id)) stack->Used += change;
}

void hideTutorialHand() {
  if (const auto& tutorial = MainGameController::Instance().tutorialController) tutorial->HideHand3();
}

}  // namespace

Shared<UserPet> EquipmentManager::petUser() { return GameUtilities::GetUserPetById(detail().curIDPet); }

// Slots count from 1 and the vector from 0, so slot 3 is slots[2]. kAllSlots must not be passed
// here: at() throws for it.
Ref<Node> EquipmentManager::partOf(int slot, const char* name) const { return slots.at(slot - 1)->Find(name); }

// The cells on show may belong to the pet opened before, so they are cleared through
// listItemWearing and not through the current pet's slots.
void EquipmentManager::OnActiveTab() {
  SetActive(true);
  oSelectEquip->SetActive(false);
  canWear = true;
  while (!listItemWearing.empty()) removeCell(listItemWearing.begin()->first);
  for (const int slot : kSlotsInWearOrder) {
    partOf(slot, "effect")->SetActive(false);
    if (const int id = getEquipIdWearing(*petUser(), slot)) showCell(slot, id);
  }
  showDots();
}

void EquipmentManager::OnDisable() { RemoveBasicModule(); }

// takeOff has to come first, because it reads the old id from the pet. When slot 2 goes from 14 to
// 17, Used falls by one for 14 and rises by one for 17.
void EquipmentManager::putOn(int slot, int id) {
  takeOff(slot);
  petUser()->Equip.Set(std::to_string(slot), id);
  showCell(slot, id);
  addUsed(id, 1);
}

// The id is read before the slot is set to 0, since the count and the cell both still need it. An
// empty slot is left alone.
void EquipmentManager::takeOff(int slot) {
  const int id = getEquipIdWearing(*petUser(), slot);
  if (id == 0) return;
  addUsed(id, -1);
  petUser()->Equip.Set(std::to_string(slot), 0);
  removeCell(id);
}

void EquipmentManager::showCell(int slot, int id) {
  const Ref<EquipItemController> cell = TakeEquipCell(id, 0, partOf(slot, "itemContainer"), kWornCellScale);
  cell->AddEventClickItem(Bind(this, &EquipmentManager::onClickWornItem));
  // The id is enough as a key because an item's type fits it to a single slot.
  listItemWearing[id] = cell->GetNode();
}

// Call this only for an id that has a cell: the index operator would otherwise add an empty entry
// and hand that to the pool.
void EquipmentManager::removeCell(int id) {
  PoolEquipController::Instance().AddToPoolNow(listItemWearing[id]);
  listItemWearing.erase(id);
}

void EquipmentManager::onClickWornItem(int id) {
  MainGameController::Instance().ShowTooltipEquip(id, petUser(), Bind(this, &EquipmentManager::onChangeEquip),
                                                  Bind(this, &EquipmentManager::OnClickDisrobing), "");
}

// A better item lights "notify" on a worn slot and "imgPlus" on an empty one, so a slot shows at
// most one of them. The quick wear mark lights when at least one slot can improve.
void EquipmentManager::showDots() {
  const UserPet& pet = *petUser();
  bool any = false;
  for (const int slot : kSlotsInWearOrder) {
    const bool better = HasBetterEquip(pet, slot);
    const bool empty = getEquipIdWearing(pet, slot) == 0;
    partOf(slot, "notify")->SetActive(better && !empty);
    partOf(slot, "imgPlus")->SetActive(better && empty);
    any = any || better;
  }
  transNotifyQuickWear->SetActive(any);
}

// Call this after Equip and Used have changed, since showDots works from both.
void EquipmentManager::showChange(bool isEffect) {
  detail().UpdateBonusFromEquip(true, isEffect);
  detail().uiUpgradepet->ShowInfoPetPanel();
  detail().CheckNotifyEquipTab();
  showDots();
}

// Acts on empty slots only; a worn cell has its own handler, onClickWornItem, whose tooltip leads
// to changing or taking off.
void EquipmentManager::OnClickWearWeapon(int slot) {
  if (TutorialState::CheckBlockByTutorial(DetailStep::kOpenEquipment, DetailStep::kAutoWear,
                                          DetailStep::kSecondOpenEquipment, DetailStep::kSecondAutoWear)) {
    return;
  }
  if (getEquipIdWearing(*petUser(), slot) == 0) onChangeEquip(slot);
}

// While the list is open, the back action closes the list. onListClosed then gives it back to the
// main panel.
void EquipmentManager::onChangeEquip(int slot) {
  oSelectEquip->ShowListUserEquipment(getListEquipByType(slot), slot);
  oSelectEquip->AddEventSelectEquip(Bind(this, &EquipmentManager::OnSelectItemEquipComplete));
  SelectEquipManager::OnClose += Bind(this, &EquipmentManager::onListClosed);
  AddActionBack(Bind(oSelectEquip, &SelectEquipManager::OnClickClose));
}

void EquipmentManager::onListClosed() {
  RemoveBasicModule();
  detail().uiUpgradepet->AddBackAction();
}

void EquipmentManager::OnSelectItemEquipComplete(int slot, int id) {
  dicWear = {{slot, id}};
  sendWear();
  oSelectEquip->RemoveEventSelectEquip(Bind(this, &EquipmentManager::OnSelectItemEquipComplete));
}

// Slots whose best item is already worn are left out, and no request goes out when none can
// improve.
void EquipmentManager::OnClickAutoWear() {
  if (!canWear) return;
  dicWear.clear();
  for (const int slot : kSlotsInWearOrder) {
    if (HasBetterEquip(*petUser(), slot)) dicWear.push_back({slot, getTheBestItemByType(*petUser(), slot)});
  }
  if (!dicWear.empty()) sendWear();
}

// The answer handler puts on whatever dicWear holds, so it must stay as sent until the reply.
// canWear holds off another auto wear meanwhile.
void EquipmentManager::sendWear() {
  std::vector<int> ids;
  for (const SlotItem& item : dicWear) ids.push_back(item.id);
  canWear = false;
  ServiceHelper::Instance().Waited().OnWearEquipPet(Bind(this, &EquipmentManager::CallApiWearEquipComplete),
                                                    detail().curIDPet, ids);
}

// canWear is restored before the answer is judged, so a refusal frees the button too.
void EquipmentManager::CallApiWearEquipComplete(const std::string& result) {
  canWear = true;
  if (!TakeAnswer(result)) return;
  for (const auto& [slot, id] : dicWear) {
    putOn(slot, id);
    Replay(partOf(slot, "effect"));
  }
  showChange(true);
  passTutorialStep();
  Tweens::Delay(this, kAutoWearHookSeconds, [] { OnActionAutoWear.Take()(); });
}

// Opening the equipment only hides the hand, while the two auto wear steps also report the step
// that follows, such as 2500 after 2400. At other steps nothing happens.
void EquipmentManager::passTutorialStep() {
  switch (TutorialState::STEP_TUTORIAL) {
    case DetailStep::kOpenEquipment:
      return hideTutorialHand();
    case DetailStep::kAutoWear:
      VornSDKController::Instance().LogEvent("newbie_b08_3_Equip_items_pet_5005");
      return ServiceHelper::Instance().UpdateStepTutorial(nullptr, kStepAfterAutoWear);
    case DetailStep::kSecondAutoWear:
      hideTutorialHand();
      return ServiceHelper::Instance().UpdateStepTutorial(nullptr, kStepAfterSecondAutoWear);
  }
}

void EquipmentManager::OnClickDisrobing(int slot) {
  if (!TutorialState::CheckBlockByTutorial(DetailStep::kSecondAutoWear)) disrobe(slot);
}

void EquipmentManager::OnClickQuickDisrobing() { disrobe(kAllSlots); }

// Takes the slots off at once and binds them to the callback, so that a refusal can restore
// exactly these. With slots 1 and 4 worn, kAllSlots removes both, 4 removes one, and 2 removes
// nothing and sends no request.
void EquipmentManager::disrobe(int slotOrAll) {
  std::vector<SlotItem> removed;
  for (const int slot : kSlotsInWearOrder) {
    const int id = getEquipIdWearing(*petUser(), slot);
    if (id == 0 || (slotOrAll != kAllSlots && slot != slotOrAll)) continue;
    removed.push_back({slot, id});
    takeOff(slot);
  }
  if (removed.empty()) return;
  ServiceHelper::Instance().Waited().OnRemoveEquipPet(
      Bind(this, &EquipmentManager::CallApiRemoveEquipComplete, removed), detail().curIDPet, slotOrAll);
}

// disrobe has not touched the dots or the bonuses, so a refusal only needs the items put back on.
void EquipmentManager::CallApiRemoveEquipComplete(const std::vector<SlotItem>& removed, const std::string& result) {
  if (TakeAnswer(result)) return showChange(false);
  for (const auto& [slot, id] : removed) putOn(slot, id);
}

}  // namespace vorn
