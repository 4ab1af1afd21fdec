#include "modes/pve/item_bonus.h"

#include <algorithm>

#include "boot/sprite_atlas_helper.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace vorn {
namespace {

constexpr float kPercent = 100;

/// "BoostUpdate-boost-ac_buff_hp" is a boost of kind "hp".
std::string lastPiece(const std::string& name) {
  const size_t cut = name.rfind('_');
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

ItemBonus ItemBonus::From(const JsonMap& entry) {
  return {.Key = entry.GetString("key"),
          .Cost = entry.GetInt("cost"),
          .Type = entry.GetString("type"),
          .Value = entry.GetFloat("value") / kPercent,
          .Bought = entry.GetBool("bought")};
}

RealtimeObject ItemBonus::ToSFSObject() const {
  return RealtimeObject{{"key", Key}, {"cost", Cost}, {"type", Type}, {"value", Value}};
}

void ItemBonusMap::Put(const ItemBonus& item) {
  const auto same =
      std::find_if(items.begin(), items.end(), [&](const ItemBonus& kept) { return kept.Key == item.Key; });
  if (same != items.end()) {
    *same = item;
  } else {
    items.push_back(item);
  }
}

const ItemBonus* ItemBonusMap::Find(const std::string& key) const {
  const auto found = std::find_if(items.begin(), items.end(), [&](const ItemBonus& item) { return item.Key == key; });
  return found == items.end() ? nullptr : &*found;
}

void LayOutBoosts(const JsonList& items, const std::vector<Ref<Button>>& buttons, const std::vector<Sprite>& sprites,
                  const std::string& look, ItemBonusMap& byKey, std::vector<ItemBonus>& inOrder) {
  byKey.Clear();
  inOrder.clear();
  bool anyBought = false;
  for (const JsonMap& entry : items.Maps()) {
    const ItemBonus item = ItemBonus::From(entry);
    anyBought = anyBought || item.Bought;
    for (const Ref<Button>& button : buttons) {
      if (button->GetNode()->Name() != item.Key) continue;
      const Ref<Image> image = button->GetComponent<Image>();
      const std::string kind = lastPiece(image->GetSprite().Name());
      image->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, look + (item.Bought ? "buff_" : "ac_buff_") + kind));
    }
    inOrder.push_back(item);
    byKey.Put(item);
  }
  for (const Ref<Button>& button : buttons) {
    if (button->GetNode()->Name() == "all") button->SetActive(!anyBought);
  }
}

}  // namespace vorn
