#pragma once

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/enums.h"
#include "core/json.h"
#include "core/player/home_state.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "home/data_gate.h"

namespace vorn {

class Camera;
class Canvas;
class HomeDecorEvent;
class HomeGateManager;
class HomeNotifyManager;
class Image;
class ScrollView;
class ScrollerHorizontal;
class Sortable;
class Text;
class TimerController;
class UserAvatar;
class VipIconTitle;
class WaitHold;
struct PointerEvent;

/// The home town: its buildings, the player's column, the bottom bar and the event icons. There is one for each load of
/// the home scene, in `MainGameController::homeController`, which is empty meanwhile.
class HomeController : public Component, public HomeState {
 public:
  using DataGate = vorn::DataGate;

  /// The red dot of each kind on the current town.
  static inline std::map<Enums::RedDotNotify, Ref<Node>> dicNotify;
  static inline Action<Enums::RedDotNotify, bool> OnNotifyCheck;
  /// What a press on the pointing hand opens.
  static inline Action<> onClickGoModuleWithFocusHand;

  static void DisposeEvent();

  // Showing and hiding.
  void ShowHome();
  void HideHome();
  bool IsShowHome() const { return homeLayout && homeLayout->ActiveInTree(); }
  bool HomeIsActive() const { return homeLayout->ActiveSelf(); }
  void ShowLevelInHome();
  void ShowInfoInHome();
  void ShopIconVipInHome();
  void SetScrollHomeMax();
  void SetScrollHomeMin();
  void SetScrollHomePosition(float pos);
  void SetSizeBgBottomRight(int width);
  void ShowTransformTopRight() { transfromTopRight->SetActive(true); }
  void ShowButtonComeback(bool isShow) { btnComeback->SetActive(isShow); }
  /// Sets the sorting orders of the campaign portal's two layers; -1 restores one.
  void ChangeLayerCampaign(int orderFront, int orderCircle);

  // Red dots.
  /// Needs no town. A cached state also shows on the towns that are built later.
  static void DispatchNotify(Enums::RedDotNotify type, bool isShow, bool isCache);
  void HideAllNotify();
  void CheckNotifyTree();
  void ShowChatNotify(bool isShow);
  void ShowMailBoxNotify(bool isShow);
  void CheckInDailyNotify(bool isShow);
  void CheckInDailyNotifyVer2(bool isShow);
  void CheckEventNotify(bool isShow);
  void CheckExploreNotify(bool isShow);
  void CheckForgeNotify(bool isShow);
  void CheckUpgradeNotify(bool isShow);
  void CheckGuardianNotify(bool isShow);
  void CheckRechargeContinuouslyNotify(bool isShow);
  void CheckSpecialOfferNotify(bool isShow);
  void CheckBagItemNotify(bool isShow);
  void CheckShopNotify(bool isShow);
  void CheckQuestNotifyTutorial(bool isShow);
  void CheckNotifyArenaPVP(bool isShow);
  void CheckCheckInSevenDayNotify(bool isShow);
  void CheckQuestNotify();
  void CheckAchievementNotify();
  void CheckPetHouseNotify(int count);
  void ShowVideoAdsNotify(bool isShow, const std::string& text);
  /// Gives the red dots that are switched directly the states that the towns before were last given.
  void ShowRememberedDots();
  void onCheckStatusEventCheckInSevenDay(const JsonMap& answer);

  // The last chat line. Name and message show literally.
  void ShowLastChat(const std::string& userName, const std::string& msg);
  void HideLastChat();

  // Countdowns, in seconds.
  void CheckTimerArenaSkill();
  void CheckShowBannerClubWarInHome();
  void InitTimeCustomizableBundle(int timeRemain);
  void InitTimePromotionNewServer(int timeRemain);
  void InitTimeSecretShopping(int timeRemain);
  void InitTimeExplore(int timeRemain);
  void InitTimeSummon(int timeRemain);
  void showTimerAcientTreasure();
  // The town has nothing to show for these.
  void CheckTimerHellGate() {}
  void ShowBannerClubWar(int season) {}
  void UpdateLanguage() {}

