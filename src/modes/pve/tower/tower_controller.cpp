/*
 * Lays out the tower's lobby from one server answer and guards its actions while the boss figure
 * loads. InitData resets what an earlier answer left, then fills either the floor to climb or the
 * finished tower, and after that chooses between the reset offer and the strip of coming floors.
 * The figure arrives later: startBossFigure sets isCreatingPet and stores a callback, and
 * createBossFigure clears the flag. Until then Start and close are refused. The answer is kept
 * both as a map and as text, since laying out the rewards changes the map.
 */
#include "modes/pve/tower/tower_controller.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "core/constants/game_constants.h"
#include "core/player/user_info.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/back_component.h"
#include "modes/pve/tower/floor_item_tower.h"
#include "modes/pve/tower/gift_reset_tower.h"
#include "modes/pve/tower/top_item_tower.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(TowerController)
ON_RELOAD(TowerController::DisposeEvent)

namespace {

constexpr int kBackBarOrder = 10;
constexpr float kBossScale = 0.8f;
constexpr int kBossSkin = 1;

void clearAll(std::initializer_list<Ref<Node>> containers) {
  for (const Ref<Node>& container : containers) GameUtilities::ClearTransform(container);
}

}  // namespace

// Both events are static and would outlive the lobby, so a reload has to drop their handlers here.
void TowerController::DisposeEvent() {
  OnAwake.Clear();
  OnComplete.Clear();
}

void TowerController::OnCreate() {
  backComponent = GameUtilities::CreateBackComponent(GetNode());
  if (backComponent) {
    backComponent->InitData(Bind(this, &TowerController::onClose), Bind(this, &TowerController::onHelp), kBackBarOrder);
  }
  btnPlusBattleTicket->OnClick += Bind(this, &TowerController::onPlusBattleTicket);
  btnStart->OnClick += Bind(this, &TowerController::onStart);
  btnTop->OnClick += Bind(this, &TowerController::onShowTop);
  // A canvas set beforehand is kept; the search by name is the fallback.
  if (!canvasUI) canvasUI = GetNode()->Find("Canvas")->Get<Canvas>();
  canvasUI->SetSortingLayer("LayerUI");
}

// A figure that was still loading is not made once the lobby has closed.
void TowerController::OnDisable() {
  callbackAfterLoadPet.Clear();
  // With the callback cleared, createBossFigure will not run and reset this flag. Left true, it
  // would go on blocking Start and close when the lobby is shown again.
  isCreatingPet = false;
}

Ref<Node> TowerController::TransformButtonStart() const { return btnStart->GetNode(); }

void TowerController::ShowBackComponent(bool isShow) {
  if (backComponent) backComponent->SetActive(isShow);
}

// This can run on a lobby that was filled before, so the ranking, the gift popup, the old rewards
// and the old figure are all put away before the new data is laid out.
void TowerController::InitData(const JsonMap& data) {
  ShowBackComponent(true);
  hideTop();
  OnClickMaskGiftFloor_Editor();
  currentData = data;
  // The text is taken before layOutRewards removes the gems from the shared map, so floorToFight
  // can still read the full gift.
  currentDataString = data.ToJson();
  giftResetTower->SetActive(false);
  clearAll({tranformsContainerOne_Victory, tranformsContainerTwo_Victory, tranformsContainerTwo_PassFloor});

  const JsonMap floor = data.GetDictionary("floor");
  maxfloor = data.GetInt("max_floor");
  GameUtilities::ClearTransform(tranformsBossContainer);
  // The figure's node went with the container's contents, so the reference to it must go too.
  petDummyController = nullptr;
  tranformsRewardOne->SetActive(false);
  tranformsRewardTwo->SetActive(false);

  ClampedInt shownFloor = maxfloor;
  // An answer without a floor means that the tower is finished, and the top floor is then the one
  // shown.
  const bool finished = floor.IsNullOrEmpty();
  if (!finished) {
    shownFloor = floor.GetInt("floor");
    layOutBoosts(data.GetList("item_bonus"));
    showBattleTickets();
    layOutRewards(floor);
    startBossFigure(floor.GetInt("boss_id").Value());
  }
  // layOutRewards sets this mark from the floor's data, but it is not called for a finished tower,
  // so the mark is hidden here.
  if (finished) tranformsGiftSpecialReceived->SetActive(false);
  // A finished tower has no boss and no rewards, and its panels make room for the reset offer.
  tranformsBossContainer->Parent()->SetActive(!finished);
  tranformsRewardOne->Parent()->SetActive(!finished);
  btnStart->SetActive(!finished);
  transformBoostInfo->SetActive(!finished);
  transformBattleTicket->SetActive(false);
  tranformsMaxFloor->SetActive(finished);
  // The number never exceeds the top: floor 101 with max_floor 100 gives 100. layOutStrip compares
  // its entries with this value, so it has to be set first.
  currentFloor = std::min(shownFloor, maxfloor);
  textFloor->SetText(Localised("floor_new_format", currentFloor));

  // The reset offer comes first and hides the strip even if next_floor is present. With neither,
  // both panels are hidden, and an empty next_floor hides the strip as well.
  const JsonMap reset = data.GetDictionary("gift_reset");
  if (!reset.IsNullOrEmpty()) {
    transformInfoFloor->SetActive(false);
    giftResetTower->SetActive(true);
    giftResetTower->InitData(reset);
  } else if (data.ContainsKey("next_floor")) {
    transformInfoReset->SetActive(false);
    const JsonList nextFloors = data.GetList("next_floor");
    transformInfoFloor->SetActive(!nextFloors.IsNullOrEmpty());
    if (!nextFloors.IsNullOrEmpty()) layOutStrip(nextFloors);
  } else {
    transformInfoFloor->SetActive(false);
    transformInfoReset->SetActive(false);
  }

  AddActionBack(Bind(this, &TowerController::onClose));
  // The handlers run last, when the lobby is fully laid out. Take() empties the event, so whoever
  // wants to act on the next opening must add a handler again, as GameMainTower does for the
  // tutorial.
  OnComplete.Take()();
}

