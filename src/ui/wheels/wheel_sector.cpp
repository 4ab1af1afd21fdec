#include "ui/wheels/wheel_sector.h"

#include "core/game_utilities.h"
#include "core/utilities/scene.h"
#include "ui/rewards/gift_manager.h"
#include "ui/wheels/wheel_spin.h"

namespace vorn {

REGISTER_COMPONENT(WheelSector)

void WheelSector::Init(const JsonMap& record, std::string_view slotKey, double totalWeight) {
  Clear();
  slot = record.GetInt(slotKey);
  ratio = SectorChance(record.GetDouble("percent"), totalWeight);
  GiftManager::Instance().ShowItemHaveFrame(record.GetDictionary("gift"), transContainer, Alignment::Center);
  NoteChanceLater(this, transContainer, ratio);
}

void WheelSector::Clear() { GameUtilities::ClearTransform(transContainer); }

}  // namespace vorn
