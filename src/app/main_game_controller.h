#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/screen_ref.h"
#include "app/screens.h"
#include "core/constants/broadcast.h"
#include "core/enums.h"
#include "core/json.h"
#include "core/realtime_object.h"
#include "core/singleton.h"
#include "engine/base/shared.h"

namespace vorn {

class BasicModule;
class Dev1Module;
class Dev2Module;
class Dev3Module;
class Dev4Module;
class DevModuleInteface;
class TimerController;
class UserPet;
struct AcientTreasureBossModel;
struct CampaignModel;
struct DataHuntGuardian;
struct DataPlayerArena;
struct ParamTooltip;
struct TowerModel;

/// The central controller: the application's life cycle, the game clock, the back key, and the router that opens and
/// closes every screen. Half the client includes this header, so an operation's private steps are free functions beside
/// it, in the `routes.cpp` of its screen's folder.
class MainGameController : public Singleton<MainGameController> {
 public:
  /// The conditions under which a receiver drops a broadcast.
  struct ParamBroadCast {
    enum class TypeIgnore { SameModule = 1, NotInGamePlay = 2 };

    void AddParam(TypeIgnore type, const std::string& value);

    RealtimeArray ListIgnore = RealtimeArray::New();
  };

  /// The back stack; the last is the most recent.
  static inline std::vector<Ref<BasicModule>> QueueModule;
  static inline std::map<Enums::Module, ScreenRef<BasicModule>> DictionaryModule;
  static inline Action<const RealtimeObject&> OnReceivedMessageServer;
  static inline Action<> OnLogOutSDK;
  static inline bool StartLogin = true;
  static inline bool LoginComplete = false;
  static inline bool IS_IOS = false;
  static inline bool IS_ANDROID_DEVICE = false;

  // Life cycle.
  void StopGame();
  void ResumeGame();
  int64_t GetBuildVersion();
  /// The web host's page was hidden ("true") or shown ("false").
  void HandleActiveTab(const std::string& hidden);
  void RefreshTab();

  // The back key's view of the screens, as the screens registered when they opened (`app/screen_registry.h`).
  /// Whether the chat, the news or a counted screen is open.
  bool CheckHaveModuleActive() const;
  /// Closes the main screens, those whose role says so, for another feature.
  void CloseAllModuleActive();

  // Scenes.
  /// Runs once, after the next load of any scene but the empty one.
  void AddEventLoadSceneHomeComplete(const Action<>& action) { handleActionLoadScene += action; }
  void ClearEventLoadSceneHomeComplete() { handleActionLoadScene.Clear(); }
  bool HaveCallBack() const { return !handleActionLoadScene.Empty(); }
  void checkNews();
  /// The news that start-up read, again; nothing before it has come.
  void ShowNews();

  // Starting over.
  void ReloadGame();
  void LogOutGame();
  void LogoutNotReload();
  void DeepRestartGame();
  void AutoLoginSDKAfterDisconnect();
  void BrevLoginComplete(const std::string& result);
  void BrevLoginIOSComplete(const std::string& token);
  void BrevLogoutComplete(const std::string& result);
  void BrevLogoutIOSComplete(const std::string& result);

  // Payments.
  /// Credits a store payment that no screen waits for, as the server's push of one made outside the application does:
  /// "gem", "gem_bonus" and "gold" are shown and added, and what depends on payments is refreshed.
  void TakePaymentMadeElsewhere(const JsonMap& payment);

  // Announcements to the other players.
  /// Each value is a text key, or a literal that has been through `BroadCastLiteral`.
  void SendBroadCast(const std::string& message, int serverId, const std::optional<ParamBroadCast>& ignore,
                     const std::vector<std::string>& values);
  static std::string BroadCastLiteral(const std::string& text) { return BroadcastLiteral(text); }
  void SendNotifyEvent(int serverId, RealtimeObject param);

