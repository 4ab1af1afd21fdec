// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "home/home_notices.h"

namespace vorn {

// Gives the router, the event modules and the home notices bodies that satisfy their callers
// without doing the work. Most do nothing, and queries answer with false or an absent value.
// Methods that take a continuation run it at once, so a chain of loading steps does not stall on
// them, while the actions behind the bar's gold and gem buttons report through ShowNotAvailable.
void MainGameController::initInfoUser() {}
void MainGameController::ShowInfoUserInHome() {}
void MainGameController::ShowInfoUserVer2(int, bool) {}
void MainGameController::ShowInfoUser(const std::vector<Enums::InfoUserView>&, int) {}
void MainGameController::HideInfoUser() {}
void MainGameController::SetActionInfoUser(Action<>) {}
// Unlike the silent bodies around it, this one calls ShowNotAvailable, as do the two below, which
// drop the action they are given.
void MainGameController::addActionButtonGoldInHome() { ShowNotAvailable(); }
void MainGameController::addActionButtonGemInHome(Action<>) { ShowNotAvailable(); }
void MainGameController::AddActionButtonGoldInModule(Action<>) { ShowNotAvailable(); }
void MainGameController::ShowBuyGoldNotify(bool) {}
void MainGameController::ShowHome() {}
void MainGameController::HideHome() {}
void MainGameController::HideHandFocusHome() {}
void MainGameController::DestroyGiftTime() {}
void MainGameController::GetAllEventsOngoing() {}
// The callback runs inside this call, before it returns, so a caller must have its own state ready
// beforehand. No event data have been fetched by then.
void MainGameController::GetAllEventsOngoingData(Action<> callback) { callback(); }
void MainGameController::ProcessAllEvent(const std::string&) {}
// A default JsonMap tests as false, so a caller can tell it from a map that is present but empty.
JsonMap MainGameController::GetDataEventByKey(const std::string&) const { return {}; }
// An event key of any kind is reported as not running.
bool MainGameController::CheckEventIsRunning(const std::string&) const { return false; }
bool MainGameController::CheckShowEventInDay(const std::string&, bool) { return false; }
void MainGameController::checkShowGiftTime() {}
void MainGameController::FetchDataStarConfig() {}
void MainGameController::CheckShowIconEventHome(bool) {}
void MainGameController::CheckShowAllNotifyEvent() {}
void MainGameController::CheckNotifyExpandEvent() {}
void MainGameController::showPopupEarlyGame() {}
void MainGameController::CheckCallHotEvent() {}
// The list is ignored: the callback runs with no texture loaded, so what it does next cannot count
// on finding one.
void MainGameController::loadListTextureEvent(std::vector<std::string> listName, Action<> callback) { callback(); }
void MainGameController::CheckMailBox() {}
void MainGameController::CheckNotifyPetHouse() {}
void MainGameController::CheckNotifyAwaken() {}
void MainGameController::CheckNotifyForge() {}
void MainGameController::CheckNotifyBagItem() {}
void MainGameController::CheckNotifyWishingWheel() {}
void MainGameController::CheckNotifyGuild() {}
void MainGameController::CheckNotifyCheckinVer2() {}
void MainGameController::CheckNotifyExploreCampain() {}
void MainGameController::checkNotifyBuyGold() {}
void MainGameController::CheckNotifySyncAccount() {}
void MainGameController::CheckNotifyVideoAds() {}
void MainGameController::CheckNotifyTree() {}
void MainGameController::updateGUINotifyVideoAds(const JsonMap&) {}
// False means that there is nothing to light, which holds for the two checks below as well.
bool MainGameController::checkNotifyFameWheel() { return false; }
bool MainGameController::CheckNotifyPetAwaken(int) { return false; }
bool MainGameController::CheckNotifyExchangeSuperPet() { return false; }
void MainGameController::HandleLevelUp(int, int) {}
void MainGameController::showModuleUnlock(int, int) {}
void MainGameController::showGUIUnlockModule() {}
void MainGameController::checkShowEventLevelUp(int, int) {}
// The state is dropped, which is why ShowNotifyCache has nothing to replay.
void Dev2Module::CacheNotify(Enums::RedDotNotify, bool) {}
void Dev2Module::ShowNotifyCache() {}
void Dev2Module::CacheValueNotify(Enums::RedDotNotify, JsonValue) {}
void Dev2Module::RemoveValueNotify(Enums::RedDotNotify) {}
// Gives a default value even after CacheValueNotify was called for the same kind, since that call
// keeps nothing.
JsonValue Dev2Module::GetValueNotify(Enums::RedDotNotify) const { return {}; }
void Dev2Module::CheckNotifyNextEvent() {}
// Continues at once without loading, like loadListTextureEvent.
void Dev2Module::LoadListTextureEventSeason(std::vector<std::string> listName, Action<> callback) { callback(); }
void Dev3Module::InitEventBanner() {}

void HomeNotices::CheckQuestNotify() {}
void HomeNotices::ShowLevelInHome() {}
void HomeNotices::CheckBagItemNotify(bool) {}
void HomeNotices::CheckGuardianNotify(bool) {}
void HomeNotices::RefreshCounter(Enums::InfoUserView) {}
void HomeNotices::DispatchNotify(Enums::RedDotNotify, bool, bool) {}
void HomeNotices::CheckQuestNotifyTutorial(bool) {}
void HomeNotices::CheckAchievementNotify() {}
void HomeNotices::ShopIconVipInHome() {}
void HomeNotices::ShowNewbieMissionButton() {}
void HomeNotices::ShowPrizeRushButton(const std::string&) {}
void HomeNotices::HidePrizeRushButton() {}

}  // namespace vorn
