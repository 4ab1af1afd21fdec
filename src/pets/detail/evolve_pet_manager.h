#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vorn {

class EffectScale;
class EvolveSprite;
class Text;

/// The pet detail's panel that shows what the next evolution gives and costs, and requests it.
class EvolvePetManager : public Component {
 public:
  /// Runs once, when the panel closes.
  static inline Action<> OnClose;
  /// Gets the evolve button once, the next time that the panel is shown.
  static inline Action<Ref<Node>> OnShowEvolve_Tutorial;
  static void DisposeEvent();

  void OnShowEvolve();
  void OnCloseEvolve();

 private:
  static int GetRequiredStoneUpgrade();
  static int GetRequiredGoldUpgrade();
  void showStats();
  void showCosts();
  void OnEvolveButtonClick();
  void OnEvolvePetComplete(const std::string& result);
  static void applyEvolution();

  Ref<EffectScale> effectScale;
  Ref<EvolveSprite> transEvolutionIcon;
  Ref<Node> transItemBlood, transItemDamage, transItemArmor, transItemResist, btnUpgrade;
  Ref<Text> txtCostStone, txtCostGold;
  FIELDS(effectScale, transEvolutionIcon, transItemBlood, transItemDamage, transItemArmor, transItemResist, btnUpgrade,
         txtCostStone, txtCostGold)
  OPERATIONS(OnEvolveButtonClick, OnCloseEvolve)

  bool canEvolve = false;
};

}  // namespace vorn
