/*
 * Builds an item's name in one of two ways: kinds backed by a record take the record's name, and
 * the others use a text key made of the row's key and an id or type. modelName decides between
 * them, and its empty optional means that the text key applies.
 */
#include "ui/rewards/name_item_config.h"

#include "boot/language_helper.h"
#include "core/config/equip_model.h"
#include "core/config/guardian_model.h"
#include "core/config/item_data.h"
#include "core/config/pet_model.h"
#include "core/constants/gift_key.h"
#include "core/constants/server_key.h"
#include "core/utilities/records.h"
#include "ui/rewards/gift_entry.h"

namespace vorn {
namespace {

template <class Model>
std::string nameOf(const Shared<Model>& model) {
  // A missing record gives an empty name, not an empty optional, so the text key is not used in
  // its place.
  return model ? model->Name : "";
}

/// For the kinds that are named after a record of the tables.
std::optional<std::string> modelName(const std::string& type, const JsonMap& value) {
  const int id = GiftEntry::IdOf(value);
  if (type == GiftKey::PET) return nameOf(GameUtilities::GetPetModelById(value.GetInt(ServerKey::ID).Value()));
  if (type == GiftKey::PIECE) return nameOf(GameUtilities::GetPetModelById(id));
  if (type == GiftKey::PIECE_GUARDIAN) return nameOf(GameUtilities::GetGuardianModelById(id));
  if (type == GiftKey::PET_EQUIP) return nameOf(GameUtilities::GetEquipModelById(id));
  return std::nullopt;
}

bool hasOneName(const std::string& type) {
  return GiftEntry::IsSuperPiece(type) || type == GiftKey::PIECE_CHOOSE_SSR || type == GiftKey::PIECE_CHOOSE_SSSR ||
         type == GiftKey::PIECE_CHOOSE_SSR_RANDOM || type == GiftKey::PIECE_CHOOSE_SSSR_RANDOM;
}

std::string textKey(const std::string& type, const JsonMap& value) {
  if (GiftEntry::IsGradedPiece(type)) return NameItemConfig::GetKeyNameByType(type, value.GetString(ServerKey::TYPE));
  return NameItemConfig::GetKeyNameByType(type, hasOneName(type) ? "" : value.FirstKey());
}

}  // namespace

std::string NameItemConfig::GetKeyNameByType(const std::string& type, const std::string& id) {
  const Shared<ItemData> row = GameUtilities::GetItemDataByKey(type);
  // A row with the key "stone_" and the id "f" give "stone_f".
  return (row ? row->KeyLanguage : type) + id;
}

std::string NameItemConfig::GetKeyNameItem(const std::string& type, const JsonMap& value) {
  if (!value) return GetKeyNameByType(type);
  // A record's name stands alone here, even for a piece of a pet, without the kind's text that
  // GetNameByItemType adds.
  return modelName(type, value).value_or(textKey(type, value));
}

std::string NameItemConfig::GetNameByItemType(const std::string& type, const JsonMap& value) {
  const std::optional<std::string> name = modelName(type, value);
  if (!name) return LanguageHelper::GetTextByKey(textKey(type, value));
  // Pets and equipment go by their own name. Pieces of a pet or guardian get the kind's text in
  // front, which tells them from the whole pet or guardian.
  if (type == GiftKey::PET || type == GiftKey::PET_EQUIP) return *name;
  return LanguageHelper::GetTextByKey(GetKeyNameByType(type)) + " " + *name;
}

}  // namespace vorn
