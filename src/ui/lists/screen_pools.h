#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/base/shared.h"

namespace vorn {

class Bundle;

/// The cards of a screen, by template name. An inactive card is free, so never hide or destroy one that is in use.
class ScreenPool : public Component {
 public:
  /// A free or new card under the pool, for the caller to place. Empty when no bundle has the template.
  Ref<Node> GetGameObjectByName(const std::string& name);
  void AddToPool(const Ref<Node>& object, float delay);
  void AddToPoolNow(const Ref<Node>& object, float ignoredDelay = 0);
  /// Forgets the cards made so far, and leaves them where they are.
  void resetDicPool() { dicPool.clear(); }
  virtual Ref<Node> GetPrefabByName(const std::string& name);

 protected:
  void addBundle(const std::string& name);
  Ref<Node> instantiateToPool(const std::string& name);
  void instantiateToPoolWithQuantity(const std::string& name, int quantity);
  virtual bool showsWhatItHandsOut() const { return true; }

  std::vector<Shared<Bundle>> ListAssetBundle;
  std::map<std::string, std::vector<Ref<Node>>> dicPool;

 private:
  static Routine returnLater(Ref<ScreenPool> pool, Ref<Node> object, float delay);
};

/// A pool that is found like a service, but that comes and goes with its screen.
template <class T>
class SinglePool : public ScreenPool {
 public:
  static T& Instance() { return Singleton<T>::Instance(); }
  static Ref<T> FindInstance() { return Singleton<T>::FindInstance(); }
};

/// Of the pet upgrade screen.
class PoolEquipController : public SinglePool<PoolEquipController> {
 public:
  void InitPool();
  void InitPoolEffectUpgrade();
  /// A card that is not to be seen comes back at once.
  void AddToPool(const Ref<Node>& object, float delay);
  void ReturnAllToPoolNow(const std::string& name);
};

class PoolBagItemController : public SinglePool<PoolBagItemController> {
 public:
  void InitPool();
};

class PoolForgeEquipController : public SinglePool<PoolForgeEquipController> {
 public:
  void InitPool();
};

/// Its cards come hidden: show each before taking the next.
class PoolAwakenPetManager : public SinglePool<PoolAwakenPetManager> {
 public:
  void InitPool();

 private:
  bool showsWhatItHandsOut() const override { return false; }
};

/// Of the pet house.
class PoolSelectPetController : public SinglePool<PoolSelectPetController> {
 public:
  void InitPool(std::vector<Shared<Bundle>> bundles);
  Ref<Node> GetPrefabByName(const std::string& name) override;

 private:
  std::map<std::string, Ref<Node>> dicPrefab;
};

}  // namespace vorn
