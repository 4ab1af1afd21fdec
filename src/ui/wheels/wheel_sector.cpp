/*
 * Fills one sector of a wheel with its gift, shrunk to fit, and notes its chance in the gift's
 * tooltip.
 */
#include "ui/wheels/wheel_sector.h"

#include "core/game_utilities.h"
#include "core/utilities/scene.h"
#include "ui/rewards/gift_manager.h"
#include "ui/wheels/wheel_spin.h"

namespace vorn {

REGISTER_COMPONENT(WheelSector)

void FitSectorGift(const Ref<Node>& holder, Vec2 room, float scale) {
  const Vec2 gift = holder->Size();
  // The scale can only shrink: a gift of 200 by 100 in a room of 100 by 80 goes from 1 to 0.5 on
  // the first axis and keeps it on the second.
  for (int axis : {0, 1}) {
    if (gift[axis] * scale > room[axis]) scale = room[axis] / gift[axis];
  }
  holder->SetScale(scale);
}

// Kept because `Init` overwrites the holder's scale; otherwise one large gift would leave later
// ones small.
void WheelSector::OnCreate() { holderScale = transContainer->Scale().x; }

void WheelSector::Init(const JsonMap& record, std::string_view slotKey, double totalWeight) {
  Clear();
  slot = record.GetInt(slotKey).Value();
  ratio = SectorChance(record.GetDouble("percent"), totalWeight);
  GiftManager::Instance().ShowItemHaveFrame(record.GetDictionary("gift"), transContainer, Alignment::Center);
  FitSectorGift(transContainer, GetNode()->Size(), holderScale);
  NoteChanceLater(this, transContainer, ratio);
}

void WheelSector::Clear() { GameUtilities::ClearTransform(transContainer); }

}  // namespace vorn
