/*
 * Builds the common boss record first, then adds the node and the star cap.
 */
#include "core/opponents/data_new_pet_event.h"

#include "core/constants/properties_key.h"

namespace vorn {

DataNewPetEvent::DataNewPetEvent(const JsonMap& data)
    : BossStats(data), Node(data.GetInt(PropertiesKey::NODE)), LimitStar(data.GetInt("limit_star")) {
  readArmorAsIntegers(data);
}

}  // namespace vorn
