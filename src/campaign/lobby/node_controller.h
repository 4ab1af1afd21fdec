#pragma once

#include <vector>

#include "core/enums.h"
#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Image;
class ScrollerHorizontal;
class Text;
struct CampaignModel;

/// One stage in the lobby's row, with its state and its first-clear gift.
class NodeController : public Component, public PointerHandler {
 public:
  void InitNode(int mapDiff, int mapId, int nodeId, const Ref<ScrollerHorizontal>& scroller);
  /// Opens a stage that waited for the player's level.
  void CheckExpForNode();
  void ShowFocus() { transformEffectFocus->SetActive(true); }
  void HideFocus() { transformEffectFocus->SetActive(false); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

  /// Gets the node, the map, and whether the player has tapped.
  Action<int, int, bool> handleAction;
  int MapDiff = 0;
  int MapId = 0;
  int NodeId = 0;
  Enums::StatusNode StatusNode = Enums::StatusNode::Block;

 private:
  Enums::StatusNode statusByProgress() const;
  void showGift();
  void showImageNode();

  Ref<Text> txtRequireLV, txtNodeBoss, txtNodeCreep;
  Ref<Image> imageNode;
  std::vector<Sprite> spriteNodes;
  Ref<Node> transformEffectFocus, transformEffectNodePresent, transformGiftNode;
  FIELDS(txtRequireLV, txtNodeBoss, txtNodeCreep, imageNode, spriteNodes, transformEffectFocus,
         transformEffectNodePresent, transformGiftNode)

  Ref<ScrollerHorizontal> scrollerNode;
  Shared<CampaignModel> campaignModel;
};

}  // namespace vorn
