/*
 * Draws one member's row and runs the menu of actions for it. A tap on the row's detail button
 * reports the user id, server id and role through OnClick, and the list answers by opening the
 * tooltip with them. The tooltip asks GuildRights which buttons to show, sizes itself to their
 * number and places itself by the row. Its promote, demote and kick buttons fire actions with the
 * stored member id, while the profile is opened directly. The online state and the level display
 * are shared with the list of join requests.
 */
#include "guild/hall/member_guild_item.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "core/constants/game_constants.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/elements.h"
#include "core/utilities/formatting.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "guild/hall/guild_rights.h"
#include "ui/widgets/number_image.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

REGISTER_COMPONENT(MemberGuildItem)
REGISTER_COMPONENT(MemberPermissionTooltip)

namespace {

// Negative, so neighbouring digits are drawn closer together.
constexpr float kDigitSpacing = -5;
constexpr Color kOnline = Color::FromBytes(0, 255, 0);
constexpr Color kOffline{0.5f, 0.5f, 0.5f, 1};

// Only master and deputy have colours of their own; a leader, a plain member or an unknown role
// gets the default.
Color roleColor(int role) {
  switch (role) {
    case GameConstants::ROLE_GUILD_MASTER:
      return Color::FromBytes(255, 0, 0);
    case GameConstants::ROLE_GUILD_DEPUTY:
      return Color::FromBytes(255, 235, 4);
    default:
      return Color::FromBytes(0, 255, 255);
  }
}

void openProfile(const std::string& userId, int serverId) {
  MainGameController::Instance().ShowProfile(userId, serverId, "default", {});
}

}  // namespace

// The limit itself is already offline: 299 seconds since the last request count as online, while
// 300 give the grey text with the time passed.
OnlineState OnlineState::Of(ClampedInt secondsSinceRequest) {
  if (secondsSinceRequest < CONFIG_TIME_ONLINE) return {Localised("online"), kOnline};
  return {Localised("time_chat_ago", GameUtilities::ConvertSecondToFullHHMM(secondsSinceRequest.Value())), kOffline};
}

// The guild's rows hold total experience, not a level, so the level is worked out from it on every
// call.
void ShowGuildLevel(NumberImage& level, const std::vector<Sprite>& sprites, ClampedLong exp) {
  level.ShowNumber(GameUtilities::GetLevelByExp(exp.Value()), sprites, "lv", "", kDigitSpacing,
                   NumberImage::TypeAlign::Center, 1);
}

void MemberGuildItem::OnCreate() {
  btnDetail->OnClick = Bind(this, &MemberGuildItem::OnClickItem);
  userAvatar->SetActionClick(Bind(this, &MemberGuildItem::onClickView));
}

void MemberGuildItem::Init(const JsonMap& member) {
  dataItem = member;
  role = member.GetInt("role");
  idUser = member.GetString("user_id");
  serverId = member.GetInt("server_id");
  txtName->SetText(member.GetString("full_name"));
  // The role number is part of the text's key, so role 2 looks up role_guild_2; a new role needs a
  // text of its own.
  txtRole->SetText(Localised("role_guild_" + std::to_string(role.Value())));
  txtRole->SetColor(roleColor(role.Value()));
  const ClampedInt elo = member.GetInt("arena_elo");
  const ClampedInt eloPvp = member.GetInt("arena_pvp_elo");
  txtEloPve->SetText(std::to_string(elo.Value()));
  txtEloPvp->SetText(std::to_string(eloPvp.Value()));
  eloIcon->SetSprite(
      SpriteAtlasHelper::GetSpriteByName(GameStatic::IconRank, GameUtilities::GetNameSpriteEloIcon(elo.Value())));
  eloIconPVP->SetSprite(
      SpriteAtlasHelper::GetSpriteByName(GameStatic::IconRank, GameUtilities::GetNameSpriteEloIconPVP(eloPvp.Value())));
  userAvatar->InitData(member.GetInt("avatar_id").Value(), "", true);
  ShowGuildLevel(*level, sprites, member.GetLong("exp"));
  const OnlineState online = OnlineState::Of(member.GetInt("last_request"));
  txtOnline->SetText(online.text);
  txtOnline->SetColor(online.color);
  txtPoint->SetText("???");
}

