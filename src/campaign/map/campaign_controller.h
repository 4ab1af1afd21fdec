#pragma once

#include <vector>

#include "app/basic_module.h"
#include "engine/anim/tween.h"

namespace vorn {

class BackComponent;
class BossIslands;
class CampaignScroller;
class LobbyCampaignController;
class Toggle;

/// The campaign's world map: an island for each map, and a ship on the player's own. Opening it opens that island's
/// lobby. The map is laid out in units of which the view is 6.5 high.
class CampaignController : public BasicModule {
 public:
  /// One-shot hooks: at the end of `InitData`, and after closing.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  void InitMapScroller();
  void InitData();
  /// Flies the ship on first when a new map has been unlocked.
  void OnOpenLobbyCampaign(int mapId);
  /// Back from a lobby to the islands.
  void AllowActionMap();
  /// Only hides the screen.
  void CloseCampaign();
  /// What the back button does.
  void CallCloseCampaign();
  void ShowBackComponent(bool isShow);

  int IslandCount() const { return static_cast<int>(bossIslands.size()); }

  Ref<LobbyCampaignController> lobbyCampaignController;
  /// The lobby's coins fly under this node, and to it.
  Ref<Node> TransformEffectGold;

 private:
  void OnCreate() override;
  void onHelp();
  void SetBgByDiff();
  void ReInitMinMax();
  Ref<BossIslands> findIsland(int mapId) const;
  Vec2 shipPointOf(const BossIslands& island) const;
  void sailToNewMap(int fromMapId);
  void showLobby(int mapId);
  void allowIslands(bool allow);
  void allowScrollMap();
  void unAllowScrollMap();
  void onClaimPanelShown();
  void onNodePanelShown();

  Ref<Node> transformView, transformSpaceShip, spriteMask, goLevelMap;
  std::vector<Ref<BossIslands>> bossIslands;
  std::vector<Ref<Node>> goDiffBg;
  std::vector<Ref<Toggle>> togDiff;
  float witdhOnePage = 20;
  int numPage = 3;
  FIELDS(lobbyCampaignController, TransformEffectGold, transformView, transformSpaceShip, spriteMask, goLevelMap,
         bossIslands, goDiffBg, togDiff, witdhOnePage, numPage)

  Ref<CampaignScroller> campaignScroller;
  Ref<BackComponent> backComponent;
  Tween flight;
  float minX = 0;
  float maxX = 0;
};

}  // namespace vorn
