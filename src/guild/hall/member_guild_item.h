#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/base/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class Image;
class NumberImage;
class Text;
class UserAvatar;

/// Whether a player counts as online, and the text and colour that say so.
struct OnlineState {
  static constexpr int CONFIG_TIME_ONLINE = 300;

  static OnlineState Of(ClampedInt secondsSinceRequest);

  std::string text;
  Color color;
};

/// Shows a player's level in digits, as the guild's rows do.
void ShowGuildLevel(NumberImage& level, const std::vector<Sprite>& sprites, ClampedLong exp);

/// One member in the member list.
class MemberGuildItem : public Component {
 public:
  /// Gets the member's user id, server id and role.
  Action<const std::string&, int, int> OnClick;

  void Init(const JsonMap& member);
  const std::string& IdUser() const { return idUser; }

 private:
  void OnCreate() override;
  void OnClickItem();
  void onClickView();

  Ref<UserAvatar> userAvatar;
  Ref<NumberImage> level;
  Ref<Text> txtName, txtOnline, txtRole, txtEloPvp, txtEloPve, txtPoint;
  Ref<Image> eloIcon, eloIconPVP;
  Ref<Button> btnDetail;
  std::vector<Sprite> sprites;
  FIELDS(userAvatar, level, txtName, txtOnline, txtRole, txtEloPvp, txtEloPve, txtPoint, eloIcon, eloIconPVP, btnDetail,
         sprites)

  std::string idUser;
  ClampedInt serverId{};
  ClampedInt role{};
  JsonMap dataItem;
};

/// The menu of one member's row: profile, promote, demote, kick.
class MemberPermissionTooltip : public Component {
 public:
  static constexpr int kButtonHeight = 55;
  static constexpr int kMenuMargin = 40;

  Action<const std::string&> ActionPromote, ActionDemote, ActionKick, ActionAddFriend;

  void OnShow(int myRole, int memberRole, const std::string& memberId, int memberServerId, float x, float y);
  void OnHide();

 private:
  void OnCreate() override;
  void onView();
  void onAddFriend();
  void onPromote();
  void onDemote();
  void onKick();
  void fire(const Action<const std::string&>& action);

  Ref<Button> btnView, btnAddFriend, btnPromote, btnDemote, btnKick, btnClose;
  FIELDS(btnView, btnAddFriend, btnPromote, btnDemote, btnKick, btnClose)

  Ref<Node> mainTooltip;
  std::string idMember;
  int serverIdMember = 0;
};

}  // namespace vorn
