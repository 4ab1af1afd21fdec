/*
 * Works out what a tooltip says of an item: an id, a text and, for pieces of a known pet, the pet
 * itself. Pets and one capped kind of piece are answered at once; the others get their id from
 * `idOf` first. That id then ends the key of the text, except for pieces of a known pet, where the
 * pet's type does.
 */
#include "ui/tooltips/item_description.h"

#include <algorithm>

#include "boot/language_helper.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/item_data.h"
#include "core/config/pet_model.h"
#include "core/constants/gift_key.h"
#include "core/game_config.h"
#include "core/number_text.h"
#include "core/player/user_info.h"
#include "core/utilities/records.h"
#include "ui/rewards/name_item_config.h"

namespace vorn {
namespace {

/// Kinds that are counted by id, but described once for all ids.
constexpr std::string_view kDescribedByKind[] = {GiftKey::PIECE_GUARDIAN,           GiftKey::PIECE_SUPER,
                                                 GiftKey::PIECE_SUPER_RANDOM,       GiftKey::PIECE_CHOOSE_SSR,
                                                 GiftKey::PIECE_CHOOSE_SSSR,        GiftKey::PIECE_CHOOSE_SSR_RANDOM,
                                                 GiftKey::PIECE_CHOOSE_SSSR_RANDOM, GiftKey::PIECE_3SR};

// The list is tested before the item's row, so a kind in it stays without an id whatever `UseId`
// says. For a kind with ids the value is keyed by id: {"12": 5} gives "12". A missing row counts
// as a kind without ids.
std::string idOf(const std::string& type, const JsonMap& value) {
  if (std::ranges::count(kDescribedByKind, type) > 0) return "";
  if (type == GiftKey::PIECE_GENERAL || type == GiftKey::PIECE_RANDOM) return value.GetString("type");
  const Shared<ItemData> row = GameUtilities::GetItemDataByKey(type);
  return row && row->UseId ? value.FirstKey() : "";
}

std::string tooltipOf(const std::string& type, const std::string& keyEnding) {
  return LanguageHelper::GetTooltipByKey(NameItemConfig::GetKeyNameByType(type, keyEnding));
}

// `pet` must not be null. The number put into the text is the pieces needed to upgrade from star 0
// at the pet's rarity.
ItemDescription describePieces(const std::string& id, const Shared<PetModel>& pet) {
  const auto needed = DataUpgradeConfig::getRequiredUpgradeStar(pet->TypeRarity, 0).GetInt(GiftKey::PIECE);
  const std::string text = tooltipOf(GiftKey::PIECE, fmt::format("_{}", pet->Type));
  return {id, FillPlaceholders(text, {std::to_string(needed.Value())}), pet};
}

ItemDescription describeCappedPieces(const JsonMap& value) {
  const auto owned = UserInfo::PieceChooseSSSR.GetInt(value.FirstKey());
  const int most = GameConfig::MaxPieceChooseSSSR();
  // At a cap of 5, owning 4 gives a white "4/5" and owning 5 a red "5/5".
  const std::string stock = fmt::format("<color={}>{}/{}</color>", owned < most ? "white" : "red", owned, most);
  return {value.FirstKey(), FillPlaceholders(tooltipOf(GiftKey::PIECE_CHOOSE_SSSR, ""), {stock})};
}

}  // namespace

ItemDescription ItemDescription::Of(const std::string& type, const JsonMap& value) {
  if (type == GiftKey::PET) return {value.GetString("id"), NameItemConfig::GetNameByItemType(type, value)};
  if (type == GiftKey::PIECE_CHOOSE_SSSR) return describeCappedPieces(value);
  const std::string id = idOf(type, value);
  if (type == GiftKey::PIECE) {
    // When no pet has this id, the text is looked up by the id below and `Pet` stays null.
    const Shared<PetModel> pet = GameUtilities::GetPetModelById(ParseNumber<int>(id).Value());
    if (pet) return describePieces(id, pet);
  }
  return {id, tooltipOf(type, id)};
}

}  // namespace vorn