void MemberGuildItem::OnClickItem() {
  OnClick(idUser, serverId.Value(), role.Value());
  PlayButtonSound();
}

// A tap on the avatar skips the menu and opens the profile, whatever the viewer's role.
void MemberGuildItem::onClickView() {
  openProfile(idUser, serverId.Value());
  PlayButtonSound();
}

void MemberPermissionTooltip::OnCreate() {
  // Looked up by name, as it is not among the FIELDS; renaming the node would break the menu's
  // sizing and placing.
  mainTooltip = GetNode()->Find("mainTooltip");
  btnView->OnClick = Bind(this, &MemberPermissionTooltip::onView);
  btnAddFriend->OnClick = Bind(this, &MemberPermissionTooltip::onAddFriend);
  btnPromote->OnClick = Bind(this, &MemberPermissionTooltip::onPromote);
  btnDemote->OnClick = Bind(this, &MemberPermissionTooltip::onDemote);
  btnKick->OnClick = Bind(this, &MemberPermissionTooltip::onKick);
  btnClose->OnClick = Bind(this, &MemberPermissionTooltip::OnHide);
}

void MemberPermissionTooltip::OnShow(int myRole, int memberRole, const std::string& memberId, int memberServerId,
                                     float x, float y) {
  SetActive(true);
  // Stored because the buttons' handlers take no arguments and act on whichever member was shown
  // last.
  idMember = memberId;
  serverIdMember = memberServerId;
  const GuildRights::MemberActions actions = GuildRights::ForMember(myRole, memberRole, UserInfo::UserId == memberId);
  btnView->SetActive(actions.view);
  btnPromote->SetActive(actions.promote);
  btnDemote->SetActive(actions.demote);
  btnKick->SetActive(actions.kick);
  // Hidden for everyone, and Count leaves it out too, so the height below fits the buttons that
  // show.
  btnAddFriend->SetActive(false);
  // A master viewing a leader gets view, promote and demote: 55 * 3 + 40 = 205. With view alone it
  // is 55 + 40 = 95.
  const int heightTooltip = kButtonHeight * actions.Count() + kMenuMargin;
  Log::Debug("heightTooltip {}", heightTooltip);
  // The root takes its parent's full height at the centre, while only the inner mainTooltip is
  // sized to the buttons and moved to the row.
  GetNode()->SetHeight(GetNode()->Parent()->Size().y);
  GetNode()->SetLocalPosition({0, 0});
  mainTooltip->SetHeight(static_cast<float>(heightTooltip));
  // The row's place is in screen pixels, and so is the raise.
  const bool inLowerHalf = y < static_cast<float>(Screen::Height() / 2);
  // The height is in canvas units and needs the scale to become pixels: 205 at a scale of 1.5
  // raises a menu from 300 to 607.5.
  const float raise = inLowerHalf ? static_cast<float>(heightTooltip) * Screen::CanvasScale() : 0;
  // Only the height follows the row; x stays where the menu already was.
  mainTooltip->SetScreenPosition({mainTooltip->ScreenPosition().x, y + raise});
}

void MemberPermissionTooltip::OnHide() { SetActive(false); }

// The action runs before the menu hides, and gets the id stored by OnShow.
void MemberPermissionTooltip::fire(const Action<const std::string&>& action) {
  action(idMember);
  OnHide();
  PlayButtonSound();
}

void MemberPermissionTooltip::onView() {
  openProfile(idMember, serverIdMember);
  OnHide();
  PlayButtonSound();
}

void MemberPermissionTooltip::onAddFriend() { fire(ActionAddFriend); }
void MemberPermissionTooltip::onPromote() { fire(ActionPromote); }
void MemberPermissionTooltip::onDemote() { fire(ActionDemote); }
void MemberPermissionTooltip::onKick() { fire(ActionKick); }

}  // namespace vorn
