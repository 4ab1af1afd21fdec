/*
 * Runs the profile screen: it shows one of two panels, depending on whose id it gets, and hosts
 * the rename form, the avatar picker and the server and language lists. The panels report taps
 * through actions bound in OnCreate; this class then opens the form, sends the request and carries
 * the result to UserInfo, the own panel and the home screen. The rename form and the avatar picker
 * each add a back action on opening, which their hide methods must take off again. While
 * TutorialState::CHANGE_NAME is set, closing the rename form or the profile also finishes the
 * tutorial.
 */
#include "social/account/profile_controller.h"

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/name_asset_bundle.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "net/realtime/sfs_chat.h"
#include "social/account/language_list_controller.h"
#include "social/account/my_profile.h"
#include "social/account/other_profile.h"
#include "social/server_list_controller.h"
#include "ui/name_rule.h"
#include "ui/popup_controller.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

REGISTER_COMPONENT(ProfileController)

namespace {

constexpr int kNameTaken = -2;

void bubble(const char* key) { PopupController::Instance().ShowAlertBubble(Localised(key)); }

/// The bubble of the first local test that the name fails, or none.
const char* refusalOf(const std::string& name) {
  // The name is tested before the price, so a player who fails both hears about the name first.
  if (const char* refusal = kPlayerName.RefusalOf(name)) return refusal;
  // A balance equal to the fee is enough: with a fee of 100, 100 gems pass and 99 are refused.
  if (UserInfo::Gem < UserInfo::FeeRename) return "not_enough_gem";
  return nullptr;
}

}  // namespace

void ProfileController::OnCreate() {
  btnClose->OnClick += Bind(this, &ProfileController::HideProfile_Editor);
  btnConfirmChangeName->OnClick += Bind(this, &ProfileController::onConfirmChangeName);
  // The field stops at the same length that the name rule allows, so typing can't exceed it.
  txtInputName->SetCharacterLimit(kPlayerName.longest);
  btnCloseChangeName->OnClick += Bind(this, &ProfileController::onCloseChangeName);
  btnCloseChangeAvatar->OnClick += Bind(this, &ProfileController::onCloseChangeAvatar);
  // The panel actions are assigned, not added to, so each has this controller as its single
  // receiver.
  myProfile->OnShowLanguageList = Bind(this, &ProfileController::onShowLanguageList);
  myProfile->OnShowServerList = Bind(this, &ProfileController::onShowServerList);
  myProfile->OnShowChangeName = Bind(this, &ProfileController::onShowChangeName);
  myProfile->OnShowChangeAvatar = Bind(this, &ProfileController::onShowChangeAvatar);
  myProfile->OnHideProfile = Bind(this, &ProfileController::hideProfile);
  otherProfile->OnShowMessage = Bind(this, &ProfileController::onShowMessage);
  otherProfile->OnHideProfile = Bind(this, &ProfileController::hideProfile);
}

void ProfileController::ShowProfile(const std::string& userId, int serverId, const JsonMap& record, Action<> onShown) {
  // The screen is reused between players, so both panels and any form left open are hidden before
  // one panel is chosen.
  myProfile->SetActive(false);
  otherProfile->SetActive(false);
  transformEditName->SetActive(false);
  transformSelectAvatar->SetActive(false);
  // The server list is created on its first opening and is null until then.
  if (serverListController) serverListController->SetActive(false);
  if (userId == UserInfo::UserId) {
    // Only the own panel takes onShown; for another player the action is dropped.
    myProfile->ShowProfile(record, onShown);
  } else {
    otherProfile->ShowProfile(userId, serverId, record);
  }
  AddActionBack(Bind(this, &ProfileController::hideProfile));
}

void ProfileController::hideProfile() {
  // Closing the profile that the tutorial's end opened ends the tutorial, with or without a new name.
  if (TutorialState::CHANGE_NAME) finishTutorialRename();
  MainGameController::Instance().HideProfile();
  RemoveBasicModule();
}

void ProfileController::onShowMessage(const std::string& userId, int serverId, const std::string& name) {
  MainGameController::Instance().ShowSendInbox(userId, serverId, name);
}

