#include "social/account/my_profile.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/system_account.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/prefs_constant.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/utilities/elements.h"
#include "core/utilities/records.h"
#include "core/utilities/regions.h"
#include "core/utilities/settings.h"
#include "core/vorn_logger.h"
#include "engine/render/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "rewards/newbie_mission_helper.h"
#include "rewards/vip_icon_title.h"
#include "social/account/account_flow.h"
#include "social/account/other_profile.h"
#include "social/account/top_info_profile.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert.h"
#include "ui/widgets/number_image.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

REGISTER_COMPONENT(MyProfile)

namespace {

constexpr float kPanelDigits = 0.5f;
constexpr const char* kLinked = "_2";
constexpr const char* kAccountColour = "0099FF";

std::string withoutLinkedMark(std::string name) {
  for (size_t at = name.find(kLinked); at != name.npos; at = name.find(kLinked)) name.erase(at, 2);
  return name;
}

/// Opens one of the configured links, and says so.
void openLink(const std::string& key, const std::string& event) {
  PlayButtonSound();
  Platform::Get().Device().OpenURL(GameConfig::Links().GetString(key));
  VornSDKController::Instance().LogEvent(event);
}

}  // namespace

void MyProfile::OnCreate() {
  btnEditName->OnClick += Bind(this, &MyProfile::onShowChangeName);
  userAvatar->SetActionClick(Bind(this, &MyProfile::showListAvatar));
  btnLoginGoogle->OnClick += Bind(this, &MyProfile::onLoginGoogle);
  btnLoginFacebook->OnClick += Bind(this, &MyProfile::onLoginFacebook);
  btnLoginApple->OnClick += Bind(this, &MyProfile::onLoginApple);
  btnSwitchServer->OnClick += Bind(this, &MyProfile::onSwitchServer);
  btnDiscord->OnClick += Bind(this, &MyProfile::onShowDiscord);
  btnLanguage->OnClick += Bind(this, &MyProfile::onShowLanguage);
  btnFanpage->OnClick += Bind(this, &MyProfile::onShowFanpage);
  btnGroup->OnClick += Bind(this, &MyProfile::onShowGroup);
  transformNotifyApple = btnLoginApple->GetNode()->Find("Notify");
  transformNotifyGoogle = btnLoginGoogle->GetNode()->Find("Notify");
  transformNotifyFacebook = btnLoginFacebook->GetNode()->Find("Notify");
  for (const Ref<Button>& button :
       {btnLoginApple, btnLoginGoogle, btnLoginFacebook, btnSwitchServer, btnDiscord, btnFanpage, btnGroup}) {
    button->SetActive(false);
  }
  accountFlow = GetNode()->Add<AccountFlow>();
  accountFlow->options = {.ownProfile = true,
                          .onLinked = Bind(this, &MyProfile::onLinked),
                          .onServers = Bind(this, &MyProfile::onSwitchedAccount)};
}

void MyProfile::ShowProfile(const JsonMap& record, Action<> onShown) {
  currentDataObj = record;
  vipIconTitle->InitData(record.GetInt("vip").Value(), Bind(this, &MyProfile::onHideProfile));
  const int64_t exp = record.GetLong("exp").Value();
  showLevel(exp);
  txtUserName->SetText(EscapeRichText(record.GetString("full_name")));
  lastGuildName = record.GetString("guild_name");
  txtUserGuild->SetText(ProfileViews::GuildText(lastGuildName));

  const ClampedLong elo = ProfileViews::Capped(record.GetDictionary("arena").GetLong("elo"));
  ProfileViews::ShowRankNumber(eloPVE, elo.Value(), digits, kPanelDigits);
  ProfileViews::ShowRankIcon(eloIcon, GameUtilities::GetNameSpriteEloIcon(static_cast<int>(elo)));
  const ClampedLong eloLive = ProfileViews::Capped(record.GetDictionary("arena_pvp").GetLong("elo"));
  ProfileViews::ShowRankNumber(eloPVP, eloLive.Value(), digits, kPanelDigits);
  ProfileViews::ShowRankIcon(eloIconPVP, GameUtilities::GetNameSpriteEloIconPVP(static_cast<int>(eloLive)));
  const int floor = record.GetInt("tower_floor").Value();
  ProfileViews::ShowRankNumber(numberFloorTower, floor, digits, kPanelDigits);
  ProfileViews::ShowRankIcon(iconFloorTower, GameUtilities::GetNameSpriteFloorRank(floor));
  ProfileViews::ShowRankings(record, digits, topPVE, topPVP, topTower, topWinStreakPvp);

  SetActive(true);
  userAvatar->InitData(record.GetInt("avatar_id").Value(), std::to_string(GameUtilities::GetLevelByExp(exp)), true);
  showAccount();
  checkGUIButtonLogin();
  btnSwitchServer->SetActive(true);
  btnDiscord->SetActive(!GameConfig::Links().GetString("discord").empty());
  btnFanpage->SetActive(true);
  btnGroup->SetActive(true);
  onShown();
}

void MyProfile::showLevel(int64_t exp) {
  const int64_t prev = GameUtilities::GetPrevExpByExp(exp);
  const int64_t next = GameUtilities::GetNextExpByExp(exp);
  txtLevel->SetText("Level: " + std::to_string(GameUtilities::GetLevelByExp(exp)));
  if (next <= prev) {
    // Past the last level there is no next one to count towards.
    imageExp->SetFillAmount(1);
    txtExp->SetText(std::to_string(exp));
    return;
  }
  imageExp->SetFillAmount(static_cast<float>(static_cast<double>(exp - prev) / static_cast<double>(next - prev)));
  txtExp->SetText(std::to_string(exp - prev) + "/" + std::to_string(next - prev));
}

