/*
 * Sets up one stage of the lobby's row from the player's progress and draws its picture, label and
 * gift. InitNode loads the stage's record, and the state worked out from it decides what is drawn.
 * Later, CheckExpForNode can still move that state from RequireLevel to Present. A tap goes out
 * through handleAction, so the node itself selects nothing.
 */
#include "campaign/lobby/node_controller.h"

#include "boot/sprite_atlas_helper.h"
#include "core/config/campaign_model.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/lists/scroller_horizontal.h"
#include "ui/rewards/general_item.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(NodeController)

using Status = Enums::StatusNode;

void NodeController::InitNode(int mapDiff, int mapId, int nodeId, const Ref<ScrollerHorizontal>& scroller) {
  MapDiff = mapDiff;
  MapId = mapId;
  NodeId = nodeId;
  scrollerNode = scroller;
  campaignModel = GameUtilities::GetCampaignModel(mapDiff, mapId, nodeId);
  // The state needs the record's level, and showImageNode needs the state, so these steps keep
  // their order.
  StatusNode = statusByProgress();
  showGift();
  HideFocus();
  showImageNode();
}

Status NodeController::statusByProgress() const {
  // With the player at stage 5 of map 3, stages of map 2 are passed, and so is stage 4 of map 3.
  // Stage 6 is blocked, and stage 5 hangs on the player's level.
  if (MapId < UserInfo::CurrentMapId || NodeId < UserInfo::CurrentNode) return Status::Pass;
  if (NodeId > UserInfo::CurrentNode) return Status::Block;
  return UserInfo::Level < campaignModel->RequireLevel ? Status::RequireLevel : Status::Present;
}

void NodeController::CheckExpForNode() {
  if (StatusNode == Status::RequireLevel && UserInfo::Level >= campaignModel->RequireLevel)
    StatusNode = Status::Present;
  showImageNode();
}

void NodeController::showGift() {
  GameUtilities::ClearTransform(transformGiftNode);
  transformGiftNode->Parent()->SetActive(!campaignModel->GiftNode.IsNullOrEmpty());
  GiftManager::Instance().ShowItemNoFrame(campaignModel->GiftNode, transformGiftNode);
  const std::vector<Ref<GeneralItem>> items = transformGiftNode->GetAllInChildren<GeneralItem>();
  for (const Ref<GeneralItem>& item : items) item->ShowText2();
  // The first item alone sets the width: a quantity of "50" gets 250, while "100" gets 450.
  if (!items.empty()) transformGiftNode->SetWidth(items.front()->GetTextQuantity2()->GetText().size() < 3 ? 250 : 450);
}

void NodeController::showImageNode() {
  const bool passed = StatusNode == Status::Pass;
  const bool present = StatusNode == Status::Present;
  const bool passedBoss = passed && campaignModel->IsBoss;
  const char* picture = passedBoss ? "Node0002" : passed ? "Node0001" : present ? "Node0003" : "Node0004";
  imageNode->SetSprite(SpriteAtlasHelper::GetSpriteByName(spriteNodes, picture));
  imageNode->SetNativeSize();

  const std::string number = std::to_string(NodeId);
  txtNodeBoss->SetText(passedBoss ? number : "");
  // A boss that is still to be beaten has its number here too; txtNodeBoss is for passed bosses.
  txtNodeCreep->SetText(present || (passed && !passedBoss) ? number : "");
  txtRequireLV->SetText(StatusNode == Status::RequireLevel ? fmt::format("LV {}", campaignModel->RequireLevel) : "");
  transformEffectNodePresent->SetActive(present);
}

// The press is handed on to the row, so that a drag may begin on a stage.
void NodeController::OnPointerDown(const PointerEvent& event) { scrollerNode->OnPointerDown(event); }

void NodeController::OnPointerClick(const PointerEvent&) {
  if (!TutorialState::CheckBlockByTutorial(1600, 1800)) handleAction(NodeId, MapId, true);
}

}  // namespace vorn