  // The top resource bar. Defined in home/.
  void initInfoUser();
  void ShowInfoUserInHome();
  void ShowInfoUserVer2(int sortingOrder, bool inHome);
  void ShowInfoUser(const std::vector<Enums::InfoUserView>& kinds, int sortingOrder);
  void HideInfoUser();
  void SetActionInfoUser(Action<> action);
  void addActionButtonGoldInHome();
  void addActionButtonGemInHome(Action<> onShopLoaded);
  void AddActionButtonGoldInModule(Action<> onShopLoaded);
  void ShowBuyGoldNotify(bool isShow);
  /// The ticket and gem counters, above a popup. `onShopLoaded` runs when the gem "+" has led to the cash shop.
  void ShowTicketCounters(int sortingOrder, Action<> onShopLoaded);

  // The home screen, its live events and its queue of start-up popups. Defined in home/.
  void ShowHome();
  void HideHome();
  void HideHandFocusHome();
  // Each opens its screen as a tap on its building in the town does; without a town nothing opens.
  void OpenForgeFromHome();
  void OpenCampaignFromHome();
  void OpenTreeFromHome();
  void DestroyGiftTime();
  void GetAllEventsOngoing();
  void GetAllEventsOngoingData(Action<> callback);
  void ProcessAllEvent(const std::string& result);
  JsonMap GetDataEventByKey(const std::string& key) const;
  bool CheckEventIsRunning(const std::string& key) const;
  static bool CheckShowEventInDay(const std::string& key, bool isSave);
  void checkShowGiftTime();
  void FetchDataStarConfig();
  void CheckShowIconEventHome(bool checkNotify);
  void CheckShowAllNotifyEvent();
  void CheckNotifyExpandEvent();
  void showPopupEarlyGame();
  void CheckCallHotEvent();
  void loadListTextureEvent(std::vector<std::string> listName, Action<> callback);

  // Red dots and level-up unlocks. Defined in home/.
  void CheckMailBox();
  void CheckNotifyPetHouse();
  void CheckNotifyAwaken();
  void CheckNotifyForge();
  void CheckNotifyBagItem();
  void CheckNotifyWishingWheel();
  void CheckNotifyGuild();
  void CheckNotifyCheckinVer2();
  void CheckNotifyExploreCampain();
  void checkNotifyBuyGold();
  void CheckNotifySyncAccount();
  void CheckNotifyVideoAds();
  void CheckNotifyTree();
  void updateGUINotifyVideoAds(const JsonMap& home);
  bool checkNotifyFameWheel();
  bool CheckNotifyPetAwaken(int petId);
  bool CheckNotifyExchangeSuperPet();
  void HandleLevelUp(int preLevel, int level);
  void showModuleUnlock(int preLevel, int level);
  void showGUIUnlockModule();
  void checkShowEventLevelUp(int preLevel, int level);

  // Shared popups and tooltips. Defined in ui/.
  void ShowLevelUp(int preLevel, int level);
  void ShowHelp(const std::string& module);
  void ShowBuyBattleTicket(Action<const std::string&> cbBuyTicketComplete, Action<> hideModule, Action<> cbClosePopup,
                           bool showInfoUser, Action<> onBuyComplete);
  void ShowTooltipItem(const std::string& type, const JsonMap& value, const std::string& note,
                       const Shared<ParamTooltip>& options);
  void ShowTooltipText(const std::string& content, Vec2 position, bool showPanel);
  void HideTooltipText();

  // The campaign and the tutorial. Defined in campaign/.
  void ShowCampaign();
  void HideCampaign();
  void ShowHelpGamePlay(Action<> onClose, int firstPage = 0);
  void ReplayHelpGamePlay();
  void HideHelpGamePlay();
  void OnHandlePlayCampaign(const Shared<CampaignModel>& stage);
  void initBossGamePlay();
  void initTutorial();
  void FinishTutorial();
  void OnHandlePlayTutorial(const Shared<CampaignModel>& stage);
  void initTutorialGamePlay();

