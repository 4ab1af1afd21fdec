/*
 * Breaks a gift, a map from kinds to values, into one-entry maps that each stand for a single
 * item. The kind decides the split: a map from ids to counts gives an entry per id, a list of
 * records an entry per record, anything else one entry as it is. The variant with a quantity
 * writes the caller's number in place of the counts, and the item name is built from the first
 * entry of the plain list.
 */
#include "ui/rewards/gift_manager.h"

#include "core/constants/gift_key.h"
#include "core/constants/pet_branch.h"
#include "core/constants/server_key.h"
#include "core/utilities/elements.h"
#include "ui/rewards/gift_entry.h"

namespace vorn {
namespace {

constexpr std::array kElements = {"e", "f", "w", "t", "d", "l"};

/// The kinds whose items are told apart by the keys of their value, wherever a gift is read.
bool isKeyedById(std::string_view kind) {
  constexpr std::array<std::string_view, 10> kKinds = {GiftKey::STONES,
                                                       GiftKey::PIECE,
                                                       GiftKey::PET_EQUIP,
                                                       GiftKey::SUMMON_BALL,
                                                       GiftKey::PIECE_GUARDIAN,
                                                       GiftKey::PIECE_SUPER,
                                                       GiftKey::PIECE_GROUP,
                                                       GiftKey::PIECE_CHOOSE_SSR,
                                                       GiftKey::PIECE_CHOOSE_SSSR,
                                                       GiftKey::PIECE_3SR};
  return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

bool isListOfRecords(std::string_view kind) { return GiftEntry::IsGradedPiece(kind) || kind == GiftKey::PET; }

JsonMap single(const std::string& key, JsonValue value) { return JsonMap::New().Set(key, std::move(value)); }

void addFullStones(const JsonMap& stones, std::vector<JsonMap>& entries) {
  // The set becomes one item: six stones at 5 each give a single entry of 5. The first key's count
  // can stand for all six because checkIsFullStone has compared them with it, so that check has to
  // come first.
  entries.push_back(single(GiftKey::FULL_STONES, stones.Get(stones.FirstKey())));
  for (const char* type : {StoneBranch::Evolve, StoneBranch::Legend}) {
    if (stones.ContainsKey(type)) entries.push_back(single(GiftKey::STONES, single(type, stones.Get(type))));
  }
}

}  // namespace

std::vector<JsonMap> GiftManager::ConvertTolistGift(const JsonMap& gift) {
  std::vector<JsonMap> entries;
  for (const auto& [kind, value] : gift) {
    // Asked before the id kinds, which contain STONES as well; the other way round a full set
    // would be split into an entry per stone.
    if (kind == GiftKey::STONES && checkIsFullStone(value.AsMap())) {
      addFullStones(value.AsMap(), entries);
    } else if (isKeyedById(kind) || kind == GiftKey::BRANCH_SOUL) {
      for (const auto& [id, count] : value.AsMap()) entries.push_back(single(kind, single(id, count)));
    } else if (isListOfRecords(kind)) {
      for (const JsonMap& record : value.AsList().Maps()) entries.push_back(single(kind, record));
    } else {
      entries.push_back(single(kind, value));
    }
  }
  return entries;
}

std::pair<std::vector<JsonMap>, int> GiftManager::ConvertTolistGiftWithQuantity(const JsonMap& gift, int quantity) {
  std::vector<JsonMap> entries;
  int received = 0;
  for (const auto& [kind, value] : gift) {
    if (isKeyedById(kind)) {
      // Each id gets the same quantity, while `received` keeps the last count read, so it
      // describes a gift of one item. With {"7": 30} and a quantity of 1 the entry holds {"7": 1}
      // and 30 is returned.
      for (const auto& [id, count] : value.AsMap()) {
        entries.push_back(single(kind, single(id, quantity)));
        received = count.ToInt().Value();
      }
    } else if (isListOfRecords(kind)) {
      for (const JsonMap& record : value.AsList().Maps()) {
        if (record.ContainsKey(ServerKey::QUANTITY)) {
          // Read before the overwrite below, or the caller's own quantity would come back.
          received = record.GetInt(ServerKey::QUANTITY).Value();
          record.Set(ServerKey::QUANTITY, quantity);
        }
        entries.push_back(single(kind, record));
      }
    } else {
      entries.push_back(single(kind, quantity));
      received = value.ToInt().Value();
    }
  }
  return {entries, received};
}

// Measures the six elements against the first key's count. All six at 5 make a full set; one at 4,
// or one absent, does not. Further keys matter only if one of them comes first with another count.
bool GiftManager::checkIsFullStone(const JsonMap& stones) {
  const auto count = stones.GetInt(stones.FirstKey());
  return std::all_of(kElements.begin(), kElements.end(), [&](const char* element) {
    return stones.ContainsKey(element) && stones.GetInt(element) == count;
  });
}

std::string GiftManager::GetNameItemByDictionary(const JsonMap& gift) {
  const std::vector<JsonMap> entries = ConvertTolistGift(gift);
  if (entries.empty()) return "";
  const std::string kind = entries.front().FirstKey();
  const JsonMap value = entries.front().GetDictionary(kind);
  if (isKeyedById(kind)) return kind + value.FirstKey();
  if (kind != GiftKey::PIECE_GENERAL) return kind;
  return kind + value.GetString(ServerKey::TYPE) + "_" + value.GetString(ServerKey::BRANCH);
}

int GiftManager::getIdStoneByKey(std::string_view key) {
  // The legend stone is answered here with None and does not reach the conversion.
  return static_cast<int>(key == StoneBranch::Legend ? Enums::ItemType::None
                                                     : GameUtilities::BranchStoneToEnumStone(key));
}

}  // namespace vorn
