#pragma once

#include "app/basic_module.h"
#include "engine/base/shared.h"

namespace vorn {

class EffectScale;
class EvolveSprite;
class JsonMap;
class Text;
struct UserGuardian;

/// Shows what a guardian's next stage would bring and cost, and evolves it.
class UGEvolveGuardian : public BasicModule {
 public:
  void OnShowEvolve(const Shared<UserGuardian>& guardian);

  /// At every closing, with the guardian's id.
  Action<int> OnClose;

 private:
  struct StatRow {
    Ref<Node> row;
    Ref<Text> txtCurrent, txtPlus;
    FIELDS(row, txtCurrent, txtPlus)
  };

  void showStats();
  void setRequiredMarterial();
  void OnEvolveButtonClick();
  void OnEvolvePetComplete(const JsonMap& answer);
  void onClickClose();
  void OnCloseEvolve();

  /// In the order of `kGuardianStats`.
  std::vector<StatRow> statRows;
  Ref<Text> txtCostGold, txtCostStone, txtCostPiece;
  Ref<EvolveSprite> EvolutionIcon;
  Ref<EffectScale> zoom;
  FIELDS(statRows, txtCostGold, txtCostStone, txtCostPiece, EvolutionIcon, zoom)
  OPERATIONS(OnEvolveButtonClick, onClickClose)

  Shared<UserGuardian> uGuardian;
};

}  // namespace vorn