  // Pets. Defined in pets/.
  void ShowPetHouse(int tab);
  void OnShowUpgradePet(int idPet, bool isMultiPetMode);
  void onVisibleUpgradePet(int idPet, bool isMultiPetMode);
  void HideUpgradePet(const std::vector<int>& arrId);
  void ForceHideUpgradePet();
  void ShowUpgradeAwakenPet(int quickId, Action<> cbLoadComplete);
  bool CheckRequirePetOpenAwaken() const;
  void HideUpgradeAwakenPet();
  void ShowUpgradeGuardian(Action<> callbackClose, int id);
  void HideUpgradeGuardian();
  void ShowForgeEquip();
  void ShowSummonPet();
  void HideSummon();
  void ShowNewPet(int idPet, Action<> callBackClose, Action<> cbLoadComplete);
  void ShowExchangePet(Enums::TypeExChange typeExchange);
  void HideExchangePet();
  void ShowBoostPet(int order);
  void ShowTooltipSkill(int skillId, const std::string& resourceName, bool autoHide, int petId, int skillLevel,
                        Action<int, bool> onUpgrade, Vec2 position);
  void ShowTooltipEquip(int equipId, const Shared<UserPet>& pet, Action<int> onChange, Action<int> onDisrobe,
                        const std::string& note);

  // Arenas. Defined in modes/arena/.
  void ShowArenaMenu();
  void ShowArenaPVE();
  void ShowArenaPVP();
  void ShowArenaSkill();
  void ShowArenaChallengePvE();
  void ShowArenaChallengePvP();
  void GetDataArenaChallenge();
  void GetDataArenaChallengePvp();
  void HideArenaPVP(bool allArena);
  void HideArenaSkill(bool all);
  void QuitArenaPVP();
  void QuitArenaSkill();
  void OnHandlePlayArena(const Shared<DataPlayerArena>& rival);
  void OnHandlePlayArenaPVP(const RealtimeArray& lineUps);
  void OnHandlePlayArenaSkill(const RealtimeArray& lineUps);
  void initArenaGamePlay();
  void initArenaPVPGamePlay();
  void initArenaSkillGamePlay();

  // Tower, bosses and other modes against the computer. Defined in modes/pve/.
  void ShowTower();
  void ShowHuntGuardian();
  void ShowAcientTreasure();
  void ShowNewPetEvent();
  void GetInfoNewPetEvent(Action<const std::string&> callback);
  void GetInfoWorldBoss(Action<> onComplete);
  void ShowWorldBoss();
  void ShowHellGate();
  void HideWorldBoss(bool all);
  void HideHellGate(bool all);
  void QuitWorldBoss();
  void QuitHellGate();
  void OnHandlePlayTower(const Shared<TowerModel>& floor);
  void OnHandlePlayWorldBoss(const RealtimeArray& lineUps);
  void OnHandlePlayHellGate(const RealtimeArray& lineUps, const RealtimeObject& push);
  void OnHandlePlayAcientTreasure(const Shared<AcientTreasureBossModel>& boss);
  void OnHandlePlayHuntGuardian(const Shared<DataHuntGuardian>& boss);
  void OnHandlePlayNewPetEvent(const JsonMap& boss, const JsonMap& team);
  void initTowerGamePlay();
  void initWorldBossGamePlay();
  void initHellGateGamePlay();
  void initAcientTreasureGamePlay();
  void initHuntGuardianGamePlay();
  void initNewPetEventGamePlay();

  // Guilds. Defined in guild/.
  void ShowGuild();
  /// The two ends of ShowGuild: with the guild's data, or for a player without one.
  void showGuildHall(const JsonMap& data);
  void showJoinGuild();
  void ShowClubWar();
  void HideGuildHall(bool all);
  void HideClubWar(bool all);
  void QuitBossClub();
  void QuitClubWar();
  void OnHandlePlayClubBoss(const RealtimeArray& lineUps);
  void OnHandlePlayClubWar(const RealtimeArray& lineUps);
  void OnHandlePlayLandWar(const RealtimeObject& push, const RealtimeArray& lineUps);
  void initClubBossGamePlay();
  void initClubWarGamePlay();
  void initLandWarGamePlay();