  // Event icons and seasonal looks.
  void ShowButtonSuperHeroes(int idPet);
  void ShowButtonLethalHeroes(int idPet);
  void ShowButtonNewPetEvent(int idPet);
  void ShowButtonCheckIn(int bossId);
  void InitIconEventPrizeRush(const std::string& key);
  void CheckUpdateIconShop();
  void ShowSnowFlake(bool isShow) { goSnowFlake->SetActive(isShow); }
  void ShowHomeDecor(const JsonMap& dataEvent);
  void CheckNotifyExpandEvent();
  void CheckNotifyNextEvent();
  void CheckShowButtonNextEvent();
  static bool GetNotifyActiveSelf(Enums::RedDotNotify type);

  // The hand that points at a newly unlocked building, and the idle watch.
  void ShowGUIUnlockModule(const std::string& module);
  void CallHideHandFocus();
  void ResetTimeIdle();

  // These open a screen as its button would.
  void CallShowCampaign() { showCampaign(); }
  void CallShowUpgrade() { showUpgrade(); }
  void CallShowAltar() { onShowAltar(); }
  void CallShowTree() { onShowTree(); }
  void CallShowForge() { showForge(); }
  void CallShowPetHouse() { showPetHouse(); }
  void CallShowSummon();
  void CallShowArenaPVE();
  void CallShowArenaPVP() { showArenaPVP(); }
  void CallShowTower();
  void OnShowWishingWheelGold() { onShowWishingWheelGold(); }
  void OnShowWheelPanel() { onShowWheelPanel(); }
  /// False while an action waits for the home scene to load.
  bool AllowHomeClick() const;

  // Handlers that the town binds to no control of its own.
  void onShowAltar();
  void onShowAcientTreasure();
  void onShowGuardian();
  void onShowWorldBoss();
  void onShowArenaSkill();
  void onShowHellGate();
  void onShowArenaPVP();
  void onShowUpgrade();
  void onShowClubWar();
  void onJoinClubWar();
  void onShowRechargePackage();
  void onChangeSound();
  void onClickSpaceGate();
  void onClickDropdownEvent();
  void TestCP() { onShowCampaign(); }

  // Anchors, for pointing hands and for showing and hiding icons.
  Ref<Node> HomeLayout() const { return homeLayout; }
  Ref<Camera> HomeCamera() const { return homeCamera; }
  Ref<Node> EventPagePos() const { return eventPagePos; }
  Ref<Node> EventBannerPos() const { return eventBanner; }
  Ref<Node> TransformCampaign() const { return btnCampaign->Parent()->Parent(); }
  Ref<Node> TransformTower() const { return btnTower->Parent()->Parent(); }
  Ref<Node> TransformPetHouse() const { return btnPet->Parent(); }
  Ref<Node> TransformExchangeLegend() const { return TransformPetHouse(); }
  Ref<Node> TransformNewbieMission() const { return btnNewbieMission->Parent(); }
  Ref<Node> TransformSummon() const { return btnSummon; }
  Ref<Node> TransformQuestDaily() const { return btnQuest; }
  Ref<Node> TransformFirstPayment() const { return btnFirstPayment; }
  Ref<Node> TransformFirstPaymentGlobal() const { return btnFirstPaymentGlobal; }
  Ref<Node> TransformHoard() const { return btnHoard; }
  Ref<Node> TransformCheckInSevenDay() const { return btnCheckInSevenDay; }
  Ref<Node> TransformEvent() const { return btnEvent; }
  Ref<Node> TransformSpecialOffer() const { return btnSpecialOffer; }
  Ref<Node> TransformSpecialOfferNewbie() const { return btnSpecialOfferNewbie; }
  Ref<Node> TransformRechargeContinuously() const { return btnRechargeContinuously; }
  Ref<Node> TransformGiftCode() const { return btnGiftCode; }
  Ref<Node> TransformShop() const { return btnShop; }
  Ref<Node> TransformAchievement() const { return btnAchievement; }
  Ref<Node> TransformSantaGift() const { return btnSantaGift; }
  Ref<Node> TransformChessMaster() const { return btnChessMaster; }
  Ref<Node> TransformSlotMachine() const { return btnSlotMachine; }
  Ref<Node> TransformTreasureHunting() const { return btnTreasureHunting; }
  Ref<Node> TransformYolo() const { return btnYolo; }
  Ref<Node> TransformEarthWheel() const { return btnEarthWheel; }
  Ref<Node> TransformNewbieSuperWheel() const { return btnNewbieSuperWheel; }
  Ref<Node> TransformSuperHeroes() const { return btnSuperHeroes; }
  Ref<Node> TransformCheckInAnniversary() const { return btnCheckInAnniversary; }
  Ref<Node> TransformSequentialOffer() const { return btnSequentialOffer; }
  Ref<Node> TransformNewPetEvent() const { return btnNewPetEvent; }
  Ref<Node> TransformEventTournament() const { return btnEventTournament; }
  Ref<Node> TransformPrizeRush() const { return btnPrizeRush; }
  Ref<Node> TransformLethalHeroes() const { return btnLethalHeroes; }
  Ref<Node> TransformLandWar() const { return btnLandWar; }
  Ref<Node> TransformCustomizableBundle() const { return btnCustomizableBundle; }
  Ref<Node> TransformPromotionNewServer() const { return btnNewServer; }
  Ref<Node> TransformSecretShopping() const { return btnSecretShopping; }
  Ref<Node> TransformVideoAds() const { return transformVideoAds; }
  Ref<Node> TransformGiftTimeContainer() const { return transformGiftTime; }

