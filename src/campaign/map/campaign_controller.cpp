/*
 * Runs the world map: it places the ship, sets how far the map scrolls, and leads into a lobby and
 * back. InitData refreshes the islands and clicks the player's own, which ends in
 * OnOpenLobbyCampaign; that locks the map and shows the lobby, after a flight if a new map is
 * waiting. AllowActionMap unlocks the map again. InitMapScroller has to run before the first
 * InitData, which uses the scroller it finds.
 */
#include "campaign/map/campaign_controller.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "campaign/lobby/campaign_gift_panel.h"
#include "campaign/lobby/info_gift_node_panel.h"
#include "campaign/lobby/lobby_campaign_controller.h"
#include "campaign/map/boss_islands.h"
#include "campaign/map/campaign_scroller.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/scene/camera.h"
#include "engine/ui/toggle.h"
#include "home/back_component.h"
#include "rewards/achievement_helper.h"

namespace vorn {

REGISTER_COMPONENT(CampaignController)
ON_RELOAD(CampaignController::DisposeEvent)

namespace {

constexpr float kViewHeight = 6.5f;
constexpr float kFlightSeconds = 1;
constexpr int kBackBarOrder = 10;

// The width follows the screen's shape: at 2:1 the view is 13 units wide, and this gives 6.5.
float halfViewWidth() { return Screen::Size().x / Screen::Size().y * kViewHeight * 0.5f; }

bool tutorialKeepsMapOpen() { return TutorialState::CheckBlockByTutorial(1400, 1600, 1800, 1801, 3900, 4400, 4500); }

}  // namespace

// The hooks are static and would outlive the screen, so a reload empties them.
void CampaignController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

void CampaignController::OnCreate() {
  // A canvas 1300 high gives a scale of 200, so the view is 6.5 units high on any screen.
  transformView->SetScale(Screen::CanvasSize().y / kViewHeight);
  spriteMask->SetSize({2 * halfViewWidth(), kViewHeight});
  backComponent = GameUtilities::CreateBackComponent(GetNode());
  backComponent->InitData(Bind(this, &CampaignController::CallCloseCampaign), Bind(this, &CampaignController::onHelp),
                          kBackBarOrder);
  lobbyCampaignController->GetInfoGiftNodePanel()->OnComplete = Bind(this, &CampaignController::onNodePanelShown);
}

void CampaignController::InitMapScroller() {
  campaignScroller = GetComponent<CampaignScroller>();
  allowScrollMap();
}

void CampaignController::InitData() {
  CampaignGiftPanel::OnComplete = Bind(this, &CampaignController::onClaimPanelShown);
  // A flight still under way would open its lobby when it lands.
  flight.Kill();
  ShowBackComponent(true);
  for (const Ref<BossIslands>& island : bossIslands) island->InitData();
  SetBgByDiff();
  // Counts the active islands, so it has to follow their InitData. The range in turn has to be set
  // before ForcePosition, which clamps to it.
  ReInitMinMax();
  campaignScroller->SetRangeMap(minX, maxX);
  lobbyCampaignController->HideLobby();

  Ref<BossIslands> chosen = findIsland(UserInfo::CurrentMapId);
  // Once the player is past the last island, the ship stands on that one.
  if (!chosen && UserInfo::CurrentMapId > IslandCount()) chosen = bossIslands.back();
  if (chosen) {
    transformSpaceShip->SetLocalPosition(shipPointOf(*chosen));
    // A ship at x 5 asks for the content at -5, within the scroller's range.
    campaignScroller->ForcePosition(-transformSpaceShip->LocalPosition().x);
    chosen->OnHandleClick();
  }
  AddActionBack(Bind(this, &CampaignController::CallCloseCampaign));
  OnComplete.Take()();
}

void CampaignController::SetBgByDiff() {
  // A difficulty of 0 wraps round to a huge index, so the check below catches it along with those
  // that are too high.
  const size_t index = UserInfo::CurrentMapDiff - 1;
  if (index >= goDiffBg.size() || index >= togDiff.size()) return;
  for (size_t i = 0; i < goDiffBg.size(); ++i) goDiffBg[i]->SetActive(i == index);
  togDiff[index]->SetIsOn(true);
}

void CampaignController::ReInitMinMax() {
  const auto isShown = [](const Ref<BossIslands>& island) { return island->ActiveSelf(); };
  const float all = IslandCount();
  // At least 4 islands are counted, so that the range does not shrink to nothing early on. Being
  // floats, the counts also keep the fractions below from being cut to whole numbers.
  const float shown = std::max<float>(std::count_if(bossIslands.begin(), bossIslands.end(), isShown), 4);
  // With pages of 20 units, 3 pages, 10 islands and a half view of 6.5, maxX is 3.5. All 10 shown
  // give a ratio of 1 and a minX of -43.5; 4 shown give about 0.449 and -10.4.
  const float ratio = std::min(13 / (witdhOnePage * 8) * ((all - shown) / all) + shown / all, 1.0f);
  const float page = witdhOnePage * ratio - halfViewWidth();
  maxX = witdhOnePage * 0.5f - halfViewWidth();
  minX = page + (maxX - page * numPage) - 20 * ratio;
}

Ref<BossIslands> CampaignController::findIsland(int mapId) const {
  const auto isOfMap = [mapId](const Ref<BossIslands>& island) { return island->IslandsId == mapId; };
  // Searches from the back, so of two islands with the same id the later one is found.
  const auto found = std::find_if(bossIslands.rbegin(), bossIslands.rend(), isOfMap);
  return found == bossIslands.rend() ? nullptr : *found;
}

Vec2 CampaignController::shipPointOf(const BossIslands& island) const {
  // The ship is placed and flown in its parent's space, while ShipPoint is in the world's.
  return transformSpaceShip->Parent()->WorldToLocal(island.ShipPoint());
}

void CampaignController::OnOpenLobbyCampaign(int mapId) {
  allowIslands(false);
  unAllowScrollMap();
  if (const Ref<BossIslands> island = findIsland(mapId)) transformSpaceShip->SetLocalPosition(shipPointOf(*island));
  GameStatic::NewMapUnlock == 0 ? showLobby(mapId) : sailToNewMap(mapId);
}

void CampaignController::sailToNewMap(int fromMapId) {
  // Taking the id and clearing it at once makes the flight happen a single time. Progress moves
  // before the ship does, so closing the map in mid-flight still leaves the player on the new map.
  const int mapId = std::exchange(GameStatic::NewMapUnlock, 0);
  UserInfo::CurrentNode = 1;
  UserInfo::CurrentMapId = mapId;
  const Ref<BossIslands> island = findIsland(mapId);
  if (!island) {
    // Past the campaign's end there is nothing to show but the map that has just been cleared.
    const bool hasStages = !GameUtilities::GetListCampaignByMapId(UserInfo::CurrentMapDiff, mapId).empty();
    return showLobby(hasStages ? mapId : fromMapId);
  }
  goLevelMap->SetActive(true);
  flight = Tweens::MoveLocal(transformSpaceShip, shipPointOf(*island), kFlightSeconds)
               .OnComplete(Bind(this, &CampaignController::showLobby, mapId));
}

void CampaignController::showLobby(int mapId) {
  lobbyCampaignController->ShowLobby(mapId);
  goLevelMap->SetActive(false);
}

void CampaignController::AllowActionMap() {
  goLevelMap->SetActive(true);
  allowIslands(true);
  allowScrollMap();
}

void CampaignController::allowIslands(bool allow) {
  for (const Ref<BossIslands>& island : bossIslands) island->AllowAction = allow;
}

void CampaignController::allowScrollMap() { campaignScroller->AllowScroller = true; }

void CampaignController::unAllowScrollMap() { campaignScroller->AllowScroller = false; }

void CampaignController::ShowBackComponent(bool isShow) { backComponent->SetActive(isShow); }

void CampaignController::CloseCampaign() {
  // Without this the flight's end would show a lobby over a screen that has been closed.
  flight.Kill();
  SetActive(false);
}

void CampaignController::CallCloseCampaign() {
  if (tutorialKeepsMapOpen()) return;
  MainGameController::Instance().HideCampaign();
  MainGameController::Instance().ShowHome();
  // On map 5 this reports 4, the maps before the current one.
  AchievementHelper::UpdateQuest("achievement_campaign", 0, UserInfo::CurrentMapId - 1);
  RemoveBasicModule();
  OnClose.Take()();
}

void CampaignController::onHelp() {
  if (!tutorialKeepsMapOpen()) MainGameController::Instance().ShowHelp("campaign");
}

void CampaignController::onClaimPanelShown() {
  const Action<> back = Bind(lobbyCampaignController->GetCampaignGift(), &CampaignGiftPanel::OnConfirmClick);
  const Action<> unregister = Bind(this, &CampaignController::removeActionBack, back);
  AddActionBack(back);
  // The panel may be shown again before it is confirmed, and the check keeps the removal from
  // being registered twice.
  if (!CampaignGiftPanel::OnActionConfirm.Contains(unregister)) CampaignGiftPanel::OnActionConfirm += unregister;
}

void CampaignController::onNodePanelShown() {
  const Ref<InfoGiftNodePanel> panel = lobbyCampaignController->GetInfoGiftNodePanel();
  // The same action is added here and removed when the panel closes, so that the back button then
  // returns to what it did before.
  const Action<> back = Bind(panel, &InfoGiftNodePanel::ActionButtonBack);
  AddActionBack(back);
  panel->OnActionClose += Bind(this, &CampaignController::removeActionBack, back);
}

}  // namespace vorn
