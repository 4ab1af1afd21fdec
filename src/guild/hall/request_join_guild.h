#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class GuildHallManager;
class NumberImage;
class Text;
class TextInput;
class UserAvatar;

/// One player who asks to join the guild.
class RequestJoinGuildItem : public Component {
 public:
  /// Get the player's user id.
  Action<const std::string&> OnAccept, OnDecline;

  void Init(const JsonMap& record, bool isPermission);
  const std::string& IdUser() const { return idUser; }

 private:
  void OnCreate() override;
  void onClickAccept();
  void onClickDecline();
  void onClickView();

  Ref<UserAvatar> userAvatar;
  Ref<NumberImage> level;
  Ref<Text> txtName, txtOnline;
  Ref<Button> btnAccept, btnDecline, btnView;
  std::vector<Sprite> sprites;
  FIELDS(userAvatar, level, txtName, txtOnline, btnAccept, btnDecline, btnView, sprites)

  std::string idUser;
  ClampedInt serverId{};
  JsonMap dataItem;
};

/// The hall's panel of join requests, with the box in which the master or a deputy posts a call for members to the
/// world chat, at most once in three hours.
class RequestJoinGuild : public Component {
 public:
  static constexpr int64_t COOL_DOWN_RECRUIT_TIME = 10800;
  static constexpr int kRecruitLimit = 40;
  /// The setting that holds the server second of the last post.
  static constexpr const char* kRecruitTime = "recruit_time";

  void OnShow(const Ref<GuildHallManager>& hall);
  void OnClose();

 private:
  void OnCreate() override;
  void OnDisable() override;
  void onGetRequestComplete(const std::string& result);
  void showRows();
  void showWhenEmpty();
  void onAcceptMember(const std::string& idUser);
  void onAcceptComplete(const std::string& result);
  void onDeclineMember(const std::string& idUser);
  void onDeclineComplete(const std::string& result);
  void removeRequest(const std::string& idUser);
  void checkShowRecruitBox();
  void lockRecruit(bool locked);
  void onClickRecruit();
  void onSendMassageComplete();
  void restartTimer();
  Routine runTimer();

  Ref<Button> btnClose, btnRecruit;
  Ref<Node> transContainerItem, transRecruitBox, prefabItem;
  Ref<TextInput> inputFieldDescription;
  Ref<Text> txtNone;
  FIELDS(btnClose, btnRecruit, transContainerItem, transRecruitBox, prefabItem, inputFieldDescription, txtNone)

  Ref<GuildHallManager> guildHall;
  std::vector<JsonMap> ListRequest;
  std::vector<Ref<RequestJoinGuildItem>> listMember;
  std::string idInteract;
  bool isLockRecruit = false;
  ClampedLong timeNextRecruit{};
  ClampedLong timeRemain{};
};

}  // namespace vorn
