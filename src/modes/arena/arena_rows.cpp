/*
 * Fills the rows of the arena rankings and season rewards from the server's maps.
 * RankingList::Show keeps the entries and the display mode, and GetCellView hands both to a
 * TopItem whenever the list needs a cell, so a reused cell is written afresh. Ranking and reward
 * rows share showPlace for the choice between medal and text. The elo key runs through the whole
 * row: "elo" selects one set of medals, icons and profile kind, and another key selects the live
 * arena's.
 */
#include "modes/arena/arena_rows.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "boot/sprite_atlas_helper.h"
#include "core/game_static.h"
#include "core/utilities/elements.h"
#include "core/utilities/regions.h"
#include "core/utilities/scene.h"
#include "core/vorn_logger.h"
#include "engine/render/pictures.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

REGISTER_COMPONENT(TopItem)
REGISTER_COMPONENT(TopItemPVP)
REGISTER_COMPONENT(RewardItem)
REGISTER_COMPONENT(RankingList)

namespace {

// Caps the number shown, not the rank icon: an elo of 120000 reads 99999, while its icon is still
// chosen from 120000.
constexpr int kMostElo = 99999;
constexpr int kMedals = 3;
constexpr const char* kServerColour = "00FFFF";

// Shows either the medal or the text and sets both sides, so a reused row keeps nothing of its
// last place. With three medals, place 2 draws a medal, while places 0 and 4 write the text.
void showPlace(const Ref<Image>& icon, const Ref<Text>& label, int place, int medals, const std::string& text,
               const std::string& medal = "TopItem-top_") {
  const bool hasMedal = place >= 1 && place <= medals;
  if (hasMedal) icon->SetSprite(Pictures::Find(medal + std::to_string(place)));
  icon->SetAlpha(hasMedal ? 1 : 0);
  label->SetText(hasMedal ? "" : text);
}

}  // namespace

void TopItem::InitData(const JsonMap& entry, bool isWorld, const std::string& eloKey, bool streak) {
  const int place = entry.GetInt("top").Value();
  showPlace(topIcon, txtTop, place, kMedals, std::to_string(place),
            eloKey == "elo" ? "TopItem-top_" : "TopPVPItem-top_");
  const int elo = entry.GetInt(eloKey).Value();
  txtElo->SetText(std::to_string(streak ? entry.GetInt("streak_max").Value() : std::min(elo, kMostElo)));
  eloIcon->SetActive(!streak);
  const std::string iconName =
      eloKey == "elo" ? GameUtilities::GetNameSpriteEloIcon(elo) : GameUtilities::GetNameSpriteEloIconPVP(elo);
  // The bundled atlas is tried first; a name it lacks is looked up among the pictures.
  const Sprite icon = SpriteAtlasHelper::GetSpriteByName(GameStatic::IconRank, iconName);
  eloIcon->SetSprite(icon ? icon : Pictures::Find(iconName));
  txtPower->SetText(fmt::format("{}", entry.GetInt("power_point")));

  std::string prefix;
  if (isWorld) {
    prefix = UtilitiesLog::LogColor(
        kServerColour, "(" + GameUtilities::GetShortServerByServerId(entry.GetInt("server_id").Value()) + ")");
  }
  // Just the name is escaped: the server prefix needs its colour markup, whereas tags in a
  // player's name must appear as plain text.
  txtName->SetText(prefix + EscapeRichText(entry.GetString("full_name")));
  userAvatar->InitData(entry.GetInt("avatar_id").Value(), fmt::format("{}", entry.GetInt("level")), true);
  const std::string userId = entry.GetString("user_id");
  const int serverId = entry.GetInt("server_id").Value();
  const std::string kind = eloKey == "elo" ? "arena" : "arena_pvp";
  userAvatar->SetActionClick(
      [userId, serverId, kind] { MainGameController::Instance().ShowProfile(userId, serverId, kind, {}); });
}

void RankingList::Show(const JsonList& entries, bool isWorld, const std::string& eloKey, bool streak) {
  // A null list becomes an empty one. Rows and count have to be set before ReloadData, because
  // GetCellView reads them.
  rows = entries ? entries.Maps() : std::vector<JsonMap>();
  world = isWorld;
  key = eloKey;
  byStreak = streak;
  count = static_cast<int>(rows.size());
  InitData(prefabCell, sizeRow > 0 ? sizeRow : kRowSize);
  Scroller->ReloadData();
}

Ref<CellView> RankingList::GetCellView(RecyclingList&, int dataIndex, int) {
  const Ref<CellView> cell = takeCell(dataIndex);
  cell->GetNode()->Get<TopItem>()->InitData(rows.at(dataIndex), world, key, byStreak);
  return cell;
}

void RewardItem::InitData(const JsonMap& row) {
  // Inside this class kMedals is its own 2, not the 3 above, so rank 3 writes "des_rank".
  showPlace(topIcon, txtTop, row.GetInt("rank").Value(), kMedals, row.GetString("des_rank"));
  GameUtilities::ClearTransform(transformReward);
  GiftManager::Instance().ShowItemGift(row.GetDictionary("gift"), transformReward);
}

}  // namespace vorn
