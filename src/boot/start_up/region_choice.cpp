/*
 * Settles which region's servers the game uses, by asking for server lists and taking the first
 * usable answer. The requests run side by side and their answers meet in `chosen` and
 * `unanswered`. An answer with a preferred server sets the addresses and shows that server; an
 * error is reported when the last answer arrives and nothing has been chosen.
 */
#include "boot/start_up/region_choice.h"

#include "boot/load_error.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "boot/server_choice.h"
#include "boot/system_account.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/utilities/records.h"
#include "core/utilities/regions.h"
#include "net/http/service_helper.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace vorn {
namespace {

// With regions 1, 2 and 3 on offer and 2 as a reusable candidate, the loop has already collected 1
// when it meets 2, and returns 2 alone. The test region comes back only as the candidate itself,
// not as part of the longer list.
std::vector<JsonMap> regionsToAsk() {
  const int candidate = GameUtilities::IsServerProduct() ? ServerChoice::LastRegion() : GameUtilities::kTestRegion;
  const bool mayBeReused = candidate != 0 && candidate != GameUtilities::kReviewRegion;
  std::vector<JsonMap> regions;
  for (const JsonMap& region : GameUtilities::GetListRegion()) {
    const int key = region.GetInt("key").Value();
    if (mayBeReused && key == candidate) return {region};
    if (key != GameUtilities::kTestRegion) regions.push_back(region);
  }
  return regions;
}

}  // namespace

void RegionChoice::Start() {
  // A device with exactly the limit is turned away too.
  if (Platform::Get().Device().GetInfo().memoryMegabytes <= GameStatic::MIN_REQUIRE_RAM) {
    return ShowBlockingAlert(Localised("not_compatible_device_ram"), nullptr);
  }
  chosen = false;
  GameStatic::DictionaryResultAllRegion.clear();
  const std::vector<JsonMap> regions = regionsToAsk();
  if (!regions.empty()) return ask(regions);
  VornSDKController::Instance().DistrustRemoteConfig();
  handleGetDataError("no region is offered");
}

void RegionChoice::ask(const std::vector<JsonMap>& regions) {
  // The count is complete before the first request leaves, so an early answer cannot bring it to
  // zero while others are still to be sent.
  unanswered = static_cast<int>(regions.size());
  for (const JsonMap& region : regions) {
    ServiceHelper::Instance().GetServerListByZone(Bind(this, &RegionChoice::onServerList, region), region);
  }
}

void RegionChoice::onServerList(const JsonMap& region, const std::string& answer) {
  --unanswered;
  // A late answer is still stored, although it can no longer change the choice.
  const JsonList servers = ServerChoice::StoreServerList(answer).GetList("server");
  if (chosen) return;
  if (const JsonMap server = ServerChoice::Preferred(region.GetInt("key").Value(), servers))
    return offerServer(region, server);
  if (unanswered == 0) ReportLoadError("getserverlist_error_" + answer);
}

void RegionChoice::offerServer(const JsonMap& region, const JsonMap& server) {
  chosen = true;
  const int key = region.GetInt("key").Value();
  GameUtilities::SetURLByRegion(region);
  SystemAccount::AdoptLegacy(key);
  LoadingController& loading = LoadingController::Instance();
  loading.ShowCurrentServer(key, GameUtilities::GetRegionName(region), server.GetInt("server_id").Value(),
                            server.GetString("name"));
  const bool cameToBuy = !GameStatic::PROMOTE_IAP_ID.empty();
  // With a purchase pending and a last server known for this region, the login is continued from
  // here.
  if (cameToBuy && ServerChoice::LastServer(key) != ServerChoice::kNoServer) loading.ContinueLogin_Editor();
}

}  // namespace vorn
