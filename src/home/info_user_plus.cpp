// What the top bar's "+" buttons do. Screens register their own actions; the fixed routes here serve only while
// `ENABLE_NEW_INFO_USER` is off.

#include "app/sound_controller.h"
#include "home/home_controller.h"
#include "home/home_support.h"
#include "home/info_user.h"
#include "modes/arena/arena_controller.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "pets/guardian/upgrade_guardian_manager.h"
#include "rewards/wheels/wishing_wheel_controller.h"
#include "shop/altar/altar_controller.h"
#include "shop/buy_gold_controller.h"
#include "shop/mall/mall_shop_manager.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert_buy.h"

namespace vorn {

using namespace HomeSupport;

namespace {

using Kind = InfoUser::Kind;
using Main = MainGameController;

// Routes a tap on a "+" to the screen where that currency is earned or bought. onClickPlus checks
// whether the tap may pass, then hands it to a registered action or to the fixed routes. Those
// routes mostly share one pattern: handlers are hung on the target screen's static events, and
// then the screen is asked to show, so the old screens go away when the new one reports that it is
// ready. ShopVisit gathers such handlers for the gem and gold shops, together with what follows
// when the shop closes.
constexpr int kBarOrder = 100;
constexpr int kGemTab = 2;
constexpr int kWheelCoinTab = 1;
constexpr int kDefaultTab = -1;

Action<> showBar(std::vector<Kind> kinds) { return Routed(&Main::ShowInfoUser, kinds, kBarOrder); }

/// For the close of a screen that opens now: back to the town if that is what the player sees.
Action<> backToTownIfShown() { return Town() && Town()->IsShowHome() ? Routed(&Main::ShowHome) : Action<>(); }

void hidePopupBuy() { PopupController::Instance().HidePopupBuy(); }

/// Hides a mode's lobby with the popups that may stand over it.
Action<> leaveLobby(void (Main::*hide)()) {
  // Only the member pointer is captured. The router is looked up when the action runs, which may
  // be well after the tap.
  return [hide] {
    (Router().*hide)();
    hidePopupBuy();
    PopupController::Instance().HideLineUp();
  };
}

void leavePetScreens() {
  Router().HideUpgradePet({});
  Router().HidePetHouse();
}

void goToAltarFromPets() {
  // Attached before ShowAltar, so the handler is in place however soon the altar completes. Until
  // then the pet screens stay up.
  AltarController::OnInitComplete += [] {
    Router().HideUpgradePet({});
    Router().HideUpgradeAwakenPet();
    Router().HidePetHouse();
  };
  Router().ShowAltar();
}

void goToArenaFromShop(bool hideQuests) {
  ArenaController::OnComplete += Routed(&Main::HideMallShop);
  // True only for ArenaCoin; the other coins that lead here leave the daily quests alone.
  if (hideQuests) ArenaController::OnComplete += Routed(&Main::HideQuestDaily);
  ArenaController::OnComplete += showBar({});
  Router().ShowArenaPVE();
}

void goToWheelCoinShop() {
  Action<> onClose = backToTownIfShown();
  if (Router().WishingWheel.IsOpen()) {
    MallShopManager::OnComplete += Routed(&Main::HideWishingWheel);
    // Assigned, not added: the wheel is hidden once the mall completes, so closing the mall must
    // lead to the town even though the town was not showing at the time of the tap.
    onClose = Routed(&Main::ShowHome);
  }
  Router().ShowMallShop(kWheelCoinTab, onClose);
}

void goToGoldWheel() {
  WishingWheelController::OnComplete += Routed(&Main::HideMallShop);
  WishingWheelController::OnComplete += showBar({Kind::Gem, Kind::GoldWheel});
  if (Town()) Town()->OnShowWishingWheelGold();
}

/// What runs when a shop has loaded over the open screens, and when it closes again.
struct ShopVisit {
  Action<> onLoaded;
  // Worked out as the ShopVisit is built, so it reflects whether the town showed at the tap,
  // before anything is hidden.
  Action<> onClose = backToTownIfShown();

