/*
 * Fills a panel with the explore rates and possible drops of one stage. OnShowInfoNode notes the
 * stage and goes to showDataNode at once if the tables are held, or by way of onConfig once they
 * have been fetched. findStage then picks the record by difficulty, map and node.
 */
#include "campaign/lobby/info_gift_node_panel.h"

#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "campaign/lobby/explore_drops.h"
#include "campaign/lobby/vip_explore_badge.h"
#include "core/config/campaign_model.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(InfoGiftNodePanel)

void InfoGiftNodePanel::OnCreate() { vipBadge->OnVipShown = Bind(this, &InfoGiftNodePanel::CallClose); }

void InfoGiftNodePanel::OnShowInfoNode(int mapDiff, int nodeId, int mapId) {
  curMapDiff = mapDiff;
  curNodeID = nodeId;
  curMapID = mapId;
  // Only the contents are hidden while an answer is awaited, so the former stage's figures do not
  // show.
  transInfoNode->SetActive(false);
  SetActive(true);
  GameUtilities::ClearTransform(transContainerGift);
  vipBadge->Refresh();
  if (!config.GetList("explore").IsNullOrEmpty()) return showDataNode();
  ServiceHelper::Instance().Waited().OnGetInfoNodeCampaign(WhenAccepted(Bind(this, &InfoGiftNodePanel::onConfig)));
}

void InfoGiftNodePanel::onConfig(const JsonMap& answer) {
  config = answer.GetDictionary("data");
  showDataNode();
}

JsonMap InfoGiftNodePanel::findStage() const {
  for (const JsonMap& stage : config.GetList("explore").Maps()) {
    const bool isOfMap = stage.GetInt("map_diff") == curMapDiff && stage.GetInt("map_id") == curMapID;
    if (isOfMap && stage.GetInt("node") == curNodeID) return stage;
  }
  // An empty record leaves the four rates blank.
  return {};
}

void InfoGiftNodePanel::showDataNode() {
  transInfoNode->SetActive(true);
  txtNameNode->SetText(
      Localised("stage", GameUtilities::GetCampaignModel(curMapDiff, curMapID, curNodeID)->NodeDes, ""));
  const JsonMap stage = findStage();
  const auto rateOf = [&](const char* ratio) {
    // A ratio of 0.5 and a quantity of 5 give "+2.5/5s".
    return stage ? ExploreRateText(config.GetFloat(ratio) * stage.GetFloat("quantity")) : "";
  };
  txtExp->SetText(rateOf("exp_ratio"));
  txtGold->SetText(rateOf("gold_ratio"));
  txtStonefull->SetText(rateOf("stone_ratio"));
  txtStoneEvolve->SetText(rateOf("stone_evo_ratio"));
  GiftManager::Instance().ShowItemGift(convertDataGift(stage), transContainerGift);
  OnComplete();
}

void InfoGiftNodePanel::ActionButtonBack() {
  PlayButtonSound();
  CallClose();
}

void InfoGiftNodePanel::CallClose() {
  // The panel is hidden before the hook runs, so the hook may show it again.
  SetActive(false);
  OnActionClose.Take()();
}

}  // namespace vorn
