#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Canvas;
class InfoUserItem;
class Text;
class TimerController;

/// The one top resource bar, `MainGameController::infoUser`. A screen that comes to the front calls `ClearAction`, then
/// `AddAction` for each counter that it wants, then `MainGameController::ShowInfoUserVer2`.
class InfoUser : public Component, public InertTaps {
 public:
  using Kind = Enums::InfoUserView;

  /// The counters to show, each with what its "+" does.
  static inline std::map<Kind, Action<>> DicAction;
  /// One-shot hooks of the gold "+" while `ENABLE_NEW_INFO_USER` is off: at the press, and when its screen has loaded.
  static inline Action<> OnClick, OnClickLate;

  static void ClearAction() { DicAction.clear(); }
  static void AddAction(Kind type, Action<> action) { DicAction[type] = std::move(action); }
  static void DisposeEvent();

  /// An empty list hides every counter, but leaves the bar as visible as it was.
  void ShowInfoUser(std::vector<Kind> listShow, int sortingOrder);
  /// Shows the registered counters.
  void ShowInfoUser(int sortingOrder, bool isHome);
  void HideUserInfo() { SetActive(false); }
  /// Whether the gold counter is on screen.
  bool IsShow() const;
  void CacheListShowing();
  void ReshowFromCacheList();
  /// Adds a counter for any item, until the next show.
  void CreateNewInfo(const std::string& itemKey, int value, Action<> actionButtonPlus);
  void ShowTimer(const std::string& text);
  /// A counter without an item to show has no tooltip, and the gem "+" leads nowhere new while the cash shop's gems are
  /// in front.
  std::string_view WhyTapInertBelow(const Node& control) const override;

  // The red dot of the gold counter, which lights when the countdown ends.
  void InitTimeBuyGold(int timeRemain);
  void ShowGoldNotify(bool isShow);

  // Hooks of the gem "+" while `ENABLE_NEW_INFO_USER` is off.
  Action<> ActionClickPayment, OnActionWhenPlus;
  void AddActionClickPayment(Action<> action) { ActionClickPayment = std::move(action); }
  void ClearActionClickPayment() { ActionClickPayment.Clear(); }

  // These write a counter's text, whether or not it is on screen.
  /// The player's current stock.
  void Refresh(Kind kind);
  void ShowValue(Kind kind, int64_t value);
  void ShowGold(int64_t value) { ShowValue(Kind::Gold, value); }
  void ShowGem(int value) { ShowValue(Kind::Gem, value); }
  void ShowStoneWater(int value) { ShowValue(Kind::StoneWater, value); }
  void ShowStoneFire(int value) { ShowValue(Kind::StoneFire, value); }
  void ShowStoneEarth(int value) { ShowValue(Kind::StoneEarth, value); }
  void ShowStoneThunder(int value) { ShowValue(Kind::StoneThunder, value); }
  void ShowStoneLight(int value) { ShowValue(Kind::StoneLight, value); }
  void ShowStoneDark(int value) { ShowValue(Kind::StoneDark, value); }
  void ShowStoneEvolve(int value) { ShowValue(Kind::StoneEvolve, value); }
  void ShowStoneTicketGuardian(int value) { ShowValue(Kind::TicketGuardian, value); }
  void ShowFruitGuardian(int value) { ShowValue(Kind::FruitGuardian, value); }
  void ShowFlowerGuardian(int value) { ShowValue(Kind::FlowerGuardian, value); }
  void ShowGemSoul(int value) { ShowValue(Kind::GemSoul, value); }
  void ShowArenaCoin(int value) { ShowValue(Kind::ArenaCoin, value); }
  void ShowGuildCoin(int value) { ShowValue(Kind::GuildCoin, value); }
  void ShowSilverWheel(int value) { ShowValue(Kind::SilverWheel, value); }
  void ShowGoldWheel(int value) { ShowValue(Kind::GoldWheel, value); }
  void ShowCandyHalloween(int value) { ShowValue(Kind::CandyHalloween, value); }
  void ShowElixir(int value) { ShowValue(Kind::Elixir, value); }
  void ShowArenaTickter(int value) { ShowValue(Kind::ArenaTicket, value); }
  void ShowSnowflake(int value) { ShowValue(Kind::Snowflake, value); }
  void ShowOdinCoin(int value) { ShowValue(Kind::OdinCoin, value); }
  void ShowCloverCoin(int value) { ShowValue(Kind::CloverCoin, value); }
  void ShowCarrot(int value) { ShowValue(Kind::Carrot, value); }
  void ShowAtlantisCoin(int value) { ShowValue(Kind::AtlantisCoin, value); }
  void ShowOceanCoin(int value) { ShowValue(Kind::OceanCoin, value); }
  void ShowCandle(int value) { ShowValue(Kind::Candle, value); }
  void ShowJuice(int value) { ShowValue(Kind::Juice, value); }
  void ShowCreamCake(int value) { ShowValue(Kind::CreamCake, value); }
  void showBattleTicket(int value) { ShowValue(Kind::BattleTicket, value); }
  void ShowCandyHalloween2(int value) { ShowValue(Kind::CandyHalloween2, value); }
  void ShowCakeHalloween2(int value) { ShowValue(Kind::CakeHalloween2, value); }
  void ShowJuiceHalloween2(int value) { ShowValue(Kind::JuiceHalloween2, value); }
  void ShowCandyXmas(int value) { ShowValue(Kind::CandyXmas, value); }
  void ShowCandleXmas(int value) { ShowValue(Kind::CandleXmas, value); }
  void ShowBellXmas(int value) { ShowValue(Kind::BellXmas, value); }
  void ShowFaceTiger(int value) { ShowValue(Kind::FaceTiger, value); }
  void ShowHeadLion(int value) { ShowValue(Kind::HeadLion, value); }
  void ShowGodOfWealth(int value) { ShowValue(Kind::GodOfWealth, value); }
  void ShowLegendStone(int value) { ShowValue(Kind::LegendStone, value); }

 private:
  void OnCreate() override;
  Ref<Node> rowOf(Kind kind) const;
  void showCounter(Kind kind);
  static bool plusLeadsSomewhere(Kind kind);
  /// The gem "+" would show again the cash shop's gems, which are in front, so a tap on it does nothing.
  static bool gemPlusShowsWhatIsInFront();
  void removeDynamicRows();

  void onClickPlus(Kind kind);
  static void processAction(Kind kind);
  void followLegacyRoute(Kind kind);
  void onClickGoldPlus();
  void onClickGemPlus();

  Ref<Node> transParent;
  Ref<Canvas> canvas;
  /// By kind. A counter's row is its text's parent.
  std::vector<Ref<Text>> txtCounters;
  Ref<Text> txtPowerTimer;
  Ref<InfoUserItem> prefabInfoItem;
  FIELDS(transParent, canvas, txtCounters, txtPowerTimer, prefabInfoItem)

  std::vector<Ref<Node>> listTrans;
  std::map<Kind, Ref<Node>> dicButtonPlus;
  std::vector<Ref<InfoUserItem>> listInfoDynamic;
  Ref<Node> transGoldNotify;
  Ref<TimerController> timerControllerGold;
  std::vector<Kind> currentList, cacheList;
  int currentOrder = 0;
  int cacheOrder = 0;
  bool cacheActive = false;
};

}  // namespace vorn