void ProfileController::onShowServerList(const JsonMap& servers, int currentServer, bool canClose) {
  // Once created, the popup is kept and only filled again, without another load.
  if (serverListController) return initServerList(servers, currentServer, canClose);
  AssetBundleHelper::Instance().LoadAssetBundle({NameAssetBundle::SERVER_LIST}, Enums::TypeLoading::Waiting, true,
                                                Bind(this, [this, servers, currentServer, canClose] {
                                                  // This runs after the load, when the call that asked
                                                  // for it has returned, so the arguments are captured
                                                  // by value.
                                                  const Ref<Node> popup = CloneScreen(NameAssetBundle::SERVER_LIST,
                                                                                      "ServerList", transformMain);
                                                  // When cloning fails the field stays null, and the
                                                  // next tap tries the load again.
                                                  if (!popup) return;
                                                  serverListController = popup->Get<ServerListController>();
                                                  initServerList(servers, currentServer, canClose);
                                                }));
}

// Runs on every opening, not just the first, because the servers, the current one and canClose may
// differ each time. ShowServerList comes last, after the settings have been made.
void ProfileController::initServerList(const JsonMap& servers, int currentServer, bool canClose) {
  serverListController->OnHide = Bind(this, &ProfileController::onHandleHideServerList);
  serverListController->SetActionChoseRegion({});
  serverListController->SetCurrentServer(currentServer);
  serverListController->SetCanClose(canClose);
  serverListController->ShowButtonLogin(false);
  serverListController->ShowServerList(servers, GameStatic::CURRENT_REGION, {}, false);
}

void ProfileController::onShowLanguageList(const JsonMap& languages, bool canClose) {
  if (languageListController) return initLanguageList(languages, canClose);
  // The language list has no bundle of its own here: its template is cloned from the server list's
  // bundle.
  AssetBundleHelper::Instance().LoadAssetBundle(
      {NameAssetBundle::SERVER_LIST}, Enums::TypeLoading::Waiting, true, Bind(this, [this, languages, canClose] {
        const Ref<Node> popup = CloneScreen(NameAssetBundle::SERVER_LIST, "LanguageList", transformMain);
        if (!popup) return;
        languageListController = popup->Get<LanguageListController>();
        initLanguageList(languages, canClose);
      }));
}

void ProfileController::initLanguageList(const JsonMap& languages, bool canClose) {
  languageListController->OnChangeLanguageComplete = Bind(this, &ProfileController::onHandleChangeLanguage);
  languageListController->OnHide = Bind(this, &ProfileController::onHandleHideLanguageList);
  languageListController->ShowLanguageList(languages, canClose);
}

void ProfileController::onHandleChangeLanguage() {
  myProfile->UpdateLanguage();
  // The home screen may not exist at this moment; if it does, its texts have to change language as
  // well.
  if (const auto& home = MainGameController::Instance().homeController) home->UpdateLanguage();
}

void ProfileController::onShowChangeName() {
  transformEditName->SetActive(true);
  // This copy only feeds the labels below. The test on confirming reads UserInfo::FeeRename
  // itself.
  feeShown = UserInfo::FeeRename;
  // The button shows either the price or the plain confirm text. A fee of 50 shows "50" and hides
  // the text; a fee of 0 does the reverse.
  feeRename->SetActive(feeShown > 0);
  txtFeeRename->SetText(std::to_string(feeShown.Value()));
  txtButtonConfirm->SetActive(feeShown == 0);
  AddActionBack(Bind(this, &ProfileController::onBackChangeName));
}

void ProfileController::onConfirmChangeName() {
  PlayButtonSound();
  const std::string& name = txtInputName->GetText();
  // Local tests spare a request that is bound to fail; whether the name is taken is known only
  // from the answer.
  if (const char* refusal = refusalOf(name)) return bubble(refusal);
  // The answer handler gets no name, and the input could change while the request runs, so the
  // name that was sent is kept here.
  newName = name;
  ServiceHelper::Instance().Waited().OnRename(Bind(this, &ProfileController::onRenameComplete), newName);
}

void ProfileController::onRenameComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A taken name gets its own bubble. On this and on any other code but 1 the form stays open and
  // the stored name and fee stay as they were.
  if (answer.GetInt("code") == kNameTaken) return bubble("change_name_duplicate");
  if (answer.GetInt("code") != 1) return;
  // The price of the next rename comes from the server's answer and is not worked out here.
  UserInfo::FeeRename = answer.GetDictionary("data").GetInt("rename_fee");
  if (const auto& home = MainGameController::Instance().homeController) home->ShowInfoInHome();
  StartRoutine(onRenameEnumerator());
}

