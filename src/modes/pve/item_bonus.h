#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/base/action.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace vorn {

class Button;
class Sprite;

/// One boost that can be bought for the next fight of a climb.
struct ItemBonus {
  static ItemBonus From(const JsonMap& entry);

  /// What the battle's rules read: the key, the cost, the currency and the strength; never whether it was bought.
  RealtimeObject ToSFSObject() const;

  /// Also the name of the button that shows it.
  std::string Key;
  int Cost = 0;
  /// The currency: "battle_ticket" or "gem".
  std::string Type;
  /// A fraction: the answer's 15 is 0.15.
  float Value = 0;
  bool Bought = false;
};

/// The boosts of the last laid-out answer by key, in the answer's order; a later entry replaces an earlier one.
class ItemBonusMap {
 public:
  void Clear() { items.clear(); }
  void Put(const ItemBonus& item);
  /// Empty for a key that the answer did not list.
  const ItemBonus* Find(const std::string& key) const;
  bool Empty() const { return items.empty(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }

 private:
  std::vector<ItemBonus> items;
};

/// Lays a climb's boosts out on their buttons, each named for its key: a bought boost takes the picture
/// "<look>buff_<kind>", one for sale "<look>ac_buff_<kind>". The "all" boost hides once any is bought. Fills both
/// records of the answer.
void LayOutBoosts(const JsonList& items, const std::vector<Ref<Button>>& buttons, const std::vector<Sprite>& sprites,
                  const std::string& look, ItemBonusMap& byKey, std::vector<ItemBonus>& inOrder);

/// Asks whether to buy the boost, with the question of its screen and the price; `buy` runs on the confirmation.
void ConfirmBoost(const ItemBonus& item, const std::string& question, Action<> buy);

/// Whether the player holds the boost's price in its currency, gems or battle tickets; when not, the bubble says so.
bool CanAffordBoost(const ItemBonus& item);

/// What a bought boost's tooltip says, and where it stands from its button.
struct BoughtTip {
  const char* key;
  const char* text;
  size_t button;
  Vec2 offset;
};
/// Shows the tip of the bought boost under the key beside its button.
void ShowBoughtTip(std::span<const BoughtTip> tips, const std::string& key, const std::vector<Ref<Button>>& buttons);

}  // namespace vorn
