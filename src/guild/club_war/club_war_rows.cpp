/*
 * Fills the guild war's rows, its reward table and its result banner from the records handed to
 * them. The scroller keeps the top list and, for a requested index, takes a cell and gives it the
 * rank drawer and its record; the reward table does the same for its fixed rows. The drawer comes
 * from outside, so the rows need not know where its sprites come from, and it has to be set on a
 * row before InitData, which skips the badge without it. The banner plays its animation and fades
 * when that ends.
 */
#include "guild/club_war/club_war_rows.h"

#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "core/game_utilities.h"
#include "core/utilities/records.h"
#include "core/utilities/regions.h"
#include "core/utilities/scene.h"
#include "engine/anim/tween.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "guild/logo_guild.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/number_image.h"
#include "ui/widgets/sprite_sheet_helper.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

REGISTER_COMPONENT(ClubWarTopClub)
REGISTER_COMPONENT(ClubWarTopClubScroller)
REGISTER_COMPONENT(ClubWarTopMember)
REGISTER_COMPONENT(ClubWarTopClubReward)
REGISTER_COMPONENT(ClubWarDamageReward)
REGISTER_COMPONENT(ClubWarReward)
REGISTER_COMPONENT(ClubWarResultEndGame)

namespace {

constexpr float kBannerFade = 0.3f;

}  // namespace

void ClubWarTopClub::InitData(const RealtimeObject& record, int rank) {
  txtClubName->SetText(record.GetString("name"));
  txtServer->SetText(GameUtilities::GetServerNameById(record.GetInt("server_id").Value()));
  txtElo->SetText(std::to_string(record.GetInt("elo").Value()));
  logoClub->InitFrom(record);
  imageRank->SetAlpha(1);
  // The rank is shown by the drawer, which is given numberElo for its digits, while the elo itself
  // went to txtElo above; txtRank is therefore left blank.
  if (OnShowImageRank) OnShowImageRank(imageRank, rank, numberElo);
  txtRank->SetText("");
}

void ClubWarTopClubScroller::SetRows(std::vector<RealtimeObject> records, RankDrawer drawer) {
  listData = std::move(records);
  onShowImageRank = std::move(drawer);
  // Counted from listData because records has been moved from by now.
  count = static_cast<int>(listData.size());
}

Ref<CellView> ClubWarTopClubScroller::GetCellView(RecyclingList&, int dataIndex, int) {
  const Ref<ClubWarTopClub> row = takeCell(dataIndex)->GetComponent<ClubWarTopClub>();
  row->OnShowImageRank = onShowImageRank;
  // Indexes start at 0 and ranks at 1, so the record at index 0 shows rank 1; the list has to
  // arrive already sorted.
  row->InitData(listData[dataIndex], dataIndex + 1);
  return row;
}

void ClubWarTopMember::InitData(const RealtimeObject& record, const std::string& rank) {
  txtRank->SetText(rank);
  userAvatar->InitData(record.GetInt("avatar_id").Value(),
                       std::to_string(GameUtilities::GetLevelByExp(record.GetLong("exp").Value())), true);
  txtName->SetText(record.GetString("full_name"));
  txtElo->SetText(std::to_string(record.GetInt("elo").Value()));
}

void ClubWarTopClubReward::InitData(int index, const JsonMap& record) {
  const bool badge = index < kRowsWithBadge;
  // The badge parts are switched both ways and txtDesc is written in both branches, so a row
  // filled again for another index keeps nothing of its earlier look.
  imageTop->SetActive(badge);
  numberRank->SetActive(badge);
  if (badge) {
    if (OnShowImageRank) OnShowImageRank(imageTop, record.GetInt("rank").Value(), numberRank);
    txtDesc->SetText("");
  } else {
    txtDesc->SetText(record.GetString("des_rank"));
  }
  GameUtilities::ClearTransform(transformGiftContainer);
  GiftManager::Instance().ShowItemGift(record.GetDictionary("gift"), transformGiftContainer);
}

