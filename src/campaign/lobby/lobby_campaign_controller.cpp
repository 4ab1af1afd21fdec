/*
 * Runs the lobby of one campaign map: its row of stages, an idle fight, the explore box and the
 * way into battle. ShowLobby builds the row, selects a stage and slides the screen in; the box and
 * the fight start only when that entry has ended. doneAnimationLobby marks the end of the entry
 * and gates both the team button and the restart in OnEnable. The selection lives in currentNode
 * and campaignModel, which the buttons read, and in UserInfo for code elsewhere. HideLobby ends
 * what ShowLobby began and must run before a battle or the map takes over.
 */
#include "campaign/lobby/lobby_campaign_controller.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "battle/screen/board/pool_game_play_controller.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/line_up/popup_line_up.h"
#include "campaign/lobby/campaign_gift_panel.h"
#include "campaign/lobby/emulator_battle.h"
#include "campaign/lobby/explore_box.h"
#include "campaign/lobby/info_gift_node_panel.h"
#include "campaign/lobby/node_controller.h"
#include "campaign/lobby/vip_explore_badge.h"
#include "campaign/map/campaign_controller.h"
#include "campaign/pass_game_helper.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "core/config/campaign_model.h"
#include "core/constants/setting_key.h"
#include "core/game_config.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/info_user.h"
#include "rewards/newbie_mission_helper.h"
#include "rewards/quest_daily_helper.h"
#include "ui/lists/scroller_horizontal.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(LobbyCampaignController)
ON_RELOAD(LobbyCampaignController::DisposeEvent)

namespace {

constexpr int kTopBarOrder = 100;
constexpr int kNodesInView = 6;
constexpr float kNodeScale = 0.9f;
constexpr float kNodeY = -3;
constexpr float kBackgroundScale = 0.7f;
constexpr float kOffScreenY = 2000;
constexpr float kCenterY = 50;
constexpr float kEntrySeconds = 0.5f;
constexpr float kEntryOvershoot = 0.5f;
/// The map whose stages a newbie mission counts.
constexpr int kMissionMap = 3;

MainGameController& game() { return MainGameController::Instance(); }

/// An out-back curve that overshoots less than the usual one.
float easeEntry(float progress) {
  // Runs from 0 at progress 0 to 1 at progress 1 and peaks at about 1.008 near progress 0.78, so
  // the parts slide slightly too far and settle back.
  const float rest = progress - 1;
  return rest * rest * ((kEntryOvershoot + 1) * rest + kEntryOvershoot) + 1;
}

// Reads the selected map from UserInfo, so ShowLobby must set the selection before anything here
// asks for the stages.
std::vector<Shared<CampaignModel>> stagesShown() {
  return GameUtilities::GetListCampaignByMapId(UserInfo::CurrentMapDiffSelect, UserInfo::CurrentMapIdSelect);
}

/// The pets of the team in use, or else any one pet that the player owns.
std::vector<int> idleFighters() {
  std::vector<int> petIds;
  for (const auto& [key, id] : GameUtilities::GetCurrentDataTeam()) {
    // The guardian's entry is passed over, as are ids of pets that the player does not own.
    if (key != SettingKey::GUARDIAN && GameUtilities::CheckHavePet(id.ToInt().Value()))
      petIds.push_back(id.ToInt().Value());
  }
  for (const Shared<UserPet>& pet : UserInfo::UserPets) {
    // The check for an empty list ends the fallback after its first find; with a usable team it
    // adds nothing. A player who owns no pet gets an empty list.
    if (petIds.empty() && GameUtilities::CheckHavePet(pet->Id)) petIds.push_back(pet->Id);
  }
  return petIds;
}

}  // namespace

// Drops the waiting hooks on a reload, so that callbacks from before it do not run in the lobby
// that follows.
void LobbyCampaignController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
  OnShowTeam.Clear();
}

void LobbyCampaignController::OnCreate() {
  buttonStart->OnClick += Bind(this, &LobbyCampaignController::onTeam);
  buttonMap->OnClick += Bind(this, &LobbyCampaignController::onMap);
  buttonInfo->OnClick += Bind(this, &LobbyCampaignController::onInfo);
  exploreBox->OnClaimed = Bind(this, &LobbyCampaignController::onClaimed);
}

// Hiding the whole campaign screen, as a pet's upgrade from the line-up does, ends the timer and the fight.
void LobbyCampaignController::OnEnable() {
  // ShowLobby also enables the lobby, but at that point the entry has yet to play, and onEntered
  // starts both parts afterwards.
  if (!doneAnimationLobby) return;
  exploreBox->Fetch();
  enumeratorBattle = StartRoutine(startIdleBattle(0));
}

