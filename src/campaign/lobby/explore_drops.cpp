#include "campaign/lobby/explore_drops.h"

#include "core/constants/gift_key.h"
#include "core/utilities/formatting.h"

namespace vorn {
namespace {

constexpr int kEquipSlots = 6;
constexpr int kBeatSeconds = 5;

/// Adds the keys that `existing` lacks; nothing unless both are maps.
void MergeGiftDictionary(const JsonMap& existing, const JsonMap& added) {
  if (!existing) return;
  for (const auto& [key, value] : added) {
    if (!existing.ContainsKey(key)) existing.Set(key, value);
  }
}

JsonValue RemoveQuantity(const JsonValue& value) {
  if (value.IsNumber()) return 0;
  const JsonValue copy = value.Clone();
  const JsonMap map = copy.AsMap();
  if (const char* key = map.ContainsKey("quantity") ? "quantity" : "evo"; map.ContainsKey(key)) map.Set(key, 0);
  return copy;
}

JsonMap decodeStones(const JsonMap& range) {
  static const std::vector<std::string> kElements = {"w", "f", "t", "e", "d", "l"};
  const JsonMap stones;
  for (const std::string& kind : range.ContainsKey("all") ? kElements : range.ListKey()) stones.Set(kind, 0);
  return stones;
}

JsonMap decodeEquips(const JsonMap& range) {
  const int best = range.GetInt("level");
  const JsonMap equips;
  for (int slot = 1; slot <= kEquipSlots; ++slot) {
    for (int grade = best - range.GetInt("back") + 1; grade <= best; ++grade) {
      equips.Set(std::to_string(slot * 100 + grade), 0);
    }
  }
  return equips;
}

JsonList decodePieces(const JsonMap& range) {
  const int best = range.GetInt("type");
  const JsonList pieces;
  for (int type = best - range.GetInt("back") + 1; type <= best; ++type) {
    pieces.Add(JsonMap{{"branch", range.GetString("branch")}, {"type", type}, {"quantity", 0}});
  }
  return pieces;
}

void addKind(const JsonMap& drops, const std::string& kind, const JsonValue& value) {
  if (drops.ContainsKey(kind)) return MergeGiftDictionary(drops.GetDictionary(kind), value.AsMap());
  drops.Set(kind, RemoveQuantity(value));
}

void addRange(const JsonMap& drops, const std::string& kind, const JsonMap& range) {
  if (kind == GiftKey::PIECE_GENERAL) {
    const JsonList pieces = decodePieces(range);
    if (!pieces) return;
    for (const JsonValue& listed : drops.GetList(kind)) pieces.Add(listed);
    drops.Set(kind, pieces);
  } else if (kind == "stones" || kind == GiftKey::PET_EQUIP) {
    if (const JsonMap decoded = kind == "stones" ? decodeStones(range) : decodeEquips(range)) {
      addKind(drops, kind, decoded);
    }
  }
}

}  // namespace

JsonMap convertDataGift(const JsonMap& stage) {
  const JsonMap drops = JsonMap::New();
  for (const JsonMap& entry : stage.GetDictionary("box").GetList("random").Maps()) {
    if (entry.ContainsKey("gift")) {
      for (const auto& [kind, value] : entry.GetDictionary("gift")) addKind(drops, kind, value);
    } else {
      const JsonMap rand = entry.GetDictionary("rand");
      addRange(drops, rand.FirstKey(), rand.GetDictionary(rand.FirstKey()));
    }
  }
  return drops;
}

std::string ExploreRateText(float rate) {
  if (rate <= 0) return fmt::format("+0/{}s", kBeatSeconds);
  if (rate <= 1) return fmt::format("+1/{}s", std::ceil(kBeatSeconds / rate));
  return fmt::format("+{}/{}s", GameUtilities::TrimNumber(rate, 2), kBeatSeconds);
}

}  // namespace vorn
