#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "battle/screen/fight_wait.h"
#include "core/json.h"
#include "core/realtime_object.h"

namespace vorn {

class BackComponent;
class Button;
class LandWarLandItem;
class LandWarMiner;
class LandWarPopupBeingAttacked;
class LandWarPopupMiner;
class LandWarPopupShield;
class LandWarPopupUnlockMiner;
class LandWarPopupWareHouse;
class LandWarWareHouse;
class SFSLandWar;
class SmartFoxBasic;
class SpriteSheetHelper;
class Text;
class TimerController;

/// The land war: one land at a time, the player's own or one found by a search, with its miners, warehouse, shield
/// and defence team. The screen owns the land-war connection, which the attack's battle borrows, so during a battle
/// only its content is hidden. Moving between lands closes the clouds over the screen until the new land is in.
class LandWarController : public BasicModule {
 public:
  /// Runs once when the screen closes.
  static inline Action<> OnClose;
  /// What the cloud transition runs once the clouds have closed.
  static inline Action<> actionEffCloudCloseComplete;
  static void DisposeEvent();

  /// Fills the screen from the "data" of "land/info"; isRefresh when its own reset countdown asked again.
  void InitData(const JsonMap& data, bool isRefresh);
  /// Hides the content; the screen, its connection and its listener stay.
  void HideLandWar();
  /// Forgets the defence team.
  void ResetData();
  Ref<SmartFoxBasic> GetSmartFoxBasic() const override;
  /// Forgets what waited for the login, drops every listener and disconnects.
  void DisConnectSmartfox();
  /// Lists a team as pet cards: main first, the hidden members after the shown ones, never the guardian.
  void showListPetDefense(const JsonMap& team, const Ref<Node>& container);
  /// "ClientLoadAsset": the attack's battle can begin.
  void loadAssetHandler(const RealtimeObject& push);

  // For the screen's content.
  void connectSmartfox();
  void onLoginCompleteHandler(const RealtimeObject& login);

  int CurrentLand() const { return curLand.Value(); }
  bool IsMyLand() const { return isMyLand; }

  /// The slots' entries in listing order.
  static std::vector<JsonMap> convertListIDBoss(const JsonMap& team);
  /// The red dot's wait: the seconds until the first miner summary passes 70% of what it holds; 0 when one already
  /// has, and -1 when none will.
  static int SecondsUntilNotify(const JsonList& lands);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void bindHooks();

  // The connection.
  void initSmartfox();
  void handleReponse(const std::string& cmd, const RealtimeObject& params);

  // Info and lands.
  void callGetInfo();
  void onGetInfoComplete(const std::string& result);
  void callGetDetailLand(int idLand);
  void onGetDetailLandComplete(const std::string& result);
  void showLand(const JsonMap& land, bool myLand, bool isEffect);
  void showMiners(const JsonMap& land);
  void showLandDefence(const JsonMap& land);
  void checkLandItemSelected(int idLand);
  void initButtonBox(bool ownLand);
  void hideAllPopup();
  void showAllMiner();
  void onSelectLand(int idLand);
  void onClickClose();
  void onClose();
  void onShowHelp();
  void showInfoUser();
  void setTextTimeReset(int seconds);
  void initTimeRefreshRemain(int seconds);
  void initListIdLand();
  void checkNotifyLand();
  Ref<TimerController> getTimerNotify();
  void initTimerNotify(int seconds);

  // The clouds.
  void showEffectCloudFind(Action<> action, float waitingSeconds, bool withSearchText);
  void starEffectCloudClose(bool withSearchText);
  void showEffectCloudCloseComplete(bool withSearchText);
  void starEffectCloud();
  Routine isServiceFindComplete();

  // Search and attack.
  void onClickFind();
  void onFindLandWar();
  void callFindLandWar();
  void onFindLandWarComplete(const std::string& result);
  void showTurnFind();
  void onClickAttack();
  void setLineUpHooks();
  void onStartGame(const JsonMap& team);
  void onFightToServer(const RealtimeObject& login);
  void callStartGame(const std::string& lineUp);
  void callApiStartGameComplete(const std::string& result);
  void onAttackLost();
  void onBuyEnergy();
  void onBuyEnergyComplete(const std::string& result);
  void onUpdateCopyTeam(const JsonMap& team);

  // The defence team and the notices.
  void onClickTeam();
  void onShowTeamDef(bool visibleClose);
  void onSaveTeamDef(const JsonMap& team);
  void onUpdateTeamComplete(const RealtimeObject& answer);
  JsonMap updateDataPet(const JsonMap& team);
  void userLandBeAttackHandle(const JsonMap& push);
  void userLandEndWarHandle(const RealtimeObject& push);