  Ref<HomeNotifyManager> homeNotifyManager;
  Ref<HomeDecorEvent> homeDecorEvent;
  Ref<HomeGateManager> homeGateManager;
  Ref<ScrollerHorizontal> scrollerHorizontal;

 private:
  /// When a press is ignored. The intro is the tutorial's steps 100 and 400; waiting is `AllowHomeClick` being false.
  enum class Guard { Intro, Waiting, IntroOrWaiting, Strict, Campaign };
  struct Control;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  // Building the town.
  void initHomeLayout();
  void initComponent();
  void bindCanvases();
  void bindBuildings();
  void bindLeftColumn();
  void bindBottomBar();
  void bindEventArea();
  void setFirstVisibility();
  void bindControls(const Ref<Node>& root, std::span<const Control> controls);
  void showLockLevel();
  void addAnimation();
  void removeAnimation();

  // Red dots.
  /// The checks behind the red dots that are switched directly run for the first town after a start, so the states
  /// that they gave are kept for the towns that are built later.
  static inline std::vector<std::pair<Ref<Node> HomeController::*, bool>> rememberedDots;
  void showRemembered(Ref<Node> HomeController::*dot, bool isShow);
  void onCheckNotifyInHome(Enums::RedDotNotify type, bool isShow);
  void checkEventAndNotify();
  void checkAllNotify();
  void checkNotifyWorldBoss();

  // The hand and the idle watch.
  void clickModuleHandFocus();
  void checkTimeIdle();
  void onCheckActionIdle();
  void checkNextRecommendModule();
  void ShowGUIRecommendModule(const std::string& module) {}

  // The event icons.
  void showPetIcon(const Ref<Node>& icon, int idPet, bool mayBeGuardian);
  void onClickExpandListEvent();
  /// Shows or folds the extra icons; the back key folds them while they are out.
  void setExpandEvent(bool expanded);
  void showAllEventExpand();
  void hideAllEventExpand();
  void onClickNextEvent();
  std::vector<Ref<Node>> getAllButtonEventActive() const;
  int getNextIndexEvent() const;
  Ref<Node> getGameobjectEventByIndex(int index) const;

  // Gate popups.
  void onShowWheelPanel();
  void onShowCreationTower();
  void onShowArena();
  void showGateArena();
  void onClickMysteryLand();
  Routine enumeratorClickMysteryLand(WaitHold overlay);
  void hidePopupGate();

  // Presses.
  bool blocked(Guard guard) const;
  /// Unless the guard blocks the press, plays the click and gives true.
  bool accepts(Guard guard) const;
  void onBuildingDown(const PointerEvent& event);
  void showCampaign();
  void showUpgrade();
  void showForge();
  void showArenaPVP();
  void showPetHouse();
  void showExchangeLegend();
  void onShowCampaign();
  void onShowClub();
  void onShowLandWar();
  void onShowForge();
  void onShowTower();
  void onShowSummon();
  void onShowWishingWheel();
  void onShowTree();
  void onShowWishingWheelGold();
  void onShowWishingWheelSilver();
  void onShowMyInfo();
  void onShowSetting();
  void onShowInbox();
  void onShowGiftCode();
  void onShowNews();
  void onShowCheckInDaily();
  void onShowSpecialOfferNewbie();
  void onShowCheckInSevenDay();
  void onShowComebackEvent();
  void onShowPromotionNewServer();
  void onShowChat();
  void onShowVideoAds();
  void onShowPetHouse();
  void onShowExchangeLegend();
  void onShowBag();
  void onShowShop();
  void onShowNewbieMission();
  void onShowAchievement();
  void onShowQuestDaily();
  void onShowCashShop();
  void onShowVipCard();
  void onShowShopGem();
  void onShowFameWheel();
  void onShowFirstPayment();
  void onShowFirstPaymentGlobal();
  void onShowHoard();
  void onShowRechargeContinuously();
  void onShowSpecialOffer();
  void onShowChessMaster();
  void onShowSantaGift();
  void onShowSlotMachine();
  void onShowTreasureHunting();
  void onShowEventYolo();
  void onShowEventEarthWheel();
  void onShowEventNewbieSuperWheel();
  void onShowCheckInAnniversary();
  void onShowNewPetEvent();
  void onShowSequentialOffer();
  void onShowEventTournament();
  void onShowPrizeRush();
  void onShowSuperHeroes();
  void onShowCustomizableBundle();
  void onShowSecretShopping();
  void onShowLethalHeroes();

