#pragma once

#include <vector>

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

class BackComponent;
class Button;
class GiftReveal;
class Grid;
class WishingWheelEffectSpecialPiece;
class WishingWheelNormal;
class WishingWheelVip;

/// The silver and gold wishing wheels: a chooser, the two wheels, the panel that reveals each spin's gifts, and the
/// presentation of rare pet pieces.
class WishingWheelController : public BasicModule {
 public:
  /// Each runs once: when the chooser or a wheel has been shown, and when the window closes. `OnReShowGUI` puts the
  /// open wheel's counters back on the top bar.
  static inline Action<> OnComplete, OnClose;
  static inline Action<> OnReShowGUI;
  static void DisposeEvent();

  static constexpr int TAB_SELECT = 0;
  static constexpr int TAB_SILVER_WHEEL = 1;
  static constexpr int TAB_GOLD_WHEEL = 2;
  /// Between two gifts of the panel.
  static constexpr float kRevealInterval = 0.3f;

  /// On the chooser (0), or straight on a wheel (1 silver, 2 gold).
  void OnShow(int quickOpenTab);
  void ShowNotifyFirstOpen();
  void CallClose();
  void OnShowPanelGift(const std::vector<JsonMap>& dataGift);
  bool IsPanelDone() const { return isShowDone; }
  bool IsPanelShown() const;
  int CurrentTab() const { return curentTab; }
  bool IsSpinning() const;
  Ref<WishingWheelEffectSpecialPiece> Presentation() const { return effectSpecialPiece; }

 private:
  void OnCreate() override;
  void onClickShowSilverWheel();
  void onClickShowGoldWheel();
  void onSilverData(const std::string& result);
  void onGoldData(const std::string& result);
  void onRevealStep(int position, const JsonMap& gift);
  void checkShowEffectSpecialGift(const JsonMap& dataGift);
  void onRevealDone();
  void onClickRunSliveWheel(int turn);
  void onClickRunGoldWheel(int turn);
  void onClosePanelGift();
  void onCloseEffectSpecialPiece();
  void onClickClose();
  void registerBack();
  std::string moduleName() const;

  Ref<Node> transSelectWheel, transNotifySilver, transNotifyGold, transBGSilver, transBGGold, transPanelGift;
  Ref<Button> btnSelectSilver, btnSelectGold, btnSilverOne, btnSilverTen, btnGoldOne, btnGoldTen, btnOKSilver,
      btnOKGold;
  Ref<WishingWheelNormal> WishingWheelSilver;
  Ref<WishingWheelVip> WishingWheelGold;
  Ref<Grid> gridLayoutGiftContainer;
  Ref<WishingWheelEffectSpecialPiece> effectSpecialPiece;
  Ref<GiftReveal> giftReveal;
  Ref<Node> giftItemView;
  FIELDS(transSelectWheel, transNotifySilver, transNotifyGold, transBGSilver, transBGGold, transPanelGift,
         btnSelectSilver, btnSelectGold, btnSilverOne, btnSilverTen, btnGoldOne, btnGoldTen, btnOKSilver, btnOKGold,
         WishingWheelSilver, WishingWheelGold, gridLayoutGiftContainer, effectSpecialPiece, giftReveal, giftItemView)

  int curentTab = TAB_SELECT;
  bool isShowDone = true;
  int shownCount = 0;
  Ref<BackComponent> backComponent;
};

}  // namespace vorn
