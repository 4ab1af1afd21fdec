/*
 * Draws the tournament's chests and its ranking rows. A chest moves from None to Claim when the
 * star coins reach its Index, and to Done once its claim is confirmed through
 * UpdateStatusReceived; a tap on it either previews its gift or passes the claim to the
 * controller. The ranking keeps its rows and rank rewards as plain data and fills a recycled cell
 * from them whenever the list asks for one, so a row has to reset whatever its previous use left
 * behind.
 */
#include "rewards/event_tournament_items.h"

#include <algorithm>

#include "app/sound_controller.h"
#include "core/game_utilities.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/tween.h"
#include "engine/render/pictures.h"
#include "engine/render/text_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rewards/event_tournament_controller.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/effect_scale_click.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

REGISTER_COMPONENT(EventTournamentMileItem)
REGISTER_COMPONENT(EventTournamentTopItem)
REGISTER_COMPONENT(EventTournamentScroller)

using enum Enums::StatusReceive;

namespace {

constexpr float kOpenedAlpha = 0.5f;
constexpr float kTickDelay = 0.3f;
constexpr float kTickStep = 0.3f;
constexpr float kTickRise = 30;
constexpr float kTickStartScale = 1.5f;
constexpr int kRanksWithBadge = 3;

Enums::StatusReceive statusOf(const JsonMap& entry) {
  return static_cast<Enums::StatusReceive>(GameUtilities::GetStatusReceived(entry.GetString("status")));
}

}  // namespace

// A chest.

const std::string& EventTournamentMileItem::SkinOf(int chest) {
  // Both ends are clamped before indexing: 0 gives index 0, and 7 gives min(3, 6) = 3. Raising the
  // value to 1 before subtracting also keeps the lowest int from overflowing.
  const int last = static_cast<int>(strNameReward.size()) - 1;
  return strNameReward[std::min(last, std::max(1, chest) - 1)];
}

void EventTournamentMileItem::OnCreate() {
  btnClick->HandleClick = Bind(this, &EventTournamentMileItem::onClickReward);
}

void EventTournamentMileItem::InitData(const JsonMap& dataItem, int mile,
                                       const Ref<EventTournamentController>& eventMain) {
  SetActive(true);
  EventTournament = eventMain;
  txtMile->SetText(std::to_string(mile));
  Index = mile;
  status = statusOf(dataItem);
  dicGift = dataItem.GetDictionary("gift");
  transTooltip->SetActive(false);
  skeletonReward->SetActive(true);
  skeletonReward->SetSkin(SkinOf(dataItem.GetInt("chest").Value()));
  // A closed chest stays tappable because its tap opens the gift preview; only a claimed one
  // ignores the pointer.
  btnClick->AllowPointer = status != Done;
  tickComplete->SetActive(false);
  const Ref<Node> button = btnClick->GetNode();
  if (status == Claim) {
    skeletonReward->Animation()->Play("glow", true);
  } else {
    skeletonReward->Animation()->Play("normal", true);
    button->SetLocalPosition({});
    button->SetScale(1);
  }
  // Undoes the half transparency that UpdateStatusReceived leaves on the button when the same item
  // is filled again.
  GameExtension::SetAlpha(button, 1);
  // A chest that arrives already claimed shows just the tick at rest, whereas one claimed on
  // screen keeps its opened chest, faded, under the tick.
  if (status == Done) {
    skeletonReward->SetActive(false);
    tickComplete->SetLocalPosition({});
    tickComplete->SetScale(1);
    GameExtension::SetAlpha(tickComplete, 1);
    tickComplete->SetActive(true);
  }
}

void EventTournamentMileItem::checkStatusCanReceive(int curTicket) {
  // Only None can advance, so a claimed chest is not made claimable again by a later star-coin
  // update. Reaching the total exactly is enough: Index 50 opens at 50.
  if (status != None || Index > curTicket) return;
  status = Claim;
  skeletonReward->Animation()->Play("glow");
}

void EventTournamentMileItem::UpdateStatusReceived() {
  // The status and the pointer are switched off before the animation starts, so a further tap
  // cannot ask for the same chest again.
  status = Done;
  btnClick->AllowPointer = false;
  tickComplete->SetActive(false);
  skeletonReward->Animation()->Play("open");
  const Ref<Node> button = btnClick->GetNode();
  button->SetLocalPosition({});
  button->SetScale(1);
  GameExtension::SetAlpha(button, kOpenedAlpha);
  Tweens::Delay(this, kTickDelay, Bind(this, &EventTournamentMileItem::showTick));
}

void EventTournamentMileItem::showTick() {
  // The starting pose is set while the tick is still hidden, so it does not flash at its final
  // place. It then drops 30 units, shrinks from 1.5 to 1 and fades in together over 0.3 seconds,
  // coming to rest about 0.6 seconds after the claim.
  tickComplete->SetLocalPosition({0, kTickRise});
  tickComplete->SetScale(kTickStartScale);
  GameExtension::SetAlpha(tickComplete, 0);
  tickComplete->SetActive(true);
  Tweens::MoveLocalY(tickComplete, 0, kTickStep);
  Tweens::Scale(tickComplete, 1, kTickStep);
  Tweens::Value(this, 0, 1, kTickStep,
                [tick = tickComplete](double alpha) { GameExtension::SetAlpha(tick, static_cast<float>(alpha)); });
}

