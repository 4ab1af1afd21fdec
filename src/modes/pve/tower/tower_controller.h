#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "modes/pve/item_bonus.h"

namespace vorn {

class BackComponent;
class Button;
class Camera;
class Canvas;
class FloorItemTower;
class GiftResetTower;
class PetController;
class Text;
class TopItemTower;
struct TowerModel;

/// The lobby of the tower: the next floor with its boss and rewards, five floors around it, the boosts of the next
/// fight, the ranking, and the reset offer once the top has been reached.
class TowerController : public BasicModule {
 public:
  using ItemBonus = vorn::ItemBonus;

  /// The boosts of the last laid-out answer, bought or not; the battle sends the bought ones.
  static inline ItemBonusMap DicOrderItem;
  /// Runs once, when the lobby has been laid out.
  static inline Action<> OnComplete;
  /// Runs each time the tower is asked for.
  static inline Action<> OnAwake;
  static void DisposeEvent();

  void InitData(const JsonMap& data);
  void ShowBackComponent(bool isShow);
  Ref<Node> TransformButtonStart() const;
  Ref<Camera> ModuleCamera() const { return moduleCamera; }
  /// Buys or explains the boost of the button with that name.
  void OnSelectBoost_Editor(const std::string& key);
  void OnClickMaskGiftFloor_Editor();
  void ShowRanking() { onShowTop(); }
  const JsonMap& CurrentData() const { return currentData; }
  ClampedInt MaxFloor() const { return maxfloor; }
  const std::vector<Sprite>& Sprites() const { return sprites; }

 private:
  void OnCreate() override;
  void OnDisable() override;

  void layOutRewards(const JsonMap& floor);
  void showVipBadge(const Ref<Node>& panel, const JsonMap& floor);
  void startBossFigure(int bossId);
  void createBossFigure(int bossId);
  void layOutStrip(const JsonList& nextFloors);
  void showFloorGift(Vec2 position, const JsonMap& gifts, const JsonMap& gemGifts);
  void layOutBoosts(const JsonList& items);
  void showBoughtTip(const std::string& key);
  void buyBoost(const std::string& key);
  void onBoostBought(const std::string& result);
  void onPlusBattleTicket();
  void onBuyTicketComplete(const std::string& result);
  void showBattleTickets();
  void onClose();
  void onHelp();
  void onStart();
  JsonMap quickPassData() const;
  void onStartGame(const JsonMap& team);
  Shared<TowerModel> floorToFight() const;
  void onShowTop();
  void hideTop();

  Ref<Node> transformBoostInfo;
  std::vector<Ref<Button>> btnBoosts;
  Ref<Node> transformBattleTicket;
  Ref<Text> txtBattleTicket;
  Ref<Button> btnPlusBattleTicket, btnStart, btnTop;
  Ref<Text> textFloor;
  Ref<Node> tranformsRewardOne, tranformsContainerOne_Victory;
  Ref<Node> tranformsRewardTwo, tranformsContainerTwo_Victory, tranformsContainerTwo_PassFloor;
  Ref<Node> tranformsGiftSpecialReceived, tranformsBossContainer, tranformsMaxFloor;
  Ref<Node> transformInfoFloor;
  std::vector<Ref<FloorItemTower>> floorItemTowers;
  Ref<Node> transformInfoReset;
  Ref<GiftResetTower> giftResetTower;
  Ref<Node> transformRewardFloor, transformContainerFloor, maskGiftFloor;
  Ref<Node> tranformsTopLayout, tranformsMainTopLayout, tranformsContainerTopLayout;
  Ref<TopItemTower> prefabTopItem;
  Ref<Canvas> canvasUI;
  std::vector<Sprite> sprites;
  Ref<Camera> moduleCamera;
  FIELDS(transformBoostInfo, btnBoosts, transformBattleTicket, txtBattleTicket, btnPlusBattleTicket, btnStart, btnTop,
         textFloor, tranformsRewardOne, tranformsContainerOne_Victory, tranformsRewardTwo,
         tranformsContainerTwo_Victory, tranformsContainerTwo_PassFloor, tranformsGiftSpecialReceived,
         tranformsBossContainer, tranformsMaxFloor, transformInfoFloor, floorItemTowers, transformInfoReset,
         giftResetTower, transformRewardFloor, transformContainerFloor, maskGiftFloor, tranformsTopLayout,
         tranformsMainTopLayout, tranformsContainerTopLayout, prefabTopItem, sprites)
  OPTIONAL_FIELDS(canvasUI, moduleCamera)
  OPERATIONS(OnSelectBoost_Editor, OnClickMaskGiftFloor_Editor, hideTop)

  Ref<BackComponent> backComponent;
  JsonMap currentData;
  /// The answer as it came, before the layout took the gems out of the floor's gift.
  std::string currentDataString;
  ClampedInt currentFloor;
  ClampedInt maxfloor;
  std::vector<ItemBonus> listItemBonus;
  bool isCreatingPet = false;
  Action<> callbackAfterLoadPet;
  Ref<PetController> petDummyController;
};

}  // namespace vorn