  // Miners, warehouse and shield.
  void onShowPopupMiner(const Ref<LandWarMiner>& slot);
  void onShowPopupUnlockMiner(const Ref<LandWarMiner>& slot);
  void onRefreshLand();
  void onShowPopupWareHouse(const Ref<LandWarWareHouse>& widget);
  void onClickShield();
  void onUnlockMiner();
  void callUnlockMiner(const Action<const std::string&>& callback);
  void onUnlockMinerComplete(const std::string& result);
  void onClaimMiner(int idMiner);
  void callClaimMiner(int idMiner, const Action<const std::string&>& callback);
  void onClaimMinerComplete(const std::string& result);
  void onUpgradeMiner(int idMiner, bool canClaim);
  void callUpgradeMiner(int idMiner);
  void onClaimBeforeUpgradeMinerComplete(const std::string& result);
  void onUpgradeMinerComplete(const std::string& result);
  /// Shows the claimed land; false when the answer was refused.
  bool applyClaim(const std::string& result, bool announce);
  JsonMap getAllGiftClaim(const JsonMap& data) const;
  void UpdateDataMinerAfterClaim(int idMiner);
  void onWareHouseCashout();
  void callWareHouseCashout(int idLand);
  void onCashOutWareHouseComplete(const std::string& result);
  void onActiveShield(int idShield);
  void callBuyShield(int idLand, int idShield);
  void onBuyShieldComplete(const std::string& result);
  void initTimeShield(int seconds);
  void setTextTimeShield(int seconds);

  Ref<Node> transformController, goController, transformSFS;
  Ref<BackComponent> backComponent;
  Ref<Button> btnFind, btnFind2, btnAttack, btnShield, btnShield2, btnTeam;
  Ref<Text> txtTurnFind, txtTurnFind2, txtCostFind, txtCostFind2, txtTimeReset, costEnergy, txtTimeShield;
  std::vector<Ref<LandWarLandItem>> listLand;
  std::vector<Ref<LandWarMiner>> listMiner;
  Ref<LandWarWareHouse> wareHouse;
  Ref<Node> transLineUpTeam, transPetContainer, transEnemiesTeam, transEnemiesContainer, transRewardBox,
      transGiftContainer;
  Ref<Node> prefabPetCard, prefabHiddenMember;
  Ref<SpriteSheetHelper> effectCloud, effectCloudClose;
  Ref<Node> transMaskLoading, txtFindLandLoading;
  Ref<LandWarPopupMiner> popupMiner;
  Ref<LandWarPopupUnlockMiner> popupUnlockMiner;
  Ref<LandWarPopupWareHouse> popupWareHouse;
  Ref<LandWarPopupShield> popupShield;
  Ref<LandWarPopupBeingAttacked> popupAttacked;
  FIELDS(transformController, goController, btnFind, btnFind2, btnAttack, btnShield, btnShield2, btnTeam, txtTurnFind,
         txtTurnFind2, txtCostFind, txtCostFind2, txtTimeReset, costEnergy, txtTimeShield, listLand, listMiner,
         wareHouse, transLineUpTeam, transPetContainer, transEnemiesTeam, transEnemiesContainer, transRewardBox,
         transGiftContainer, prefabHiddenMember, effectCloud, effectCloudClose, transMaskLoading, txtFindLandLoading,
         popupMiner, popupUnlockMiner, popupWareHouse, popupShield, popupAttacked)
  OPTIONAL_FIELDS(transformSFS, backComponent, prefabPetCard)

  // The screen.
  JsonList listDataLand = JsonList::New();
  std::vector<ClampedInt> listIdLand;
  ClampedInt curLand{};
  ClampedInt cacheLand{};
  bool isMyLand = true;
  bool isFirst = false;
  ClampedInt timeReset{};
  std::string strTimeReset;
  bool isFindComplete = false;
  bool waitingComplete = false;
  Ref<TimerController> timerController, timerNotify, timerShieldController;
  Ref<SFSLandWar> _SFSLandWar;
  Action<const RealtimeObject&> onLoginComplete;

  // The search and the attack.
  ClampedInt turnFind{};
  ClampedInt maxTurnFind{10};
  ClampedInt priceFind{};
  ClampedInt requireEnergy{1};
  JsonMap dicEnemiesTeam;
  RealtimeObject currentRobGift;
  JsonMap currentTeamSearch;
  RealtimeObject currentAttackTeam;
  /// From the confirmed line-up until the attack's battle launches.
  FightWait attack;

  // The defence.
  JsonMap dataDefenseLand;
  JsonMap currentDefenseTeam;
  /// The team of the last own land that had one, with which a land without one starts.
  JsonMap lastOwnDefenseTeam;

  // Miners, warehouse and shield.
  int idMinerInList = 0;
  int cacheIdMinerClaim = 0;
  JsonMap dataShield;
  JsonList shieldPackage = JsonList::New();
  ClampedInt timeShield{};
};

}  // namespace vorn
