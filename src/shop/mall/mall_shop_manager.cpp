/*
 * Runs the mall screen, in which tabs share one backdrop and one panel is shown at a time.
 * ShowMallShop reads the running events, settles which tab to open and passes it to ShowTab, while
 * a tap arrives through onToggleChanged; both end in showTabPanel, which hides the panels, resets
 * the backdrop and shows the chosen one. The event table links each seasonal tab to its event
 * data, its panel template and its picture in dicBgEvent. A panel's IsInit flag decides whether it
 * fetches again, so closing and reloading work by clearing flags. OnComplete and OnClose are
 * static and are emptied as they run.
 */
#include "shop/mall/mall_shop_manager.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "engine/assets/bundle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "events/recharge/time_button_event_recharge.h"
#include "home/back_component.h"
#include "home/home_controller.h"
#include "shop/mall/cash_shop_market.h"
#include "shop/mall/coin_shops.h"
#include "shop/mall/mall_shop_market_permanent.h"
#include "shop/mall/seasonal_shop.h"
#include "shop/mall/seasonal_shops.h"
#include "ui/widgets/color_text_toggle.h"

namespace vorn {

REGISTER_COMPONENT(MallShopManager)
ON_RELOAD(MallShopManager::DisposeEvent)

namespace {

constexpr int kBackBarOrder = 10;
// Scrolling starts with the fifth visible toggle.
constexpr int kTogglesBeforeScrolling = 4;
// An event with no tab of its own: while it runs, its picture replaces the normal backdrop behind
// the tabs.
constexpr const char* kBackgroundEvent = "background_shop_event";

MainGameController& router() { return MainGameController::Instance(); }

JsonMap configOf(const JsonMap& event) { return event.GetDictionary("config"); }

/// A seasonal shop's tab: its event, and the template of its panel.
struct SeasonalTab {
  int tab;
  // Both the key of the event's data in the router and the key of its picture in dicBgEvent, so
  // the two lookups must use the same string.
  const char* event;
  const char* templateName;
};

// In the order in which their countdowns and pictures are set up.
constexpr SeasonalTab kSeasonalTabs[] = {
    {MallShopManager::TAB_SHOP_ANNIVERSARY, "shop_anniversary", "ShopAnniversaryLayout"},
    {MallShopManager::TAB_SHOP_HALLOWEEN, "shop_ocean", "MallShopHalloween"},
    {MallShopManager::TAB_SHOP_HALLOWEEN_2, "shop_halloween_v2", "ShopHalloween2Layout"},
};

// A tab outside the table gets the first row, the anniversary, so callers pass only seasonal tabs.
const SeasonalTab& seasonOf(int tab) {
  for (const SeasonalTab& season : kSeasonalTabs) {
    if (season.tab == tab) return season;
  }
  return kSeasonalTabs[0];
}

/// After a reload every tab fetches again.
void clearMallData() {
  // The router holds no mall until the screen has been made, and then there is nothing to clear.
  if (router().MallShop) router().MallShop->ClearData();
}

ON_RELOAD(clearMallData)

}  // namespace

// The callbacks are static and outlive the screen, so without this one queued before a reload
// would run at a later opening.
void MallShopManager::DisposeEvent() {
  OnClose.Clear();
  OnComplete.Clear();
}

void MallShopManager::OnCreate() {
  // Looked up before CheckNotify is subscribed below, since setNotifyMarket uses the node without
  // a null check.
  transNotifyMarketDaily = togMarketDaily->GetNode()->FindDeep("notify");
  backComponent = GameUtilities::CreateBackComponent(GetNode());
  backComponent->InitData(Bind(this, &MallShopManager::onClose), {}, kBackBarOrder);
  btnClose->OnClick += Bind(this, &MallShopManager::onClose);
  // Relies on the tab constants running from 1 to 7 without a gap. The lambda copies the tab, so
  // each toggle reports its own number.
  for (int tab = TAB_SHOP_DAILY; tab <= TAB_SHOP_HALLOWEEN_2; ++tab) {
    toggleOf(tab)->OnValueChanged += Bind(this, [this, tab](bool isOn) { onToggleChanged(tab, isOn); });
  }
  cashShopMarket->CheckNotify += Bind(this, &MallShopManager::setNotifyMarket);
}

// Any number without a case, TAB_SHOP_DAILY included, gives the daily toggle; ShowTab relies on
// this to recognise an unknown tab.
Ref<Toggle> MallShopManager::toggleOf(int tab) const {
  switch (tab) {
    case TAB_SHOP_PERMANENT:
      return togMarketPermanent;
    case TAB_SHOP_ARENA:
      return togShopArena;
    case TAB_SHOP_GUILD:
      return togShopGuild;
    case TAB_SHOP_HALLOWEEN:
      return togShopHalloween;
    case TAB_SHOP_ANNIVERSARY:
      return togShopAnniversary;
    case TAB_SHOP_HALLOWEEN_2:
      return togShopHalloween2;
    default:
      return togMarketDaily;
  }
}

void MallShopManager::ShowMallShop(int tab) {
  // Must be set before CheckShowEventOngoing, which moves curentTab to a seasonal shop only when
  // this is true.
  isOptional = tab == 0;
  SetActive(true);
  CheckShowEventOngoing();
  // A tab of 1 or more overrides what the event check chose. With 3 the arena opens even during a
  // season; with 0 and only shop_ocean running, the check has set curentTab to 5 and that stays.
  curentTab = tab < 1 ? curentTab : tab;
  ShowTab(curentTab);
  router().HideHome();
  AddActionBack(Bind(this, &MallShopManager::onClose));
}

// Brings toggles, backdrop, countdowns and the remembered tab in line with the events running now.
// It runs on every opening, before the tab is shown, because it may change curentTab. The arena
// toggle is not touched, as no event governs it here.
void MallShopManager::CheckShowEventOngoing() {
  const MainGameController& game = router();
  togMarketDaily->SetActive(static_cast<bool>(game.GetDataEventByKey("market_black")));
  togMarketPermanent->SetActive(static_cast<bool>(game.GetDataEventByKey("market_black_permanent")));
  togShopGuild->SetActive(static_cast<bool>(game.GetDataEventByKey("club_shop")));
  for (const SeasonalTab& season : kSeasonalTabs) {
    const int tab = season.tab;
    toggleOf(tab)->SetActive(static_cast<bool>(game.GetDataEventByKey(season.event)));
  }

  hideBackgrounds();
  // Pictures of an earlier opening are dropped before showSeasonalTab starts loading those of the
  // events still running.
  dicBgEvent.clear();
  if (const JsonMap background = game.GetDataEventByKey(kBackgroundEvent)) {
    rimgBackGroundEventHalloween2->SetActive(true);
    StartRoutine(AssetURLHelper::LoadTextureEventSeason(configOf(background).GetString("texture_name"),
                                                        Bind(this, [this](const Sprite& picture) {
                                                          // A failed load hands back an empty picture, and the
                                                          // image then keeps the sprite it had.
                                                          if (picture)
                                                            rimgBackGroundEventHalloween2->SetSprite(picture);
                                                        })));
  } else {
    rimgBackGround->SetActive(true);
    transDecorateNormal->SetActive(true);
  }

  const bool anySeason = game.GetDataEventByKey("shop_halloween_v2") || game.GetDataEventByKey("shop_anniversary") ||
                         game.GetDataEventByKey("shop_ocean");
  // The order of the branches is the priority when several seasons run: with shop_anniversary and
  // shop_ocean both on, a call with 0 opens tab 6, not 5. The last branch handles a remembered
  // seasonal tab after all seasons are over, for example 6, which goes back to 1.
  if (game.GetDataEventByKey("shop_halloween_v2")) {
    if (isOptional) curentTab = TAB_SHOP_HALLOWEEN_2;
  } else if (game.GetDataEventByKey("shop_anniversary")) {
    if (isOptional) curentTab = TAB_SHOP_ANNIVERSARY;
  } else if (game.GetDataEventByKey("shop_ocean")) {
    if (isOptional) curentTab = TAB_SHOP_HALLOWEEN;
  } else if (!anySeason && curentTab >= TAB_SHOP_HALLOWEEN) {
    curentTab = TAB_SHOP_DEFAULT;
  }

  for (const SeasonalTab& season : kSeasonalTabs) {
    // Only for a running event, because showSeasonalTab reads the end date from its data.
    if (game.GetDataEventByKey(season.event)) showSeasonalTab(season.tab);
  }
  if (const JsonMap market = game.GetDataEventByKey("market_black"); market && market.GetInt("is_notify") == 1) {
    setNotifyMarket(true);
  }
  int visible = 0;
  // Counted after the toggles have been switched above. Daily, permanent, arena and guild make 4
  // and stay fixed; one seasonal tab makes 5 and lets the list scroll.
  for (int tab = TAB_SHOP_DAILY; tab <= TAB_SHOP_HALLOWEEN_2; ++tab) visible += toggleOf(tab)->ActiveSelf() ? 1 : 0;
  scrollToggle->SetVertical(visible > kTogglesBeforeScrolling);
}

void MallShopManager::showSeasonalTab(int tab) {
  const SeasonalTab& season = seasonOf(tab);
  const JsonMap event = router().GetDataEventByKey(season.event);
  const Ref<TimeButtonEventRecharge> time = tab == TAB_SHOP_HALLOWEEN     ? timeHalloween
                                            : tab == TAB_SHOP_ANNIVERSARY ? timeAnniversary
                                                                          : timeHalloween2;
  const Ref<ColorTextToggle> caption = tab == TAB_SHOP_HALLOWEEN     ? captionHalloween
                                       : tab == TAB_SHOP_ANNIVERSARY ? captionAnniversary
                                                                     : captionHalloween2;
  // The countdown reports back with its own tab, so seasons that end at different times are closed
  // separately.
  time->InitTime(SecondsUntil(event.GetLong("end_date").Value()), Bind(this, [this, tab] { onSeasonEnded(tab); }));
  const std::string name = configOf(event).GetString("name_event");
  // Without a name in the config the caption keeps its present text.
  if (!name.empty() && caption->TextChange()) caption->TextChange()->SetText(Localised(name));
  const std::string picture = configOf(event).GetString("texture_name");
  if (picture.empty()) return;
  const std::string key = season.event;
  StartRoutine(AssetURLHelper::LoadTextureEventSeason(picture, Bind(this, [this, key](const Sprite& loaded) {
                                                        // The picture arrives later and is only stored.
                                                        // showTabPanel looks for it when the tab is shown,
                                                        // so a tab shown before then keeps the common
                                                        // backdrop until its next showing.
                                                        if (loaded) dicBgEvent[key] = loaded;
                                                      })));
}

// Takes an ended season off the screen while the mall is open. A player on that tab is moved to
// the default one; on another tab only the toggle and the backdrop change.
void MallShopManager::onSeasonEnded(int tab) {
  router().GetAllEventsOngoing();
  toggleOf(tab)->SetActive(false);
  if (curentTab == tab) ShowTab(TAB_SHOP_DEFAULT);
  // Comes after ShowTab, which sets a backdrop of its own through restoreBackdrop; the normal one
  // has the last word here.
  hideBackgrounds();
  transDecorateNormal->SetActive(true);
  rimgBackGround->SetActive(true);
}

void MallShopManager::ShowTab(int tab) {
  const Ref<Toggle> toggle = toggleOf(tab);
  // An unknown number becomes the daily tab: 9 yields the daily toggle, so curentTab is stored as
  // 1 and not 9.
  curentTab = toggle == togMarketDaily ? TAB_SHOP_DAILY : tab;
  // Set before showTabPanel, which ignores a tab whose toggle is off, and without notifying, so
  // that onToggleChanged does not run for a change made in code.
  toggle->SetIsOnWithoutNotify(true);
  showTabPanel(curentTab);
  // A panel that waits for its goods may have taken the callbacks already, as the permanent market
  // does, and then none are left to run here. Otherwise they run at once.
  OnComplete.Take()();
}

void MallShopManager::onToggleChanged(int tab, bool isOn) {
  // Switching tabs also reports the toggle that goes off, and a tap on the open tab needs no new
  // showing.
  if (!isOn || tab == curentTab) return;
  curentTab = tab;
  showTabPanel(tab);
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

void MallShopManager::hideBackgrounds() {
  for (const Ref<Image>& image :
       {rimgBackGround, rimgBackGroundEventHalloween2, rimgBackGroundEvent, rimgBackGroundEventAnniversary}) {
    image->SetActive(false);
  }
  for (const Ref<Node>& decoration :
       {transDecorateNormal, transDecorateEvent, transDecorateEventAnniversary, transDecorateEventHalloween2}) {
    decoration->SetActive(false);
  }
}

// Chooses between the background event's picture and the normal backdrop, undoing what a seasonal
// tab put up. The normal image and its decoration are switched together.
void MallShopManager::restoreBackdrop() {
  transDecorateNormal->SetActive(false);
  rimgBackGround->SetActive(false);
  rimgBackGroundEventHalloween2->SetActive(false);
  if (router().CheckEventIsRunning(kBackgroundEvent)) {
    rimgBackGroundEventHalloween2->SetActive(true);
  } else {
    rimgBackGround->SetActive(true);
    transDecorateNormal->SetActive(true);
  }
}

void MallShopManager::showTabPanel(int tab) {
  if (!toggleOf(tab)->IsOn()) return;
  cashShopMarket->SetActive(false);
  mallShopMarketPermanent->SetActive(false);
  mallShopArena->SetActive(false);
  shopGuild->SetActive(false);
  // Seasonal panels are null until their tab is first shown.
  for (const Ref<SeasonalShop>& panel : {shopHalloween, shopAnniversary, shopHalloween2}) {
    if (panel) panel->SetActive(false);
  }
  rimgBackGroundEventHalloween2->SetActive(false);
  rimgBackGroundEventAnniversary->SetActive(false);
  rimgBackGroundEvent->SetActive(false);
  // Must precede the seasonal part below, which replaces this backdrop when the event has a
  // picture.
  restoreBackdrop();

  const auto logView = [](const char* event) { VornSDKController::Instance().LogEventWithLevel(event); };
  switch (tab) {
    case TAB_SHOP_PERMANENT:
      mallShopMarketPermanent->OnShowMarket();
      return logView("shop_material_pet_view");
    case TAB_SHOP_ARENA:
      mallShopArena->OnShowShop();
      return logView("shop_arena_view");
    case TAB_SHOP_GUILD:
      shopGuild->OnShowShop();
      return logView("shop_guild_view");
    // Seasonal tabs leave the switch because their panel may still have to be made; the other
    // cases return after logging the view.
    case TAB_SHOP_HALLOWEEN:
    case TAB_SHOP_ANNIVERSARY:
    case TAB_SHOP_HALLOWEEN_2:
      break;
    default:
      cashShopMarket->OnShowMarket();
      return logView("shop_market_view");
  }
  const Ref<SeasonalShop> panel = seasonalPanel(tab);
  // The template could not be loaded: the player has been told, and the tab stays without a panel.
  if (!panel) return;
  panel->OnShowShop();
  if (const auto picture = dicBgEvent.find(seasonOf(tab).event); picture != dicBgEvent.end()) {
    rimgBackGround->SetActive(false);
    transDecorateNormal->SetActive(false);
    rimgBackGroundEventHalloween2->SetActive(false);
    rimgBackGroundEvent->SetActive(true);
    rimgBackGroundEvent->SetSprite(picture->second);
  }
}

// Returns a reference to the field so that seasonalPanel can store the new panel in it. Every tab
// other than 5 and 6 maps to shopHalloween2.
Ref<SeasonalShop>& MallShopManager::panelOf(int tab) {
  return tab == TAB_SHOP_HALLOWEEN ? shopHalloween : tab == TAB_SHOP_ANNIVERSARY ? shopAnniversary : shopHalloween2;
}

Ref<SeasonalShop> MallShopManager::seasonalPanel(int tab) {
  Ref<SeasonalShop>& panel = panelOf(tab);
  if (panel) return panel;
  const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName("mall_shop");
  const Ref<Node> prefab = bundle ? bundle->LoadTemplate(seasonOf(tab).templateName) : nullptr;
  if (!prefab) {
    // The field stays null on this path, so the next showing tries the bundle again.
    ShowNotAvailable();
    return nullptr;
  }
  const Ref<Node> created = prefab->Clone(transEventContainer);
  created->SetScale(1);
  created->SetLocalPosition({0, 0});
  return panel = created->Get<SeasonalShop>();
}

// Only clears the flags; the rows on screen stay until the panel's next showing, which fetches.
void MallShopManager::ClearData() {
  cashShopMarket->IsInit = false;
  mallShopMarketPermanent->IsInit = false;
  mallShopArena->IsInit = false;
  shopGuild->IsInit = false;
  for (const Ref<SeasonalShop>& panel : {shopHalloween, shopAnniversary, shopHalloween2}) {
    if (panel) panel->IsInit = false;
  }
}

void MallShopManager::onClose() {
  // Passes the market's notify mark on to the home screen. CallCloseMallShop does not do this, so
  // closing through the router skips it.
  if (router().homeController) router().homeController->CheckShopNotify(IsNotifyMarketShown());
  CallCloseMallShop();
}

void MallShopManager::CallCloseMallShop() {
  // Seasonal stock is fetched anew at each opening of the mall, while the markets, arena and guild
  // keep theirs until ClearData.
  for (const Ref<SeasonalShop>& panel : {shopHalloween, shopAnniversary, shopHalloween2}) {
    if (panel) panel->IsInit = false;
  }
  RemoveBasicModule();
  // Runs before the mall is hidden, so a callback that shows the home screen does so while the
  // mall is still up.
  OnClose.Take()();
  SetActive(false);
}

void MallShopManager::setNotifyMarket(bool show) { transNotifyMarketDaily->SetActive(show); }

bool MallShopManager::IsNotifyMarketShown() const { return transNotifyMarketDaily->ActiveSelf(); }

// These panels open inside another screen. Each entry gives the reason for having no route, then a
// screen and the path of a node in it; the last three start from event screens.
SCREEN_WITHOUT_ROUTE(CashShopMarket, "a tab of the mall shop", {"MallShop", {"MallShopLayout/togMarketDaily"}})
SCREEN_WITHOUT_ROUTE(MallShopMarketPermanent, "a tab of the mall shop",
                     {"MallShop", {"MallShopLayout/togMarketPermanent"}})
SCREEN_WITHOUT_ROUTE(MallShopArena, "a tab of the mall shop", {"MallShop", {"MallShopLayout/togShopArena"}})
SCREEN_WITHOUT_ROUTE(ShopGuildController, "a tab of the mall shop", {"MallShop", {"MallShopLayout/togShopGuild"}})
SCREEN_WITHOUT_ROUTE(ShopAnniversaryLayout, "a tab of the mall shop",
                     {"EventSummonChess", {"EventSummonChessLayout/Open/Row/btnPlus"}})
SCREEN_WITHOUT_ROUTE(ShopHalloween2Controller, "a tab of the mall shop",
                     {"CheckInAnniversary", {"CheckInAnniversaryLayout/Window/Panel/Body/btnShop"}})
SCREEN_WITHOUT_ROUTE(ShopHalloweenLayout, "a tab of the mall shop", {"EventSlotMachine", {"SlotMachineLayout/btnShop"}})

}  // namespace vorn
