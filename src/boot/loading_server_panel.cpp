// The part of LoadingController in which the player confirms or changes the server.

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/asset_bundle_helper.h"
#include "boot/loaders.h"
#include "boot/loading_controller.h"
#include "boot/native_helper.h"
#include "boot/server_choice.h"
#include "boot/server_list_hooks.h"
#include "boot/system_account.h"
#include "core/constants/name_asset_bundle.h"
#include "core/game_static.h"
#include "core/utilities/parsing.h"
#include "core/utilities/regions.h"
#include "core/vorn_logger.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"

namespace vorn {
namespace {

constexpr const char* kServerId = "server_id";
constexpr int kStoreReviewServer = 999999;

// Gives an empty map when no server has the id; callers test it as false.
JsonMap findServer(const JsonList& servers, int serverId) {
  for (const JsonMap& server : servers.Maps()) {
    if (server.GetInt(kServerId) == serverId) return server;
  }
  return {};
}

JsonList sdkServers() { return GameStatic::DataServer.GetList("all_server"); }

// The first entry of the last played servers wins. Without one, the highest id counts as the
// newest: 3, 12 and 7 give 12. With no servers at all the result is 0.
int lastOrNewestSdkServer() {
  const JsonList last = GameStatic::DataServer.GetList("last_server");
  if (!last.IsNullOrEmpty()) return last[0].AsMap().GetInt(kServerId).Value();
  int newest = 0;
  for (const JsonMap& server : sdkServers().Maps())
    newest = std::max<int>(newest, static_cast<int>(server.GetInt(kServerId)));
  return newest;
}

std::string serverLabel(const std::string& regionName, const std::string& serverName) {
  return regionName + " " + UtilitiesLog::LogColor("FFFF99", serverName);
}

/// The region's servers under "data", each with the level and name that the account's server list has for it.
JsonMap listDataOf(int region, const JsonMap& account) {
  const auto stored = GameStatic::DictionaryResultAllRegion.find(region);
  // The region's list has not been stored yet, so the result has no "data" at all.
  if (stored == GameStatic::DictionaryResultAllRegion.end()) return JsonMap::New();
  // The level and name set below belong to one account. Without the clone they would be written
  // into the stored list and turn up again for another account.
  const JsonList servers = stored->second.GetList("server").Clone();
  for (const JsonMap& server : servers.Maps()) {
    const JsonMap played = findServer(account.GetList("data"), server.GetInt(kServerId).Value());
    // A server the account has not played finds no match and keeps its entry as stored.
    if (played) server.Set("level", played.GetInt("level")).Set("user_name", played.Get("user_name"));
  }
  return {{"data", servers}};
}

void applyRegion(int region) { GameUtilities::SetURLByRegion(GameUtilities::GetRegionByKey(region)); }

}  // namespace

void LoadingController::ShowCurrentServer(int region, const std::string& regionName, int serverId,
                                          const std::string& serverName) {
  // Decides which way onTapPanel goes when the player confirms.
  showsSdkServer = false;
  currentRegion = region;
  currentServerId = serverId;
  showPanel(serverLabel(regionName, serverName));
}

void LoadingController::ShowCurrentServer() {
  showsSdkServer = true;
  // The notice button shows only when the SDK's list does not contain this server.
  btnShowNotice->SetActive(!findServer(sdkServers(), kStoreReviewServer));
  currentServerId = lastOrNewestSdkServer();
  showPanel(findServer(sdkServers(), currentServerId).GetString("name"));
}

void LoadingController::showPanel(const std::string& label) {
  txtCurrentServer->SetText(label);
  slashScreenLoader->ShowStatus(" ");
  ShowCurrentServerAgain();
}

// Brings the panel back with the label it last had; nothing is looked up again.
void LoadingController::ShowCurrentServerAgain() {
  transformCurrentServer->SetActive(true);
  transformClickAny->SetActive(true);
}

void LoadingController::HideCurrentServer() {
  transformCurrentServer->SetActive(false);
  transformClickAny->SetActive(false);
  // The list goes with the panel, or it would come back open over the panel's next showing.
  if (serverList) serverList->SetActive(false);
}

void LoadingController::onTapPanel() {
  // The two kinds of server go on differently: the game's own list continues with the start-up
  // config, the SDK's with a login to the chosen server.
  if (!showsSdkServer) return ContinueLogin_Editor();
  GameStatic::SERVER_GAME = currentServerId;
  HideCurrentServer();
  AssetBundleHelper::Instance().LoginServer();
}

void LoadingController::ContinueLogin_Editor() {
  // HideCurrentServer below makes this fail for a second tap, so one showing of the panel starts
  // the start-up config only once.
  if (!transformCurrentServer->ActiveInTree()) return;
  HAVE_TO_CLICK_CONTINUE = true;
  GameStatic::CURRENT_REGION = currentRegion;
  applyRegion(currentRegion);
  GameStatic::QUICK_LOGIN_SERVER_GAME = currentServerId;
  HideCurrentServer();
  // The choice is set and remembered before GetStartUpConfig starts what comes next.
  ServerChoice::Remember(currentRegion, currentServerId);
  AssetBundleHelper::Instance().GetStartUpConfig();
}

void LoadingController::onLogout() {
  HideCurrentServer();
  // Added before the logout begins, so that an answer that comes at once already finds it.
  MainGameController::OnLogOutSDK += Bind(this, [this] { ShowCurrentServer(); });
  NativeHelper::Instance().LogoutBrevSDK(true);
}

void LoadingController::HideServerList_Editor() {
  // The field is optional, so a scene may come without this node.
  if (transformServerList) transformServerList->SetActive(false);
}

// The choice from the SDK's list brings only an id, so the name is looked up here, whereas
// onServerPicked is handed it.
void LoadingController::onChoseServer(int serverId) {
  HideServerList_Editor();
  currentServerId = serverId;
  txtCurrentServer->SetText(findServer(sdkServers(), serverId).GetString("name"));
}

void LoadingController::CallShowServerList() {
  // Without a complete stored account there is nothing to log in with, so the list opens without
  // levels and names.
  if (!SystemAccount::Load(currentRegion).IsComplete()) return initServerList({});
  fetchAccountServers(Bind(
      this, [this](const std::string& answer) { initServerList(GameUtilities::ParseStringToDictionary(answer)); }));
}

// Sends the login first and asks for the servers when its answer arrives. The content of that
// answer is not read here; onAnswer gets only the server list's. The callback is captured by value
// because it is used after this method may have returned.
void LoadingController::fetchAccountServers(Action<const std::string&> onAnswer) {
  // The list is asked for from the login's answer, which holds the overlay on for it.
  const auto askForServers = [onAnswer](const std::string&) {
    ServiceHelper::Instance().Waited().GetServerListVorn(onAnswer);
  };
  ServiceHelper::Instance().Waited().VornLogin(askForServers, SystemAccount::kLoginType,
                                               SystemAccount::Load(currentRegion).Token());
}

void LoadingController::initServerList(const JsonMap& account) {
  const JsonMap listData = listDataOf(currentRegion, account);
  // Once cloned, the popup is kept and filled anew, so its bundle is loaded only for the first
  // opening.
  if (serverList) return openServerList(listData);
  AssetBundleHelper::Instance().LoadAssetBundle({NameAssetBundle::SERVER_LIST}, Enums::TypeLoading::None, false,
                                                Bind(this, &LoadingController::openServerList, listData));
}

void LoadingController::openServerList(const JsonMap& listData) {
  if (!serverList) {
    serverList = CloneScreen(NameAssetBundle::SERVER_LIST, "ServerList", transformCurrentServer);
    // When cloning fails, serverList stays empty, so the next tap on the button loads and tries
    // again.
    if (!serverList) return;
  }
  serverList->SetActive(true);
  ServerListHooks::Show(serverList, listData, currentRegion, currentServerId,
                        Bind(this, &LoadingController::onRegionPicked), Bind(this, &LoadingController::onServerPicked));
}

// Changes only the pending server and the label. Nothing is remembered until ContinueLogin_Editor,
// so the player can still pick another.
void LoadingController::onServerPicked(int serverId, const std::string& serverName) {
  currentServerId = serverId;
  const std::string regionName = GameUtilities::GetRegionName(GameUtilities::GetRegionByKey(currentRegion));
  txtCurrentServer->SetText(serverLabel(regionName, serverName));
  serverList->SetActive(false);
}

void LoadingController::onRegionPicked(int region) {
  if (region == currentRegion) return;
  // Set before any request, because refreshServers and showServers read the region from here. If
  // another region is picked before the answer arrives, the refresh is for the one picked last.
  currentRegion = region;
  ServerListHooks::UpdateRegion(serverList, region);
  // A region whose list is already stored needs no new request for it.
  if (GameStatic::DictionaryResultAllRegion.contains(region)) return refreshServers();
  const auto onAnswer = Bind(this, [this](const std::string& answer) {
    if (ServerChoice::StoreServerList(answer)) refreshServers();
  });
  ServiceHelper::Instance().Waited().GetServerListByZone(onAnswer, GameUtilities::GetRegionByKey(region));
}

void LoadingController::refreshServers() {
  if (!SystemAccount::Load(currentRegion).IsComplete()) {
    return showServers({});
  }
  // The URLs are switched to the picked region before the login is sent.
  applyRegion(currentRegion);
  fetchAccountServers(Bind(this, [this](const std::string& answer) {
    const JsonMap account = GameUtilities::ParseStringToDictionary(answer);
    // Any other code leaves the servers on show as they were.
    if (account.GetInt("code") == 1) showServers(account);
  }));
}

void LoadingController::showServers(const JsonMap& account) {
  // The way without an account comes straight here, so the region has to be applied at this point
  // too.
  applyRegion(currentRegion);
  const JsonMap listData = listDataOf(currentRegion, account);
  const JsonMap focused = ServerChoice::Preferred(currentRegion, listData.GetList("data"));
  // With no preferred server, as when the list is empty, the popup is told that none is to be
  // focused.
  const int server = focused ? focused.GetInt(kServerId).Value() : ServerChoice::kNoServer;
  ServerListHooks::ShowServers(serverList, listData, server, Bind(this, &LoadingController::onServerPicked));
}

}  // namespace vorn
