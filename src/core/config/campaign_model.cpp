/*
 * Builds the campaign's map names and its stages from JSON; a stage adds its place on the map, its
 * entry conditions and its rewards to the shared boss values.
 */
#include "core/config/campaign_model.h"

#include "core/constants/properties_key.h"
#include "core/utilities/records.h"

namespace vorn {

CampaignInfoModel::CampaignInfoModel(const JsonMap& data)
    : MapId(data.GetInt(PropertiesKey::MAP_ID)), MapName(data.GetString(PropertiesKey::MAP_NAME)) {}

// MapName is looked up from the MapId just read, not taken from the record, so MapId must stay
// declared before MapName.
CampaignModel::CampaignModel(const JsonMap& data)
    : BossStats(data),
      Node(data.GetInt(PropertiesKey::NODE)),
      MapId(data.GetInt(PropertiesKey::MAP_ID)),
      MapDiff(data.GetInt(PropertiesKey::MAP_DIFF)),
      MapName(GameUtilities::GetMapName(MapId)),
      PassPow(data.GetInt(PropertiesKey::PASS_POW)),
      NodeDes(data.GetString("node_des")),
      Background(data.GetInt(PropertiesKey::BACKGROUND)),
      RequireLevel(data.GetInt(PropertiesKey::REQUIRE_LEVEL)),
      IsBoss(data.GetInt(PropertiesKey::IS_BOSS) == 1),
      Gift(data.GetDictionary(PropertiesKey::GIFT)),
      GiftNode(data.GetDictionary(PropertiesKey::GIFT_NODE)) {}

}  // namespace vorn