// Nothing in this routine suspends, so once started it runs through to its end in one go.
Routine ProfileController::onRenameEnumerator() {
  bubble("change_name_success");
  UserInfo::DisplayName = newName;
  txtInputName->SetText(newName);
  myProfile->UpdateName(newName);
  // Chat may not be connected; the new name is then not announced there.
  if (SFSChat::API) SFSChat::API->SendUpdateName(newName);
  // Closes the form the same way as the button, so a rename made in the tutorial finishes the
  // tutorial too.
  onCloseChangeName();
  co_return;
}

void ProfileController::onCloseChangeName() {
  PlayButtonSound();
  if (TutorialState::CHANGE_NAME) finishTutorialRename();
  hideChangeName();
}

// In the tutorial the back key has to act like the close button, so that the tutorial ends.
// Otherwise it only hides the form, without a sound.
void ProfileController::onBackChangeName() { TutorialState::CHANGE_NAME ? onCloseChangeName() : hideChangeName(); }

void ProfileController::finishTutorialRename() {
  VornSDKController::Instance().LogEvent("rename_success");
  // Cleared before FinishTutorial, so that closing the profile afterwards finds the flag down and
  // doesn't finish a second time.
  TutorialState::CHANGE_NAME = false;
  MainGameController::Instance().FinishTutorial();
}

void ProfileController::hideChangeName() {
  txtInputName->SetText("");
  transformEditName->SetActive(false);
  // Must name the same method that onShowChangeName added, or a back action for a closed form
  // would stay behind.
  removeActionBack(Bind(this, &ProfileController::onBackChangeName));
}

void ProfileController::onShowChangeAvatar() {
  transformSelectAvatar->SetActive(true);
  // The choices are rebuilt on each opening, so pets gained since the last time appear and none is
  // listed twice.
  GameUtilities::ClearTransform(transformContainerAvatar);
  for (const Shared<UserPet>& pet : UserInfo::UserPets) {
    // Only pets whose Stat is 1 are offered.
    if (pet->Stat != 1) continue;
    const Ref<UserAvatar> avatar = prefabAvatar->Clone(transformContainerAvatar)->Get<UserAvatar>();
    avatar->InitData(pet->Id, "", false);
    // The id is bound to each avatar, so one handler serves them all; avatar ids are pet ids.
    avatar->SetActionClick(Bind(this, &ProfileController::onChoseAvatar, pet->Id));
  }
  AddActionBack(Bind(this, &ProfileController::hideSelectAvatar));
}

void ProfileController::onChoseAvatar(int avatarId) {
  UserInfo::AvatarId = avatarId;
  myProfile->UpdateAvatar(avatarId);
  if (const auto& home = MainGameController::Instance().homeController) home->ShowLevelInHome();
  // The choice is already on screen by now, and the request carries no callback, so nothing here
  // waits for the answer.
  ServiceHelper::Instance().OnSetUserAvatar(nullptr, avatarId);
  onCloseChangeAvatar();
}

void ProfileController::onCloseChangeAvatar() {
  // The sound belongs to the button and to a choice; the back action calls hideSelectAvatar
  // directly and stays silent.
  PlayButtonSound();
  hideSelectAvatar();
}

void ProfileController::hideSelectAvatar() {
  transformSelectAvatar->SetActive(false);
  removeActionBack(Bind(this, &ProfileController::hideSelectAvatar));
}

// The two lists are opened from buttons, named by their paths in the profile's tree. Moving or
// renaming a button there calls for the same change here.
SCREEN_WITHOUT_ROUTE(ServerListController, "the server button of the profile and of the tutorial's login",
                     {"Profile", {"ProfileController/Window/Panel/Body/myProfile/Right/Grid/btnSwitchServer"}})
SCREEN_WITHOUT_ROUTE(LanguageListController, "the profile's language button",
                     {"Profile", {"ProfileController/Window/Panel/Body/myProfile/Right/Grid/btnLanguage"}})

}  // namespace vorn
