/*
 * Opens the campaign's screen over home and hides it again. ShowCampaign loads the bundles, builds
 * the controller if needed and starts it; HideCampaign closes both the map and its lobby.
 */
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "campaign/lobby/lobby_campaign_controller.h"
#include "campaign/map/campaign_controller.h"
#include "core/constants/name_asset_bundle.h"

namespace vorn {

void MainGameController::ShowCampaign() {
  const ScreenSource source{.bundles = {NameAssetBundle::CAMPAIGN, NameAssetBundle::SOUND_PET},
                            .templateName = "BossCampaignController",
                            .onLoaded = [] { SoundController::Instance().LoadAssetPetSound(); }};
  ScreenRegistry::Register(campaignController,
                           {.close = RouterStep(&MainGameController::HideCampaign), .counted = false, .main = true});
  OpenScreen(campaignController, source, [this](CampaignController& campaign, bool created) {
    // InitData below uses the scroller that this finds, so a new screen needs it first.
    if (created) campaign.InitMapScroller();
    campaign.SetActive(true);
    campaign.InitData();
    HideHome();
  });
}

void MainGameController::HideCampaign() {
  // Nothing is hidden if the screen has not been created yet.
  if (!campaignController) return;
  campaignController->CloseCampaign();
  campaignController->lobbyCampaignController->HideLobby();
}

SCREEN_ROUTE(Campaign, CampaignController, [] { MainGameController::Instance().ShowCampaign(); })

}  // namespace vorn
