#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/anim/tween.h"
#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class Camera;
class CampaignGiftPanel;
class EmulatorBattle;
class ExploreBox;
class Image;
class InfoGiftNodePanel;
class NodeController;
class PoolGamePlayController;
class ScrollerHorizontal;
class Text;
class VipExploreBadge;
struct CampaignModel;

/// The lobby of one campaign map: its row of stages, the road to the line-up and the battle, and the explore income.
class LobbyCampaignController : public Component {
 public:
  /// One-shot hook, shortly after the entry animation.
  static inline Action<> OnComplete;
  /// One-shot hook, when the line-up that the start button opens has been shown.
  static inline Action<> OnShowTeam;
  static inline Action<> OnClose;
  static void DisposeEvent();

  void ShowLobby(int mapId);
  void HideLobby();
  /// Opens the stage that waited for the player's level.
  void checkExpForNode();
  Vec2 GetPositionGold() const;

  // What the tutorial points at.
  Ref<Node> TransformButtonStart() const;
  Ref<Node> TransformButtonCampaignGift() const;
  Ref<Camera> CameraLobby() const;
  Ref<CampaignGiftPanel> GetCampaignGift() const { return campaignGift; }
  Ref<InfoGiftNodePanel> GetInfoGiftNodePanel() const { return infoGiftNodePanel; }

 private:
  void OnCreate() override;
  void OnEnable() override;

  void createNodes(int mapId);
  void selectFirstNode(int mapId);
  void scrollToProgress(int mapId);
  void updateNewbieMission();
  void onSelectNode(int nodeId, int mapId, bool byTap);
  void showBackground();
  void playEntry();
  void onEntered();
  Routine finishEntry();
  Routine startIdleBattle(float delay);

  void onTeam();
  JsonMap quickPassData() const;
  void startBattle();
  void logStageEvent(const std::string& name) const;
  void onMap();
  void onInfo();
  void onClaimed(const JsonMap& gift);
  void onGiftConfirmed();

  Ref<Node> transformCenter, transformBottom, transformContainerNode, goBorderDiff2, goBattle;
  Ref<Button> buttonStart, buttonMap, buttonInfo;
  Ref<Text> txtNameMap;
  Ref<Image> imgIconLevel, imageBgMap;
  std::vector<Sprite> listIconLevel;
  Ref<NodeController> prefabNode;
  Ref<ScrollerHorizontal> scrollerNode;
  Ref<ExploreBox> exploreBox;
  Ref<VipExploreBadge> vipBadge;
  Ref<CampaignGiftPanel> campaignGift;
  Ref<InfoGiftNodePanel> infoGiftNodePanel;
  float maskWidth = 470;
  int rangeSizeNode = 80;
  FIELDS(transformCenter, transformBottom, transformContainerNode, goBorderDiff2, goBattle, buttonStart, buttonMap,
         buttonInfo, txtNameMap, imgIconLevel, imageBgMap, listIconLevel, prefabNode, scrollerNode, exploreBox,
         vipBadge, campaignGift, infoGiftNodePanel, maskWidth, rangeSizeNode)

  Shared<CampaignModel> campaignModel;
  std::vector<Ref<NodeController>> listNode;
  Ref<NodeController> currentNode;
  Ref<EmulatorBattle> emulatorBattle;
  Ref<PoolGamePlayController> poolGamePlay;
  RoutineHandle enumeratorBattle;
  Tween entry;
  bool doneAnimationLobby = false;
};

}  // namespace vorn
