// The sweep of the first floors, with its reveal and the boss that follows it, and the leaderboard of floors.

#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "core/constants/server_command.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/utilities/elements.h"
#include "core/utilities/regions.h"
#include "core/utilities/scene.h"
#include "engine/base/log.h"
#include "engine/render/pictures.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "modes/pve/hell_gate/hell_gate_controller.h"
#include "modes/pve/hell_gate/hell_gate_widgets.h"
#include "net/http/service_helper.h"
#include "net/realtime/mode_connections.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/number_image.h"

namespace vorn {

namespace {

constexpr float kRevealStep = 0.3f;
constexpr int kCacheSeconds = 5;

}  // namespace

void HellGateController::showSweep() {
  hideAllTab();
  transSweep->SetActive(true);
  onShowLineUpItems();
}

void HellGateController::onGetSweepGift() {
  PlayButtonSound();
  ServiceHelper::Instance().Waited().OnGetSweepGiftHellGGate(Bind(this, &HellGateController::onGetSweepGiftComplete));
}

/// The items come as totals, which are also the gains: the sweep is offered only while the counts are 0.
void HellGateController::onGetSweepGiftComplete(const std::string& result) {
  Log::Debug("onGetSweepGiftComplete {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  hideAllTab();
  const JsonMap gift = data.GetDictionary("gift") ? data.GetDictionary("gift").Clone() : JsonMap::New();
  const JsonMap items = data.GetDictionary("item_bonus");
  if (!HELL_ITEM) HELL_ITEM = JsonMap::New();
  for (int item = 1; item <= kItems; ++item) {
    const std::string key = "hell_gate_item_" + std::to_string(item);
    if (!items.ContainsKey(key)) continue;
    gift.Set(key, items.GetInt(key));
    HELL_ITEM.Set(key, items.GetInt(key));
  }
  OnShowPanelGift(GiftManager::ConvertTolistGift(gift));
  DataShop = data.GetList("list_item_shop");
  checkNotifyShop();
  onGenerateInfoBossHellgate();
}

void HellGateController::onGenerateInfoBossHellgate() {
  isGenerateBossComplete = false;
  bossWait.Stop();
  bossWait = StartRoutine(waitForBoss());
  // No boss at all, an empty reply, ends the wait: the connection has said why, by its time-out's alert or its loss's.
  _SFSHellGate->WaitForReply(ServerCommand::GENERATE_BOSS_HELL_GATE, RealtimeObject::New(),
                             Bind(this, [this](const RealtimeObject& reply) {
                               if (reply.IsNullOrEmpty()) bossWait.Stop();
                             }));
}

void HellGateController::onGenerateBossCompleteHandler(const RealtimeObject& params) {
  curIdBoss = params.GetObject("info_boss").GetInt("boss_id");
  curFloor = params.GetInt("floor");
  setCurrentFloor(curFloor);
  isGenerateBossComplete = true;
}

/// The rewards are credited as the panel is built, and revealed one by one.
void HellGateController::OnShowPanelGift(const std::vector<JsonMap>& entries) {
  transSweepGiftPanel->SetActive(true);
  GameUtilities::ClearTransform(transSweepGiftContainer);
  sweepCells.clear();
  for (const JsonMap& entry : entries) {
    const Ref<HellGateGiftItem> cell = PrefabsHelper::CloneGameObject(prefabGiftItem, transSweepGiftContainer);
    cell->GetNode()->SetScale(1);
    cell->AddGift(entry);
    sweepCells.push_back(cell);
  }
  isShowDone = false;
  revealRoutine.Stop();
  revealRoutine = StartRoutine(showItemGift(kRevealStep, 0));
}

Routine HellGateController::showItemGift(float step, int index) {
  for (;; ++index) {
    co_await Seconds(step);
    if (index >= static_cast<int>(sweepCells.size())) break;
    if (sweepCells[index]) sweepCells[index]->ShowGift();
  }
  isShowDone = true;
}

void HellGateController::onCloseSweep() {
  if (isShowDone) transSweepGiftPanel->SetActive(false);
}

/// The main lobby follows once the boss has come and the panel is closed. A boss that never comes takes the overlay
/// down after a while; back then closes the mode.
Routine HellGateController::waitForBoss() {
  co_await Until([this] { return isGenerateBossComplete; });
  co_await Until([this] { return !transSweepGiftPanel->ActiveSelf(); });
  hideAllTab();
  showMainLobby();
}

// The leaderboard.

void HellGateController::showLearderBoard() {
  PlayButtonSound();
  txtTopServerName->SetText(GameUtilities::GetShortLeagueByServerId(UserInfo::ServerId));
  showTabLeaderBoard(curTabTop);
}

void HellGateController::showTabLeaderBoard(int tab) {
  if (transLeaderBoard->ActiveSelf() && tab == curTabTop) return;
  Log::Debug("showTabLeaderBoard {}", tab);
  curTabTop = tab;
  (tab == 1 ? togTopServer : togTopWorld)->SetIsOnWithoutNotify(true);
  RealtimeObject& cache = tab == 1 ? cacheDataTop : cacheDataTopWorld;
  int64_t& asked = tab == 1 ? cacheTime : cacheTimeWorld;
  if (cache && GameStatic::SERVER_TIME < asked + kCacheSeconds) return onShowDataTop(cache);
  asked = GameStatic::SERVER_TIME;
  _SFSHellGate->WaitForReply(ServerCommand::GET_TOP_HELL_GATE, {{"type", tab}});
}

/// A late answer is shown and kept under the tab that is current when it comes.
void HellGateController::onShowDataTop(const RealtimeObject& params) {
  Log::Debug("onShowDataTop {}", params.ToJson());
  transLeaderBoard->SetActive(true);
  GameUtilities::ClearTransform(transLeaderBoardContainer);
  const RealtimeArray tops = params.GetArray("tops");
  for (int i = 0; i < tops.Count(); ++i) {
    const Ref<HellGateLeaderBoardItem> row =
        prefabLeaderBoardItem->Clone(transLeaderBoardContainer)->Get<HellGateLeaderBoardItem>();
    row->OnShowRank = Bind(this, &HellGateController::ShowRank);
    row->InitData(tops.GetObject(i), i + 1);
  }
  (curTabTop == 1 ? cacheDataTop : cacheDataTopWorld) = params;
}

void HellGateController::ShowRank(int floor, int rank, const Ref<Image>& image, const Ref<NumberImage>& number) {
  number->SetActive(true);
  number->ShowNumber(rank, sprFloor, "number-num");
  image->SetSprite(floorIcon(floor));
}

void HellGateController::onCloseTop() { transLeaderBoard->SetActive(false); }

}  // namespace vorn