void EventTournamentMileItem::onClickReward() {
  // A closed chest without a gift has nothing to preview and falls through both branches, as does
  // a claimed one.
  if (status == None && !dicGift.IsNullOrEmpty()) {
    PlayButtonSound();
    EventTournament->ShowDarkMask();
    transTooltip->SetActive(true);
    // The container still holds the icons of the previous preview, which would otherwise pile up
    // with each tap.
    GameUtilities::ClearTransform(transContainerGiftTooltip);
    GiftManager::Instance().ShowItemHaveFrame(dicGift, transContainerGiftTooltip);
  } else if (status == Claim) {
    PlayButtonSound();
    EventTournament->OnReceiveGiftProgress(Index);
  }
}

void EventTournamentMileItem::OnHideTooltip() { transTooltip->SetActive(false); }

void EventTournamentMileItem::OnHide() { SetActive(false); }

// A ranking row.

void EventTournamentTopItem::Init(const JsonMap& data, const std::map<int, JsonMap>& configGift) {
  // Names are chosen by players, so markup in them is escaped and shown as ordinary characters.
  txtName->SetText(EscapeRichText(data.GetString("full_name")));
  txtScore->SetText(data.GetString("star_coin"));
  const ClampedInt rank = data.GetInt("top");
  // Ranks 1 to 3 show a picture in place of the number; 0 or a negative rank counts as unbadged
  // and is printed as it is.
  const bool hasBadge = rank >= 1 && rank <= kRanksWithBadge;
  txtRank->SetActive(!hasBadge);
  imgRank->SetActive(hasBadge);
  if (hasBadge) {
    // The rank is padded to four digits, so rank 2 looks for "iconTop0002", first among the row's
    // own sprites and then in the shared pictures.
    const std::string name = fmt::format("iconTop{:04}", rank);
    const auto badge =
        std::find_if(sprRanks.begin(), sprRanks.end(), [&name](const Sprite& sprite) { return sprite.Name() == name; });
    imgRank->SetSprite(badge != sprRanks.end() ? *badge : Pictures::Find(name));
  } else {
    txtRank->SetText(std::to_string(rank.Value()));
  }
  avatarId = data.GetInt("avatar_id").Value();
  ReShowAvatar();
  // Rows are recycled, so the reward of the rank shown before is removed even when the new rank
  // has none.
  GameUtilities::ClearTransform(transGiftContainer);
  if (const JsonMap reward = EventTournamentScroller::RewardOfRank(configGift, rank.Value())) {
    GiftManager::Instance().ShowItemHaveFrame(reward, transGiftContainer);
  }
}

void EventTournamentTopItem::ReShowAvatar() { avatar->InitData(avatarId, "", false); }

// The ranking.

JsonMap EventTournamentScroller::RewardOfRank(const std::map<int, JsonMap>& configGift, int rank) {
  // upper_bound finds the first configured rank above this one, and the entry before it applies.
  // With rewards at 1, 2 and 4, rank 3 gets that of 2 and rank 10 that of 4, while rank 0 finds
  // nothing before it.
  auto atOrBelow = configGift.upper_bound(rank);
  if (atOrBelow == configGift.begin()) return {};
  return std::prev(atOrBelow)->second;
}

void EventTournamentScroller::OnCreate() {
  OptimizeScrollView::OnCreate();
  Scroller->OnCellVisibilityChanged += Bind(this, &EventTournamentScroller::onVisibilityChanged);
}

void EventTournamentScroller::SetData(const JsonList& rows, const JsonList& configGift) {
  // Rows, rewards and count are all in place before ReloadData, because GetCellView reads them to
  // fill the cells. A null list empties the ranking, and of two rewards for one rank the later one
  // wins.
  listData = rows ? rows.Maps() : std::vector<JsonMap>();
  dicGiftConfig.clear();
  if (configGift) {
    for (const JsonMap& entry : configGift.Maps())
      dicGiftConfig[entry.GetInt("rank").Value()] = entry.GetDictionary("gift");
  }
  count = static_cast<int>(listData.size());
  InitData(prefabCell, kRowSize);
  Scroller->ReloadData();
}

Ref<CellView> EventTournamentScroller::GetCellView(RecyclingList&, int dataIndex, int) {
  const Ref<CellView> cell = takeCell(dataIndex);
  // The index is checked by at(), which throws if the list asks for a row beyond the stored data.
  cell->GetNode()->Get<EventTournamentTopItem>()->Init(listData.at(dataIndex), dicGiftConfig);
  return cell;
}

void EventTournamentScroller::onVisibilityChanged(Ref<CellView> cell) {
  if (const Ref<EventTournamentTopItem> row = cell->GetNode()->Get<EventTournamentTopItem>()) row->ReShowAvatar();
}

}  // namespace vorn
