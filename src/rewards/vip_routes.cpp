// The router's operation for the VIP screen.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/game_utilities.h"
#include "guild/club_war_controller.h"
#include "home/home_controller.h"
#include "home/info_user.h"
#include "modes/arena/arena_pvp_controller.h"
#include "modes/arena/arena_skill_controller.h"
#include "net/http/service_helper.h"
#include "rewards/all_event_key.h"
#include "rewards/vip_controller.h"
#include "rewards/vip_icon_title.h"

namespace vorn {
namespace {

void openVipLayout(int lvVip, const JsonMap& dataEvent) {
  MainGameController& router = MainGameController::Instance();
  OpenScreen(router.Vip, {{"vip"}, "VipLayout", Enums::TypeLoading::Waiting, router.GetNode()},
             [lvVip, dataEvent](VipController& screen, bool) { screen.Init(lvVip, dataEvent); });
}

}  // namespace

void MainGameController::ShowVip(int lvVip) {
  if (arenaPVPController) arenaPVPController->StopSearch();
  if (clubWarController) clubWarController->StopSearch();
  if (const auto found = DictionaryModule.find(Enums::Module::ArenaSkill);
      found != DictionaryModule.end() && found->second) {
    if (const auto skill = found->second->GetNode()->Get<ArenaSkillController>()) skill->StopSearch();
  }
  if (infoUser) infoUser->CacheListShowing();
  // The way back from the shop is this opening's: an earlier one that ended without the shop's close (its own back, a
  // jump to the hoard) would otherwise show the town over whatever has opened this one.
  VipController::OnCloseShop.Clear();
  if (homeController) {
    if (homeController->HomeIsActive()) VipController::OnCloseShop += Bind(this, &MainGameController::ShowHome);
    if (infoUser) VipController::OnCloseShop += Bind(infoUser.Get(), &InfoUser::ReshowFromCacheList);
  }
  VipController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  if (!CheckEventIsRunning(AllEventKey::EVENT_REWARD_VIP)) return openVipLayout(lvVip, {});
  ServiceHelper::Instance().GetInfoEventVip([lvVip](const std::string& result) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    openVipLayout(lvVip, answer.GetInt("code") == 1 ? answer.GetDictionary("data") : JsonMap());
  });
}

SCREEN_ROUTE(Vip, VipController, [] { MainGameController::Instance().ShowVip(VipIconTitle::kOwnLevel); })

}  // namespace vorn
