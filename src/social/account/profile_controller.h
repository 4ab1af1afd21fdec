#pragma once

#include <string>

#include "app/basic_module.h"
#include "core/json.h"
#include "engine/scene/routine.h"

namespace vorn {

class Button;
class LanguageListController;
class MyProfile;
class OtherProfile;
class ServerListController;
class Text;
class TextInput;

/// A player's profile: the own panel for the signed-in player, else another player's. It hosts the forms that rename
/// the player and change the avatar, the server list and the language list.
class ProfileController : public BasicModule {
 public:
  /// `onShown` runs for the own profile only.
  void ShowProfile(const std::string& userId, int serverId, const JsonMap& record, Action<> onShown);
  /// Opens the rename form.
  void ShowChangeName() { onShowChangeName(); }
  Ref<MyProfile> GetMyProfile() const { return myProfile; }
  Ref<ServerListController> ServerList() const { return serverListController; }
  /// The close button.
  void HideProfile_Editor() { hideProfile(); }

 private:
  void OnCreate() override;
  void hideProfile();
  void onShowMessage(const std::string& userId, int serverId, const std::string& name);
  void onShowServerList(const JsonMap& servers, int currentServer, bool canClose);
  void initServerList(const JsonMap& servers, int currentServer, bool canClose);
  /// Closing either list needs nothing of the profile.
  void onHandleHideServerList() {}
  void onHandleHideLanguageList() {}
  void onShowLanguageList(const JsonMap& languages, bool canClose);
  void initLanguageList(const JsonMap& languages, bool canClose);
  void onHandleChangeLanguage();

  void onShowChangeName();
  void onConfirmChangeName();
  void onRenameComplete(const std::string& result);
  Routine onRenameEnumerator();
  void onCloseChangeName();
  void onBackChangeName();
  void hideChangeName();
  void finishTutorialRename();

  void onShowChangeAvatar();
  void onChoseAvatar(int avatarId);
  void onCloseChangeAvatar();
  void hideSelectAvatar();

  Ref<MyProfile> myProfile;
  Ref<OtherProfile> otherProfile;
  Ref<Node> transformMain, transformEditName, feeRename, transformSelectAvatar, transformContainerAvatar, prefabAvatar;
  Ref<TextInput> txtInputName;
  Ref<Text> txtFeeRename, txtButtonConfirm;
  Ref<Button> btnClose, btnConfirmChangeName, btnCloseChangeName, btnCloseChangeAvatar;
  FIELDS(myProfile, otherProfile, transformMain, transformEditName, feeRename, transformSelectAvatar,
         transformContainerAvatar, prefabAvatar, txtInputName, txtFeeRename, txtButtonConfirm, btnClose,
         btnConfirmChangeName, btnCloseChangeName, btnCloseChangeAvatar)

  Ref<ServerListController> serverListController;
  Ref<LanguageListController> languageListController;
  std::string newName;
  ClampedInt feeShown;
};

}  // namespace vorn