void MyProfile::showAccount() {
  transformAccountInfo->SetActive(true);
  textUserName->SetText(UtilitiesLog::LogColor(kAccountColour, "ID: ") +
                        EscapeRichText(currentDataObj.GetString("user_name")));
  textServerId->SetText(UtilitiesLog::LogColor(kAccountColour, Localised("server") + ": ") +
                        currentDataObj.Get("server_id").ToString());
  const JsonMap region = GameUtilities::GetRegionByKey(GameStatic::CURRENT_REGION);
  textRegion->SetText(UtilitiesLog::LogColor(kAccountColour, Localised("region") + ": ") +
                      EscapeRichText(region.GetDictionary("name").GetString("en")));
  txtVersion->SetText("v" + Platform::Get().Device().GetInfo().applicationVersion);
}

void MyProfile::UpdateLanguage() {
  if (!currentDataObj) return;
  txtUserGuild->SetText(ProfileViews::GuildText(lastGuildName));
  showAccount();
}

void MyProfile::UpdateAvatar(int avatarId) {
  userAvatar->InitData(avatarId, std::to_string(GameUtilities::GetLevelByExp(currentDataObj.GetLong("exp").Value())),
                       true);
}

void MyProfile::UpdateName(const std::string& name) { txtUserName->SetText(EscapeRichText(name)); }

void MyProfile::checkGUIButtonLogin() {
  btnLoginGoogle->SetActive(true);
  btnLoginFacebook->SetActive(GameStatic::ALLOW_FACEBOOK_LOGIN);
  btnLoginApple->SetActive(false);
  if (GameStatic::HaveFBLogin && UserInfo::FacebookId.empty()) VornSDKController::Instance().OnLogoutFacebook();
  disableButtonLogin(btnLoginFacebook, transformNotifyFacebook, !UserInfo::FacebookId.empty());
  disableButtonLogin(btnLoginGoogle, transformNotifyGoogle, !UserInfo::GoogleId.empty());
  disableButtonLogin(btnLoginApple, transformNotifyApple, !UserInfo::AppleId.empty());
}

void MyProfile::disableButtonLogin(const Ref<Button>& button, const Ref<Node>& notify, bool linked) {
  const Ref<Image> look = button->GetComponent<Image>();
  const std::string name = withoutLinkedMark(look->GetSprite().Name()) + (linked ? kLinked : "");
  look->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, name));
  button->SetInteractable(true);
  if (notify) notify->SetActive(GameStatic::NotifySyncAcc && !linked);
}

void MyProfile::onLinked() {
  checkGUIButtonLogin();
  MainGameController::Instance().CheckNotifySyncAccount();
  NewbieMissionHelper::UpdateMission("sign_up", 1, -1);
}

void MyProfile::onLoginGoogle() { onLoginTap("gg", UserInfo::GoogleId); }
void MyProfile::onLoginFacebook() { onLoginTap("fb", UserInfo::FacebookId); }
void MyProfile::onLoginApple() { onLoginTap("apple", UserInfo::AppleId); }

void MyProfile::onLoginTap(const std::string& type, const std::string& linkedId) {
  PlayButtonSound();
  if (linkedId.empty()) return accountFlow->Start(type);
  PopupController::Instance().ShowPopupAlert(Localised("logout_3rd_confirm"),
                                             {.Title = Localised("logout"),
                                              .Callback = Bind(this, &MyProfile::logOut3rd, type),
                                              .TitleConfirm = "OK",
                                              .CanClose = true,
                                              .VisibleBtnCancel = true},
                                             PopupController::kSystemOrder);
}

void MyProfile::logOut3rd(const std::string& type) {
  AccountFlow::SignOut(type);
  ServiceHelper::Instance().Waited().VornLogOut3rd(Bind(this, &MyProfile::onLogout3rdComplete), type);
}

void MyProfile::onLogout3rdComplete(const std::string& result) {
  if (GameUtilities::ParseStringToDictionary(result).GetInt("code") != 1) return;
  GameStatic::PassLoginStartGame = false;
  GameUtilities::SaveDataPref(PrefsConstant::LAST_LOGIN_VORN, "", false);
  SystemAccount{}.Save(GameStatic::CURRENT_REGION);
  MainGameController& router = MainGameController::Instance();
  router.HideInfoUser();
  router.HideProfile();
  router.DeepRestartGame();
}

void MyProfile::onSwitchedAccount(const JsonMap& servers) { OnShowServerList(servers, AccountFlow::kNoServer, false); }

void MyProfile::onShowChangeName() {
  PlayButtonSound();
  OnShowChangeName();
}

void MyProfile::onSwitchServer() {
  PlayButtonSound();
  ServiceHelper::Instance().Waited().GetServerListVorn(Bind(this, &MyProfile::onGetServerListComplete));
}

void MyProfile::onGetServerListComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  OnShowServerList(answer, GameStatic::SERVER_GAME, true);
}

void MyProfile::onShowLanguage() {
  PlayButtonSound();
  const JsonMap data = GameConfig::GameData();
  if (!data) return;
  OnShowLanguageList(data.GetDictionary("allow_language"), true);
}

void MyProfile::onShowDiscord() { openLink("discord", "open_discord_click"); }
void MyProfile::onShowFanpage() { openLink("fanpage", "open_fanpage_click"); }
void MyProfile::onShowGroup() { openLink("group_fb", "open_group_click"); }

}  // namespace vorn