// The floor's rewards. Gems are shown after the other gifts, and the first-clear gifts beside them.
void TowerController::layOutRewards(const JsonMap& floor) {
  const JsonMap gift = floor.GetDictionary("gift") ? floor.GetDictionary("gift") : JsonMap::New();
  const JsonMap special = floor.GetDictionary("gift_special");
  const bool receivedSpecial = floor.GetBool("received_special");
  tranformsGiftSpecialReceived->SetActive(receivedSpecial);
  JsonMap gems = JsonMap::New();
  if (gift.ContainsKey("gem")) {
    gems.Set("gem", gift.Get("gem"));
    // The gems are moved to a map of their own so that they can be shown last. The gift is still
    // the one inside currentData, which loses its gems here.
    gift.Remove("gem");
  }

  GiftManager& gifts = GiftManager::Instance();
  Ref<Node> shown;
  // Without first-clear gifts a single panel holds everything; with them, the second panel puts
  // them in a container of their own.
  if (special.IsNullOrEmpty()) {
    shown = tranformsRewardOne;
    gifts.ShowItemGift(gift, tranformsContainerOne_Victory);
    gifts.ShowItemGift(gems, tranformsContainerOne_Victory);
  } else {
    shown = tranformsRewardTwo;
    gifts.ShowItemGift(gift, tranformsContainerTwo_Victory);
    gifts.ShowItemGift(special, tranformsContainerTwo_PassFloor);
    gifts.ShowItemGift(gems, tranformsContainerTwo_Victory);
    // First-clear gifts already received stay visible but grey.
    if (receivedSpecial) GameExtension::SetGrayColor(tranformsContainerTwo_PassFloor, true);
  }
  shown->SetActive(true);
  showVipBadge(shown, floor);
}

void TowerController::showVipBadge(const Ref<Node>& panel, const JsonMap& floor) {
  // A panel may have no badge. Where there is one, it is switched on or off each time, because the
  // panel is reused from floor to floor.
  const Ref<Node> badge = panel->Find("VipGift");
  if (!badge) return;
  const ClampedInt vipRequired = floor.GetInt("vip_gift_require");
  badge->SetActive(vipRequired > 0);
  if (vipRequired <= 0) return;
  badge->Find("Text")->Get<Text>()->SetText(fmt::format("VIP {}", vipRequired));
  badge->Find("Text VipValue")->Get<Text>()->SetText("x" + floor.Get("vip_gift_value").ToString());
}

// Start and close wait for the figure. One that cannot be made releases them all the same.
void TowerController::startBossFigure(int bossId) {
  // The flag and the callback are set before the load is asked for, so they are ready even if the
  // bundle is there at once. If OnDisable clears the callback in the meantime, the finished load
  // finds nothing to run.
  isCreatingPet = true;
  callbackAfterLoadPet = Bind(this, &TowerController::createBossFigure, bossId);
  AssetBundleHelper::Instance().LoadAssetBundle({AssetURLHelper::GetNameAssetPet(bossId, kBossSkin)},
                                                Enums::TypeLoading::None, false,
                                                Bind(this, [this] { callbackAfterLoadPet.Take()(); }));
}

void TowerController::createBossFigure(int bossId) {
  GameUtilities::ClearTransform(tranformsBossContainer);
  petDummyController = PetController::Create(bossId, kBossSkin, tranformsBossContainer, kBossScale);
  if (petDummyController) {
    GameUtilities::SetLayerRecursively(petDummyController->GetNode(),
                                       GameUtilities::GetLayerIndexByString(GameConstants::LAYER_PET));
  }
  isCreatingPet = false;
}

void TowerController::layOutStrip(const JsonList& nextFloors) {
  for (size_t i = 0; i < floorItemTowers.size(); ++i) {
    const Ref<FloorItemTower>& item = floorItemTowers[i];
    // Places beyond the list are hidden: three floors on five items leave the last two out.
    const bool listed = static_cast<int>(i) < nextFloors.Count();
    item->SetActive(listed);
    if (!listed) continue;
    // The item counts from 1, so the fifth place passes 5, the index at which FloorItemTower shows
    // its big chest.
    item->InitData(this, nextFloors[static_cast<int>(i)].AsMap(), static_cast<int>(i) + 1, currentFloor.Value());
    // The action is assigned and not added, so filling the strip again does not make one tap open
    // the popup twice.
    item->OnActionShowGift = Bind(this, &TowerController::showFloorGift);
  }
}

void TowerController::showFloorGift(Vec2 position, const JsonMap& gifts, const JsonMap& gemGifts) {
  transformRewardFloor->SetActive(true);
  transformRewardFloor->SetPosition(position);
  GameUtilities::ClearTransform(transformContainerFloor);
  GiftManager::Instance().ShowItemGift(gifts, transformContainerFloor);
  // Gems go in after the other gifts, in the same order as the rewards of the current floor.
  if (!gemGifts.IsNullOrEmpty()) GiftManager::Instance().ShowItemGift(gemGifts, transformContainerFloor);
  maskGiftFloor->SetActive(true);
}

void TowerController::OnClickMaskGiftFloor_Editor() {
  maskGiftFloor->SetActive(false);
  transformRewardFloor->SetActive(false);
}

}  // namespace vorn
