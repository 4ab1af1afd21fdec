/*
 * Hands out a screen's cards by template name, reusing an inactive one before cloning another from
 * the pool's bundles. `dicPool` lists the cards cloned for each name, and a card stays listed
 * while it is in use: its own active flag is all that marks it as taken. Giving a card back
 * therefore only hides it and puts it under the pool again. The `InitPool` methods set the bundles
 * first and then clone a stock of hidden cards, since cloning searches those bundles.
 */
#include "ui/lists/screen_pools.h"

#include "boot/asset_bundle_helper.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"

namespace vorn {

REGISTER_COMPONENT(PoolEquipController)
REGISTER_COMPONENT(PoolBagItemController)
REGISTER_COMPONENT(PoolForgeEquipController)
REGISTER_COMPONENT(PoolAwakenPetManager)
REGISTER_COMPONENT(PoolSelectPetController)

Ref<Node> ScreenPool::GetGameObjectByName(const std::string& name) {
  // The reference stays valid while `instantiateToPool` appends to this same list. The iterator
  // `free` may not, and is not used after that call.
  std::vector<Ref<Node>>& made = dicPool[name];
  // Destroyed cards must go first, or the search below would ask them for their state and could
  // hand one out.
  std::erase_if(made, [](const Ref<Node>& object) { return !object || object->IsDestroyed(); });
  const auto free = std::find_if(made.begin(), made.end(), [](const Ref<Node>& each) { return !each->ActiveSelf(); });
  const Ref<Node> object = free != made.end() ? *free : instantiateToPool(name);
  if (!object) return nullptr;
  object->SetParent(GetNode());
  object->SetActive(showsWhatItHandsOut());
  return object;
}

void ScreenPool::AddToPool(const Ref<Node>& object, float delay) { Routines::Start(returnLater(this, object, delay)); }

// Runs on, and returns the card, even if the pool's screen is closed meanwhile.
Routine ScreenPool::returnLater(Ref<ScreenPool> pool, Ref<Node> object, float delay) {
  co_await Seconds(delay);
  // Either may be gone after the wait: the pool is tested here, the card in `AddToPoolNow`.
  if (pool) pool->AddToPoolNow(object);
}

// The delay has no effect. A card that `dicPool` does not list is hidden too, but is not handed
// out again.
void ScreenPool::AddToPoolNow(const Ref<Node>& object, float ignoredDelay) {
  if (!object || object->IsDestroyed()) return;
  object->SetActive(false);
  object->SetParent(GetNode());
}

// Bundles are searched in the order they were added, so the first that has the template wins.
// Empty entries are passed over.
Ref<Node> ScreenPool::GetPrefabByName(const std::string& name) {
  for (const Shared<Bundle>& bundle : ListAssetBundle) {
    if (const Ref<Node> found = bundle ? bundle->LoadTemplate(name) : nullptr) return found;
  }
  return nullptr;
}

void ScreenPool::addBundle(const std::string& name) {
  ListAssetBundle.push_back(AssetBundleHelper::Instance().GetAssetBundleByName(name));
}

Ref<Node> ScreenPool::instantiateToPool(const std::string& name) {
  const Ref<Node> prefab = GetPrefabByName(name);
  if (!prefab) {
    Log::Error("namePrefab {}", name);
    return nullptr;
  }
  const Ref<Node> object = prefab->Clone(GetNode());
  dicPool[name].push_back(object);
  return object;
}

void ScreenPool::instantiateToPoolWithQuantity(const std::string& name, int quantity) {
  for (int made = 0; made < quantity; ++made) {
    const Ref<Node> object = instantiateToPool(name);
    // Stops at the first failure, so a missing template is logged once and not `quantity` times.
    if (!object) return;
    object->SetActive(false);
  }
}

void PoolEquipController::InitPool() {
  addBundle(NameAssetBundle::HOME);
  instantiateToPoolWithQuantity(NamePrefabConstant::EquipItem, 30);
}

void PoolEquipController::InitPoolEffectUpgrade() {
  addBundle(NameAssetBundle::UPGRADE_PET);
  instantiateToPoolWithQuantity(NamePrefabConstant::PrefabEffectUpgradePet, 10);
}

// Hides the base method and does not override it: a call through a `ScreenPool` reference waits
// out the delay in either case.
void PoolEquipController::AddToPool(const Ref<Node>& object, float delay) {
  if (object && object->ActiveInTree()) return ScreenPool::AddToPool(object, delay);
  AddToPoolNow(object);
}

void PoolEquipController::ReturnAllToPoolNow(const std::string& name) {
  for (const Ref<Node>& object : dicPool[name]) {
    if (object && object->ActiveSelf()) AddToPoolNow(object);
  }
}

void PoolBagItemController::InitPool() {
  addBundle(NameAssetBundle::HOME);
  addBundle(NameAssetBundle::BAG_ITEM);
  instantiateToPoolWithQuantity(NamePrefabConstant::EquipItem, 30);
  instantiateToPoolWithQuantity(NamePrefabConstant::GeneralItem, 20);
  instantiateToPoolWithQuantity(NamePrefabConstant::BagItemSpecialBox, 20);
  instantiateToPoolWithQuantity(NamePrefabConstant::BagSelectGiftItem, 20);
}

void PoolForgeEquipController::InitPool() {
  addBundle(NameAssetBundle::HOME);
  instantiateToPoolWithQuantity(NamePrefabConstant::EquipItem, 30);
}

void PoolAwakenPetManager::InitPool() {
  // A repeated call makes 20 new cards, and those of the call before are no longer handed out.
  resetDicPool();
  addBundle(NameAssetBundle::AWAKEN_PET);
  instantiateToPoolWithQuantity(NamePrefabConstant::PetItem, 20);
}

void PoolSelectPetController::InitPool(std::vector<Shared<Bundle>> bundles) {
  ListAssetBundle = std::move(bundles);
  instantiateToPoolWithQuantity(NamePrefabConstant::PetHouseItem, 30);
}

Ref<Node> PoolSelectPetController::GetPrefabByName(const std::string& name) {
  Ref<Node>& prefab = dicPrefab[name];
  // Only a found template is kept for good; an empty result is searched for again at the next
  // call.
  if (!prefab) prefab = ScreenPool::GetPrefabByName(name);
  return prefab;
}

}  // namespace vorn