  // Chat, mail and account. Defined in social/.
  void InitChat(const RealtimeObject& loginAnswer);
  void ShowProfile(const std::string& userId, int serverId, const std::string& type, Action<> onComplete);
  /// A message to the player of that id and server, whose name it shows.
  void ShowSendInbox(const std::string& userId, int serverId, const std::string& name);
  void ShowMailBox();
  void ShowRating();
  void ShowTutorialLogin();
  void ShowSetting();

  // Shops, offers and the bag. Defined in shop/.
  void ShowCashShop(int indexTab, Action<> callBackClose, Action<> cbLoadComplete, bool isPromote);
  void ShowMallShop(int indexTab, Action<> callBack);
  void loadListTextureSeason(std::vector<std::string> listName, Action<> callback);
  void onShowMallShop(int indexTab, Action<> callBack);
  bool openModuleIAP(const std::string& packageId, Action<> openComplete);
  void ShowSpecialOffer(bool isShow);
  void ShowSequentialOffer(bool isShow);
  void ShowComebackOffer(bool isShow);
  void OpenCustomizableBundle(const std::string& result);
  void ShowAltar();
  /// As the town's altar building does, if there is a town; the home's top bar comes back when the altar closes.
  void OpenAltarFromHome();
  void ShowBuyGold();
  void ShowBagItem();
  void ShowSpecialOfferNewbie();
  void ShowCustomizableBundle();
  void ShowRechargeContinuously();
  void HideCashShop();
  void HideMallShop();
  void HideAltar();
  void HideBuyGold();
  void HideBagItem();
  /// Hides the bag for another screen, so that what waits for the bag's closing does not run.
  void HideBagItemForAnotherScreen();
  void HideSpecialOffer();
  void HideSpecialOfferNewbie();
  void HideSequentialOffer();
  void HideRechargeContinuously();

  // Check-ins, quests, wheels and promotions. Defined in rewards/.
  void GetDataCheckInSevenDay(Action<const JsonMap&> onComplete);
  void ShowCheckInSevenDay(const JsonMap& answer);
  void GetDataQuestDaily(Action<> onComplete);
  void GetDataQuestDailyTutorial(Action<> onComplete, bool showWaiting);
  void GetDataAchievementDaily(Action<> onComplete);
  /// Counts levels gained toward the level achievement.
  void AddLevelsToAchievement(int levels);
  void OnCloseQuestDaily();
  void OnCloseQuestTutorial();
  void GetDataNewbieMission(Action<const std::string&> callback);
  void onGetInfoNewbieMissionComplete(const std::string& result);
  Routine waitToShowMissionNewbie();
  bool checkShowMissionNewbie();
  void GetInfoFirstPayment();
  void ShowFirstPayment(const JsonMap& DataInit);
  void ShowFirstPaymentGlobal(const std::string& typeShow);
  void ShowWishingWheel(int quickOpen);
  void ShowVip(int lvVip);
  void ShowVideoAds(const std::string& type);
  void GetInfoEventSuperHeroes(Action<const std::string&> callback);
  bool checkPopupSuperHeroes();
  void ShowCheckInDaily();
  void ShowCheckInDailyVer2();
  void ShowCheckInAnniversary();
  void ShowQuestDaily();
  void ShowAchievement();
  void ShowNewbieMission();
  void ShowGiftCode();
  void ShowNewbieSuperWheel();
  void ShowSuperHeroes();
  void ShowSecretShopping();
  void ShowPromotionNewServer();
  void HideQuestDaily();
  void HideNewbieMission();
  void HideCheckIn();
  void HideCheckInVer2();
  void HideFirstPayment();
  void HideFirstPaymentGlobal();
  void HideWishingWheel();

