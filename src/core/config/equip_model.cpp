/*
 * Reads one equipment definition from its JSON record, with no checks of its own.
 */
#include "core/config/equip_model.h"

#include "core/constants/properties_key.h"

namespace vorn {

// PercentArmor is read as a whole number and only then stored as a float, unlike Armor, which is
// read as a float. NextId is kept as a plain number and not resolved here, because the record it
// names may come later in the list. ConfigTables keys the finished models by Id, so two records
// sharing one make the whole load fail.
EquipModel::EquipModel(const JsonMap& data)
    : Id(data.GetInt(PropertiesKey::ID)),
      Name(data.GetString(PropertiesKey::NAME)),
      SetId(data.GetInt(PropertiesKey::SET_ID)),
      NextId(data.GetInt(PropertiesKey::NEXT_ID)),
      Star(data.GetInt(PropertiesKey::STAR)),
      Type(data.GetInt(PropertiesKey::TYPE)),
      Quality(data.GetInt(PropertiesKey::QUALITY)),
      Damage(data.GetInt(PropertiesKey::DAMAGE)),
      PercentDamage(data.GetInt(PropertiesKey::PERCENT_DAMAGE)),
      Hp(data.GetInt(PropertiesKey::HP)),
      PercentHp(data.GetInt(PropertiesKey::PERCENT_HP)),
      Armor(data.GetFloat(PropertiesKey::ARMOR)),
      PercentArmor(static_cast<float>(data.GetInt(PropertiesKey::PERCENT_ARMOR))),
      ArmorPenetration(data.GetFloat(PropertiesKey::ARMOR_PENETRATION)),
      PointArmorPenetration(data.GetFloat(PropertiesKey::POINT_ARMOR_PENETRATION)),
      Critical(data.GetFloat(PropertiesKey::CRITICAL)),
      ReduceDamage(data.GetInt(PropertiesKey::REDUCE_DAMAGE)),
      GoldUpgrade(data.GetInt(PropertiesKey::GOLD_UPGRADE)),
      Sell(data.GetInt(PropertiesKey::SELL)),
      ResistBranch(data.GetDictionary(PropertiesKey::RESIST_BRANCH).ToDictionaryObscuredFloat()),
      PercentResistBranch(data.GetInt(PropertiesKey::PERCENT_RESIST)) {}

}  // namespace vorn
