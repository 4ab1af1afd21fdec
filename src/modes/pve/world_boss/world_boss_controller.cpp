// The world-boss lobby's connection and layout: the week's clock, the boss slots, the current boss, the entries and the
// ranking.

#include "modes/pve/world_boss_controller.h"

#include <algorithm>
#include <limits>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "battle/screen/fighter/pet_support.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "core/config/pet_model.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/render/pictures.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/back_component.h"
#include "home/home_controller.h"
#include "home/info_user.h"
#include "modes/pve/world_boss/world_boss_rows.h"
#include "net/http/service_helper.h"
#include "ui/widgets/number_image.h"

namespace vorn {

REGISTER_COMPONENT(WorldBossController)
ON_RELOAD(WorldBossController::DisposeEvent)

namespace {

constexpr const char* kModule = "world_boss";
constexpr int kBackBarOrder = 10;
constexpr int kTopBarOrder = 100;
// The nodes fall into three slots: 1 to 5 in the first, 6 to 10 in the second, and 11 alone in the
// last.
constexpr int kNodes = 11;
constexpr int kFinalNode = 11;
constexpr int kNodesPerSlot = 5;
constexpr float kBossScale = 0.8f;
constexpr int kBossSkin = 1;
constexpr int kSlots = 3;
/// Below this share of its hit points the boss's green bar is empty and only the red one shows.
constexpr float kGreenBarFloor = 0.3f;

MainGameController& game() { return MainGameController::Instance(); }

/// The entries of "config_week" and "info_boss" that the three cards show, and the current boss's, for a node.
struct NodeLayout {
  int cards[kSlots];
  int current;
};

// A finished slot shows its last node, a coming one its first, and the running one the current
// node. Indices count from 0: node 3 gives cards 2, 5, 10 and current 2; node 8 gives 4, 7, 10 and
// current 7; node 11 gives 4, 9, 10 and current 10. Expects a node from 1 to 11, which
// showBossCards ensures.
NodeLayout layoutOf(int node) {
  if (node <= kNodesPerSlot) return {{node - 1, kNodesPerSlot, kNodes - 1}, node - 1};
  if (node < kFinalNode) return {{kNodesPerSlot - 1, node - 1, kNodes - 1}, node - 1};
  return {{kNodesPerSlot - 1, 2 * kNodesPerSlot - 1, kNodes - 1}, kNodes - 1};
}

/// An entry of a short list reads as empty.
JsonMap entryOf(const JsonList& list, int index) {
  return index >= 0 && index < list.Count() ? list[index].AsMap() : JsonMap::New();
}

std::string clockText(int seconds) { return GameUtilities::ConvertSecondToHHMMSS(std::max(seconds, 0)); }

// A moment already past gives 0, so a countdown is not started with a negative length.
int secondsUntil(ClampedLong time) { return std::max(0, SecondsUntil(time.Value())); }

}  // namespace

// The actions are static and would otherwise keep their handlers across a reload.
void WorldBossController::DisposeEvent() {
  OnGetDataComplete.Clear();
  OnGetDataRefused.Clear();
  OnComplete.Clear();
}

// Shortens by cutting off, not rounding, and only above the limits: 100000 stays as it is, 100001
// becomes "100K", 1000000000 is still "1000000K", and 2500000000 becomes "2500M".
std::string WorldBossController::ConvertStringDamage(int64_t value) {
  constexpr int64_t kMillions = 1'000'000'000;
  constexpr int64_t kThousands = 100'000;
  if (value > kMillions) return std::to_string(value / 1'000'000) + "M";
  if (value > kThousands) return std::to_string(value / 1000) + "K";
  return std::to_string(value);
}

// Chooses the badge and whether the number is drawn on it: 1 takes tier 4 without digits, 2 to 10
// tier 3, 11 to 50 tier 2, 51 to 99 tier 1, each with digits; 100 takes tier 1 and higher ranks
// tier 5, both without. The function uses no lobby state, so the ranking's rows borrow it through
// OnShowRank.
void WorldBossController::ShowRank(int rank, const Ref<Image>& imageRank, const Ref<NumberImage>& numberImage,
                                   const Ref<Text>& txtRank) {
  const auto [tier, digits] = [rank]() -> std::pair<int, bool> {
    if (rank == 1) return {4, false};
    if (rank <= 10) return {3, true};
    if (rank <= 50) return {2, true};
    if (rank < 100) return {1, true};
    if (rank == 100) return {1, false};
    return {5, false};
  }();
  imageRank->SetSprite(Pictures::Find(fmt::format("iconRank-tier_000{}", tier)));
  // A caller with a text field gets the rank there, whatever its tier, and the digit picture is
  // hidden; numberImage must therefore be given in either case.
  if (txtRank) {
    numberImage->SetActive(false);
    txtRank->SetText(std::to_string(rank));
    return;
  }
  numberImage->SetActive(digits);
  if (digits) numberImage->ShowNumber(rank, {}, "number-num", "", -3, NumberImage::TypeAlign::Center, 1);
}

void WorldBossController::OnCreate() {
  // On the content, which a battle hides while the lobby lives on.
  backComponent = GameUtilities::CreateBackComponent(transformController);
  if (backComponent) {
    backComponent->InitData(Bind(this, &WorldBossController::onClose), Bind(this, [] { game().ShowHelp(kModule); }),
                            kBackBarOrder);
  }
  btnStart->OnClick += Bind(this, &WorldBossController::onStart);
  btnReward->OnClick += Bind(this, &WorldBossController::onShowReward);
  btnCloseReward->OnClick += Bind(this, &WorldBossController::onCloseReward);
  canvasReward->SetActive(false);
}

void WorldBossController::OnEnable() {
  // The connection component is made on the first enable and reused on later ones.
  if (!_SFSWorldBoss) _SFSWorldBoss = transformSFS->GetOrAdd<SFSWorldBoss>();
  // The listener is added before connecting, so that the login answer cannot arrive unheard.
  // OnDisable takes it off again.
  _SFSWorldBoss->AddListenerResponse(Bind(this, &WorldBossController::handleResponse));
  connectSmartfox();
}

void WorldBossController::connectSmartfox() { _SFSWorldBoss->ConnectSmartFox(); }

// A figure that was still loading is not made once the lobby has gone.
void WorldBossController::OnDisable() {
  if (_SFSWorldBoss) _SFSWorldBoss->RemoveListenerResponse(Bind(this, &WorldBossController::handleResponse));
  // Dropping the pending action and the flag together keeps a cancelled figure from blocking start
  // and close when the lobby is enabled again.
  callbackAfterLoadPet.Clear();
  isCreatingPet = false;
}

// Routes the server's messages. Pings are left out of the log, and a refusal counts only if it
// names the fight command; other commands are ignored here.
void WorldBossController::handleResponse(const std::string& cmd, const RealtimeObject& params) {
  if (cmd != ServerCommand::PING_SERVER) Log::Debug("WorldBossController {} {}", cmd, params.ToJson());
  if (cmd == ServerCommand::LOGIN_OK) return onLoginCompleteHandler(params);
  if (cmd == ServerCommand::CLIENT_LOAD_ASSET) return onClientLoadAsset(params);
  if (cmd == ServerCommand::REFUSED && params.GetString("command") == ServerCommand::FIGHT_WORLD_BOSS)
    return onFightRefused();
}

// Take empties the action before it runs, so a parked fight is sent by one login and not repeated
// by the next.
void WorldBossController::onLoginCompleteHandler(const RealtimeObject& response) { onLoginComplete.Take()(response); }

// Filling.

void WorldBossController::InitData(const JsonMap& dataObj) {
  // A null answer becomes an empty map, so the steps below can read from it without checking.
  currentData = dataObj ? dataObj : JsonMap::New();
  // The data is fresh now, so a refresh still owed from a hidden time is no longer needed.
  refreshWhenShown = false;
  transformController->SetActive(true);
  showOwnRank(currentData.GetDictionary("my_info"));
  const JsonMap time = currentData.GetDictionary("time");
  // The order matters from here on: showWeekClock sets typeTimer, which showBossCards and
  // showFightInfo read, and showBossCards sets the current boss's entries, which showCurrentBoss
  // and showBackground read.
  showWeekClock(time);
  showBossCards(time);
  showCurrentBoss();
  showFightInfo();
  showRanking();
  showBackground();

  const Action<> close = Bind(this, &WorldBossController::onClose);
  // InitData also runs on each refresh, so the old back action is removed first and does not pile
  // up.
  removeActionBack(close);
  AddActionBack(close);
  OnComplete.Take()();
  showTopBar();
}

void WorldBossController::showOwnRank(const JsonMap& myInfo) {
  const ClampedInt rank = myInfo.GetInt("rank");
  txtRank->SetText(Localised("rank") + ": " + (rank == kUnranked ? "???" : fmt::format("{}", rank)));
  txtDamage->SetText(ConvertStringDamage(myInfo.GetLong("damage").Value()));
  // No text field is passed, so ShowRank draws the rank as a digit picture on the badge.
  ShowRank(rank.Value(), imageRank, numberRank, {});
}

// A week runs from its start to just before its end; its very start, where a countdown's refresh lands, counts.
void WorldBossController::showWeekClock(const JsonMap& time) {
  const JsonMap current = time.GetDictionary("current_week");
  const JsonMap next = time.GetDictionary("next_week");
  const int64_t now = GameStatic::SERVER_TIME;
  ClampedLong target;
  // The start belongs to the week and the end does not: with a week from 100 to 200, the times 100
  // and 199 are inside and 200 is not.
  if (current.GetLong("start") <= now && now < current.GetLong("end")) {
    typeTimer = Enums::TypeTimer::ToEnd;
    std::string label = Localised("time_to_end", "");
    std::erase(label, ':');
    txtTimeLabel->SetText(label);
    target = current.GetLong("end");
  } else if (now < current.GetLong("start") || now < next.GetLong("start")) {
    typeTimer = Enums::TypeTimer::ToNext;
    txtTimeLabel->SetText(Localised("time_to_next_season", ""));
    // Before the current week has begun the clock runs to its start; after its end, to the start
    // of the next.
    target = now < current.GetLong("start") ? current.GetLong("start") : next.GetLong("start");
  } else {
    return;
  }
  // One timer serves the lobby and is set anew at each filling. When it runs out, refresh asks for
  // new data, which leads back here.
  if (!timerController) timerController = GameUtilities::CreateTimer(GetNode());
  timerController->InitTimer(secondsUntil(target),
                             Bind(this, [this](int seconds) { txtTime->SetText(clockText(seconds)); }),
                             Bind(this, &WorldBossController::refresh));
}

void WorldBossController::showBossCards(const JsonMap& time) {
  const JsonList configWeek = currentData.GetList("config_week");
  const JsonList infoBoss = currentData.GetList("info_boss");
  // Keeps the node within what layoutOf can handle: 0 becomes 1 and 14 becomes 11.
  const int node = std::clamp(currentData.GetInt("node").Value(), 1, kNodes);
  const NodeLayout layout = layoutOf(node);
  currentBossConfig = entryOf(configWeek, layout.current);
  // onStart and sendFight later read the node and the share of hit points from this entry.
  currentBossProcess = entryOf(infoBoss, layout.current);

  // The title names the boss of the last node, whichever node is being fought; an unknown id
  // leaves the name empty.
  const Shared<PetModel> finalBoss =
      GameUtilities::GetPetModelById(entryOf(configWeek, kNodes - 1).GetInt("boss_id").Value());
  txtTitle->SetText(Localised("title_world_boss", finalBoss ? finalBoss->Name : ""));
  const bool preview = typeTimer == Enums::TypeTimer::ToNext;
  transformNextWeek->SetActive(preview);
  // The same three entries fill the usual cards and, between weeks, the preview cards, whose
  // timers are hidden. Either set may hold fewer than three cards. The server's windows count from
  // 1, so slot 0 reads "time_1".
  for (size_t slot = 0; slot < kSlots; ++slot) {
    const JsonMap boss = entryOf(configWeek, layout.cards[slot]);
    const auto showBoss = [&boss](const BossFight& card) {
      card.PetSupport->InitData(boss.GetInt("boss_id").Value(), boss.GetInt("star").Value(),
                                boss.GetInt("level").Value(), kBossSkin);
    };
    if (slot < bossFights.size()) {
      showBoss(bossFights[slot]);
      showSlot(time.GetDictionary(fmt::format("time_{}", slot + 1)), slot);
    }
    if (preview && slot < nextBosses.size()) {
      showBoss(nextBosses[slot]);
      nextBosses[slot].TxtTimer->SetActive(false);
    }
  }
}

// Brings one card into one of three states: not yet open (grey, with a countdown), open (normal),
// or over (grey, without a countdown).
void WorldBossController::showSlot(const JsonMap& window, size_t slot) {
  const BossFight& card = bossFights[slot];
  // A reference into the array, so that making or dropping the timer below changes the slot's own
  // entry.
  Ref<TimerController>& countdown = timerControllerBoss[slot];
  const auto grey = [&card](bool isGrey) {
    // The focus picture is optional; a card without one greys its figure alone.
    for (const Ref<Node>& part : {card.PetSupport->GetNode(), card.ImageFocus ? card.ImageFocus->GetNode() : nullptr}) {
      if (!part) continue;
      if (isGrey) {
        GameExtension::ToGrey(part);
      } else {
        GameExtension::ToNormal(part);
      }
    }
  };
  const int64_t now = GameStatic::SERVER_TIME;
  if (now < window.GetLong("start")) {
    if (!countdown) countdown = GameUtilities::CreateTimer(GetNode());
    grey(true);
    // The text is captured by itself, and the end of the countdown reloads the whole lobby, which
    // then opens this slot.
    countdown->InitTimer(secondsUntil(window.GetLong("start")),
                         Bind(this, [text = card.TxtTimer](int seconds) { text->SetText(clockText(seconds)); }),
                         Bind(this, &WorldBossController::refresh));
    return;
  }
  // The entry is emptied as the timer is destroyed, so a later call makes a new one instead of
  // using a dead one.
  if (countdown) std::exchange(countdown, nullptr)->DestroyTimer();
  card.TxtTimer->SetText("");
  grey(window.GetLong("end") < now);
}

void WorldBossController::showCurrentBoss() {
  startBossFigure(currentBossConfig.GetInt("boss_id").Value());
  int percent = std::clamp(currentBossProcess.GetInt("percent_hp").Value(), 0, 100);
  // A boss that still has hit points must not read 0%: a share rounded down to 0 is shown as 1%.
  if (currentBossProcess.GetLong("hp") > 0 && percent < 1) percent = 1;
  txtHp->SetText(std::to_string(percent) + "%");
  const float share = static_cast<float>(percent) / 100;
  imageHpRed->SetFillAmount(share);
  // At 30% the green bar is empty, at 31% it is filled to 0.31; the red one follows the share in
  // both cases.
  imageHpGreen->SetFillAmount(share > kGreenBarFloor ? share : 0);
  const Shared<PetModel> boss = GameUtilities::GetPetModelById(currentBossConfig.GetInt("boss_id").Value());
  txtBossName->SetText(boss ? boss->Name : "");
}

// Start and close wait for the figure. One that cannot be made releases them all the same.
void WorldBossController::startBossFigure(int bossId) {
  isCreatingPet = true;
  // The next step is kept in a field, not in the load's callback, so that OnDisable and onClose
  // can cancel it while the bundle is still loading.
  callbackAfterLoadPet = Bind(this, &WorldBossController::createBossFigure, bossId);
  AssetBundleHelper::Instance().LoadAssetBundle({AssetURLHelper::GetNameAssetPet(bossId, kBossSkin)},
                                                Enums::TypeLoading::None, false,
                                                Bind(this, [this] { callbackAfterLoadPet.Take()(); }));
}

void WorldBossController::createBossFigure(int bossId) {
  // A refresh makes the figure again, so the one before it is cleared away first.
  GameUtilities::ClearTransform(transformBoss);
  petDummyController = PetController::Create(bossId, kBossSkin, transformBoss, kBossScale);
  if (petDummyController) {
    GameUtilities::SetLayerRecursively(petDummyController->GetNode(),
                                       GameUtilities::GetLayerIndexByString(GameConstants::LAYER_PET));
  }
  isCreatingPet = false;
}

// Shows the boss, its hit points and the start button only while the week runs. Otherwise it
// returns early, leaving the entry count and the cost untouched.
void WorldBossController::showFightInfo() {
  const bool running = typeTimer == Enums::TypeTimer::ToEnd;
  for (const Ref<Node>& part : {transformStart, transformHp, transformBoss, transformBossInfo})
    part->SetActive(running);
  if (!running) {
    transformEntries->SetActive(false);
    return;
  }
  currentTotalTurn = currentData.GetInt("total_turn");
  const ClampedInt turns = currentData.GetInt("turn");
  const ClampedInt cost = currentData.GetInt("cost_turn");
  // The red dot stands for a free fight: it needs a cost of 0 and at least one entry left.
  HomeController::DispatchNotify(Enums::RedDotNotify::WorldBoss, cost == 0 && currentTotalTurn > 0, true);
  TYPE_COST = cost > 0 ? "battle_ticktet" : "free";
  // Static, like TYPE_COST: onStart checks the tickets against this one, and the battle's start
  // report reads the other.
  COST_GEM = cost;
  txtEntries->SetText(Localised("entrances_left", turns));
  transformEntries->SetActive(turns > 0);
  // The button carries either its word or its price: a cost of 0 shows txtStart, a cost of 2 shows
  // "2".
  txtStart->SetActive(cost < 1);
  transformCost->SetActive(cost >= 1);
  if (cost >= 1) txtCost->SetText(fmt::format("{}", cost));
  // The grey look mirrors the count that onStart checks for itself before it lets a fight begin.
  if (currentTotalTurn != 0) {
    GameExtension::ToNormal(btnStart->GetNode());
  } else {
    GameExtension::ToGrey(btnStart->GetNode());
  }
}

void WorldBossController::showRanking() {
  // Rows of the previous filling are removed first, or each refresh would append the ranking once
  // more.
  GameUtilities::ClearTransform(containerTop);
  for (const JsonMap& row : currentData.GetList("top").Maps()) {
    const Ref<WorldBossTopItem> item = prefabTopItem->GetNode()->Clone(containerTop)->Get<WorldBossTopItem>();
    // Given before InitData, so that the row has its badge function by the time it is filled.
    item->OnShowRank = &WorldBossController::ShowRank;
    item->InitData(row);
  }
}

void WorldBossController::showBackground() {
  const Shared<PetModel> boss = GameUtilities::GetPetModelById(currentBossConfig.GetInt("boss_id").Value());
  const std::string branch = boss ? boss->Branch : "";
  // Remembered for the battle, which takes this name as its background when it is launched.
  CURRENT_BG = "world_boss_" + branch;
  const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName(kModule);
  const Sprite map = bundle ? bundle->LoadSprite("map_" + branch) : Sprite();
  // Without the bundle or the picture in it, the background stays as it was.
  if (map) imageBG->SetSprite(map);
}

void WorldBossController::showTopBar() {
  // This also runs after a ticket purchase, so the old actions are cleared before the ticket
  // button gets its handler again.
  InfoUser::ClearAction();
  InfoUser::AddAction(Enums::InfoUserView::BattleTicket, Bind(this, &WorldBossController::onBuyTicket));
  game().ShowInfoUserVer2(kTopBarOrder, false);
}

// Under a battle or an upgrade the lobby is hidden, and it refreshes only when it shows again.
void WorldBossController::refresh() {
  // ReshowWorldBoss reads this flag and makes up for the refresh.
  if (!transformController->ActiveSelf()) {
    refreshWhenShown = true;
    return;
  }
  ServiceHelper::Instance().Waited();
  game().GetInfoWorldBoss(Bind(this, [this] { InitData(DataInit); }));
}

}  // namespace vorn
