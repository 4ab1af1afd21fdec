#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class AccountFlow;
class Button;
class Image;
class NumberImage;
class Text;
class TopInfoProfile;
class UserAvatar;
class VipIconTitle;

/// The player's own profile: level, rankings and account, with the buttons that link or switch the account, switch
/// the server, pick the language, rename and change the avatar.
class MyProfile : public Component {
 public:
  /// The servers' answer, the server to focus, and whether the list may be closed.
  Action<const JsonMap&, int, bool> OnShowServerList;
  /// The languages, code to name, and whether the list may be closed.
  Action<const JsonMap&, bool> OnShowLanguageList;
  Action<> OnShowChangeName, OnShowChangeAvatar, OnHideProfile;

  void ShowProfile(const JsonMap& record, Action<> onShown);
  void UpdateLanguage();
  void UpdateAvatar(int avatarId);
  void UpdateName(const std::string& name);

 private:
  void OnCreate() override;
  void showLevel(int64_t exp);
  void showAccount();
  void checkGUIButtonLogin();
  void disableButtonLogin(const Ref<Button>& button, const Ref<Node>& notify, bool linked);
  void onLinked();
  void onLoginGoogle();
  void onLoginFacebook();
  void onLoginApple();
  void onLoginTap(const std::string& type, const std::string& linkedId);
  void logOut3rd(const std::string& type);
  void onLogout3rdComplete(const std::string& result);
  void onSwitchedAccount(const JsonMap& servers);
  void showListAvatar() { OnShowChangeAvatar(); }
  void onShowChangeName();
  void onHideProfile() { OnHideProfile(); }
  void onSwitchServer();
  void onGetServerListComplete(const std::string& result);
  void onShowLanguage();
  void onShowDiscord();
  void onShowFanpage();
  void onShowGroup();

  Ref<UserAvatar> userAvatar;
  Ref<Text> txtUserName, txtUserGuild, txtLevel, txtExp, textUserName, textServerId, textRegion, txtVersion;
  Ref<Image> imageExp, eloIcon, eloIconPVP, iconFloorTower;
  Ref<NumberImage> eloPVE, eloPVP, numberFloorTower;
  Ref<TopInfoProfile> topPVE, topPVP, topTower, topWinStreakPvp;
  Ref<Node> transformAccountInfo;
  Ref<VipIconTitle> vipIconTitle;
  Ref<Button> btnEditName, btnSwitchServer, btnDiscord, btnFanpage, btnGroup, btnLanguage;
  Ref<Button> btnLoginApple, btnLoginGoogle, btnLoginFacebook;
  /// Each login button's picture, and the same with "_2" for a linked account.
  std::vector<Sprite> sprites, digits;
  FIELDS(userAvatar, txtUserName, txtUserGuild, txtLevel, txtExp, textUserName, textServerId, textRegion, txtVersion,
         imageExp, eloIcon, eloIconPVP, iconFloorTower, eloPVE, eloPVP, numberFloorTower, topPVE, topPVP, topTower,
         topWinStreakPvp, transformAccountInfo, vipIconTitle, btnEditName, btnSwitchServer, btnDiscord, btnFanpage,
         btnGroup, btnLanguage, btnLoginApple, btnLoginGoogle, btnLoginFacebook, sprites, digits)

  Ref<Node> transformNotifyApple, transformNotifyGoogle, transformNotifyFacebook;
  Ref<AccountFlow> accountFlow;
  std::string lastGuildName;
  JsonMap currentDataObj;
};

}  // namespace vorn