void ClubWarDamageReward::InitData(const JsonMap& record, const std::vector<Sprite>& sprites, bool highlighted) {
  txtDesc->SetText(std::to_string(record.GetInt("elo").Value()));
  imageBG->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, highlighted ? "damage-bgItem_2" : "damage-bgItem_1"));
  GameUtilities::ClearTransform(transformGiftContainer);
  GiftManager::Instance().ShowItemGift(record.GetDictionary("gift"), transformGiftContainer);
}

void ClubWarReward::OnCreate() { btnCloseReward->OnClick = Bind(this, &ClubWarReward::onCloseReward); }

// A milestone list that runs from the lowest elo up lights every row after the first one reached.
void ClubWarReward::InitData(const RealtimeObject& loginData, const JsonMap& award) {
  const ClampedInt elo = loginData.GetInt("elo");
  // All rows start hidden, and the loop below stops at the shorter of records and rows: two
  // records show two rows, while records beyond the last row are not shown.
  for (const Ref<ClubWarTopClubReward>& row : clubWarTopClubRewardItems) row->SetActive(false);
  const std::vector<JsonMap> ranks = award.GetList("award").Maps();
  for (size_t k = 0; k < ranks.size() && k < clubWarTopClubRewardItems.size(); ++k) {
    clubWarTopClubRewardItems[k]->SetActive(true);
    clubWarTopClubRewardItems[k]->OnShowImageRank = OnShowImageRank;
    clubWarTopClubRewardItems[k]->InitData(static_cast<int>(k), ranks[k]);
  }
  for (const Ref<ClubWarDamageReward>& row : clubWarDamageRewardItem) row->SetActive(false);
  const std::vector<JsonMap> milestones = award.GetList("award_accumulate").Maps();
  bool reached = false;
  for (size_t k = 0; k < milestones.size() && k < clubWarDamageRewardItem.size(); ++k) {
    // For an elo of 250 and milestones of 300, 200 and 100, the first row stays dark, the second
    // is reached, and the third is lit as well.
    const bool here = elo >= milestones[k].GetInt("elo");
    clubWarDamageRewardItem[k]->SetActive(true);
    clubWarDamageRewardItem[k]->InitData(milestones[k], sprites, here || reached);
    reached = reached || here;
  }
  // Going back closes the table through the same method as its button.
  AddActionBack(Bind(this, &ClubWarReward::onCloseReward));
}

void ClubWarReward::onCloseReward() {
  canvas->SetActive(false);
  RemoveBasicModule();
}

void ClubWarResultEndGame::OnCreate() {
  // The fade takes the banner to alpha 0 without deactivating it, which is why InitData restores
  // the alpha before it starts the animation again.
  spriteSheepAnimBG->HandleEnd = Bind(this, [this] { Tweens::Fade(canvasGroup, 0, kBannerFade); });
}

void ClubWarResultEndGame::InitData(const RealtimeObject& summary) {
  const RealtimeObject left = summary.GetObject("left");
  const RealtimeObject right = summary.GetObject("right");
  if (!left || !right) return SetActive(false);
  canvasGroup->SetAlpha(1);
  spriteSheepAnimBG->SetActive(true);
  spriteSheepAnimBG->StartAnim();
  showSide(left, txtStatusLeft, txtUserNameLeft, txtClubNameLeft, logoGuildLeft);
  showSide(right, txtStatusRight, txtUserNameRight, txtClubNameRight, logoGuildRight);
}

void ClubWarResultEndGame::showSide(const RealtimeObject& side, const Ref<Text>& status, const Ref<Text>& name,
                                    const Ref<Text>& club, const Ref<LogoGuild>& logo) {
  const std::string key = side.GetString("status");
  // A side without a status is shown blank rather than looked up as a key.
  status->SetText(key.empty() ? "" : Localised(key));
  name->SetText(side.GetString("full_name"));
  club->SetText(side.GetString("club_name"));
  logo->InitFrom(side);
}

}  // namespace vorn
