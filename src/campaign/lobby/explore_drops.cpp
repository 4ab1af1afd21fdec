#include "campaign/lobby/explore_drops.h"

#include <algorithm>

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

/// An equipment id is its slot's hundreds and its grade, so the grades of a drop are 1 to 99; a piece's type, a rarity,
/// lies well within them.
constexpr int kGradesPerSlot = 100;
constexpr int kHighestGrade = kGradesPerSlot - 1;

struct Grades {
  int first = 0;
  int last = 0;
};

/// The `back` grades that end at the range's best, of those that are grades: a range from outside may reach beyond
/// either end, and what lies there names no drop.
Grades gradesOf(const JsonMap& range, std::string_view best) {
  const ClampedInt highest = range.GetInt(best);
  const ClampedInt lowest = highest - range.GetInt("back") + 1;
  return {std::max(lowest.Value(), 1), std::min(highest.Value(), kHighestGrade)};
}

JsonMap decodeEquips(const JsonMap& range) {
  const Grades grades = gradesOf(range, "level");
  const JsonMap equips;
  for (int slot = 1; slot <= kEquipSlots; ++slot) {
    for (int grade = grades.first; grade <= grades.last; ++grade) {
      equips.Set(std::to_string(slot * kGradesPerSlot + grade), 0);
    }
  }
  return equips;
}

JsonList decodePieces(const JsonMap& range) {
  const Grades grades = gradesOf(range, "type");
  const JsonList pieces;
  for (int type = grades.first; type <= grades.last; ++type) {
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
