// The lobby's season: the connection, the season's data and the view that it calls for, the countdowns, the line-up and
// leaving.

#include "modes/pve/hell_gate/hell_gate_controller.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/screen_opener.h"
#include "boot/asset_bundle_helper.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "campaign/line_up/popup_line_up.h"
#include "core/constants/server_command.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/timer_controller.h"
#include "core/utilities/elements.h"
#include "core/utilities/formatting.h"
#include "core/utilities/scene.h"
#include "core/whole_numbers.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/render/pictures.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "home/back_component.h"
#include "home/home_controller.h"
#include "modes/pve/hell_gate/hell_gate_line_up.h"
#include "modes/pve/hell_gate/hell_gate_widgets.h"
#include "modes/pve/hell_gate/shop_hell_gate_controller.h"
#include "net/realtime/mode_connections.h"

namespace vorn {

// Tied to the reload because OnComplete and SHOP_ITEM are static and would otherwise outlive the
// session that filled them.
REGISTER_COMPONENT(HellGateController)
ON_RELOAD(HellGateController::DisposeEvent)

namespace {

constexpr int kBackBarOrder = 15;
constexpr const char* kHelp = "hell_gate";
// The server's status picks the view: 0 means a line-up has still to be locked, 2 means a sweep is
// waiting, and a running fight leads to the main lobby.
constexpr int kStatusOpen = 0;
constexpr int kStatusSweep = 2;
/// How often a lobby that finds the season over asks again.
constexpr float kAskAgainSeconds = 5;

MainGameController& game() { return MainGameController::Instance(); }

std::string highlighted(int seconds) {
  return "<color=#00FFFF>" + GameUtilities::ConverSecondToDays(seconds) + "</color>";
}

}  // namespace

void HellGateController::DisposeEvent() {
  OnComplete.Clear();
  SHOP_ITEM = {};
}

Ref<SmartFoxBasic> HellGateController::GetSmartFoxBasic() const { return _SFSHellGate; }

void HellGateController::OnCreate() {
  if (const Ref<BackComponent> bar = GameUtilities::CreateBackComponent(transformController)) {
    bar->InitData(Bind(this, &HellGateController::onBackAction), Bind(this, &HellGateController::onShowHelp),
                  kBackBarOrder);
  }
  // Without the bundle the floor set stays empty, and floorIcon falls back to the picture table.
  if (const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName("hell_gate")) {
    sprFloor = bundle->LoadAllSprites();
  }
  // This callback is static and is assigned rather than added, so the lobby created last receives
  // the team clicks.
  HellGateTeamItem::OnClick = Bind(this, &HellGateController::onSelectTeam);
  btnTicketPlus->OnClick += Bind(this, &HellGateController::showBuyTicket);
  btnShop->OnClick += Bind(this, &HellGateController::showShop);
  btnStart->OnClick += Bind(this, &HellGateController::onFightBoss);
  btnSkip->OnClick += Bind(this, &HellGateController::onSkipGiftShop);
  btnQuickBuy->OnClick += Bind(this, &HellGateController::onQuickBuyItem);
  btnTop->OnClick += Bind(this, &HellGateController::showLearderBoard);
  btnSweep->OnClick += Bind(this, &HellGateController::onGetSweepGift);
  // Closing the sweep and receiving it run the same handler.
  btnCloseSweep->OnClick += Bind(this, &HellGateController::onCloseSweep);
  btnReceiveSweep->OnClick += Bind(this, &HellGateController::onCloseSweep);
  btnCloseTop->OnClick += Bind(this, &HellGateController::onCloseTop);
  // Only the tab that turns on asks: the other one's turning off would show its own rows under the chosen tab.
  togTopServer->OnValueChanged += Bind(this, [this](bool on) {
    if (on) showTabLeaderBoard(1);
  });
  togTopWorld->OnValueChanged += Bind(this, [this](bool on) {
    if (on) showTabLeaderBoard(2);
  });
}

// The line-up is a sibling of the lobby, not a child, so it does not go with the lobby's node and
// must be destroyed here.
void HellGateController::OnDestroy() {
  if (hellGateLineUp) hellGateLineUp->GetNode()->Destroy();
  BasicModule::OnDestroy();
}

// Views stay hidden until the season's data arrives. The connection component is made once and
// reused at later openings, and the listener is added before connecting so that the login answer
// finds it.
void HellGateController::OnEnable() {
  hideAllTab();
  if (!_SFSHellGate) _SFSHellGate = transformSFS->GetOrAdd<SFSHellGate>();
  _SFSHellGate->AddListenerResponse(Bind(this, &HellGateController::handleReponse));
  _SFSHellGate->ConnectSmartFox();
}

/// The line-up stands beside the lobby, so it closes with it.
void HellGateController::OnDisable() {
  if (_SFSHellGate) _SFSHellGate->RemoveListenerResponse(Bind(this, &HellGateController::handleReponse));
  // The module is removed only while the line-up still shows; onStartGame does the same when it
  // closes it, which keeps the removal from running twice.
  if (hellGateLineUp && hellGateLineUp->GetNode()->ActiveSelf()) {
    hellGateLineUp->SetActive(false);
    hellGateLineUp->RemoveBasicModule();
  }
}

// Routes each server message to one handler and returns at the first match; commands not listed
// are ignored. Pings are handled like any other unlisted command but kept out of the log.
void HellGateController::handleReponse(const std::string& cmd, const RealtimeObject& params) {
  if (cmd != ServerCommand::PING_SERVER) Log::Debug("HellGateController handleReponse {}", cmd);
  if (cmd == ServerCommand::LOGIN_OK) return onLoginCompleteHandler(params);
  // Fresh season data takes the same path as the login, so that handler must bear being run again
  // while the lobby is open.
  if (cmd == ServerCommand::REQUEST_INIT_DATA) {
    Log::Debug("onGetRequestInitDataComplete {}", params.ToJson());
    return onLoginCompleteHandler(params);
  }
  if (cmd == ServerCommand::LINEUP_LOCK_HELL_GATE) return onStartGame(params);
  if (cmd == ServerCommand::CLIENT_LOAD_ASSET) return loadAssetHandler(params);
  // Only a refused fight counts as lost here; a refusal of another command falls through without
  // effect.
  if (cmd == ServerCommand::REFUSED && params.GetString("command") == ServerCommand::FIGHT_HELL_GATE)
    return onFightLost();
  if (cmd == ServerCommand::USE_HELL_GATE_ITEM) return onUseHellGateItem(params);
  if (cmd == ServerCommand::GENERATE_BOSS_HELL_GATE) return onGenerateBossCompleteHandler(params);
  if (cmd == ServerCommand::GET_TOP_HELL_GATE) return onShowDataTop(params);
}

// The season's data.

void HellGateController::onLoginCompleteHandler(const RealtimeObject& message) {
  transformController->SetActive(true);
  Log::Debug("onLoginCompleteHandler {}", message.ToJson());
  dataInit = message.GetObject("init_data");
  const RealtimeObject time = dataInit.GetObject("time");
  const ClampedLong now = time.GetLong("time");
  const ClampedLong start = time.GetLong("start_time");
  const ClampedLong end = time.GetLong("end_time");
  GameStatic::SetClock(GameStatic::END_TIME_HELL_GATE, end.Value());
  GameStatic::SetClock(GameStatic::START_TIME_HELL_GATE, start.Value());
  GameStatic::SetClock(GameStatic::NOW_TIME_HELL_GATE, now.Value());
  strTimeOpen = Localised("time_to_next_season");
  strTimeEnd = Localised("ends_in");

  // These counts are the baseline from which the battle's end works out what the player gained.
  HELL_ITEM = dataInit.GetObject("item_bonus").ToDictionary();
  curFloor = dataInit.GetInt("floor");
  curTabTop = 1;
  // The boss may be missing, for instance before a fight; the earlier id is then kept.
  if (const RealtimeObject boss = dataInit.GetObject("info_boss")) curIdBoss = boss.GetInt("boss_id");

  hideAllTab();
  dataAllLineUp = dataInit;
  transTimeEnd->SetActive(false);
  if (timerControllerOpen) std::exchange(timerControllerOpen, nullptr)->DestroyTimer();
  // Stops a repeat request still waiting from an earlier answer, so that two never run side by
  // side.
  askAgain.Stop();

  // With start 160 and end 400, a time of 100 waits 60 seconds for the opening, and 200 leaves 200
  // seconds to play. The start itself counts as open and the end itself as over.
  if (now < start) {
    timeRemainOpen = static_cast<int>(start - now);
    showWaitingOpenGate();
  } else if (now < end) {
    const ClampedInt status = dataInit.GetInt("status");
    if (status == kStatusSweep) {
      showSweep();
    } else if (status == kStatusOpen) {
      showLineUpTeam();
    } else {
      showMainLobby();
    }
    transTimeEnd->SetActive(true);
    timeRemainEnd = static_cast<int>(end - now);
    initTimeEnd();
  } else {
    transWaitingOpenGate->SetActive(true);
    // The season is over but no next one is known yet, so the waiting view shows without a time
    // and the server is asked again later.
    txtTimeRemain->SetText("");
    askAgain = StartRoutine(askAgainLater());
  }

  const Action<> back = Bind(this, &HellGateController::onBackAction);
  // Removed before it is added, so that repeated season data does not stack several back actions.
  removeActionBack(back);
  AddActionBack(back);
  // Asks when there is no shop data yet, or when a battle has left a new offer in SHOP_ITEM.
  if (!DataShop || !SHOP_ITEM.IsNullOrEmpty()) getDataShop();
  // Comes last, so that the waiting actions, such as opening a certain view, find the lobby
  // already set up.
  OnComplete.Take()();
}

// The line-up and the shop are made on demand and may not exist yet, hence their null checks.
void HellGateController::hideAllTab() {
  for (const Ref<Node>& view : {transWaitingOpenGate, transMainLobby, transQuickShop, transLeaderBoard, transSweep,
                                transSweepGiftPanel, transTeamItem}) {
    view->SetActive(false);
  }
  if (hellGateLineUp) hellGateLineUp->SetActive(false);
  btnQuickBuy->SetActive(false);
  btnShop->SetActive(false);
  if (shopHellGate) shopHellGate->Hide();
}

void HellGateController::showWaitingOpenGate() {
  transWaitingOpenGate->SetActive(true);
  if (!timerControllerOpen) timerControllerOpen = GameUtilities::CreateTimer(transformController);
  // Written at once, so that the label does not stand empty or stale until the timer's first tick.
  setTextTimeOpen(timeRemainOpen);
  timerControllerOpen->InitTimer(timeRemainOpen, Bind(this, &HellGateController::setTextTimeOpen),
                                 Bind(this, &HellGateController::onOpenEvent));
}

void HellGateController::setTextTimeOpen(int seconds) {
  txtTimeRemain->SetText(FillPlaceholders(strTimeOpen, {highlighted(seconds)}));
}

// Runs at the moment of opening, without asking the server again, so the time left is the whole
// season: start 160 and end 400 give 240 seconds. The line-up then opens on the data received
// while waiting.
void HellGateController::onOpenEvent() {
  if (timerControllerOpen) std::exchange(timerControllerOpen, nullptr)->DestroyTimer();
  transWaitingOpenGate->SetActive(false);
  const RealtimeObject time = dataInit.GetObject("time");
  // The server's times may lie anywhere: a season too long for the countdown counts down from its greatest.
  timeRemainEnd = static_cast<int>(time.GetLong("end_time") - time.GetLong("start_time"));
  initTimeEnd();
  showLineUpTeam();
}

// An existing timer is started anew with the new time, so repeated season data does not leave two
// countdowns writing to one label.
void HellGateController::initTimeEnd() {
  transTimeEnd->SetActive(true);
  if (!timerControllerEnd) timerControllerEnd = GameUtilities::CreateTimer(transformController);
  setTextTimeEnd(timeRemainEnd);
  timerControllerEnd->InitTimer(timeRemainEnd, Bind(this, &HellGateController::setTextTimeEnd),
                                Bind(this, &HellGateController::onEndEvent));
}

void HellGateController::setTextTimeEnd(int seconds) {
  txtTimeEnd->SetText(FillPlaceholders(strTimeEnd, {highlighted(seconds)}));
}

// Clears the home screen's mark and asks for new season data. If the answer still says the season
// is over, the handler starts askAgainLater, which comes back here, so the lobby keeps asking at
// intervals until a season is waiting or open.
void HellGateController::onEndEvent() {
  if (timerControllerEnd) std::exchange(timerControllerEnd, nullptr)->DestroyTimer();
  HomeController::DispatchNotify(Enums::RedDotNotify::HellGate, false, true);
  _SFSHellGate->HandleClientRequest(ServerCommand::REQUEST_INIT_DATA, RealtimeObject::New());
}

Routine HellGateController::askAgainLater() {
  co_await Seconds(kAskAgainSeconds);
  onEndEvent();
}

// The line-up.

void HellGateController::showLineUpTeam() {
  // Tells the line-up popups how to hide and restore this lobby; set each time, even if the
  // line-up itself then cannot be made.
  PopupLineUp::SetLobby({.hide = [] { game().HideHellGate(false); }, .show = Bind(this, &HellGateController::reshow)});
  // A popup of its own beside the lobby, so that its places and drags are measured on the screen as the other line-ups'
  // are.
  if (!hellGateLineUp) {
    if (const Ref<Node> lineUp = CloneScreen("lineup", "HellGateLineUp", GetNode()->Parent())) {
      hellGateLineUp = lineUp->Get<HellGateLineUp>();
    }
  }
  // If the screen could not be cloned, nothing opens now, and the next call tries again.
  if (!hellGateLineUp) return;
  hellGateLineUp->SetActive(true);
  hellGateLineUp->InitData(Bind(this, &HellGateController::onLockLineupHellGateComplete), dataInit);
}

// Sends the chosen teams to the server. The lobby does not move on by itself: the server's answer
// under the same command leads to onStartGame.
void HellGateController::onLockLineupHellGateComplete(const RealtimeObject& lineUp) {
  dataAllLineUp = lineUp;
  _SFSHellGate->HandleClientRequest(ServerCommand::LINEUP_LOCK_HELL_GATE, {{"line_up", lineUp}});
}

/// A status other than fighting or a waiting sweep leaves every view hidden; back still closes the mode.
void HellGateController::onStartGame(const RealtimeObject& params) {
  Log::Debug("onStartGame {}", params.ToJson());
  const ClampedInt status = params.GetInt("status");
  hideAllTab();
  if (hellGateLineUp && hellGateLineUp->GetNode()->ActiveSelf()) {
    hellGateLineUp->SetActive(false);
    hellGateLineUp->RemoveBasicModule();
  }
  if (status == kStatusSweep) return showSweep();
  if (status == 1) {
    // The boss id is set before the main lobby is shown, so that the lobby does not open on the
    // previous boss.
    curIdBoss = params.GetObject("info_boss").GetInt("boss_id");
    showMainLobby();
  }
}

// Back and leaving.

void HellGateController::onBackAction() {
  const Action<> back = Bind(this, &HellGateController::onBackAction);
  if (transLeaderBoard->ActiveSelf()) {
    onCloseTop();
    return AddActionBack(back);
  }
  if (shopHellGate->IsShown()) {
    hideShop();
    return AddActionBack(back);
  }
  if (transSweepGiftPanel->ActiveSelf()) {
    onCloseSweep();
    return AddActionBack(back);
  }
  // While numPetUnfinished is 1 or more, back closes nothing and only arms itself again.
  if (numPetUnfinished < 1) return onCloseHellGate();
  AddActionBack(back);
}

void HellGateController::onShowHelp() { game().ShowHelp(kHelp); }

// The full way out: unlike the hiding done for a battle, it also drops the connection, so the next
// opening must connect again.
void HellGateController::onCloseHellGate() {
  game().HideHellGate(true);
  DisConnectSmartfox();
  game().ShowHome();
  RemoveBasicModule();
}

void HellGateController::reshow() {
  transformController->SetActive(true);
  // The flag is cleared as it is read, so the line-up returns only if HideHellGate was what hid
  // it, and only once.
  if (std::exchange(lineUpHidden, false) && hellGateLineUp) hellGateLineUp->SetActive(true);
}

/// Floors beyond the set's groups take the picture table's icon of the same name.
Sprite HellGateController::floorIcon(int floor) const {
  const std::string name = GameUtilities::GetNameSpriteFloorRankHellGate(floor, "iconFloor");
  const Sprite icon = SpriteAtlasHelper::GetSpriteByName(sprFloor, name);
  return icon ? icon : Pictures::Find(name);
}

/// The line-up, which stands beside the lobby, hides with it.
void HellGateController::HideHellGate() {
  transformController->SetActive(false);
  if (hellGateLineUp && hellGateLineUp->GetNode()->ActiveSelf()) {
    // Remembered only when the line-up was showing, so that reshow does not open one the player
    // had already finished with.
    lineUpHidden = true;
    hellGateLineUp->SetActive(false);
  }
}

// Does nothing if the lobby never connected. The listeners go first, so that messages during the
// disconnect no longer reach the lobby.
void HellGateController::DisConnectSmartfox() {
  if (!_SFSHellGate) return;
  _SFSHellGate->RemoveListenerResponse();
  _SFSHellGate->Disconnect();
}

}  // namespace vorn
