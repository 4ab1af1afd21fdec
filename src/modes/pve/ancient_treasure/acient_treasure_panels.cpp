// The ancient-treasure lobby's panels: a branch's floors, its ranking and its rewards by rank.

#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "core/config/boss_models.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/parsing.h"
#include "core/utilities/regions.h"
#include "core/utilities/scene.h"
#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "modes/pve/ancient_treasure/acient_treasure_controller.h"
#include "modes/pve/ancient_treasure/acient_treasure_items.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/widgets/number_image.h"

namespace vorn {
namespace {

// Serves as the pool's size, the width of the floor window and the divisor of the scroll position,
// so the three change together.
constexpr int kPoolSize = 100;
constexpr int kCellSize = 110;
constexpr float kLastScrollWindow = 0.9f;
constexpr const char* kDigits = "Lobby-Ver2-eloNumber-point";
constexpr float kDigitSpacing = -3;

// Returns a new vector that shares the records themselves. An unknown branch gives an empty list,
// and find adds no entry for it to the table.
std::vector<Shared<AcientTreasureBossModel>> floorsOf(const std::string& branch) {
  const auto found = GameStatic::ConfigAcientTreasureBossModel.find(branch);
  return found == GameStatic::ConfigAcientTreasureBossModel.end() ? std::vector<Shared<AcientTreasureBossModel>>{}
                                                                  : found->second;
}

}  // namespace

// The floor list.

void AcientTreasureController::initInfoBranch() {
  PlayButtonSound();
  // Pooled cells from the last opening are hidden first, because showPooledList turns on just the
  // ones its window needs.
  for (const Ref<AcientTreasureItem>& cell : listItem) cell->SetActive(false);
  transformFloors->SetActive(true);
  // closeFloors removes the back action by binding the same method again, so the two bindings have
  // to stay alike.
  AddActionBack(Bind(this, &AcientTreasureController::closeFloors));
  if (enableNewScroller) return showRecycledList();
  showPooledList();
}

void AcientTreasureController::showRecycledList() {
  scrollRect->SetActive(false);
  optimizeScrollView->SetActive(true);
  // The cell prefab and size go in first, then the data, and ReloadData last, since the reload is
  // what draws cells from that data.
  optimizeScrollView->InitData(prefabRecycledCell->GetNode(), kCellSize);
  optimizeScrollView->SetData(floorsOf(mainBranch), nodeObj.GetInt(mainBranch));
  optimizeScrollView->Scroller->ReloadData();
  // The server's floor may be any number: one below the first goes to the first.
  const int target = std::max(nodeObj.GetInt(mainBranch).Value(), 1) - 1;
  // Delayed so that the jump comes after the reload. The target is a row index: floor 7 goes to
  // row 6, and floor 0 or below to row 0.
  StartRoutine(GameUtilities::DelayFunction(
      Action<>(Bind(this, [this, target] { optimizeScrollView->Scroller->JumpToDataIndex(target); }))));
}

void AcientTreasureController::closeFloors() {
  removeActionBack(Bind(this, &AcientTreasureController::closeFloors));
  transformFloors->SetActive(false);
}

void AcientTreasureController::initPool() {
  GameUtilities::ClearTransform(transformContent);
  // The list is emptied along with the nodes, or it would go on holding cells that were just
  // cleared away.
  listItem.clear();
  for (int i = 0; i < kPoolSize; ++i) {
    const Ref<AcientTreasureItem> cell = PrefabsHelper::CloneGameObject(prefabPoolCell, transformContent, 1);
    cell->SetActive(false);
    listItem.push_back(cell);
  }
}

// A window of a hundred floors around the player's. A branch of fewer floors shows them all.
void AcientTreasureController::showPooledList() {
  optimizeScrollView->SetActive(false);
  scrollRect->SetActive(true);
  const std::vector<Shared<AcientTreasureBossModel>> floors = floorsOf(mainBranch);
  const int userNode = nodeObj.GetInt(mainBranch).Value();
  const int total = static_cast<int>(floors.size());
  // The window starts at the player's floor unless that runs past the end. With 250 floors, a
  // player on 120 gets index 119, so floors 120 to 219; one on 240 gets index 150, so floors 151
  // to 250. With 40 floors the inner minimum is -60, which the outer maximum lifts to 0.
  const int first = std::max(0, std::min(total - kPoolSize, std::max(userNode, 1) - 1));
  const int last = std::min(first + kPoolSize, total);
  for (int k = first; k < last; ++k) {
    // Grows the pool when the window needs more cells than it holds, so the method also works with
    // a list that initPool hasn't filled.
    if (k - first >= static_cast<int>(listItem.size())) {
      listItem.push_back(PrefabsHelper::CloneGameObject(prefabPoolCell, transformContent, 1));
    }
    const Ref<AcientTreasureItem>& cell = listItem[k - first];
    cell->SetActive(true);
    cell->InitData(floors[k], floors[k]->Node, userNode);
  }
  // The player's place within the window as a fraction. On floor 240 with first 150 it is 89 / 100
  // = 0.89, giving a scroll position of 0.11; on 245 it is 0.94, past the limit, and the list goes
  // right to its end at 0. The 64-bit subtraction keeps an extreme floor number from overflowing.
  const float x = static_cast<float>(int64_t{userNode} - first - 1) / kPoolSize;
  scrollRect->SetVerticalPosition(x < kLastScrollWindow ? 1 - x : 0);
}

// The ranking, which is shown only between seasons.

void AcientTreasureController::SelectTopByBranch_Editor(const std::string& branch) {
  // While the season runs, the request isn't even sent and a bubble explains why.
  if (typeTimer == Enums::TypeTimer::ToEnd) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_time_arena_pvp"));
  }
  imageTopBranch->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, "Lobby-Ver2-branch_" + branch));
  ServiceHelper::Instance().Waited().OnGetTopAcientTreasure(Bind(this, &AcientTreasureController::onTopComplete),
                                                            branch);
}

