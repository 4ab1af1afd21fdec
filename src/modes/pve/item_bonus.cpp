/*
 * Turns a server answer's list of boosts into records and button pictures, then serves the
 * purchase that follows. LayOutBoosts rebuilds both of the caller's containers from scratch, and
 * ItemBonusMap::Find reads the keyed one afterwards. Asking, checking the balance and showing the
 * tip are separate calls that don't invoke one another, so the caller chooses their order.
 */
#include "modes/pve/item_bonus.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "core/player/user_info.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr float kPercent = 100;

/// "BoostUpdate-boost-ac_buff_hp" is a boost of kind "hp".
std::string lastPiece(const std::string& name) {
  // A name without an underscore is returned whole.
  const size_t cut = name.rfind('_');
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

ItemBonus ItemBonus::From(const JsonMap& entry) {
  return {.Key = entry.GetString("key"),
          .Cost = entry.GetInt("cost").Value(),
          .Type = entry.GetString("type"),
          .Value = entry.GetFloat("value") / kPercent,
          .Bought = entry.GetBool("bought")};
}

// Value goes out as the fraction, so an answer's 15 is sent as 0.15.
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

// The pointer leads into the vector, so a later Clear or an appending Put makes it invalid.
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
      // The kind is read from the picture now on the button. Both name forms end in it, so laying
      // out again still works after a purchase: "buff_hp" and "ac_buff_hp" both give "hp".
      const std::string kind = lastPiece(image->GetSprite().Name());
      image->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, look + (item.Bought ? "buff_" : "ac_buff_") + kind));
    }
    // A repeated key appears twice here but once in byKey.
    inOrder.push_back(item);
    byKey.Put(item);
  }
  // This waits for the end of the loop above, because a bought boost may be the last entry.
  for (const Ref<Button>& button : buttons) {
    if (button->GetNode()->Name() == "all") button->SetActive(!anyBought);
  }
}

void ConfirmBoost(const ItemBonus& item, const std::string& question, Action<> buy) {
  const std::string price = Localised("boost_price_" + item.Type, item.Cost);
  PopupController::Instance().ShowPopupAlert(
      Localised("confirm_buy_boost", question, price),
      {.Callback = std::move(buy), .TitleConfirm = Localised("confirm"), .VisibleBtnCancel = true});
}

bool CanAffordBoost(const ItemBonus& item) {
  // Holding exactly the price is enough: 50 gems buy a boost that costs 50.
  if (item.Type == "gem" && UserInfo::Gem < item.Cost) {
    PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"));
    return false;
  }
  if (item.Type == "battle_ticket" && UserInfo::BattleTicket < item.Cost) {
    PopupController::Instance().ShowAlertBubble(Localised("not_enough_item", Localised("battle_ticket")));
    return false;
  }
  return true;
}

void ShowBoughtTip(std::span<const BoughtTip> tips, const std::string& key, const std::vector<Ref<Button>>& buttons) {
  for (const BoughtTip& tip : tips) {
    // The index check comes before the button is read, so a screen with fewer buttons skips the
    // tip.
    if (key != tip.key || tip.button >= buttons.size()) continue;
    MainGameController::Instance().ShowTooltipText(Localised(tip.text),
                                                   buttons[tip.button]->GetNode()->LocalPosition() + tip.offset, false);
  }
}

}  // namespace vorn