void LobbyCampaignController::ShowLobby(int mapId) {
  // HideLobby takes this handler off again, so each showing needs its hiding.
  CampaignGiftPanel::OnActionConfirm += Bind(this, &LobbyCampaignController::onGiftConfirmed);
  exploreBox->Hide();
  campaignGift->SetActive(false);
  infoGiftNodePanel->CallClose();
  // The map's own pool: the scene's may be a battle's.
  poolGamePlay = GetNode()->GetInParent<CampaignController>()->GetNode()->GetInChildren<PoolGamePlayController>();
  InfoUser::ClearAction();
  game().ShowInfoUserVer2(kTopBarOrder, false);
  goBorderDiff2->SetActive(UserInfo::CurrentMapDiff > 1);
  UserInfo::CurrentMapIdSelect = mapId;
  UserInfo::CurrentMapDiffSelect = UserInfo::CurrentMapDiff;

  SetActive(true);
  // The order matters: selecting a stage looks it up in the row, and the scroll position depends
  // on the row's length.
  createNodes(mapId);
  selectFirstNode(mapId);
  scrollToProgress(mapId);
  playEntry();
  // Repeats the rule of onSelectNode for the cases it does not settle: no stage could be selected,
  // or the whole campaign has been won.
  buttonStart->SetActive(!UserInfo::PassLastNode && currentNode &&
                         currentNode->StatusNode == Enums::StatusNode::Present);
  updateNewbieMission();
  vipBadge->Refresh();
}

void LobbyCampaignController::HideLobby() {
  CampaignGiftPanel::OnActionConfirm -= Bind(this, &LobbyCampaignController::onGiftConfirmed);
  doneAnimationLobby = false;
  // Without this the entry could still complete and start the timer and the fight in a hidden
  // lobby.
  entry.Kill();
  // The routine stops before the battle is destroyed, or it could put up a new one afterwards.
  enumeratorBattle.Stop();
  if (emulatorBattle) emulatorBattle->DestroyBattle();
  poolGamePlay = nullptr;
  exploreBox->StopTimer();
  SetActive(false);
}

// The row of stages.

void LobbyCampaignController::createNodes(int mapId) {
  GameUtilities::ClearTransform(transformContainerNode);
  listNode.clear();
  // The old nodes have been cleared away, so onSelectNode must not take the focus off one of them
  // or mistake it for the present selection.
  currentNode = nullptr;
  const int count = static_cast<int>(stagesShown().size());
  for (int i = 0; i < count; ++i) {
    const Ref<NodeController> node = PrefabsHelper::CloneGameObject(prefabNode, transformContainerNode, kNodeScale);
    const float x = GameUtilities::GetPosXForRow(i, count, rangeSizeNode, Enums::TypeAlignHorizontal::Mid);
    node->GetNode()->SetLocalPosition({x, kNodeY});
    // Stages are numbered from 1, while listNode counts from 0.
    node->InitNode(UserInfo::CurrentMapDiffSelect, mapId, i + 1, scrollerNode);
    node->handleAction = Bind(this, &LobbyCampaignController::onSelectNode);
    listNode.push_back(node);
  }
}

// Selects the stage to play next, or the one before it if the player's level is too low: when
// stage 7 needs level 30, a player of level 28 gets stage 6. On a map before the current one the
// last stage is taken. If stage 1 itself is out of reach the result is 0, which onSelectNode turns
// away, leaving no selection.
void LobbyCampaignController::selectFirstNode(int mapId) {
  const auto next = GameUtilities::GetCampaignModel(UserInfo::CurrentMapDiffSelect, mapId, UserInfo::CurrentNode);
  const bool tooLow = next && UserInfo::Level < next->RequireLevel;
  UserInfo::CurrentNodeSelect = UserInfo::CurrentNode - (tooLow ? 1 : 0);
  if (mapId < UserInfo::CurrentMapId) UserInfo::CurrentNodeSelect = static_cast<int>(listNode.size());
  onSelectNode(UserInfo::CurrentNodeSelect, mapId, false);
}

void LobbyCampaignController::scrollToProgress(int mapId) {
  const int count = static_cast<int>(listNode.size());
  // Half of what the row exceeds the mask by, since the row is centred: 12 stages of width 200
  // behind a mask of 1000 give 700. Up to six stages do not scroll at all.
  const float max = count > kNodesInView ? (count * rangeSizeNode - maskWidth) / 2 : 0;
  const int next = UserInfo::CurrentNode;
  float position = max;
  // The stage comes from an answer, so it is compared with the row's length rather than added to.
  if (mapId == UserInfo::CurrentMapId && next > 4) position = next < count - 5 ? max - 2 * max / count * next : -max;
  scrollerNode->InitScroller(max, -max, 1);
  scrollerNode->MoveToPosition(position);
}