  // Recharge and mini-game events. Defined in events/.
  void ShowEventRecharge(int tabEvent, Action<> cbLoadComplete);
  void ReShowEventRecharge();
  void ResetAllEventAfterPayment();
  void HideEventRecharge();
  void ShowEventSummonChess();
  void ShowEventTreasureHunting();
  void ShowEventSantaGift();
  void ShowEventSlotMachine();
  void ShowEventYolo();
  void ShowEarthWheel();
  // The steps of the three openers that hand their screen the answer's text.
  void getInfoSummonChessComplete(const std::string& text);
  void getInfoTreasureHuntingComplete(const std::string& text);
  void getInfoSantaGiftComplete(const std::string& text);
  void showSummonChess(const std::string& text);
  void showTreasureHunting(const std::string& text);
  void showSantaGift(const std::string& text);

  // Screens that closing only hides.
  void HideTutorialLogin() { loginInTutorial.Hide(); }
  void HideVideoAdsController() { videoAdsController.Hide(); }
  void HideAcientTreasure() { acientTreasureController.Hide(); }
  void HideMailBoxLayout() { MailBox.Hide(); }
  void HideNewPet() { NewPet.Hide(); }
  void HideHelp() { helpController.Hide(); }
  void HideForgeEquip() { forgeEquipManager.Hide(); }
  void HideArena() { arenaController.Hide(); }
  void HideArenaMenu() { arenaMenu.Hide(); }
  void HideTower() { towerController.Hide(); }
  void HideHuntGuardian() { huntGuardianController.Hide(); }
  void HideChat() { chatController.Hide(); }
  void HideSendInbox() { sendInboxController.Hide(); }
  void HideProfile() { profileController.Hide(); }
  void HideCheckInSevenDay() { checkInSevenDayController.Hide(); }
  void HideAchievement() { Achievement.Hide(); }
  void HideJoinGuild() { JoinGuild.Hide(); }
  void HideTooltipEquip() { EquipTooltip.Hide(); }
  void HideTooltipItem() { tooltipItemController.Hide(); }
  void HideTooltipSkill() { tooltipSkillController.Hide(); }
  void HidePetHouse() { petHouseController.Hide(); }
  void HideArenaChallenge() { ArenaChallenge.Hide(); }
  void HideArenaChallengePvP() { ArenaChallengePvp.Hide(); }
  void HideSummonChess() { SummonChess.Hide(); }
  void HideSantaGift() { SantaGift.Hide(); }
  void HideSlotMachine() { SlotMachine.Hide(); }
  void HideTreasureHunting() { TreasureHunting.Hide(); }
  void HideEventYolo() { EventYolo.Hide(); }
  void HideVip() { Vip.Hide(); }
  void HideEarthWheel() { EarthWheel.Hide(); }
  void HideNewbieSuperWheel() { NewbieSuperWheel.Hide(); }
  void HideSuperHeroes() { SuperHeroes.Hide(); }
  void HideLevelUp() { oLevelUp.Hide(); }
  void HideCustomizableBundle() { CustomizableBundle.Hide(); }
  void HideCheckInAnniversary() { CheckInAnniversary.Hide(); }
  void HideNewPetEvent() { NewPetEvent.Hide(); }
  void HideSecretShopping() { SecretShopping.Hide(); }
  void HidePromotionNewServer() { NewServerPromotion.Hide(); }
  void HideSetting() { settingController.Hide(); }
  void HideBoostPet() { boostPetController.Hide(); }
  void HideComebackOffer() { comebackOfferController.Hide(); }
  void HideRating() { ratingController.Hide(); }
  void HideGiftCode() { giftCodeController.Hide(); }
  void ShowChat() { chatController.Show(); }

  // These make the next opening create the screen anew.
  void DestroyCheckInSevenDay() { checkInSevenDayController.DestroyWithBundle("checkin_seven_day"); }
  void DestroySecretShopping() { SecretShopping.DestroyWithBundle("secret_shopping"); }
  void DestroyCustomizableBundle() { CustomizableBundle.DestroyWithBundle("customizable_bundle"); }
  void DestroySuperHeroes() { SuperHeroes.DestroyWithBundle("super_heroes"); }
  void DestroyNewbieMission() { NewbieMission.DestroyWithBundle("newbie_mission"); }
  void DestroyFirstPaymentGlobal() { FirstPaymentGlobal.DestroyWithBundle("first_payment_global"); }
  void DestroyPromotionNewServer() { NewServerPromotion.DestroyWithBundle("promotion_new_server"); }
  void DestroyCheckIn() { CheckInDaily.DestroyWithBundle("check_in"); }
  void DestroyCheckInVer2() { CheckInDailyVer2.DestroyWithBundle("check_in_ver2"); }
  void DestroyVideoAds() { videoAdsController.DestroyWithBundle("video_ads"); }
  void DestroySetting() { settingController.DestroyWithBundle("setting"); }
  void DestroyLethalHeroes();
  void DestroyJoinGuild() { JoinGuild.Destroy(); }
  void DestroyGuildHall();
  void hideTutorial() { tutorialController.Destroy(); }

