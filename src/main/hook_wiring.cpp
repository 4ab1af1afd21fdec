/*
 * Fills the function slots through which the core, network and boot layers reach services and
 * screens above them. WireHooks sets the text translator and then runs one function per group of
 * slots. Little is called at this point: the targets mostly look up their service or read their
 * value when the hook fires, so the wiring can run before those services exist. A slot holds one
 * target, and assigning it again replaces the earlier one.
 */
#include "app/battle_state.h"
#include "app/chat_notices.h"
#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "battle/rules/server_game_logic_basic.h"
#include "battle/screen/game_main_basic.h"
#include "boot/asset_bundle_helper.h"
#include "boot/language_helper.h"
#include "boot/loading_controller.h"
#include "boot/native_helper.h"
#include "boot/server_list_hooks.h"
#include "boot/vorn_sdk_controller.h"
#include "core/hooks.h"
#include "core/player/vip_helper.h"
#include "engine/ui/text.h"
#include "events/prize_rush_helper.h"
#include "main/client.h"
#include "net/hooks.h"
#include "net/http/service_helper.h"
#include "net/realtime/sfs_chat.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "social/server_list_controller.h"
#include "ui/popup_controller.h"
#include "ui/rewards/answer_balances.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {
namespace {

/// A hook's target that calls the method of the service, which need not exist yet.
template <class Service, class Result, class... Parameters>
auto on(Result (Service::*method)(Parameters...)) {
  // Instance() is called inside the lambda, at each use of the hook. Arguments arrive as const
  // references, so a method that takes a non-const reference cannot be wired this way, and default
  // arguments do not apply through a method pointer.
  return [method](const auto&... arguments) { return (Service::Instance().*method)(arguments...); };
}

// Shared by the text widgets and the core layer, so a key gives the same words in both.
std::string translate(const std::string& key) { return Localised(key); }

void showConnectionLost(const std::string& text) {
  PopupAlert::ParamAlert options;
  options.CanClose = false;
  options.TitleConfirm = "OK";
  options.Outage = true;
  // Confirming logs out first and only then signs in again, so the new session does not start on
  // top of the old one.
  options.Callback = [] {
    MainGameController::Instance().LogOutGame();
    MainGameController::Instance().AutoLoginSDKAfterDisconnect();
  };
  PopupController::Instance().ShowPopupAlert(text, options, PopupController::kSystemOrder);
}

void showAdminMessage(const std::string& message, const std::string& title) {
  PopupAlert::ParamAlert options;
  options.Title = title;
  options.TitleConfirm = "OK";
  options.TapToHide = false;
  PopupController::Instance().ShowPopupAdminMessage(message, options);
}

void wireCore() {
  Hooks::ShowPopUpAlertConnectionError = [](const std::string& reason, bool logToServer) {
    // While the battle holds request failures back, the message is dropped here, not kept for
    // later.
    if (GameMainBasic::HoldsBackRequestFailures()) return;
    PopupController::Instance().ShowPopUpAlertConnectionError(reason, logToServer);
  };
  Hooks::InsertLogError = [](const std::string& text) { ServiceHelper::Instance().InsertLogError(nullptr, text); };
  Hooks::SaveDataSetting = [](const std::string& json) { ServiceHelper::Instance().SaveDataSetting(nullptr, json); };
  // The chat connection is read when the hook fires, so one that is set after the wiring is used
  // too.
  Hooks::UpdateClubId = [](const std::string& clubId) { SFSChat::API->UpdateClubId(clubId); };
  Hooks::LogEvent = on(&VornSDKController::LogEvent);
  Hooks::GetTextByKey = translate;
  Hooks::AddPrizeRushPoint = PrizeRushHelper::AddPoint;
  Hooks::HandleLevelUp = on(&MainGameController::HandleLevelUp);
  Hooks::ShowLevelInHome = &HomeNotices::ShowLevelInHome;
  Hooks::GetAssetBundleByName = [](const auto& name) {
    return AssetBundleHelper::Instance().GetAssetBundleByName(name);
  };
  Hooks::AddPool = on(&GiftManager::AddPool);
  Hooks::SystemMemorySize = [] { return Platform::Get().Device().GetInfo().memoryMegabytes; };
}

void wireConnections() {
  // Read at each call, so a change of language reaches the network layer without new wiring.
  NetHooks::LanguageSetting = [] { return LanguageHelper::LanguageSetting; };
  NetHooks::GetAppsflyerId = [] { return VornSDKController::Instance().GetAppsflyerId(); };
  NetHooks::BuyItem = on(&NativeHelper::BuyItem);
  NetHooks::StopGame = on(&MainGameController::StopGame);
  // std::ref keeps the hook tied to the handler itself. A copy would hold only what was attached
  // at this moment and miss whatever is added later.
  NetHooks::TellBattleScreenOfDisconnect = std::ref(BattleState::OnHandleUserDisconnect);
  NetHooks::TellBattleRulesOfDisconnect = std::ref(ServerGameLogicBasic::OnHandleUserDisconnect);
  NetHooks::ShowConnectionLostAlert = showConnectionLost;
  WaitingHooks::Wire();
  NetHooks::IsBattlePlaying = [] { return BattleState::IS_PLAYING; };
  NetHooks::VipLevel = [] { return VipHelper::vipLevel; };
  NetHooks::TakeBalances = AnswerBalances::Take;
}

void wirePushes() {
  NetHooks::InitChat = on(&MainGameController::InitChat);
  NetHooks::OnReceivedMessage = std::ref(ChatNotices::OnReceivedMessage);
  NetHooks::OnUpdateNotifyGuild = std::ref(ChatNotices::OnUpdateNotifyGuild);
  NetHooks::OnUpdateChatStatus = std::ref(ChatNotices::OnUpdateChatStatus);
  NetHooks::OnReceiveNotifyEvent = std::ref(ChatNotices::OnReceiveNotifyEvent);
  NetHooks::OnReceivedMessageServer = std::ref(MainGameController::OnReceivedMessageServer);
  NetHooks::ShowBroadCast = on(&PopupController::ShowBroadCast);
  NetHooks::ShowAdminBroadCast = on(&PopupController::ShowAdminBroadCast);
  NetHooks::ShowPopupAdminMessage = showAdminMessage;
  NetHooks::CheckMailBox = on(&MainGameController::CheckMailBox);
}

void wireServerList() {
  using ServerAction = ServerListHooks::ServerAction;
  ServerListHooks::Show = [](const Ref<Node>& popup, const JsonMap& listData, int region, int server,
                             Action<int> onRegion, ServerAction onServer) {
    const Ref<ServerListController> list = popup->Get<ServerListController>();
    // An empty function replaces any earlier handler, so hiding the list does nothing more.
    list->OnHide = [] {};
    list->OnChoseRegion = std::move(onRegion);
    list->currentServer = server;
    list->canClose = true;
    list->ShowButtonLogin(true);
    // Comes last, after the handlers and the current server are in place for the list to use.
    list->ShowServerList(listData, region, std::move(onServer), true);
  };
  ServerListHooks::UpdateRegion = [](const Ref<Node>& popup, int region) {
    popup->Get<ServerListController>()->UpdateIndexRegion(region);
  };
  ServerListHooks::ShowServers = [](const Ref<Node>& popup, const JsonMap& listData, int server,
                                    ServerAction onServer) {
    // Changes only the servers and what choosing one does; the region handler and the close
    // setting from Show stay as they were.
    const Ref<ServerListController> list = popup->Get<ServerListController>();
    list->currentServer = server;
    list->ShowServers(listData, std::move(onServer));
  };
}

}  // namespace

void WireHooks() {
  Text::Translate = translate;
  wireCore();
  wireConnections();
  wirePushes();
  wireServerList();
}

}  // namespace vorn