  Ref<Node> homeLayout, eventPagePos, eventBanner, goSnowFlake;
  Ref<Camera> homeCamera, cameraMain;
  std::vector<Sprite> sprites;
  Ref<Node> canvasUI, canvasBuilding, canvasHandFocus, transformHand, eventTriggerModule;

  // Buildings.
  Ref<Node> btnCampaign, btnArena, btnGuild, btnCreationTower, btnLandWar, btnTower, btnSummon, btnAcientTreasure,
      btnWishingWheel, btnMysteryLand, btnTree, btnBlacksmith, transformWishingWheelPanel;
  Ref<Sortable> canvasCampaignFront, sortCampaignCircle;
  int defaultCampaignFront = 0;
  int defaultCampaignCircle = 0;
  std::vector<Ref<Node>> transformsMoving;
  std::vector<RoutineHandle> floatingDelays;
  bool isPlayAnimationButtonHome = false;
  RoutineHandle mysteryLandWait;

  // The left column.
  Ref<UserAvatar> homeAvatar;
  Ref<VipIconTitle> vipIconTitle;
  Ref<Node> btnSetting, btnInbox, btnGiftCode, btnNews, btnCheckinDaily, btnSpecialOfferNewbie, btnComeback,
      btnNewServer, btnCheckInSevenDay, transformVip, transformGiftTime;

  // The bottom bar.
  Ref<Node> imageBottomRight, btnChat, transformVideoAds, btnVideoAds, transformLastChat, transformBannerClubWar,
      btnPet, btnExChangeLegend, btnBag, btnShop, btnNewbieMission, btnClub, btnAchievement, btnQuest;
  RoutineHandle enumeratorHideLastChat;

  // The event area. The fold-down list exists only in a layout that has one.
  Ref<ScrollView> scrollEvent;
  Ref<Node> transfromTopRight, btnEvent, btnNextEvent, btnFameWheel, btnVipCard, btnShopGem, btnExpandEvent,
      transImageExpand, transformEvent, btnDropdown;
  Ref<Node> btnFirstPayment, btnFirstPaymentGlobal, btnHoard, btnRechargeContinuously, btnSpecialOffer, btnChessMaster,
      btnSantaGift, btnSlotMachine, btnTreasureHunting, btnYolo, btnEarthWheel, btnNewbieSuperWheel,
      btnCheckInAnniversary, btnNewPetEvent, btnSequentialOffer, btnEventTournament, btnPrizeRush, btnSuperHeroes,
      btnCustomizableBundle, btnSecretShopping, btnLethalHeroes;
  bool isExpandEvent = false;
  bool isExpand = true;
  bool allowExpand = true;

  // The red dots that have no kind. The last two are for a scene to give.
  Ref<Node> notifyQuest, notifyCheckinDaily, notifyCheckinDailyVer2, notifyBox, notifyChat, notifyVideo, notifyEvent,
      notifyRechargeContinuously, notifyShop, notifyExplore, notifyPetHouse, notifyForge, notifyGuardian,
      notifyAchievement, notifyBag, notifySpecialOffer, notifyUpgrade, notifyArenaPVP;

  Ref<TimerController> timerControllerExplore, timerControllerSummon, timerControllerAcient, timerControllerArenaSkill,
      timerControllerTree, timerControllerIdle, timerControllerClubWar, timerControllerCustomizableBundle,
      timerControllerSecretShopping, timerControllerPromotionNewServer;

  OPTIONAL_FIELDS(notifyUpgrade, notifyArenaPVP)
};

}  // namespace vorn
