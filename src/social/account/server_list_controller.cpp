/*
 * Fills the server popup with one row for each server in the reply, and with tabs for the regions
 * the player may choose. Rows and tabs are cloned from prefabs into containers that are emptied
 * first, so each call rebuilds them from nothing. The chosen region is shared state: the tabs and
 * the sign-in flow both read it, so it is stored before the tabs are built. Closing goes through
 * one method that runs the listeners before it switches the popup off.
 */
#include "social/server_list_controller.h"

#include <algorithm>

#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/utilities/regions.h"
#include "core/utilities/scene.h"
#include "engine/ui/button.h"
#include "social/account/account_flow.h"
#include "social/account/server_item.h"

namespace vorn {

REGISTER_COMPONENT(ServerListController)

namespace {

constexpr float kRowScale = 0.9f;

// Level decides the order and the id breaks ties, as long as ids stay below 100: level 30 on
// server 5 gives 3005, ahead of level 29 on server 99 with 2999.
ClampedLong sortKey(const JsonMap& server) {
  constexpr int64_t kLevelWeight = 100;
  return server.GetInt("level") * kLevelWeight + server.GetInt("server_id");
}

}  // namespace

void ServerListController::OnCreate() {
  btnClose->OnClick += Bind(this, &ServerListController::HideServerList_Editor);
  btnLoginGoogle->OnClick += Bind(this, &ServerListController::onLoginGoogle);
  btnLoginFacebook->OnClick += Bind(this, &ServerListController::onLoginFacebook);
  btnLoginApple->OnClick += Bind(this, &ServerListController::onLoginApple);
  btnLoginApple->SetActive(false);
  btnLoginGoogle->SetActive(true);
  btnLoginFacebook->SetActive(GameStatic::ALLOW_FACEBOOK_LOGIN);
  accountFlow = GetNode()->Add<AccountFlow>();
  // The region is read through a function, not copied, so a login started after the player changes
  // tabs uses the new region.
  accountFlow->options = {.signsInFirst = true, .region = [this] { return currentRegion; }};
}

void ServerListController::OnDisable() { OnHide.Clear(); }

void ServerListController::ShowButtonLogin(bool show) { transformButtonLogin->SetActive(show); }

void ServerListController::ShowServerList(const JsonMap& data, int region, ServerAction onServer, bool showLogin) {
  ShowButtonLogin(showLogin);
  SetActive(true);
  currentRegion = region;
  ShowServers(data, onServer);
  showRegions();
  VornSDKController::Instance().OnLogoutFacebook();
  VornSDKController::Instance().OnLogoutGoogle();
  AddActionBack(Bind(this, &ServerListController::HideServerList));
}

void ServerListController::showRegions() {
  listRegionItem.clear();
  GameUtilities::ClearTransform(transformZoneContainer);
  std::vector<JsonMap> regions;
  // With no listener for a choice of region, only the current region gets a tab, and none at all
  // if its key finds no record.
  if (OnChoseRegion) {
    regions = GameUtilities::GetListRegion();
  } else if (const JsonMap only = GameUtilities::GetRegionByKey(currentRegion)) {
    regions.push_back(only);
  }
  for (const JsonMap& record : regions) {
    const Ref<RegionItem> tab = prefabRegion->Clone(transformZoneContainer)->Get<RegionItem>();
    tab->OnChoseRegion = OnChoseRegion;
    tab->InitData(record, currentRegion);
    listRegionItem.push_back(tab);
  }
}

void ServerListController::ShowServers(const JsonMap& data, ServerAction onServer) {
  std::vector<JsonMap> servers = data.GetList("data").Maps();
  std::ranges::stable_sort(servers, std::greater{}, sortKey);
  GameUtilities::ClearTransform(transformContainer);
  for (const JsonMap& server : servers) {
    const Ref<Node> node = prefabServer->Clone(transformContainer);
    node->SetScale(kRowScale);
    const Ref<ServerItem> row = node->Get<ServerItem>();
    row->InitData(server, server.GetInt("server_id") == currentServer);
    // Without a handler the row's own action is left alone, and the row then moves the player
    // itself.
    if (onServer) row->OnChoseServer = onServer;
  }
}

// Only moves the highlight; the rows stay until ShowServers is called with that region's data.
void ServerListController::UpdateIndexRegion(int region) {
  currentRegion = region;
  for (const Ref<RegionItem>& tab : listRegionItem) tab->SetFocus(tab->RegionKey == region);
}

// While closing is not allowed, the back action is taken off and put on again, so it stays
// registered once and the popup stays open.
void ServerListController::HideServerList() {
  const Action<> hide = Bind(this, &ServerListController::HideServerList);
  if (canClose) return ForceHide();
  removeActionBack(hide);
  AddActionBack(hide);
}

// Ignores canClose. OnHide has to run before SetActive(false), because OnDisable empties it.
void ServerListController::ForceHide() {
  OnHide();
  SetActive(false);
  OnHide.Clear();
  RemoveBasicModule();
}

void ServerListController::onLoginGoogle() { accountFlow->Start("gg"); }
void ServerListController::onLoginFacebook() { accountFlow->Start("fb"); }
void ServerListController::onLoginApple() { accountFlow->Start("apple"); }

}  // namespace vorn
