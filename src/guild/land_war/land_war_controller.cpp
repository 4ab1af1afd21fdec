/*
 * Runs the land-war lobby, where a player tends own lands and looks for others to attack.
 * InitData() takes in the general info and requests one land's details, which showLand() then
 * draws as own or foreign. Moves between lands pass through clouds: they close, the request goes
 * out, and they open when the land is drawn and a least time has passed. isMyLand decides which
 * controls show, and cacheLand remembers the own land to return to. Countdowns refresh the info
 * and light the red dot, while the realtime connection brings logins and news of attacks.
 */
#include "guild/land_war/land_war_controller.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/dev_modules.h"
#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "boot/asset_bundle_helper.h"
#include "boot/localised.h"
#include "core/constants/prefs_constant.h"
#include "core/constants/server_command.h"
#include "core/game_utilities.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "core/vorn_logger.h"
#include "core/whole_numbers.h"
#include "engine/base/random.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "guild/land_war/land_war_miner.h"
#include "guild/land_war/land_war_miner_popups.h"
#include "guild/land_war/land_war_popup_being_attacked.h"
#include "guild/land_war/land_war_shield.h"
#include "guild/land_war/land_war_ware_house.h"
#include "guild/land_war/land_war_widgets.h"
#include "home/back_component.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "net/realtime/mode_connections.h"
#include "shop/buy_gold_controller.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/sprite_sheet_helper.h"

