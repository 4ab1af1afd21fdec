#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class GuildHallManager;
class MemberGuildItem;
class MemberPermissionTooltip;

/// The hall's list of every member, with the menu of what the viewer may do to one.
class MemberGuildController : public Component {
 public:
  /// After a change: the hall asks for its guild again.
  Action<> UpdateInfoData;
  /// Gets the id of a member who has been kicked out.
  Action<const std::string&> ActionKickUser;

  void OnShow(const std::vector<JsonMap>& lstMembers, int role, const Ref<GuildHallManager>& hall);
  void OnClose();

 private:
  void OnCreate() override;
  void onClickMemberItem(const std::string& id, int serverId, int memberRole);
  void onPromoteMember(const std::string& id);
  void onDemoteMember(const std::string& id);
  void onKickMember(const std::string& id);
  void onRoleChanged(const std::string& result);
  void onKickComplete(const std::string& result);

  Ref<Button> btnClose;
  Ref<Node> transContainerItem, prefabItem;
  Ref<MemberPermissionTooltip> memberTooltip;
  FIELDS(btnClose, transContainerItem, prefabItem, memberTooltip)

  std::vector<Ref<MemberGuildItem>> listMember;
  std::string idInteract;
  int myRole = 0;
  Ref<GuildHallManager> guildHall;
};

}  // namespace vorn