// Ids outside the row are ignored. A tap selects only the present stage, while the lobby's own
// call may also select a passed one, as it does on an earlier map.
void LobbyCampaignController::onSelectNode(int nodeId, int mapId, bool byTap) {
  if (nodeId < 1 || nodeId > static_cast<int>(listNode.size())) return;
  const Ref<NodeController> node = listNode[nodeId - 1];
  const bool present = node->StatusNode == Enums::StatusNode::Present;
  const bool selectable = present || (node->StatusNode == Enums::StatusNode::Pass && !byTap);
  if (node == currentNode || !selectable) return;

  if (currentNode) currentNode->HideFocus();
  currentNode = node;
  node->ShowFocus();
  UserInfo::CurrentNodeSelect = nodeId;
  campaignModel = GameUtilities::GetCampaignModel(node->MapDiff, mapId, nodeId);
  txtNameMap->SetText(Localised("stage", campaignModel->NodeDes, ""));
  imgIconLevel->SetSprite(
      SpriteAtlasHelper::GetSpriteByName(listIconLevel, fmt::format("iconDiff000{}", node->MapDiff)));
  showBackground();
  // A passed stage can be selected for display but not started.
  buttonStart->SetActive(present);
}

void LobbyCampaignController::showBackground() {
  // Takes the former map's picture away until the callback delivers the new one.
  imageBgMap->SetSprite({});
  AssetURLHelper::LoadMapImmediate(std::to_string(campaignModel->Background), Bind(imageBgMap, &Image::SetSprite));
  imageBgMap->GetNode()->SetLocalPosition({});
  imageBgMap->GetNode()->SetScale(kBackgroundScale);
}

void LobbyCampaignController::checkExpForNode() {
  for (const Ref<NodeController>& node : listNode) node->CheckExpForNode();
}

void LobbyCampaignController::updateNewbieMission() {
  // Stages before the mission's map do not count. With node 5 of that map selected, 4 are
  // reported; from a later map on, all of them.
  if (!currentNode || currentNode->MapId < kMissionMap) return;
  const int all = static_cast<int>(GameUtilities::GetListCampaignByMapId(1, kMissionMap).size());
  // The last node of a finished campaign is selected although it has been won.
  const bool finished = currentNode->MapId > kMissionMap || UserInfo::PassLastNode;
  NewbieMissionHelper::UpdateMission("win_campaign_3", 0, finished ? all : currentNode->NodeId - 1);
}

// The entry.

void LobbyCampaignController::playEntry() {
  const auto slideIn = [this](double progress) {
    const float eased = easeEntry(static_cast<float>(progress));
    transformCenter->SetLocalPosition({0, Lerp(kOffScreenY, kCenterY, eased)});
    transformBottom->SetLocalPosition({0, Lerp(-kOffScreenY, 0.0f, eased)});
  };
  // Puts both parts off the screen before the tween's first step, so they do not flash up in their
  // final places.
  slideIn(0);
  // The tween itself is linear because slideIn already applies the curve; another ease would bend
  // it twice.
  entry = Tweens::Value(this, 0, 1, kEntrySeconds, Bind(this, slideIn))
              .SetEase(Ease::Linear)
              .OnComplete(Bind(this, &LobbyCampaignController::onEntered));
}

void LobbyCampaignController::onEntered() {
  exploreBox->Fetch();
  // Leaves one fight routine at most, should OnEnable have started another.
  enumeratorBattle.Stop();
  enumeratorBattle = StartRoutine(startIdleBattle(0));
  StartRoutine(finishEntry());
}

Routine LobbyCampaignController::finishEntry() {
  co_await Seconds(0.2);
  // The hook is taken out as it runs, so it serves one entry, and it still finds
  // doneAnimationLobby false.
  OnComplete.Take()();
  doneAnimationLobby = true;
}

Routine LobbyCampaignController::startIdleBattle(float delay) {
  co_await Seconds(delay);
  emulatorBattle = goBattle->GetOrAdd<EmulatorBattle>();
  // The emulator is kept on its node between fights, so the previous fight is cleared before the
  // next is put up after a short pause.
  emulatorBattle->DestroyBattle();
  co_await Seconds(0.3);
  std::vector<int> bossIds;
  for (const Shared<CampaignModel>& stage : stagesShown()) bossIds.push_back(stage->BossId);
  emulatorBattle->ShowBattle(idleFighters(), bossIds, poolGamePlay);
}

// The buttons.

