/*
 * Fills one entry of the floor strip and answers a tap on its chest. InitData divides the floor's
 * gifts into gems and the rest and keeps both maps; onChest later passes them to OnActionShowGift
 * with the place where the popup belongs. The lobby assigns that action and owns the popup.
 */
#include "modes/pve/tower/floor_item_tower.h"

#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "core/utilities/records.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/pve/tower/tower_controller.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

REGISTER_COMPONENT(FloorItemTower)

namespace {

constexpr int kLastItem = 5;
constexpr const char* kChestPassed = "NewUpdate-InfoFloor-Item-chest_0002";
constexpr const char* kChestBig = "NewUpdate-InfoFloor-Item-chest_0003";
constexpr const char* kChest = "NewUpdate-InfoFloor-Item-chest_0001";

}  // namespace

void FloorItemTower::OnCreate() { btnChest->OnClick += Bind(this, &FloorItemTower::onChest); }

void FloorItemTower::InitData(const Ref<TowerController>& lobby, const JsonMap& entry, int index, int currentFloor) {
  const ClampedInt floor = entry.GetInt("floor");
  // The gift is cloned because the merge and the removal below change it, and the lobby's data
  // must not change with it.
  dataGift = entry.GetDictionary("gift") ? entry.GetDictionary("gift").Clone() : JsonMap::New();
  dataGiftSpecial = entry.GetDictionary("gift_special");
  if (!entry.GetBool("received_special") && dataGiftSpecial) GameUtilities::MergeGift(dataGift, dataGiftSpecial);
  dataGiftGem = JsonMap::New();
  if (dataGift.ContainsKey("gem")) {
    dataGiftGem.Set("gem", dataGift.Get("gem"));
    dataGift.Remove("gem");
  }
  txtFloor->SetText(Localised("floor_new_format", floor));
  userAvatar->InitData(entry.GetInt("boss_id").Value(), "", false);

  const bool passed = floor < currentFloor;
  transformReceived->SetActive(passed);
  // A passed floor wins over the last place. With currentFloor 8, floor 7 gets the passed chest at
  // any index, while floor 12 at index 5 gets the big one.
  const char* chest = passed ? kChestPassed : index == kLastItem ? kChestBig : kChest;
  btnChest->GetComponent<Image>()->SetSprite(SpriteAtlasHelper::GetSpriteByName(lobby->Sprites(), chest));
}

void FloorItemTower::onChest() { OnActionShowGift(transformReward->Position(), dataGift, dataGiftGem); }

}  // namespace vorn
