#include "modes/pve/ancient_treasure/acient_treasure_controller.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "core/config/boss_models.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/elements.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/utilities/regions.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/anim/tween.h"
#include "engine/base/log.h"
#include "engine/scene/graphic.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "home/back_component.h"
#include "modes/pve/ancient_treasure/acient_treasure_items.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/widgets/number_image.h"

namespace vorn {

REGISTER_COMPONENT(AcientTreasureController)
ON_RELOAD(AcientTreasureController::DisposeEvent)

namespace {

constexpr int kBackBarOrder = 10;
constexpr float kDegreesPerBranch = 60;
constexpr float kIconScale = 0.9f;
constexpr float kSelectedScale = 1;
constexpr float kMapDimmed = 0.7f;
constexpr float kTurnTime = 0.5f;
constexpr float kWheelDecorX = 982;
constexpr float kWheelDecorRightX = 967;
constexpr int kUnknownRank = 9999;

MainGameController& game() { return MainGameController::Instance(); }

int indexOf(const std::string& branch) {
  const auto& order = AcientTreasureController::configCircleBranch;
  const auto found = std::find(order.begin(), order.end(), branch);
  return found == order.end() ? 0 : static_cast<int>(found - order.begin());
}

}  // namespace

void AcientTreasureController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

Shared<AcientTreasureBossModel> AcientTreasureController::FloorRecord(const std::string& branch, int node) {
  const auto found = GameStatic::ConfigAcientTreasureBossModel.find(branch);
  if (found == GameStatic::ConfigAcientTreasureBossModel.end() || found->second.empty()) return nullptr;
  for (const Shared<AcientTreasureBossModel>& floor : found->second) {
    if (floor->Node == node) return floor;
  }
  return found->second.back();
}

int AcientTreasureController::FloorCount(const std::string& branch) {
  const auto found = GameStatic::ConfigAcientTreasureBossModel.find(branch);
  return found == GameStatic::ConfigAcientTreasureBossModel.end() ? 0 : static_cast<int>(found->second.size());
}

int AcientTreasureController::ShownRank(int rank) { return rank <= 0 || rank >= kUnknownRank ? kUnknownRank : rank; }

std::string AcientTreasureController::RankIconName(int rank) {
  return fmt::format("Lobby-Ver2-iconRank_000{}", rank >= 1 && rank <= 3 ? rank : 4);
}

void AcientTreasureController::OnCreate() {
  backComponent = GameUtilities::CreateBackComponent(GetNode());
  if (backComponent) {
    backComponent->InitData(
        Bind(this, &AcientTreasureController::onClose), [] { game().ShowHelp("acient_treasure"); }, kBackBarOrder);
  }
  for (size_t i = 0; i < countBadges.size() && i < badgeTargets.size(); ++i) {
    if (!countBadges[i]->Target) countBadges[i]->Target = badgeTargets[i];
  }
  btnNextBranch->OnClick += Bind(this, &AcientTreasureController::onNextBranch);
  btnPrevBranch->OnClick += Bind(this, &AcientTreasureController::onPrevBranch);
  btnJoin->OnClick += Bind(this, &AcientTreasureController::onChoseBranchStartSeason);
  btnStart->OnClick += Bind(this, &AcientTreasureController::onFight);
  btnPlusTicket->OnClick += Bind(this, &AcientTreasureController::onClickBattleTicket);
  btnTopServer->OnClick += [this] { SelectTopByBranch_Editor(mainBranch); };
  btnTopAll->OnClick += [this] { SelectTopByBranch_Editor(mainBranch); };
  btnReward->OnClick += Bind(this, &AcientTreasureController::onShowRewards);
  btnFloors->OnClick += Bind(this, &AcientTreasureController::initInfoBranch);
  btnCloseFloors->OnClick += Bind(this, &AcientTreasureController::closeFloors);
  btnCloseTops->OnClick += Bind(this, &AcientTreasureController::closeTops);
  btnCloseRewards->OnClick += Bind(this, &AcientTreasureController::closeRewards);
}

void AcientTreasureController::prepare() {
  txtServer->SetText(GameUtilities::GetShortLeagueByServerId(UserInfo::ServerId));
  indexBranch = 0;
  mainBranch = configCircleBranch[0];
  transformCircle->SetRotation(0);
  for (const Ref<Node>& icon : configCircleTransform) icon->SetScale(kIconScale);
  if (!configColorMain.empty()) effectMain->SetColor(configColorMain[0]);
  if (!configColorLarge.empty()) effectLarge->SetColor(configColorLarge[0]);
  imageMap->SetSprite(SpriteAtlasHelper::GetSpriteByName(textures, "imageDao0"));
  transformInfoPage->SetActive(false);
  transformWheelPage->SetActive(true);
  decorLeft->SetLocalPosition({-kWheelDecorX, decorLeft->LocalPosition().y});
  decorRight->SetLocalPosition({kWheelDecorRightX, decorRight->LocalPosition().y});
  transformRewards->SetActive(false);
  transformTops->SetActive(false);
  closeFloors();
  placeBadgeTargets();
}

void AcientTreasureController::InitData(const JsonMap& dataObj) {
  prepare();
  currentDataObj = dataObj;
  currentSeassonObj = dataObj.GetDictionary("season");
  nodeObj = dataObj.GetDictionary("node");
  startSeasonClock("now");
  if (currentSeassonObj) {
    currentCostLife = currentSeassonObj.GetInt("price_life");
    ForceEnterInfo(currentSeassonObj.GetString("branch"));
  } else {
    showBranchCounts();
  }
  AddActionBack(Bind(this, &AcientTreasureController::onClose));
  OnComplete.Take()();
}

void AcientTreasureController::showBranchCounts() {
  for (size_t i = 0; i < countBadges.size() && i < configCircleBranch.size(); ++i) {
    const std::string branch = configCircleBranch[i];
    const Ref<Text> count = countBadges[i]->GetNode()->GetInChildren<Text>();
    // The floor reached is the next one to fight; the count is of those passed, none for a floor of 1 or less.
    if (count)
      count->SetText(fmt::format("{}/{}", std::max(nodeObj.GetInt(branch).Value(), 1) - 1, FloorCount(branch)));
  }
  currentListAllowBranch = currentDataObj.GetList("allow").ToStrings();
  for (size_t i = 0; i < configCircleTransform.size() && i < configCircleBranch.size(); ++i) {
    GameExtension::SetGrayColor(configCircleTransform[i], !allows(configCircleBranch[i]));
  }
  txtSelectOnce->SetText(Localised("acient_treasure_select_once_limit_branch", allowedNames()));
}

std::string AcientTreasureController::allowedNames() const {
  std::string names;
  for (const std::string& branch : currentListAllowBranch) {
    if (!names.empty()) names += ", ";
    names += GameUtilities::GetNameBranchWithColor(Localised("branch_" + branch), branch);
  }
  return names;
}

bool AcientTreasureController::allows(const std::string& branch) const {
  return std::find(currentListAllowBranch.begin(), currentListAllowBranch.end(), branch) !=
         currentListAllowBranch.end();
}

// The season clock.

void AcientTreasureController::startSeasonClock(const std::string& key) {
  const ClampedLong start = currentDataObj.GetDictionary("start").GetLong(key);
  const ClampedLong end = currentDataObj.GetDictionary("end").GetLong(key);
  const int64_t now = GameStatic::SERVER_TIME;
  if (now >= end) return;
  const bool beforeStart = now < start;
  typeTimer = beforeStart ? Enums::TypeTimer::ToNext : Enums::TypeTimer::ToEnd;
  strTimer = Localised(beforeStart ? "time_to_start" : "ends_in");
  btnStart->SetActive(!beforeStart && FloorCount(mainBranch) >= currentNode && FloorCount(mainBranch) > 0);
  GameExtension::SetGrayColor(btnJoin->GetNode(), beforeStart);
  if (timerController) timerController->DestroyTimer();
  timerController = GameUtilities::CreateTimer(GetNode());
  const auto tick = [this](int seconds) {
    const std::string text = FillPlaceholders(strTimer, {GameUtilities::ConvertSecondToHHMMSS(seconds)});
    txtTimeWheel->SetText(text);
    txtTimeInfo->SetText(text);
  };
  const std::string next = beforeStart ? "now" : "next";
  timerController->InitTimer(static_cast<int>((beforeStart ? start : end) - now), Bind(this, tick),
                             Bind(this, [this, next] { startSeasonClock(next); }));
}

// The wheel.

void AcientTreasureController::placeBadgeTargets() {
  for (size_t i = 0; i < badgeTargets.size(); ++i) {
    badgeTargets[i]->Parent()->SetRotation((indexBranch - static_cast<int>(i)) * kDegreesPerBranch);
  }
  moveBadges();
}

void AcientTreasureController::moveBadges() {
  for (const Ref<AcientTreasureMovingCount>& badge : countBadges) {
    if (badge->Target) badge->GetNode()->SetPosition(badge->Target->Position());
  }
}

void AcientTreasureController::LateUpdate() {
  if (turning) moveBadges();
}

void AcientTreasureController::turnWheel(int index, int previous, float time) {
  placeBadgeTargets();
  canNext = false;
  turning = true;
  Tweens::Fade(imageMap, kMapDimmed, time / 2).OnComplete(Bind(this, [this, index, time] {
    imageMap->SetSprite(SpriteAtlasHelper::GetSpriteByName(textures, fmt::format("imageDao{}", index)));
    Tweens::Fade(imageMap, 1, time / 2);
  }));
  Tweens::Rotate(transformCircle, configCircleDegree[index], time)
      .OnComplete(Bind(this, &AcientTreasureController::onTurned, index));
  if (previous >= 0 && previous < static_cast<int>(configCircleTransform.size())) {
    Tweens::Scale(configCircleTransform[previous], kIconScale, time);
  }
  if (index < static_cast<int>(configCircleTransform.size())) {
    Tweens::Scale(configCircleTransform[index], kSelectedScale, time);
  }
}

void AcientTreasureController::onTurned(int index) {
  canNext = true;
  turning = false;
  moveBadges();
  if (index < static_cast<int>(configColorMain.size())) effectMain->SetColor(configColorMain[index]);
  if (index < static_cast<int>(configColorLarge.size())) effectLarge->SetColor(configColorLarge[index]);
  const bool open = !currentListAllowBranch.empty() && allows(configCircleBranch[index]);
  effectLarge->SetActive(open);
  GameExtension::SetGrayColor(imageMap->GetNode(), !open);
}

void AcientTreasureController::SelectBranch_Editor(int index) {
  if (index < 0 || index >= kBranches || index == indexBranch) return;
  if (!currentListAllowBranch.empty() && !allows(configCircleBranch[index])) return;
  PlayButtonSound();
  const int previous = std::exchange(indexBranch, index);
  mainBranch = configCircleBranch[index];
  turnWheel(index, previous, kTurnTime);
}

void AcientTreasureController::onNextBranch() {
  if (!canNext) return;
  PlayButtonSound();
  const int previous = std::exchange(indexBranch, (indexBranch + 1) % kBranches);
  mainBranch = configCircleBranch[indexBranch];
  turnWheel(indexBranch, previous, kTurnTime);
}

void AcientTreasureController::onPrevBranch() {
  if (!canNext) return;
  PlayButtonSound();
  const int previous = std::exchange(indexBranch, (indexBranch + kBranches - 1) % kBranches);
  mainBranch = configCircleBranch[indexBranch];
  turnWheel(indexBranch, previous, kTurnTime);
}

void AcientTreasureController::onChoseBranchStartSeason() {
  if (typeTimer == Enums::TypeTimer::ToNext) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_time_arena_pvp"));
  }
  PlayButtonSound();
  if (!currentListAllowBranch.empty() && !allows(mainBranch)) {
    return PopupController::Instance().ShowAlertBubble(Localised("acient_treasure_not_branch", allowedNames()));
  }
  const std::string name = GameUtilities::GetNameBranchWithColor(Localised("branch_" + mainBranch), mainBranch);
  const auto choose = [this] {
    ServiceHelper::Instance().Waited().OnChooseBranchAcientTreasure(
        Bind(this, &AcientTreasureController::onChoseBranchComplete), mainBranch);
  };
  PopupController::Instance().ShowPopupAlert(
      Localised("acient_treasure_confirm_branch", name),
      {.Callback = Bind(this, choose), .TitleConfirm = Localised("confirm"), .VisibleBtnCancel = true});
}

void AcientTreasureController::onChoseBranchComplete(const std::string& result) {
  Log::Debug("onChoseBranchComplete {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  currentSeassonObj = answer.GetDictionary("data").GetDictionary("season");
  currentCostLife = currentSeassonObj.GetInt("price_life");
  currentDataObj.Set("season", currentSeassonObj);
  ForceEnterInfo(mainBranch);
}

void AcientTreasureController::ForceEnterInfo(const std::string& branch) {
  mainBranch = branch;
  indexBranch = indexOf(branch);
  turnWheel(indexBranch, -1, 0);
  enterInfo();
}

// Leaving waits for the boss's figure, which a failure to make it also releases.
void AcientTreasureController::onClose() {
  if (isCreatingPet) return AddActionBack(Bind(this, &AcientTreasureController::onClose));
  callbackAfterLoadPet.Clear();
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
  game().HideAcientTreasure();
  RemoveBasicModule();
  OnClose.Take()();
}

}  // namespace vorn