void LobbyCampaignController::onTeam() {
  PlayButtonSound();
  if (!doneAnimationLobby || TutorialState::CheckBlockByTutorial(1800, 1801, 1900, 4400)) return;
  logStageEvent("adventure_start");
  // Handed over to the line-up and emptied here, so it does not get added again at the next press.
  PopupLineUp::OnShowComplete += OnShowTeam.Take();
  // Hiding the campaign screen disables the lobby too; showing it again leads to OnEnable, which
  // restarts the box and the fight.
  PopupLineUp::SetLobby(
      {.hide = [] { game().campaignController.Hide(); }, .show = [] { game().campaignController.Show(); }});
  PopupController::Instance().ShowLineUp(Bind(this, [this](const JsonMap&) { startBattle(); }), "team_attack", "fight",
                                         {}, PopupLineUp::kNoFilter, PassGameHelper::kCampaign, 0, -1, {},
                                         quickPassData());
}

// Empty data means that no quick pass is described: on the first map of the first difficulty, or
// when the settings hold no cost for the campaign. Map 1 on difficulty 2 does get data.
JsonMap LobbyCampaignController::quickPassData() const {
  const JsonMap costs = GameConfig::ConfigPassGame();
  const bool isFirstMap = campaignModel->MapId < 2 && campaignModel->MapDiff < 2;
  if (isFirstMap || !costs.ContainsKey(PassGameHelper::kCampaign)) return {};
  return {{"cost", costs.GetInt(PassGameHelper::kCampaign)},
          {"node", campaignModel->Node},
          {"map_id", campaignModel->MapId},
          {"map_diff", campaignModel->MapDiff},
          {"pow", campaignModel->PassPow}};
}

void LobbyCampaignController::startBattle() {
  // Checked before anything is hidden, so the line-up stays open and the player can still add a
  // main pet.
  if (!GameUtilities::CheckHaveMainPet(PopupLineUp::kAllBranches)) {
    return PopupController::Instance().ShowAlertBubble(Localised("no_main_pet"));
  }
  logStageEvent("adventure_gameplay_start");
  // HideLobby keeps campaignModel, which the last line still needs to start the right stage.
  HideLobby();
  PopupController::Instance().HideLineUp();
  game().OnHandlePlayCampaign(campaignModel);
}

void LobbyCampaignController::logStageEvent(const std::string& name) const {
  // Map 3 and node 7 are logged as "03-07".
  const std::string mapNode = fmt::format("{:02}-{:02}", campaignModel->MapId, campaignModel->Node);
  VornSDKController::Instance().LogEvent(name, {{"map_node", mapNode}, {"user_level", UserInfo::Level}});
}

void LobbyCampaignController::onMap() {
  PlayButtonSound();
  if (TutorialState::CheckBlockByTutorial(1400, 1600, 1800, 1801, 1900, 3900, 4400, 4500)) return;
  game().HideInfoUser();
  HideLobby();
  game().campaignController->AllowActionMap();
}

void LobbyCampaignController::onInfo() {
  PlayButtonSound();
  // Closed during every step of the tutorial, unlike the other buttons, which name the steps that
  // block them.
  if (TutorialState::STEP_TUTORIAL > 0 || !currentNode) return;
  infoGiftNodePanel->OnShowInfoNode(currentNode->MapDiff, currentNode->NodeId, currentNode->MapId);
}

// The explore income.

void LobbyCampaignController::onClaimed(const JsonMap& gift) {
  campaignGift->OnShowGift(gift);
  // The gift has been booked by now, so the stages are checked against the player's new
  // experience.
  checkExpForNode();
}

// A confirmed gift normally counts towards the daily quest. At step 1900 it closes the campaign
// instead, and the tutorial goes on from there.
void LobbyCampaignController::onGiftConfirmed() {
  if (TutorialState::STEP_TUTORIAL != 1900) return QuestDailyHelper::UpdateQuest("qdl_campaign", 1);
  if (const Ref<TutorialController> tutorial = game().tutorialController.Get()) {
    // Has to be attached before the call below that closes the campaign, or the tutorial would
    // miss the closing and not go on.
    CampaignController::OnClose += Bind(tutorial, &TutorialController::ShowStepTutorial);
  }
  game().campaignController->CallCloseCampaign();
}

Vec2 LobbyCampaignController::GetPositionGold() const { return exploreBox->GoldPosition(); }

Ref<Node> LobbyCampaignController::TransformButtonStart() const { return buttonStart->GetNode(); }

Ref<Node> LobbyCampaignController::TransformButtonCampaignGift() const { return exploreBox->Box(); }

Ref<Camera> LobbyCampaignController::CameraLobby() const { return Camera::Drawing(*transformCenter); }

}  // namespace vorn