namespace vorn {

REGISTER_COMPONENT(LandWarController)
ON_RELOAD(LandWarController::DisposeEvent)

namespace {

constexpr int kBackBarOrder = 10;
constexpr int kTopBarOrder = 100;
constexpr int kGemTab = 2;
constexpr const char* kHelp = "land_war";
// Bounds, in seconds, of the random least wait when the player moves to an own land.
constexpr float kShortestCloud = 0.75f;
constexpr float kLongestCloud = 2;
/// The red dot lights once a miner holds this share of what it can hold.
constexpr double kNotifyShare = 0.7;
/// The red dot counts a fixed yield for every miner.
constexpr double kNotifyYieldPerHour = 40;

MainGameController& game() { return MainGameController::Instance(); }

}  // namespace

void LandWarController::DisposeEvent() {
  // These actions belong to the class and would outlive the controller, so a reload empties them.
  OnClose.Clear();
  actionEffCloudCloseComplete.Clear();
}

Ref<SmartFoxBasic> LandWarController::GetSmartFoxBasic() const { return _SFSLandWar; }

void LandWarController::OnCreate() {
  // The node has to exist before initSmartfox() puts the connection on it.
  if (!transformSFS) transformSFS = Node::Create("SFS", GetNode());
  if (!backComponent) backComponent = GameUtilities::CreateBackComponent(goController);
  if (!prefabPetCard) {
    prefabPetCard = AssetBundleHelper::Instance().GetAssetBundleByName("home")->LoadTemplate("PetSupport");
  }
  if (backComponent) {
    backComponent->InitData(Bind(this, &LandWarController::onClickClose), Bind(this, &LandWarController::onShowHelp),
                            kBackBarOrder);
  }
  transformController = GetNode()->Find("Controller");
  btnFind->OnClick += Bind(this, &LandWarController::onClickFind);
  btnFind2->OnClick += Bind(this, &LandWarController::onClickFind);
  btnAttack->OnClick += Bind(this, &LandWarController::onClickAttack);
  btnShield->OnClick += Bind(this, &LandWarController::onClickShield);
  btnShield2->OnClick += Bind(this, &LandWarController::onClickShield);
  btnTeam->OnClick += Bind(this, &LandWarController::onClickTeam);
  bindHooks();
}

void LandWarController::bindHooks() {
  // The hooks of the land items, miners and warehouse belong to their classes, those of the popups
  // to one object each. All are assigned rather than added, so binding again leaves a single
  // handler.
  LandWarLandItem::onSelectLand = Bind(this, &LandWarController::onSelectLand);
  LandWarMiner::OnShowPopup = Bind(this, &LandWarController::onShowPopupMiner);
  LandWarMiner::OnShowPopupUnlockMiner = Bind(this, &LandWarController::onShowPopupUnlockMiner);
  LandWarMiner::RefreshMiner = Bind(this, &LandWarController::onRefreshLand);
  LandWarWareHouse::OnShowPopup = Bind(this, &LandWarController::onShowPopupWareHouse);
  popupMiner->OnUpgrade = Bind(this, &LandWarController::onUpgradeMiner);
  popupMiner->OnClaim = Bind(this, &LandWarController::onClaimMiner);
  popupUnlockMiner->OnUnlock = Bind(this, &LandWarController::onUnlockMiner);
  popupShield->OnActiveShield = Bind(this, &LandWarController::onActiveShield);
  popupWareHouse->OnCashout = Bind(this, &LandWarController::onWareHouseCashout);
}

// The connection.

void LandWarController::OnEnable() { initSmartfox(); }

void LandWarController::OnDisable() {
  // Only the listener goes; the connection stays open, since a battle started from here goes on
  // using it. DisConnectSmartfox() is what ends it.
  if (_SFSLandWar) _SFSLandWar->RemoveListenerResponse(Bind(this, &LandWarController::handleReponse));
}

void LandWarController::initSmartfox() {
  if (!_SFSLandWar) _SFSLandWar = transformSFS->GetOrAdd<SFSLandWar>();
  _SFSLandWar->AddListenerResponse(Bind(this, &LandWarController::handleReponse));
  _SFSLandWar->ConnectSmartFox();
}

void LandWarController::connectSmartfox() {
  if (_SFSLandWar) _SFSLandWar->ConnectSmartFox();
}

void LandWarController::onLoginCompleteHandler(const RealtimeObject& login) { onLoginComplete.Take()(login); }

void LandWarController::DisConnectSmartfox() {
  // Cleared first, so that a callback still waiting for a login does not fire on a later
  // connection.
  onLoginComplete.Clear();
  if (!_SFSLandWar) return;
  _SFSLandWar->RemoveListenerResponse();
  _SFSLandWar->Disconnect();
}

void LandWarController::handleReponse(const std::string& cmd, const RealtimeObject& params) {
  if (cmd != ServerCommand::PING_SERVER) VornLogger::Log("LandWarController " + cmd + " " + params.ToJson());
  // The callback is taken, not just called: it serves one login, and a later one needs a callback
  // of its own.
  if (cmd == ServerCommand::LOGIN_OK) return onLoginComplete.Take()(params);
  if (cmd == ServerCommand::CLIENT_LOAD_ASSET) return loadAssetHandler(params);
  if (cmd == ServerCommand::SEND_TO_USER_LAND_BE_ATTACK) return userLandBeAttackHandle(params.ToDictionary());
  if (cmd == ServerCommand::SEND_TO_USER_LAND_PEACE) return userLandEndWarHandle(params);
}

// The info.

void LandWarController::InitData(const JsonMap& data, bool isRefresh) {
  transformController->SetActive(true);
  // The text has to be in place before setTextTimeReset() below fills in the time.
  strTimeReset = Localised("refresh_in");
  const JsonMap find = data.GetDictionary("find");
  timeReset = find.GetInt("time_reset");
  // The maximum is replaced only when the answer carries it; otherwise the earlier value stands.
  if (find.ContainsKey("turn_free_max")) maxTurnFind = find.GetInt("turn_free_max");
  turnFind = find.GetInt("turn_free");
  priceFind = find.GetInt("find_cost");
  txtCostFind->SetText(std::to_string(priceFind.Value()));
  txtCostFind2->SetText(std::to_string(priceFind.Value()));
  shieldPackage = data.GetList("shield_package");
  // An absent list becomes an empty one, so later readers need no null check.
  if (!shieldPackage) shieldPackage = JsonList::New();

  setTextTimeReset(timeReset.Value());
  txtFindLandLoading->SetActive(false);
  showTurnFind();

  listDataLand = data.GetList("land");
  if (!listDataLand) listDataLand = JsonList::New();
  initListIdLand();
  checkNotifyLand();
  requireEnergy = data.GetInt("rob_cost");
  costEnergy->SetText(std::to_string(requireEnergy.Value()));
  initTimeRefreshRemain(timeReset.Value());
  showInfoUser();
  hideAllPopup();

  if (!isRefresh) {
    // No cloud routine is waiting at this point, so isFirst tells showLand() to open the clouds
    // itself when the details arrive.
    isFirst = true;
    transMaskLoading->SetActive(true);
    const int last = GameUtilities::GetIntPref(PrefsConstant::LAND_WAR_LAST_LAND_OPEN, 0, true);
    // The land last viewed is used only if the player still holds it. With 7 saved and lands 3 and
    // 5 in the list, land 3 is opened.
    if (std::find(listIdLand.begin(), listIdLand.end(), last) != listIdLand.end()) {
      callGetDetailLand(last);
    } else if (!listIdLand.empty()) {
      callGetDetailLand(listIdLand.front().Value());
    }
  } else if (isMyLand) {
    // A refresh reloads the details of an own land only; a foreign land on view stays as it is.
    isFirst = true;
    transMaskLoading->SetActive(true);
    callGetDetailLand(curLand.Value());
  }
  const Action<> close = Bind(this, &LandWarController::onClose);
  // Removing before adding keeps one entry for closing, however often the info is refreshed.
  removeActionBack(close);
  AddActionBack(close);
}

/// The lands' items follow the list; those beyond it stay hidden.
void LandWarController::initListIdLand() {
  listIdLand.clear();
  for (const JsonMap& land : listDataLand.Maps()) listIdLand.push_back(land.GetInt("id"));
  const std::vector<JsonMap> lands = listDataLand.Maps();
  for (size_t i = 0; i < listLand.size(); ++i) {
    if (i < lands.size()) {
      listLand[i]->InitData(lands[i]);
    } else {
      listLand[i]->SetActive(false);
    }
  }
}

void LandWarController::callGetInfo() {
  ServiceHelper::Instance().Waited().GetInfoLandWar(Bind(this, &LandWarController::onGetInfoComplete));
}

void LandWarController::onGetInfoComplete(const std::string& result) {
  VornLogger::Log("onGetInfoComplete " + result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Marked as a refresh, so the player stays on the current land instead of going back to the
  // saved one.
  if (answer.GetInt("code") == 1) InitData(answer.GetDictionary("data"), true);
}

// A land.

void LandWarController::callGetDetailLand(int idLand) {
  ServiceHelper::Instance().Waited().GetDetailLandLandWar(Bind(this, &LandWarController::onGetDetailLandComplete),
                                                          idLand);
}

void LandWarController::onGetDetailLandComplete(const std::string& result) {
  VornLogger::Log("onGetDetailLandComplete " + result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") == 1) {
    showLand(answer.GetDictionary("data"), true, isFirst);
  } else if (const std::string message = answer.GetString("msg"); !message.empty()) {
    // The clouds open on whatever was there, as after a failed search.
    starEffectCloud();
    PopupController::Instance().ShowAlertBubble(Localised(message));
  }
  // An open miner popup is redrawn after any answer, so that it follows the miner's new state.
  if (popupMiner->IsOpen()) popupMiner->UpdatePopupMiner();
}

void LandWarController::showLand(const JsonMap& land, bool myLand, bool isEffect) {
  // The caller states whose land this is; nothing in the data is consulted for it.
  isMyLand = myLand;
  curLand = land.GetInt("id");
  transRewardBox->SetActive(!isMyLand);
  transEnemiesTeam->SetActive(!isMyLand);
  btnAttack->GetNode()->SetActive(!isMyLand);
  transLineUpTeam->SetActive(isMyLand);
  btnShield->GetNode()->SetActive(isMyLand);

  showMiners(land);
  wareHouse->InitData(land.GetDictionary("warehouse"));
  showLandDefence(land);

  // The previous land's shield countdown must end before this land's values go in. The member is
  // emptied before the timer is destroyed, so it never points to a dead timer.
  if (timerShieldController) std::exchange(timerShieldController, nullptr)->DestroyTimer();
  txtTimeShield->GetNode()->Parent()->SetActive(false);
  popupAttacked->SetActive(false);
  dataShield = land.GetDictionary("shield");
  if (!dataShield) dataShield = JsonMap::New();
  timeShield = dataShield.GetInt("time_shield");
  // The shield's box was hidden above, so a land with no shield time left shows no countdown.
  if (timeShield > 0) initTimeShield(timeShield.Value());

  if (isMyLand) {
    // Set for own lands only, so it still names the land to go back to while a foreign one is on
    // view.
    cacheLand = curLand;
    if (isEffect) starEffectCloud();
    checkLandItemSelected(curLand.Value());
    showListPetDefense(dataDefenseLand, transPetContainer);
    if (land.ContainsKey("attack_team")) {
      popupAttacked->OnShow(land.GetDictionary("attack_team"), dataDefenseLand, land.GetDictionary("resource_robbed"));
    }
    GameUtilities::SaveDataPref(PrefsConstant::LAND_WAR_LAST_LAND_OPEN, cacheLand.Value(), true);
  } else {
    GameUtilities::ClearTransform(transGiftContainer);
    const JsonMap gift = land.GetDictionary("gift");
    // A missing gift is read as an empty object, so currentRobGift does not keep the gift of the
    // land seen before.
    currentRobGift = GameUtilities::NewFromJsonData(gift ? gift.ToJson() : "{}");
    showListPetDefense(dicEnemiesTeam, transEnemiesContainer);
    GiftManager::Instance().ShowItemHaveFrame(gift ? gift : JsonMap::New(), transGiftContainer, Alignment::Right);
  }
  initButtonBox(isMyLand);
  isFirst = false;
  // Lets isServiceFindComplete() go on: the land is drawn, and the clouds may open once the
  // waiting time is over too.
  isFindComplete = true;
}

/// An own land shows the slots past its miners grey and offers the first of them; another's hides them.
void LandWarController::showMiners(const JsonMap& land) {
  // A foreign land may have hidden slots, so all are shown again before any is filled. With five
  // slots and two miners, an own land shows two miners, offers the third slot and greys the last
  // two; a foreign land shows just the two miners.
  showAllMiner();
  const std::vector<JsonMap> miners = land.GetList("miner") ? land.GetList("miner").Maps() : std::vector<JsonMap>{};
  const size_t built = miners.size();
  for (size_t i = 0; i < listMiner.size(); ++i) {
    if (i < built) {
      listMiner[i]->InitData(miners[i], isMyLand);
      continue;
    }
    listMiner[i]->InitEmpty();
    if (isMyLand) {
      listMiner[i]->SetColorGray(true);
    } else {
      listMiner[i]->SetActive(false);
    }
  }
  // The count of miners is also the index of the first free slot. The check skips this when every
  // slot is taken, as there would be no such item.
  if (isMyLand && built < listMiner.size()) listMiner[built]->InitUnlockMiner();
}

void LandWarController::showAllMiner() {
  for (size_t i = 0; i < listMiner.size(); ++i) {
    listMiner[i]->SetActive(true);
    listMiner[i]->idMinerInList = static_cast<int>(i);
  }
}

void LandWarController::checkLandItemSelected(int idLand) {
  // showLand() calls this for own lands only, so the mark stays on the own land left behind while
  // a foreign one is on view.
  for (const Ref<LandWarLandItem>& item : listLand) item->SetSelected(item->GetId() == idLand);
}

void LandWarController::initButtonBox(bool ownLand) {
  btnFind->GetNode()->SetActive(ownLand);
  txtTimeReset->GetNode()->SetActive(ownLand);
  btnFind2->GetNode()->SetActive(!ownLand);
}

void LandWarController::hideAllPopup() {
  popupMiner->ClosePopup();
  popupWareHouse->ClosePopup();
  popupShield->ClosePopup();
  popupAttacked->SetActive(false);
  popupUnlockMiner->ClosePopup();
  // The back actions of the popups go as well, or a back press would be spent on a popup that is
  // already closed.
  removeActionBack(Bind(popupMiner.Get(), &LandWarPopupMiner::ClosePopup));
  removeActionBack(Bind(popupWareHouse.Get(), &LandWarPopupWareHouse::ClosePopup));
  removeActionBack(Bind(popupShield.Get(), &LandWarPopupShield::ClosePopup));
  removeActionBack(Bind(popupUnlockMiner.Get(), &LandWarPopupUnlockMiner::ClosePopup));
}

// Moving between lands.

void LandWarController::onSelectLand(int idLand) {
  // Without this, a tap on the land already shown would play the clouds and load it again. From a
  // foreign land curLand holds that land's id, so the way back to cacheLand passes.
  if (idLand == curLand) return;
  const float wait = Random::Global().Range(kShortestCloud, kLongestCloud);
  // The request is not sent here but when the clouds have closed, so the old land does not change
  // in plain sight.
  showEffectCloudFind(Bind(this, [this, idLand] { callGetDetailLand(idLand); }), wait, false);
}

void LandWarController::onClickClose() {
  // On a foreign land, closing only steps back to the last own land; from there it leaves the
  // lobby.
  if (isMyLand) return onClose();
  onSelectLand(cacheLand.Value());
}

void LandWarController::onClose() {
  // The callback is taken out as it runs, so one closing uses it up.
  OnClose.Take()();
  game().dev3Module->HideLandWar();
  DisConnectSmartfox();
  game().ShowHome();
  RemoveBasicModule();
}

void LandWarController::onShowHelp() { game().ShowHelp(kHelp); }

void LandWarController::HideLandWar() { transformController->SetActive(false); }

// The clouds. They stay closed until the new land is in and the waiting time is over, however fast the answer.

void LandWarController::showEffectCloudFind(Action<> action, float waitingSeconds, bool withSearchText) {
  // Both flags must drop before the routine starts, or it would see the last move's values and
  // open the clouds at once. With a wait of 1.2 seconds, a land drawn after 0.9 shows at 1.2, and
  // one drawn after 2.5 shows at 2.5.
  isFindComplete = false;
  waitingComplete = false;
  StartRoutine(isServiceFindComplete());
  StartRoutine(GameUtilities::DelayFunction(waitingSeconds, Bind(this, [this] { waitingComplete = true; })));
  // Stored before the animation starts, because the end of the animation takes and runs it.
  actionEffCloudCloseComplete = std::move(action);
  starEffectCloudClose(withSearchText);
}

Routine LandWarController::isServiceFindComplete() {
  co_await Until([this] { return isFindComplete && waitingComplete; });
  starEffectCloud();
}

void LandWarController::starEffectCloudClose(bool withSearchText) {
  transMaskLoading->SetActive(false);
  txtFindLandLoading->SetActive(false);
  // Set anew for each move, since it carries that move's choice of search text.
  effectCloudClose->HandleEnd = Bind(this, [this, withSearchText] { showEffectCloudCloseComplete(withSearchText); });
  effectCloudClose->ShowFirstImageForImage();
  effectCloudClose->SetActive(true);
}

void LandWarController::showEffectCloudCloseComplete(bool withSearchText) {
  // The mask is off while the clouds move and returns once they have closed, covering the wait for
  // the new land.
  transMaskLoading->SetActive(true);
  txtFindLandLoading->SetActive(withSearchText);
  actionEffCloudCloseComplete.Take()();
}

void LandWarController::starEffectCloud() {
  effectCloudClose->SetActive(false);
  effectCloud->ShowFirstImageForImage();
  effectCloud->SetActive(true);
  transMaskLoading->SetActive(false);
  txtFindLandLoading->SetActive(false);
}

// The countdowns.

void LandWarController::setTextTimeReset(int seconds) {
  txtTimeReset->SetText(FillPlaceholders(strTimeReset, {GameUtilities::ConvertSecondToHHMMSS(seconds)}));
}

void LandWarController::initTimeRefreshRemain(int seconds) {
  // Stops the earlier countdown even when no time is left, so two never run side by side; with
  // zero or less, no new one starts.
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
  if (seconds <= 0) return;
  timerController = GameUtilities::CreateTimer(GetNode());
  timerController->InitTimer(seconds, Bind(this, &LandWarController::setTextTimeReset),
                             Bind(this,
                                  [this] {
                                    if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
                                    // The answer comes back through InitData(), which starts the
                                    // next countdown from the server's new time, so the cycle
                                    // renews itself.
                                    callGetInfo();
                                  }),
                             GetNode()->ActiveInTree());
}

int LandWarController::SecondsUntilNotify(const JsonList& lands) {
  // Gives 0 if a miner is already past the share, the shortest wait in seconds if one is still
  // filling, and -1 if there is nothing to wait for. A miner holding 50 of 100 lacks 20 to reach
  // 70, which at 40 an hour takes 1800 seconds.
  std::optional<int> soonest;
  for (const JsonMap& land : lands.Maps()) {
    for (const JsonMap& miner : land.GetList("miner").Maps()) {
      const double most = miner.GetDouble("capacity_max");
      // A miner without capacity is passed over, which also keeps the division below from dividing
      // by zero.
      if (most <= 0) continue;
      const double held = miner.GetDouble("capacity");
      // One miner past the share is enough to light the dot, so the rest need not be looked at.
      if (held / most > kNotifyShare) return 0;
      // Rounded up so that the dot is not lit early: a lack of 0.01 takes 0.9 seconds and counts
      // as 1.
      const int wait = ToWhole<int>(std::ceil((kNotifyShare * most - held) * 3600 / kNotifyYieldPerHour));
      if (wait > 0 && (!soonest || wait < *soonest)) soonest = wait;
    }
  }
  return soonest.value_or(-1);
}

/// The screen's own rule: 70% of a miner's hold, at a fixed yield; the home screen has its own.
void LandWarController::checkNotifyLand() {
  const int wait = SecondsUntilNotify(listDataLand);
  if (wait == 0) {
    // The dot lights now, so a countdown left from an earlier check has nothing more to do.
    if (timerNotify) std::exchange(timerNotify, nullptr)->DestroyTimer();
    return HomeNotices::DispatchNotify(Enums::RedDotNotify::LandWar, true, true);
  }
  // The dot goes out first, and the timer lights it again when the soonest miner is due.
  HomeNotices::DispatchNotify(Enums::RedDotNotify::LandWar, false, true);
  if (wait > 0) initTimerNotify(wait);
}

Ref<TimerController> LandWarController::getTimerNotify() {
  // Made on demand, because checkNotifyLand() destroys the timer and empties the member when the
  // dot lights.
  if (!timerNotify) timerNotify = GameUtilities::CreateTimer(GetNode());
  return timerNotify;
}

void LandWarController::initTimerNotify(int seconds) {
  // No handler for the ticks is given: this countdown is not displayed, and only its end matters.
  getTimerNotify()->InitTimer(
      seconds, {}, [] { HomeNotices::DispatchNotify(Enums::RedDotNotify::LandWar, true, true); },
      GetNode()->ActiveInTree());
}

// The top bar.

void LandWarController::showInfoUser() {
  // The bar's actions are shared with other screens and this method runs again after the gold shop
  // closes, so old ones are cleared before new ones are added.
  InfoUser::ClearAction();
  InfoUser::AddAction(InfoUser::Kind::Gold, Bind(this, [this] {
                        game().AddActionButtonGoldInModule([] {
                          // The player leaves for another screen here, so the lobby's closing
                          // callback is dropped rather than run.
                          OnClose.Clear();
                          game().dev3Module->HideLandWar();
                        });
                        // When the gold shop closes, the lobby sets up the bar again with its own
                        // actions.
                        BuyGoldController::OnClose = Bind(this, &LandWarController::showInfoUser);
                      }));
  InfoUser::AddAction(InfoUser::Kind::Gem, [] {
    game().ShowCashShop(
        kGemTab, Bind(&game(), &MainGameController::ShowHome),
        [] {
          OnClose.Clear();
          game().dev3Module->HideLandWar();
        },
        false);
  });
  InfoUser::AddAction(InfoUser::Kind::BattleTicket, Bind(this, &LandWarController::onBuyEnergy));
  game().ShowInfoUserVer2(kTopBarOrder, false);
}

}  // namespace vorn
