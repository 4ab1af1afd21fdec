#pragma once

#include <map>
#include <string>

#include "app/basic_module.h"
#include "engine/render/sprite.h"

namespace vorn {

class BackComponent;
class Button;
class CashShopMarket;
class ColorTextToggle;
class Image;
class MallShopArena;
class MallShopMarketPermanent;
class ScrollView;
class SeasonalShop;
class ShopGuildController;
class Text;
class TimeButtonEventRecharge;
class Toggle;

/// The markets and seasonal shops, one tab each: the black market, the permanent market, the arena and guild shops,
/// and the shops of three seasonal events.
class MallShopManager : public BasicModule {
 public:
  static constexpr int TAB_SHOP_DAILY = 1, TAB_SHOP_DEFAULT = 1, TAB_SHOP_PERMANENT = 2, TAB_SHOP_ARENA = 3,
                       TAB_SHOP_GUILD = 4, TAB_SHOP_HALLOWEEN = 5, TAB_SHOP_ANNIVERSARY = 6, TAB_SHOP_HALLOWEEN_2 = 7;

  /// Each runs once: when the opened tab has its goods, and when the screen closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  /// 1 and above open that tab; below 1 the remembered one, which 0 first moves to the newest seasonal shop.
  void ShowMallShop(int tab);
  void ShowTab(int tab);
  /// Makes every tab fetch again when next shown.
  void ClearData();
  void CallCloseMallShop();

  int CurrentTab() const { return curentTab; }
  bool IsNotifyMarketShown() const;

 private:
  void OnCreate() override;
  void CheckShowEventOngoing();
  void showSeasonalTab(int tab);
  void onSeasonEnded(int tab);
  void onToggleChanged(int tab, bool isOn);
  void showTabPanel(int tab);
  void hideBackgrounds();
  void restoreBackdrop();
  void onClose();
  void setNotifyMarket(bool show);
  Ref<SeasonalShop> seasonalPanel(int tab);
  Ref<SeasonalShop>& panelOf(int tab);
  Ref<Toggle> toggleOf(int tab) const;

  Ref<Toggle> togMarketDaily, togMarketPermanent, togShopArena, togShopGuild, togShopHalloween, togShopAnniversary,
      togShopHalloween2;
  Ref<ColorTextToggle> captionHalloween, captionAnniversary, captionHalloween2;
  Ref<TimeButtonEventRecharge> timeHalloween, timeAnniversary, timeHalloween2;
  Ref<ScrollView> scrollToggle;
  Ref<CashShopMarket> cashShopMarket;
  Ref<MallShopMarketPermanent> mallShopMarketPermanent;
  Ref<MallShopArena> mallShopArena;
  Ref<ShopGuildController> shopGuild;
  Ref<Node> transEventContainer, transNotifyMarketDaily;
  Ref<Image> rimgBackGround, rimgBackGroundEventHalloween2, rimgBackGroundEvent, rimgBackGroundEventAnniversary;
  Ref<Node> transDecorateNormal, transDecorateEvent, transDecorateEventAnniversary, transDecorateEventHalloween2;
  Ref<Button> btnClose;
  FIELDS(togMarketDaily, togMarketPermanent, togShopArena, togShopGuild, togShopHalloween, togShopAnniversary,
         togShopHalloween2, captionHalloween, captionAnniversary, captionHalloween2, timeHalloween, timeAnniversary,
         timeHalloween2, scrollToggle, cashShopMarket, mallShopMarketPermanent, mallShopArena, shopGuild,
         transEventContainer, transNotifyMarketDaily, rimgBackGround, rimgBackGroundEventHalloween2,
         rimgBackGroundEvent, rimgBackGroundEventAnniversary, transDecorateNormal, transDecorateEvent,
         transDecorateEventAnniversary, transDecorateEventHalloween2, btnClose)

  Ref<BackComponent> backComponent;
  int curentTab = TAB_SHOP_DEFAULT;
  bool isOptional = true;
  std::map<std::string, Sprite> dicBgEvent;
  /// Made on their tab's first showing.
  Ref<SeasonalShop> shopHalloween, shopAnniversary, shopHalloween2;
};

}  // namespace vorn