void AcientTreasureController::onTopComplete(const std::string& result) {
  Log::Debug("onTopComplete {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // On a failed answer the panel stays closed, as it is opened further down.
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  txtTopServer->SetText(GameUtilities::GetShortLeagueByServerId(UserInfo::ServerId));
  transformTops->SetActive(true);
  // Both columns are emptied before filling, or the rows of the branch viewed before would remain
  // above the new ones.
  GameUtilities::ClearTransform(transformTopServer);
  GameUtilities::ClearTransform(transformTopMultiServer);
  for (const JsonMap& row : data.GetList("top").Maps()) {
    PrefabsHelper::CloneGameObject(prefabTopItem, transformTopServer, 1)->InitData(row, sprites, false);
  }
  // The flag makes these rows show each player's server, which the own-server rows above don't
  // need.
  for (const JsonMap& row : data.GetList("top_all").Maps()) {
    PrefabsHelper::CloneGameObject(prefabTopItem, transformTopMultiServer, 1)->InitData(row, sprites, true);
  }
  AddActionBack(Bind(this, &AcientTreasureController::closeTops));
}

void AcientTreasureController::closeTops() {
  removeActionBack(Bind(this, &AcientTreasureController::closeTops));
  transformTops->SetActive(false);
}

// The rewards by rank.

void AcientTreasureController::onShowRewards() {
  PlayButtonSound();
  ServiceHelper::Instance().Waited().OnGetConfigRewardAcientTreasure(
      Bind(this, &AcientTreasureController::onRewardsComplete), mainBranch);
}

void AcientTreasureController::onRewardsComplete(const std::string& result) {
  Log::Debug("onRewardsComplete {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  // The ranks come from this answer and not from the season record, so the panel may show newer
  // ones than the page behind it.
  const int rankAll = ShownRank(data.GetInt("rank_all").Value());
  const int rank = ShownRank(data.GetInt("rank").Value());
  imageRewardRankServer->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, RankIconName(rank)));
  imageRewardRankAll->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, RankIconName(rankAll)));
  numberRewardServer->ShowNumber(rank, {}, kDigits, "", kDigitSpacing);
  numberRewardAll->ShowNumber(rankAll, {}, kDigits, "", kDigitSpacing);
  const std::string server = GameUtilities::GetServerNameById(UserInfo::ServerId);
  txtRewardServer->SetText(server);
  txtRewardAll->SetText(server);
  // The back action is added after the answer is accepted, so a failed request leaves none behind
  // without a panel to close.
  AddActionBack(Bind(this, &AcientTreasureController::closeRewards));
  transformRewards->SetActive(true);
  GameUtilities::ClearTransform(transformRewardServer);
  GameUtilities::ClearTransform(transformRewardMultiServer);
  // "award" holds the bands of the player's own server and "award_all" those across servers. The
  // flag changes only the row's background.
  for (const JsonMap& row : data.GetList("award").Maps()) {
    PrefabsHelper::CloneGameObject(prefabRewardItem, transformRewardServer, 1)->InitData(row, sprites, false);
  }
  for (const JsonMap& row : data.GetList("award_all").Maps()) {
    PrefabsHelper::CloneGameObject(prefabRewardItem, transformRewardMultiServer, 1)->InitData(row, sprites, true);
  }
}

void AcientTreasureController::closeRewards() {
  removeActionBack(Bind(this, &AcientTreasureController::closeRewards));
  transformRewards->SetActive(false);
}

}  // namespace vorn
