#pragma once

#include <string>

#include "core/json.h"
#include "core/number_map.h"
#include "core/realtime_object.h"

namespace vorn {

/// The fixed definition of one pet type.
struct PetModel {
  /// Throws std::invalid_argument for a record without a name.
  explicit PetModel(const JsonMap& data);

  float getTotalResist() const;
  int getPower() const;
  /// The pet type's entry "config_pet" of the battle log. Every log of the run is handed the same object, made at the
  /// first battle: the record does not change once its table is loaded, and nothing writes to a log's entries.
  RealtimeObject ToSFSObjectLog() const;

  int Id = 0;
  /// Shown as it is: not a localisation key.
  std::string Name;
  std::string Branch;
  /// The grade, which sets the level, evolve and star caps.
  int Type = 0;
  /// The rarity class ("type_random"), which picks the badge and the star and soul tables.
  int TypeRarity = 0;
  /// A pet with 0 or less is left out of the piece-choice lists.
  int Rarity = 0;
  JsonMap Story_Gift;
  int Hp = 0;
  int Damage = 0;
  int Mana = 0;
  float Critical = 0;
  float Armor = 0;
  float ArmorPenetration = 0;
  float PointArmorPenetration = 0;
  ObscuredFloatMap ResistBranch;
  /// Skin number to the list of that skin's skill ids.
  JsonMap Skill;
  int CanOwned = 0;
  /// The percentages of its own stats that the pet gives from a support slot.
  ObscuredFloatMap Support;
  int BasePower = 0;
  /// The key of the pet's story; empty for none.
  std::string Story;

 private:
  /// Absent until the first log, and while one of the pet's skills is missing from the skill table. A copy starts
  /// without it, since a copy is made to be changed.
  struct LogEntry {
    LogEntry() = default;
    LogEntry(const LogEntry&) {}
    LogEntry& operator=(const LogEntry&) {
      made = {};
      return *this;
    }
    RealtimeObject made;
  };
  mutable LogEntry logEntry_;
};

}  // namespace vorn
