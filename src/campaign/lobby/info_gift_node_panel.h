#pragma once

#include <string>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Text;
class VipExploreBadge;

/// Tells what exploring a stage yields: four rates, and the items that can drop. The tables are fetched once.
class InfoGiftNodePanel : public Component {
 public:
  void OnShowInfoNode(int mapDiff, int nodeId, int mapId);
  void ActionButtonBack();
  void CallClose();

  /// Runs whenever the panel has been filled.
  Action<> OnComplete;
  /// One-shot hook.
  Action<> OnActionClose;

 private:
  void OnCreate() override;
  void onConfig(const JsonMap& answer);
  JsonMap findStage() const;
  void showDataNode();

  Ref<Node> transInfoNode, transContainerGift;
  Ref<Text> txtNameNode, txtExp, txtGold, txtStonefull, txtStoneEvolve;
  Ref<VipExploreBadge> vipBadge;
  FIELDS(transInfoNode, transContainerGift, txtNameNode, txtExp, txtGold, txtStonefull, txtStoneEvolve, vipBadge)
  OPERATIONS(ActionButtonBack)

  /// The "data" of "config/explore".
  JsonMap config;
  int curMapID = 0;
  int curNodeID = 0;
  int curMapDiff = 0;
};

}  // namespace vorn