  // Each screen, from its first opening on.
  ScreenRef<HelpGamePlay> helpGamePlay;
  ScreenRef<TowerController> towerController;
  ScreenRef<ArenaController> arenaController;
  ScreenRef<ArenaPVPController> arenaPVPController;
  ScreenRef<ArenaMenu> arenaMenu;
  ScreenRef<WorldBossController> worldBossController;
  ScreenRef<ClubWarController> clubWarController;
  ScreenRef<VideoAdsController> videoAdsController;
  ScreenRef<CheckInSevenDayController> checkInSevenDayController;
  ScreenRef<ProfileController> profileController;
  ScreenRef<SendInboxController> sendInboxController;
  ScreenRef<ChatController> chatController;
  ScreenRef<HuntGuardianController> huntGuardianController;
  ScreenRef<HelpController> helpController;
  ScreenRef<TooltipItemController> tooltipItemController;
  ScreenRef<TooltipSkillController> tooltipSkillController;
  ScreenRef<TooltipTextController> tooltipTextController;
  ScreenRef<SettingController> settingController;
  ScreenRef<RatingController> ratingController;
  ScreenRef<ComebackOfferController> comebackOfferController;
  ScreenRef<BoostPetController> boostPetController;
  ScreenRef<LoginInTutorial> loginInTutorial;
  ScreenRef<QuestDailyController> questDailyController;
  ScreenRef<CampaignController> campaignController;
  ScreenRef<TutorialController> tutorialController;
  ScreenRef<AltarController> altarController;
  ScreenRef<AcientTreasureController> acientTreasureController;
  ScreenRef<InfoUser> infoUser;
  ScreenRef<PetHouseController> petHouseController;
  ScreenRef<ForgeEquipManager> forgeEquipManager;
  ScreenRef<BagItemManager> bagItemManager;
  ScreenRef<GiftCodeController> giftCodeController;
  ScreenRef<HomeController> homeController;
  ScreenRef<AwakenPetManager> AwakenManager;
  ScreenRef<UpgradePetManager> mUpgradePet;
  ScreenRef<LevelUp> oLevelUp;
  ScreenRef<SummonPetManager> SummonPet;
  ScreenRef<MailBoxManager> MailBox;
  ScreenRef<CheckInManager> CheckInDaily;
  ScreenRef<CheckInControllerVer2> CheckInDailyVer2;
  ScreenRef<TooltipEquipController> EquipTooltip;
  ScreenRef<CashShopManager> CashShop;
  ScreenRef<MallShopManager> MallShop;
  ScreenRef<FirstPaymentManager> FirstPayment;
  ScreenRef<FirstPaymentGlobalController> FirstPaymentGlobal;
  ScreenRef<UpgradeGuardianManager> UpgradeGuardian;
  ScreenRef<EventRechargeController> EventRecharge;
  ScreenRef<BuyGoldController> BuyGold;
  ScreenRef<AchievementManager> Achievement;
  ScreenRef<JoinGuildController> JoinGuild;
  ScreenRef<GuildHallManager> GuildHall;
  ScreenRef<RechargeContinuouslyController> RechargeContinuously;
  ScreenRef<WishingWheelController> WishingWheel;
  ScreenRef<SpecialOfferController> SpecialOffer;
  ScreenRef<ExchangePetController> ExchangePet;
  ScreenRef<ArenaChallengeController> ArenaChallenge;
  ScreenRef<ArenaChallengePvpController> ArenaChallengePvp;
  ScreenRef<EventSummonChessController> SummonChess;
  ScreenRef<EventSantaGiftController> SantaGift;
  ScreenRef<EventTreasureHuntingController> TreasureHunting;
  ScreenRef<SpecialOfferNewbieController> SpecialOfferNewbie;
  ScreenRef<NewbieMissionController> NewbieMission;
  ScreenRef<SlotMachineController> SlotMachine;
  ScreenRef<EventYoloController> EventYolo;
  ScreenRef<VipController> Vip;
  ScreenRef<EarthWheelController> EarthWheel;
  ScreenRef<NewbieSuperWheelController> NewbieSuperWheel;
  ScreenRef<SuperHeroesController> SuperHeroes;
  ScreenRef<CustomizableBundleController> CustomizableBundle;
  ScreenRef<CheckInAnniversaryController> CheckInAnniversary;
  ScreenRef<NewPetEventController> NewPetEvent;
  ScreenRef<SecretShoppingController> SecretShopping;
  ScreenRef<SequentialOfferController> SequentialOffer;
  ScreenRef<PromotionNewServer> NewServerPromotion;
  ScreenRef<GiftTimeController> GiftTime;
  ScreenRef<NewPetLayout> NewPet;

