#include "modes/pve/item_bonus.h"

#include <algorithm>

namespace vorn {
namespace {

constexpr float kPercent = 100;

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

}  // namespace vorn
