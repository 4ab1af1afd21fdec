/*
 * Builds a pet type from its record, rates its power and makes its battle-log entry. The
 * constructor fills the stats before it calls getPower, which reads them to set BasePower.
 * ToSFSObjectLog gathers stats and, through SkillsToLog, the skills of the pet's skins; it keeps
 * the result in logEntry_ only when no skill was missing.
 */
#include "core/config/pet_model.h"

#include <stdexcept>

#include "core/config/skill_model.h"
#include "core/constants/properties_key.h"
#include "core/realtime_object.h"
#include "core/utilities/records.h"
#include "core/vorn_logger.h"
#include "core/whole_numbers.h"

namespace vorn {
namespace {

using Key = PropertiesKey;

/// Sets `complete` to false when a skill is not in the table.
RealtimeObject SkillsToLog(const JsonMap& skillsBySkin, bool& complete) {
  const RealtimeObject skills = RealtimeObject::New();
  for (const auto& [skin, ids] : skillsBySkin) {
    for (const ClampedInt id : ids.AsList().ToInts()) {
      if (const Shared<SkillModel> skill = GameUtilities::GetSkillModelById(id.Value())) {
        // The key is the skill id alone, so the entry does not tell which skin a skill belongs to.
        skills.PutObject(std::to_string(id.Value()), skill->ToSFSObject());
      } else {
        // An unknown id does not end the walk: the other skills are still logged.
        complete = false;
        VornLogger::LogWarning(fmt::format("Unknown skill {} left out of the battle log", id));
      }
    }
  }
  return skills;
}

}  // namespace

PetModel::PetModel(const JsonMap& data)
    : Id(data.GetInt(Key::ID)),
      Name(data.GetString(Key::NAME)),
      Branch(data.GetString(Key::BRANCH)),
      Type(data.GetInt(Key::TYPE)),
      TypeRarity(data.GetInt(Key::TYPE_RARITY)),
      Rarity(data.GetInt(Key::RARITY)),
      Story_Gift(data.GetDictionary(Key::STORY_GIFT)),
      Hp(data.GetInt(Key::HP)),
      Damage(data.GetInt(Key::DAMAGE)),
      Mana(data.GetInt(Key::MANA)),
      Critical(data.GetFloat(Key::CRITICAL)),
      Armor(data.GetFloat(Key::ARMOR)),
      ArmorPenetration(data.GetFloat(Key::ARMOR_PENETRATION)),
      PointArmorPenetration(data.GetFloat(Key::POINT_ARMOR_PENETRATION)),
      ResistBranch(data.GetDictionary(Key::RESIST_BRANCH).ToDictionaryObscuredFloat()),
      Skill(data.GetDictionary(Key::SKILL)),
      CanOwned(data.GetInt(Key::CAN_OWNED)),
      Support(data.GetDictionary(Key::SUPPORT).ToDictionaryObscuredFloat()),
      Story(data.GetString("story")) {
  if (data.Get(Key::NAME).IsNull()) throw std::invalid_argument(fmt::format("Pet {} has no name", Id));
  // A snapshot: a stat changed later, on a copy for instance, does not move BasePower.
  BasePower = getPower();
}

float PetModel::getTotalResist() const {
  float total = 0;
  for (const auto& [branch, resist] : ResistBranch) total += resist;
  return total;
}

int PetModel::getPower() const {
  const auto damage = static_cast<float>(Damage);
  // The factor 4 is 64-bit, so a great Damage cannot overflow int before it becomes a float.
  // Example: Hp 1000 and Damage 100 give 500; Armor 10, resists of 20 in total and
  // ArmorPenetration 5 add 40, 60 and 20; Critical 0.5 adds 200 and Type 5 adds 300, so the power
  // is 1120.
  float power = 0.1f * static_cast<float>(Hp) + static_cast<float>(int64_t{4} * Damage);
  power += 4 * Armor;
  power += 3 * getTotalResist();
  power += 4 * ArmorPenetration;
  power += (2 * Critical + 1) * damage;
  power += (0.4f * static_cast<float>(Type) + 1) * damage;
  return FloorToInt(power);
}

RealtimeObject PetModel::ToSFSObjectLog() const {
  if (logEntry_.made) return logEntry_.made;
  const RealtimeObject log{{Key::HP, Hp},
                           {Key::DAMAGE, Damage},
                           {Key::ARMOR, Armor},
                           {Key::SUPPORT, Support.ToTexts().ToSFSObject()},
                           {Key::RESIST_BRANCH, ResistBranch.ToTexts().ToSFSObject()}};
  bool complete = true;
  if (!Skill.IsNullOrEmpty()) log.PutObject(Key::SKILL, SkillsToLog(Skill, complete));
  // A skill table that comes later must still show in the logs after it.
  if (complete) logEntry_.made = log;
  // An incomplete log is still handed out, but the next call builds a new one.
  return log;
}

}  // namespace vorn
