/*
 * Fills the rows of the damage ranking and of the two reward lists from the server's records. Each
 * InitData writes over what the row showed before, so a row can be filled again with another
 * record.
 */
#include "modes/pve/world_boss/world_boss_rows.h"

#include "core/utilities/scene.h"
#include "engine/render/pictures.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/pve/world_boss_controller.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/number_image.h"

namespace vorn {

REGISTER_COMPONENT(WorldBossTopItem)
REGISTER_COMPONENT(WorldBossTopRewardItem)
REGISTER_COMPONENT(WorldBossDamageRewardItem)

namespace {

// Clearing comes first, so a refilled row does not pile up gifts, and a record without a gift
// leaves the container empty.
void layOutGift(const JsonMap& gift, const Ref<Node>& container) {
  GameUtilities::ClearTransform(container);
  if (gift) GiftManager::Instance().ShowItemGift(gift, container);
}

}  // namespace

void WorldBossTopItem::InitData(const JsonMap& row) {
  txtClub->SetText(row.GetString("club_name"));
  txtName->SetText(row.GetString("full_name"));
  txtDamage->SetText(WorldBossController::ConvertStringDamage(row.GetLong("total_damage").Value()));
  // Without a painter the rank widgets keep what they showed.
  if (OnShowRank) OnShowRank(row.GetInt("top").Value(), imageRank, numberRank, txtRank);
}

void WorldBossTopRewardItem::InitData(const JsonMap& row) {
  const ClampedInt rank = row.GetInt("rank");
  // Rank 3 shows "top-top_3" and an empty text; rank 4 makes the image transparent and writes
  // "desc".
  const bool medal = rank <= WorldBossTopRewardItem::kMedals;
  imageTop->SetAlpha(medal ? 1 : 0);
  if (medal) imageTop->SetSprite(Pictures::Find(fmt::format("top-top_{}", rank)));
  txtDesc->SetText(medal ? "" : row.GetString("desc"));
  layOutGift(row.GetDictionary("gift"), containerGift);
}

void WorldBossDamageRewardItem::InitData(const JsonMap& row, bool isMine) {
  txtDesc->SetText(row.GetString("desc"));
  imageBackground->SetSprite(Pictures::Find(isMine ? "damage-bgItem_2" : "damage-bgItem_1"));
  layOutGift(row.GetDictionary("gift"), containerGift);
}

}  // namespace vorn
