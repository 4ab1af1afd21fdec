/*
 * Takes a single-item gift apart into its kind, table row, value and count, and tells by kind how
 * that value is laid out.
 */
#include "ui/rewards/gift_entry.h"

#include "core/config/item_data.h"
#include "core/constants/gift_key.h"
#include "core/constants/server_key.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"

namespace vorn {

GiftEntry::GiftEntry(const JsonMap& entry) : Kind(entry.FirstKey()), Row(GameUtilities::GetItemDataByKey(Kind)) {
  if (!Row) return;
  if (!Row->UseId) {
    Count = ReadCount(entry, Kind);
    return;
  }
  Value = entry.GetDictionary(Kind);
  if (Kind == GiftKey::PET) return;
  // A graded piece keeps its count under a named key; otherwise the first key is the id, so
  // {"5005": 10} gives a Count of 10.
  const std::string where = IsGradedPiece(Kind) ? ServerKey::QUANTITY : Value.FirstKey();
  Count = ReadCount(Value, where);
}

bool GiftEntry::IsGradedPiece(std::string_view kind) {
  return kind == GiftKey::PIECE_GENERAL || kind == GiftKey::PIECE_RANDOM;
}

bool GiftEntry::IsSuperPiece(std::string_view kind) {
  return kind == GiftKey::PIECE_SUPER || kind == GiftKey::PIECE_SUPER_RANDOM || kind == GiftKey::PIECE_3SR;
}

int GiftEntry::IdOf(const JsonMap& value) { return GameUtilities::ParseStringToInt(value.FirstKey()).Value(); }

}  // namespace vorn
