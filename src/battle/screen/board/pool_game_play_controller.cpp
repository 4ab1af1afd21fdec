/*
 * Keeps battle objects for reuse, filed by template name; the active switch tells whether one is
 * free. GetGameObjectByName takes a free instance or clones a new one from the template that
 * GetPrefabByName finds in the bundles and remembers. AddToPool switches an object off again, at
 * once or after a delay. Templates can be found only after one of the InitPool methods has
 * supplied a bundle list.
 */
#include "battle/screen/board/pool_game_play_controller.h"

#include <fmt/format.h>

#include "battle/screen/game_main_basic.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/name_prefab_constant.h"
#include "core/game_static.h"
#include "core/vorn_logger.h"
#include "engine/assets/bundle.h"

namespace vorn {

REGISTER_COMPONENT(PoolGamePlayController)

namespace {

constexpr int kReadyPieces = 100;
constexpr int kReadyEffects = 10;

}  // namespace

// The last pool found is used until it is destroyed. After that only active root nodes are
// searched, so a pool deeper in the tree is not found.
Ref<PoolGamePlayController> PoolGamePlayController::FindInstance() {
  if (scenePool && !scenePool->IsDestroyed()) return scenePool;
  for (const Ref<Node>& root : Stage::Roots()) {
    if (!root->ActiveSelf()) continue;
    if (const Ref<PoolGamePlayController> pool = root->Get<PoolGamePlayController>()) return scenePool = pool;
  }
  return nullptr;
}

void PoolGamePlayController::InitPool(const Ref<GameMainBasic>& screen) {
  using Names = NamePrefabConstant;
  gameMainBasic = screen;
  InstantiateToPoolWithQuantity(Names::Piece, kReadyPieces);
  for (int type = 1; type <= GameStatic::MAX_TYPE; ++type) {
    // This name carries no type, so its stock grows by ten on each pass, to 10 times MAX_TYPE in
    // all.
    InstantiateToPoolWithQuantity(Names::LazeEatPiece, kReadyEffects);
    InstantiateToPoolWithQuantity(fmt::format("{}{}", Names::EffectExploActive, type), kReadyEffects);
    InstantiateToPoolWithQuantity(fmt::format("{}_{}", Names::EffectActive, type), kReadyEffects);
  }
}

void PoolGamePlayController::InitPoolBattle(Shared<Bundle> bundle) {
  // Only without a battle screen can the list be absent; it is then created on first use.
  if (!bundles()) ListAssetBundle.emplace();
  bundles()->push_back(std::move(bundle));
}

void PoolGamePlayController::InitPoolTesting(Bundles list) {
  gameMainBasic = nullptr;
  ListAssetBundle = std::move(list);
}

PoolGamePlayController::Bundles* PoolGamePlayController::bundles() {
  if (gameMainBasic) return &gameMainBasic->ListAssetBundle;
  return ListAssetBundle ? &*ListAssetBundle : nullptr;
}

Ref<Node> PoolGamePlayController::GetPrefabByName(const std::string& name) {
  if (const auto cached = poolPrefabs.find(name); cached != poolPrefabs.end() && cached->second) return cached->second;
  if (!bundles()) {
    VornSDKController::Instance().LogEvent("error_prefab_gameplay",
                                           {{"list_assetbundle_null", ""}, {"name_prefab", name}});
    return nullptr;
  }
  // The first bundle in list order that has the template wins. A miss is not remembered, so a
  // bundle added later can still supply it.
  for (const Shared<Bundle>& bundle : *bundles()) {
    if (const Ref<Node> prefab = bundle ? bundle->LoadTemplate(name) : nullptr) return poolPrefabs[name] = prefab;
  }
  return nullptr;
}

Ref<Node> PoolGamePlayController::instantiateToPool(const std::string& name, const Ref<Node>& prefab) {
  if (!prefab) return nullptr;
  const Ref<Node> instance = prefab->Clone(GetNode());
  instance->SetName(name);
  return dicPool[name].emplace_back(instance);
}

void PoolGamePlayController::InstantiateToPoolWithQuantity(const std::string& name, int count) {
  InstantiateToPoolWithPrefab(name, count, GetPrefabByName(name));
}

void PoolGamePlayController::InstantiateToPoolWithPrefab(const std::string& name, int count, const Ref<Node>& prefab) {
  for (int i = 0; prefab && i < count; ++i) instantiateToPool(name, prefab)->SetActive(false);
}

Ref<Node> PoolGamePlayController::findFree(const std::string& name) const {
  const auto instances = dicPool.find(name);
  if (instances == dicPool.end()) return nullptr;
  for (const Ref<Node>& instance : instances->second) {
    if (instance && !instance->IsDestroyed() && !instance->ActiveSelf()) return instance;
  }
  return nullptr;
}

Ref<Node> PoolGamePlayController::GetGameObjectByName(const std::string& name) {
  Ref<Node> object = findFree(name);
  if (!object) object = instantiateToPool(name, GetPrefabByName(name));
  if (!object) {
    // A missing template is logged as an error unless the name contains "Buff_".
    if (name.find("Buff_") == std::string::npos) VornLogger::LogError("gameObject " + name);
    return nullptr;
  }
  ++timesTaken[object.Get()];
  object->SetParent(GetNode());
  object->SetActive(true);
  return object;
}

void PoolGamePlayController::AddToPool(const Ref<Node>& object, float delay, bool reparent) {
  StartRoutine(returnToPool(object, delay, reparent));
}

Routine PoolGamePlayController::returnToPool(Ref<Node> object, float delay, bool reparent) {
  // The count is noted before the wait. If it is 3 here and the object is freed early and taken
  // again, it reads 4 afterwards, and this return leaves the new user's object alone.
  const int use = timesTaken[object.Get()];
  co_await Seconds(delay);
  if (timesTaken[object.Get()] == use) backObjectToPool(object, reparent);
}

void PoolGamePlayController::backObjectToPool(const Ref<Node>& object, bool reparent) {
  if (!object || object->IsDestroyed()) return;
  if (reparent) object->SetParent(GetNode());
  object->SetActive(false);
}

void PoolGamePlayController::ResetState() {
  for (int i = GetNode()->ChildCount() - 1; i >= 0; --i) GetNode()->Child(i)->SetActive(false);
}

// With a battle screen this also empties the screen's own bundle list. A delayed return still
// waiting then reads a count of 0 against the 1 or more it noted for a pooled object, and does
// nothing.
void PoolGamePlayController::ClearAsset() {
  if (bundles()) bundles()->clear();
  for (const auto& [name, instances] : dicPool) {
    for (const Ref<Node>& instance : instances) {
      if (instance) instance->Destroy();
    }
  }
  dicPool.clear();
  poolPrefabs.clear();
  timesTaken.clear();
}

}  // namespace vorn
