/*
 * Fills the rows of the guild-boss screens from configuration and server records: the bosses of a
 * chain, their scaled rewards, the ranking of guilds and the damage ranking of members. Each row
 * is written by its InitData, which may run again on the same row, so leftovers of the previous
 * filling are reset there. Only GuildBossItem keeps what it was filled with, because a tap or a
 * late picture comes after InitData has returned. A tap leaves through OnChoose, and only from the
 * item of the current node.
 */
#include "guild/guild_boss/guild_boss_rows.h"

#include "boot/asset_url_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "core/config/boss_models.h"
#include "core/game_utilities.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "guild/logo_guild.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

REGISTER_COMPONENT(GuildBossItem)
REGISTER_COMPONENT(GuildBossRewardItem)
REGISTER_COMPONENT(GuildBossTopItem)
REGISTER_COMPONENT(GuildTopDamage)

namespace {

constexpr float kBeatenAlpha = 0.4f;
constexpr float kRewardScale = 0.6f;
// Ranks below this show a medal sprite, so 3 is a picture and 4 is the first number.
constexpr int kFirstRankAsText = 4;

}  // namespace

void GuildBossItem::OnCreate() { btnNode->OnClick = Bind(this, &GuildBossItem::onTap); }

void GuildBossItem::InitData(const ClubBossModel& boss, int currentNode, const std::string& fighter, bool isNotify) {
  diff = boss.Diff;
  node = boss.Node;
  bossId = boss.BossId;
  txtNode->SetText(std::to_string(node));
  // Both marks are hidden first, since only the branch of the current node may show them again.
  transformFighting->SetActive(false);
  notify->SetActive(false);
  // With currentNode 5, node 4 is grey with its picture, node 5 can be tapped, and node 6 shows
  // the default texture.
  if (node < currentNode) {
    GameExtension::ToGrey(GetNode(), kBeatenAlpha);
    tappable = false;
    loadPicture();
  } else if (node == currentNode) {
    // Undoes the grey that an earlier filling may have left on this item.
    GameExtension::ToNormal(GetNode());
    loadPicture();
    tappable = true;
    UpdateFighting(fighter);
    notify->SetActive(isNotify);
  } else {
    GameExtension::ToNormal(GetNode());
    imgBoss->SetSprite(detaultTexture);
    tappable = false;
  }
  btnNode->SetInteractable(tappable);
}

void GuildBossItem::loadPicture() {
  // A picture skipped here is not asked for again until the next InitData.
  if (!GetNode()->ActiveInTree()) return;
  const int shown = bossId;
  StartRoutine(AssetURLHelper::LoadPetAvatar(bossId, "large", Bind(this, [this, shown](const Sprite& picture) {
                                               // The item may have been refilled while the picture
                                               // loaded: if boss 3 was asked for and the item now
                                               // holds boss 7, the late picture is dropped.
                                               if (shown == bossId) imgBoss->SetSprite(picture);
                                             })));
}

void GuildBossItem::UpdateFighting(const std::string& name) {
  transformFighting->SetActive(!name.empty());
  txtFighting->SetText(name);
}

void GuildBossItem::onTap() {
  if (tappable && OnChoose) OnChoose(diff, node, bossId);
}

// A count that the multiplier leaves fractional is rounded down: the rows' multipliers keep them whole.
void GuildBossRewardItem::InitData(const JsonMap& gift) {
  transformGift->SetScale(kRewardScale);
  // Cleared before the check for a missing gift, so such a row ends up empty instead of keeping
  // its old icons.
  GameUtilities::ClearTransform(transformGift);
  if (!gift) return;
  // A new map takes the scaled counts, leaving the caller's gift as it was for other rows.
  const JsonMap scaled = JsonMap::New();
  for (const auto& [kind, count] : gift) {
    // Nested entries have no single count to multiply and pass through unscaled.
    if (count.IsMap()) {
      scaled.Set(kind, count);
      continue;
    }
    // With value 1.5, a count of 10 is stored as 15.
    scaled.Set(kind, static_cast<double>(value * static_cast<float>(count.ToInt())));
  }
  GiftManager::Instance().ShowItemGift(scaled, transformGift);
}

void GuildBossTopItem::InitData(const JsonMap& record, const std::vector<Sprite>& sprites) {
  const ClampedInt top = record.GetInt("top");
  if (top < kFirstRankAsText) {
    txtTop->SetText("");
    imgTop->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, fmt::format("Boss-InfoBoss-TopGuild-top_{}", top)));
    imgTop->SetAlpha(1);
  } else {
    txtTop->SetText(std::to_string(top.Value()));
    // Made transparent, not deactivated; the medal branch sets the alpha back to 1 when the row is
    // reused.
    imgTop->SetAlpha(0);
  }
  txtName->SetText(record.GetString("name"));
  txtNode->SetText(std::to_string(record.GetInt("node").Value()));
  txtMember->SetText(fmt::format("{}/{}", record.GetInt("quantity"), record.GetInt("max_quantity")));
  logoGuild->InitFrom(record);
}

// The rank comes from the caller, and the avatar's level is worked out from the record's
// experience.
void GuildTopDamage::InitData(const JsonMap& record, int rank) {
  txtRank->SetText(std::to_string(rank));
  txtName->SetText(record.GetString("full_name"));
  txtDamage->SetText(std::to_string(record.GetLong("damage").Value()));
  userAvatar->InitData(record.GetInt("avatar_id").Value(),
                       std::to_string(GameUtilities::GetLevelByExp(record.GetLong("exp").Value())), true);
}

}  // namespace vorn
