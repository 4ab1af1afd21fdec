/*
 * Lists the guild's members and sends the promotions, demotions and kicks chosen in the menu.
 * OnShow rebuilds the rows, a tap on a row opens the shared menu beside it, and the menu's actions
 * come back here with the member's id. Rows are not changed on success; UpdateInfoData asks for
 * fresh data instead. OnShow fills the panel but does not activate it, whereas OnClose deactivates
 * it.
 */
#include "guild/hall/member_guild_controller.h"

#include "app/sound_controller.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/utilities/scene.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "guild/guild_hall_manager.h"
#include "guild/hall/member_guild_item.h"
#include "net/http/service_helper.h"

namespace vorn {

REGISTER_COMPONENT(MemberGuildController)

void MemberGuildController::OnCreate() {
  btnClose->OnClick = Bind(this, &MemberGuildController::OnClose);
  // Added here and not in OnShow, since += on every opening would pile up handlers and send a
  // request several times.
  memberTooltip->ActionPromote += Bind(this, &MemberGuildController::onPromoteMember);
  memberTooltip->ActionDemote += Bind(this, &MemberGuildController::onDemoteMember);
  memberTooltip->ActionKick += Bind(this, &MemberGuildController::onKickMember);
}

void MemberGuildController::OnShow(const std::vector<JsonMap>& lstMembers, int role,
                                   const Ref<GuildHallManager>& hall) {
  guildHall = hall;
  myRole = role;
  // The nodes and listMember must be emptied together, or the list would keep rows that are no
  // longer shown.
  GameUtilities::ClearTransform(transContainerItem);
  listMember.clear();
  for (const JsonMap& member : lstMembers) {
    const Ref<MemberGuildItem> row = prefabItem->Clone(transContainerItem)->Get<MemberGuildItem>();
    row->GetNode()->SetActive(true);
    row->Init(member);
    row->OnClick = Bind(this, &MemberGuildController::onClickMemberItem);
    listMember.push_back(row);
  }
  // A menu left open would still refer to a member from the earlier list.
  memberTooltip->OnHide();
}

void MemberGuildController::OnClose() { SetActive(false); }

// The row reports just an id, so its node is looked up here to place the menu at the row's height.
// An id without a row opens nothing.
void MemberGuildController::onClickMemberItem(const std::string& id, int serverId, int memberRole) {
  for (const Ref<MemberGuildItem>& row : listMember) {
    if (row->IdUser() != id) continue;
    const Vec2 place = row->GetNode()->ScreenPosition();
    Log::Debug("onClickMemberItem {} {}", id, place.y);
    return memberTooltip->OnShow(myRole, memberRole, id, serverId, place.x, place.y);
  }
}

void MemberGuildController::onPromoteMember(const std::string& id) {
  // The promotion's answer does not use this id; only onKickComplete reads it back.
  idInteract = id;
  ServiceHelper::Instance().Waited().OnPromoteMemberGuild(Bind(this, &MemberGuildController::onRoleChanged), id);
  PlayButtonSound();
}

void MemberGuildController::onDemoteMember(const std::string& id) {
  idInteract = id;
  ServiceHelper::Instance().Waited().OnDemoteMemberGuild(Bind(this, &MemberGuildController::onRoleChanged), id);
  PlayButtonSound();
}

void MemberGuildController::onRoleChanged(const std::string& result) {
  if (GameUtilities::ParseStringToDictionary(result).GetInt("code") == 1) UpdateInfoData();
}

// At once: a kick asks for no confirmation.
void MemberGuildController::onKickMember(const std::string& id) {
  // Kept because the answer's handler gets just the result text and must still name the member who
  // was kicked.
  idInteract = id;
  ServiceHelper::Instance().Waited().OnKickMemberGuild(Bind(this, &MemberGuildController::onKickComplete), id);
  PlayButtonSound();
}

void MemberGuildController::onKickComplete(const std::string& result) {
  // Any other code leaves the list as it is and tells nobody.
  if (GameUtilities::ParseStringToDictionary(result).GetInt("code") != 1) return;
  UpdateInfoData();
  ActionKickUser(idInteract);
  // The -1 is the change in the number of members; accepting a request sends 1 through the same
  // method.
  if (guildHall) guildHall->SendMessageChangeMemberJoinGuild(UserInfo::ClubId(), -1);
}

}  // namespace vorn
