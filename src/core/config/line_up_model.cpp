/*
 * Reads one line-up record into plain fields by their property keys. The id is checked last, after
 * the bonuses are read, so a record without one never becomes a usable object.
 */
#include "core/config/line_up_model.h"

#include <stdexcept>

#include "core/constants/properties_key.h"

namespace vorn {

LineUpModel::LineUpModel(const JsonMap& data)
    : Id(data.GetString(PropertiesKey::ID)),
      BonusDamage(data.GetFloat(PropertiesKey::DAMAGE)),
      BonusHp(data.GetFloat(PropertiesKey::HP)),
      BonusArmor(data.GetFloat(PropertiesKey::ARMOR)),
      BonusCritical(data.GetFloat(PropertiesKey::CRITICAL)),
      BonusResist(data.GetFloat(PropertiesKey::RESIST_BRANCH)) {
  if (data.Get(PropertiesKey::ID).IsNull()) throw std::invalid_argument("A line-up bonus has no id");
}

}  // namespace vorn
