/*
 * Fills the cards that announce boss, arena, world boss and guild war results. The ranking cards
 * pass the record's "top" array to showTop with their own keys, because the name and the value are
 * keyed differently from notice to notice. The arena cards go through showEloTop, which adds the
 * rank icons. None of these fills sets the height or the sender's row, so a card keeps the height
 * its field already holds.
 */
#include "social/chat/chat_notice_cards.h"

#include "battle/screen/fighter/pet_support.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "engine/assets/bundle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "guild/club_war_notices.h"
#include "guild/logo_guild.h"
#include "ui/widgets/number_image.h"

namespace vorn {

REGISTER_COMPONENT(ChatTopCard)
REGISTER_COMPONENT(ChatNotifyBoss)
REGISTER_COMPONENT(ChatNofityArenaPVE)
REGISTER_COMPONENT(ChatNofityArenaPVP)
REGISTER_COMPONENT(ChatNotifyWorldBoss)
REGISTER_COMPONENT(ChatNotifyClubWar)
REGISTER_COMPONENT(ChatInfoResultGameClubWar)

void ChatTopCard::showTop(const RealtimeArray& top, const char* nameKey, const char* valueKey) {
  // The loop runs over the rows, not the entries: with 3 rows, a ranking of 5 shows its first 3
  // and a ranking of 2 hides the third row.
  for (int i = 0; i < std::ssize(topDatas); ++i) {
    // Rows are switched on as well as off, since a reused card may have hidden them for a shorter
    // ranking.
    topDatas[i].GO->SetActive(i < top.Count());
    topDatas[i].TxtUserName->SetText(EscapeRichText(top.GetObject(i).GetString(nameKey)));
    const RealtimeValue value = top.GetObject(i).Get(valueKey);
    // The value may arrive as text or as a number. Only text can carry markup, so only text is
    // escaped.
    const bool isText = value.GetType() == RealtimeValue::Type::String;
    topDatas[i].TxtValue->SetText(isText ? EscapeRichText(value.ToString()) : std::to_string(value.ToLong().Value()));
  }
}

// The two arenas differ only in how an elo becomes an icon's name, which iconName supplies.
void ChatTopCard::showEloTop(const RealtimeObject& record, std::string (*iconName)(int elo)) {
  const RealtimeArray top = record.GetObject("data").GetArray("top");
  showTop(top, "full_name", "elo");
  for (int i = 0; i < std::ssize(topDatas); ++i) {
    const std::string name = iconName(top.GetObject(i).GetInt("elo").Value());
    // The rank icons are loaded with the arenas, which the reader may not have opened yet.
    const Sprite icon = SpriteAtlasHelper::GetSpriteByName(GameStatic::IconRank, name);
    topDatas[i].ImageRank->SetSprite(icon ? icon : Resources::LoadSprite(name));
  }
}

void ChatNotifyBoss::InitData(const RealtimeObject& record) {
  const RealtimeObject data = record.GetObject("data");
  txtNode->SetText(std::to_string(data.GetInt("node").Value()));
  // Transparent until the picture arrives, so that a reused card does not show the previous boss
  // beside the new node number.
  bossImage->SetAlpha(0);
  StartRoutine(AssetURLHelper::LoadPetAvatar(data.GetInt("id").Value(), "large", Bind(this, [this](Sprite picture) {
                                               bossImage->SetSprite(std::move(picture));
                                               bossImage->SetAlpha(1);
                                             })));
  showTop(data.GetArray("top"), "name", "damage");
}

void ChatNofityArenaPVE::InitData(const RealtimeObject& record) {
  showEloTop(record, GameUtilities::GetNameSpriteEloIcon);
}

void ChatNofityArenaPVP::InitData(const RealtimeObject& record) {
  showEloTop(record, GameUtilities::GetNameSpriteEloIconPVP);
}

void ChatNotifyWorldBoss::InitData(const RealtimeObject& record) {
  const RealtimeObject data = record.GetObject("data");
  petSupport->InitData(data.GetInt("boss_id").Value(), data.GetInt("star").Value(), data.GetInt("level").Value(), 1);
  showTop(data.GetArray("top"), "full_name", "total_damage");
}

void ChatNotifyClubWar::InitData(const RealtimeObject& record) {
  const RealtimeObject data = record.GetObject("data");
  const std::string season = std::to_string(data.GetInt("season").Value());
  txtSeasonName->SetText(Localised("club_war_season_name_" + season));
  // The zeros are a fixed prefix and not padding: season 3 gives "bg_0003" and season 12 gives
  // "bg_00012".
  rawImageBg->SetSprite(SpriteAtlasHelper::GetTextureByName(textures, "bg_000" + season));
  showTop(data.GetArray("top"), "full_name", "user_elo");
  ClubWarNotices::ShowImageRank(imageRank, data.GetInt("rank").Value(), numberElo, sprites, "NotifyModule-ClubWar-");
}

void ChatInfoResultGameClubWar::Side::Show(const RealtimeObject& side) const {
  const std::string status = side.GetString("status");
  // The status is a localisation key, so an empty one is shown as blank and not looked up.
  txtStatus->SetText(status.empty() ? "" : EscapeRichText(Localised(status)));
  txtUserName->SetText(EscapeRichText(side.GetString("full_name")));
  txtClubName->SetText(EscapeRichText(side.GetString("club_name")));
  // The logo's values lie in the side object itself, next to the names, so the whole side is
  // passed.
  logoGuild->InitFrom(side);
}

void ChatInfoResultGameClubWar::InitData(const RealtimeObject& record) {
  left.Show(record.GetObject("data").GetObject("left"));
  right.Show(record.GetObject("data").GetObject("right"));
}

}  // namespace vorn
