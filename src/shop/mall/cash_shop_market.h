#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

class Button;
class CashShopMarketItem;
class Text;

/// The black market: a stock that the server draws, with one free item at most, redrawn for a ticket or for gems.
class CashShopMarket : public BasicModule {
 public:
  static constexpr int kMostTickets = 5;
  /// Runs once, when the rows are shown.
  static inline Action<> onComplete;
  static void DisposeEvent();

  /// Whether the mall's red dot of the tab should show.
  Action<bool> CheckNotify;
  /// The stock has been fetched; cleared by a redraw and by the mall on a reload.
  bool IsInit = false;

  void OnShowMarket();
  void OnClickTabUnstable();
  int Tickets() const { return turnReset.Value(); }
  const std::vector<Ref<CashShopMarketItem>>& Rows() const { return listMarketItem; }

 private:
  void OnCreate() override;
  void OnDisable() override;
  void requestStock();
  void onGetDataComplete(const std::string& result);
  void showRows();
  void showCaption();
  void startCountdown();
  Routine countdown();
  void onClickItem(int id);
  void buyItem(int id);
  void onBuyComplete(const std::string& result);
  void onClickRefresh();
  void sendReset();
  void onResetComplete(const std::string& result);

  std::vector<Ref<CashShopMarketItem>> listMarketItem;
  Ref<Node> transLayoutItem;
  /// The words before the countdown and the countdown: there is nothing to wait for with every ticket in hand.
  Ref<Node> goNextTicket;
  Ref<Button> btnRefresh;
  Ref<Text> txtButtonRefresh, txtTimeRemain;
  FIELDS(listMarketItem, transLayoutItem, goNextTicket, btnRefresh, txtButtonRefresh, txtTimeRemain)

  JsonList DataRandom;
  ClampedInt turnReset{};
  int timeRemain = 0;
  ClampedLong timeNextRefresh{};
  ClampedInt configTimeReset{10800};
  ClampedInt configPriceReset{};
  int curTab = 0;
  int curBuyID = 0;
  /// Taken at the tap, for an answer that arrives after the stock has been drawn again.
  int curBuyPrice = 0;
  std::string curBuyPriceType;
  int curBuyType = 0;
};

}  // namespace vorn
