#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/base/shared.h"

namespace vorn {

class Bundle;
class GameMainBasic;

/// Hands out the short-lived objects of a battle by template name and takes them back. An instance that is switched off
/// is free. The pool goes with its scene.
class PoolGamePlayController : public Singleton<PoolGamePlayController> {
 public:
  using Bundles = std::vector<Shared<Bundle>>;

  /// The pool of the loaded scene, which stands at its top level; throws when there is none. A screen that carries a
  /// pool of its own, such as the campaign map for its idle fight, uses that one by reference: it is never this one,
  /// so clearing it cannot take a battle's pieces.
  static PoolGamePlayController& Instance() { return *FindInstance(); }
  /// Empty when there is none.
  static Ref<PoolGamePlayController> FindInstance();

  /// From here on the screen's own bundle list is searched, with whatever is added to it later.
  void InitPool(const Ref<GameMainBasic>& screen);
  void InitPoolBattle(Shared<Bundle> bundle);
  void InitPoolTesting(Bundles bundles);

  /// Empty when no bundle has the template.
  Ref<Node> GetPrefabByName(const std::string& name);
  void InstantiateToPoolWithQuantity(const std::string& name, int count);
  void InstantiateToPoolWithPrefab(const std::string& name, int count, const Ref<Node>& prefab);

  /// Switched on, under the pool's node, and otherwise as its last user left it. Empty when there is no such template.
  Ref<Node> GetGameObjectByName(const std::string& name);
  /// Even a delay of 0 waits for the next frame.
  void AddToPool(const Ref<Node>& object, float delay, bool reparent);
  void AddToPool(const Ref<Node>& object) { backObjectToPool(object, true); }
  void backObjectToPool(const Ref<Node>& object, bool reparent);

  /// Frees every object that stands under the pool's node.
  void ResetState();
  void ClearAsset();

 private:
  void OnCreate() override { isDontDestroyOnLoad = false; }
  Bundles* bundles();
  Ref<Node> instantiateToPool(const std::string& name, const Ref<Node>& prefab);
  Ref<Node> findFree(const std::string& name) const;
  Routine returnToPool(Ref<Node> object, float delay, bool reparent);

  static inline Ref<PoolGamePlayController> scenePool;

  Ref<GameMainBasic> gameMainBasic;
  std::optional<Bundles> ListAssetBundle;  // without a battle screen
  std::map<std::string, std::vector<Ref<Node>>> dicPool;
  std::map<std::string, Ref<Node>> poolPrefabs;
  /// A pending return is void once its object has been handed out again.
  std::map<const Node*, int> timesTaken;
};

}  // namespace vorn