  Ref<Dev1Module> dev1Module;
  Ref<Dev2Module> dev2Module;
  Ref<Dev3Module> dev3Module;
  Ref<Dev4Module> dev4Module;

  bool ENABLE_GUILD = true;
  bool ENABLE_HINT_GAME_PLAY = true;
  bool ENABLE_GUILD_BOX_RECRUIT = true;
  bool ENABLE_NEW_INFO_USER = true;
  bool USE_LOAD_LANGUAGE_V2 = false;
  std::string GameVersion;

  /// True until the home scene has loaded once after a start or a logout.
  bool FirstInitGame = true;
  /// The tutorial ended during this run.
  bool passTutorial = false;
  Action<> handleActionCompletePromote;

  /// The live-event schedule, by event key.
  JsonMap DataAllEvent;
  std::vector<Enums::InfoUserView> defaultArrayInHome{Enums::InfoUserView::Gold, Enums::InfoUserView::Gem};
  /// The popups that wait to be shown at home, one after another.
  std::vector<Action<>> listActionPopup;
  bool isLoadingPopupEvent = false;
  bool earlyEventShowed = false;

  JsonMap dataCheckInDaily;
  JsonMap dataCheckInDailyVer2;
  bool isCheckInVer2 = false;
  bool isShowNewbieMission = true;
  bool isMissionNewbieLoadComplete = false;
  RoutineHandle corotineMissionNewbie;

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void Update() override;

  void initModuleManager();
  void handleLowMemory();
  void onFocus(bool focus);
  void setTimePause();
  void checkReload();
  void callLocalNotifyNotOpenGame(bool clear);
  void onBackKey();

  void SceneLoadedHandle(const std::string& sceneName);
  void onHomeLoaded();
  void startOrEndTutorial();
  void revealHome();
  Routine revealOnceWaitsEnd();

  void reloadGame();
  void resetOtherData();
  void closeEveryScreen();
  void onReceivedMessageServer(const RealtimeObject& push);

  FIELDS(ENABLE_GUILD, ENABLE_HINT_GAME_PLAY, ENABLE_GUILD_BOX_RECRUIT, ENABLE_NEW_INFO_USER, USE_LOAD_LANGUAGE_V2,
         GameVersion, gameClientVersion)

  /// The build's number, as the first scene gives it.
  struct GameClientVersion {
    int64_t BuildVersion = 0;
    FIELDS(BuildVersion)
  } gameClientVersion;
  int64_t buildVersion = -1;
  Action<> handleActionLoadScene;
  double timePause = 0;
  float timeReload = 600;
  Ref<TimerController> mainTimerController;
  std::vector<Ref<DevModuleInteface>> ListDevModule;
};

}  // namespace vorn
