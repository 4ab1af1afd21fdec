// The router's operations for the profile, the settings, the rating request and the tutorial's account link.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/localised.h"
#include "core/constants/name_asset_bundle.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/utilities/assets.h"
#include "core/utilities/device.h"
#include "core/utilities/settings.h"
#include "core/vorn_logger.h"
#include "engine/base/log.h"
#include "net/http/service_helper.h"
#include "social/account/login_in_tutorial.h"
#include "social/account/profile_controller.h"
#include "social/account/rating_controller.h"
#include "social/account/setting_controller.h"
#include "social/profile_notices.h"
#include "ui/popup_controller.h"

namespace vorn {

// Asks the server for the profile first and opens the screen only when the answer has code 1;
// otherwise a bubble appears and whatever is on screen stays.
void MainGameController::ShowProfile(const std::string& userId, int serverId, const std::string& type,
                                     Action<> onComplete) {
  // The answer and the bundle load both come after this call has returned, so the ids and the
  // action are captured by value.
  const auto onAnswer = [this, userId, serverId, onComplete](const std::string& result) {
    Log::Debug("OnGetUserProfileComplete {}", LogExtension::MaskSecrets(result));
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    if (answer.GetInt("code") != 1) return PopupController::Instance().ShowAlertBubble(Localised("not_found_user"));
    std::vector<std::string> bundles{NameAssetBundle::PROFILE};
    // The rank icons are shared data that needs loading once: their bundle joins the list only
    // while IconRank is empty, and onLoaded sets them up before the panel needs their names.
    if (GameStatic::IconRank.empty()) bundles.push_back(NameAssetBundle::ICON_RANK);
    const JsonMap record = answer.GetDictionary("data");
    // OpenScreen gets no loading display of its own. The WaitHold captured in the callback is held
    // for as long as the callback lives, and so spans the load.
    OpenScreen(profileController,
               {.bundles = bundles,
                .templateName = "ProfileController",
                .loading = Enums::TypeLoading::None,
                .onLoaded = [] { GameUtilities::InitResourceIconRank(); }},
               [userId, serverId, record, onComplete, overlay = WaitHold::Join()](ProfileController& profile, bool) {
                 profile.SetActive(true);
                 profile.ShowProfile(userId, serverId, record, onComplete);
               });
  };
  ServiceHelper::Instance().Waited().OnGetUserProfile(Bind(this, onAnswer), userId, serverId, type);
}

void MainGameController::ShowSetting() {
  SettingController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  OpenScreen(settingController, {{NameAssetBundle::SETTING}, "SettingController"},
             [](SettingController& popup, bool) { popup.SetActive(true); });
}

void MainGameController::ShowRating() {
  // From here on each test can only turn the popup down: no linked account, a tutorial step of 0
  // or more, a rating already given, another module open, or the quiet time not yet over.
  if (!GameUtilities::CheckHaveSyncAccount() || TutorialState::STEP_TUTORIAL >= 0) return;
  if (UserInfo::Rating > 0) return Log::Debug("rating {}", UserInfo::Rating);
  if (CheckHaveModuleActive()) return;
  const std::string next = GameUtilities::GetStringPref("next_show_rating", "", false);
  // A missing entry counts as zero, so a player who was never asked passes. Shown at server time
  // 1000, the popup stores 1000 + 230400 = 231400; a call at 231400 is still turned down, and one
  // at 231401 goes through.
  if ((next.empty() ? ClampedLong{} : JsonValue(next).ToLong()) >= GameStatic::SERVER_TIME) return;
  OpenScreen(ratingController, {{NameAssetBundle::RATING}, "RatingController"},
             [](RatingController& popup, bool) { popup.InitData(); });
}

void MainGameController::ShowTutorialLogin() {
  // Registered by hand ahead of OpenScreen, to give this screen the counted = false option.
  ScreenRegistry::Register(loginInTutorial, {.counted = false});
  // The login popup's template comes from the rating bundle, so that bundle has to be loaded here.
  OpenScreen(loginInTutorial, {{NameAssetBundle::RATING}, "LoginInTutorial"},
             [](LoginInTutorial& popup, bool) { popup.InitData(); });
}

void ProfileNotices::OnShowChangeName() {
  const auto& profile = MainGameController::Instance().profileController;
  // The notice opens the rename form only on a profile that is already visible. It never opens the
  // profile itself, and does nothing when there is none.
  if (profile && profile->ActiveInTree()) profile->ShowChangeName();
}

// The route leads to the signed-in player's own profile, with an empty action for when it is
// shown.
SCREEN_ROUTE(Profile, ProfileController,
             [] { MainGameController::Instance().ShowProfile(UserInfo::UserId, UserInfo::ServerId, "default", {}); })
SCREEN_ROUTE(Setting, SettingController, [] { MainGameController::Instance().ShowSetting(); })

SCREEN_WITHOUT_ROUTE(RatingController,
                     "shown by the town after a reward popup, to a player who has linked a login and not rated the "
                     "game yet, at most once in 64 hours",
                     {.untapped = "the town shows it by itself"})
SCREEN_WITHOUT_ROUTE(LoginInTutorial, "the tutorial's step that offers to link a login",
                     {.untapped = "only a new account's tutorial offers it"})

}  // namespace vorn