  // Does nothing for a screen that is not open. For an open one, the screen is left only when the
  // shop has loaded, and closing the shop then leads to the town, since the screen that was
  // underneath is gone.
  void Replaces(const ScreenSlot& screen, const Action<>& leave) {
    if (!screen.IsOpen()) return;
    onLoaded += leave;
    onClose += Routed(&Main::ShowHome);
  }
};

}  // namespace

// The order of the checks matters. Arena tickets pass even during the tutorial, and LegendStone
// goes to the gold wheel whatever the flag says. With the flag on, the fixed routes are no
// fallback: a kind without a registered action does nothing.
void InfoUser::onClickPlus(Kind kind) {
  PlayButtonSound();
  if (kind != Kind::ArenaTicket && !TutorialIsOver()) return;
  if (kind == Kind::Gem && gemPlusShowsWhatIsInFront()) return;
  if (kind == Kind::LegendStone) return goToGoldWheel();
  if (Router().ENABLE_NEW_INFO_USER) return processAction(kind);
  followLegacyRoute(kind);
}

void InfoUser::processAction(Kind kind) {
  if (DicAction.contains(kind)) DicAction[kind]();
}

void InfoUser::followLegacyRoute(Kind kind) {
  Main& router = Router();
  switch (kind) {
    case Kind::Gold:
      return onClickGoldPlus();
    case Kind::Gem:
      return onClickGemPlus();
    case Kind::StoneFire:
      router.ShowCampaign();
      return leavePetScreens();
    case Kind::StoneEvolve:
      router.ShowTower();
      return leavePetScreens();
    case Kind::FruitGuardian:
    case Kind::FlowerGuardian:
      router.ShowHuntGuardian();
      // Cleared before the hide, so that a callback left for an ordinary close cannot run and open
      // something over the guardian hunt.
      UpgradeGuardianManager::OnCloseCallBack.Clear();
      return router.HideUpgradeGuardian();
    case Kind::GemSoul:
      return goToAltarFromPets();
    case Kind::GuildCoin:
      // Taken out before the mall is hidden, or its close could bring up the daily quests over the
      // guild.
      MallShopManager::OnClose -= Routed(&Main::ShowQuestDaily);
      router.ShowGuild();
      return router.HideMallShop();
    case Kind::GoldWheel:
      return goToWheelCoinShop();
    case Kind::ArenaCoin:
    case Kind::CandyHalloween:
    case Kind::Snowflake:
    case Kind::OdinCoin:
    case Kind::CloverCoin:
    case Kind::Carrot:
    case Kind::AtlantisCoin:
    case Kind::OceanCoin:
      return goToArenaFromShop(kind == Kind::ArenaCoin);
    case Kind::Elixir:
      if (router.ExchangePet.IsOpen()) AltarController::OnInitComplete += Routed(&Main::HideExchangePet);
      return router.ShowAltar();
    case Kind::ArenaTicket:
      return ArenaController::OnBuyTicket();
    default:
      return;
  }
}

void InfoUser::onClickGemPlus() {
  OnActionWhenPlus();
  // A payment action that is set takes the tap over completely, and the cash shop is not opened
  // from here.
  if (ActionClickPayment) return ActionClickPayment();

  Main& router = Router();
  ShopVisit visit;
  visit.onClose += WishingWheelController::OnReShowGUI;
  if (router.MallShop) (visit.onLoaded = Routed(&Main::HideMallShop)) += Routed(&Main::HideQuestDaily);
  // This assignment drops the close actions gathered so far: closing the cash shop reopens the
  // mall, whose own close leads home. Both mall lines must stay above the Replaces calls, because
  // an assignment after them would discard what they added.
  if (router.MallShop.IsOpen()) visit.onClose = Routed(&Main::ShowMallShop, kDefaultTab, Routed(&Main::ShowHome));
  visit.Replaces(router.huntGuardianController,
                 leaveLobby(&Main::HideHuntGuardian) += showBar({Kind::Gold, Kind::Gem}));
  visit.Replaces(router.SummonPet, Routed(&Main::HideSummon));
  visit.Replaces(router.arenaController, leaveLobby(&Main::HideArena));
  visit.Replaces(router.campaignController, Routed(&Main::HideCampaign));
  if (router.WishingWheel.IsOpen()) {
    // The popup's close action is cleared so that hiding it later does not run it. The wheel
    // itself is not hidden here.
    PopupAlertBuy::OnActionClose.Clear();
    visit.onLoaded += hidePopupBuy;
  }
  visit.Replaces(router.mUpgradePet, [] {
    UpgradePetManager::OnActionClose.Clear();
    Router().ForceHideUpgradePet();
  });
  if (router.BuyGold.IsOpen()) router.HideBuyGold();
  if (router.SpecialOffer.IsOpen()) router.HideSpecialOffer();
  router.ShowCashShop(kGemTab, visit.onClose, visit.onLoaded, false);
  ActionClickPayment();
}

void InfoUser::onClickGoldPlus() {
  OnClick.Take()();
  Main& router = Router();
  ShopVisit visit;
  visit.Replaces(router.huntGuardianController, leaveLobby(&Main::HideHuntGuardian));
  visit.Replaces(router.arenaController, leaveLobby(&Main::HideArena));
  // Leaves before any handler is attached, so a tap while the gold shop is open does not pile up
  // handlers on its events or take OnClickLate.
  if (router.BuyGold.IsOpen()) return;
  if (router.SpecialOffer.IsOpen()) router.HideSpecialOffer();
  visit.onLoaded += showBar({Kind::Gold, Kind::Gem});
  visit.onLoaded += OnClickLate.Take();
  // Both events are filled before ShowBuyGold. With the arena open and the town hidden, loading
  // hides the arena lobby and shows the gold and gem bar, and closing runs ShowHome.
  BuyGoldController::OnClose += visit.onClose;
  BuyGoldController::OnComplete += visit.onLoaded;
  router.ShowBuyGold();
}

}  // namespace vorn
