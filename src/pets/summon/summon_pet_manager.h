#pragma once

#include "app/basic_module.h"
#include "core/clamped.h"
#include "pets/summon/summon_open_card.h"

namespace vorn {

class BackComponent;
class Button;
class Camera;
class FadeGroup;
class SummonBallDetail;
class SummonPetEffectSpecialPiece;
class Text;

/// The summon screen: three banners, their bonuses and their drop rates. The server decides what a pull brings; the
/// screen deducts its price once that is confirmed.
class SummonPetManager : public BasicModule {
 public:
  /// Each runs once: at the end of `InitData`, half a second after the banners' answer, and on leaving.
  static inline Action<> OnStart, OnComplete, OnClose;
  /// Runs once, just before a pull is sent.
  static inline Action<> OnActionSummon;
  /// Runs whenever a reveal completes, until it is cleared.
  static inline Action<> OnActionSummonComplete;
  static void DisposeEvent();

  void InitData();
  /// Leaves at once, whatever is under way.
  void CallCloseSummon();
  void ShowSpecialPiece(const JsonMap& gift);

  // What the tutorial points at; empty when there is no such button.
  Ref<Node> GetTransformButtonReceiveSummon1() const { return singlePullButton(1); }
  Ref<Node> GetTransformButtonReceiveSummon2() const { return singlePullButton(2); }
  Ref<Node> GetTransformButtonReceiveSummon3() const { return singlePullButton(3); }
  Ref<Node> GetTransformButtonContinueSummon() const;
  Ref<EffectScaleClick> GetButtonContinueSummon() const { return summonPopupGift->ButtonSummon(); }
  Ref<Node> GetTransformSummonedCard() const;
  Ref<Node> GetTransformButtonSummonTurn() const { return nullptr; }
  /// Empty while the screen is an overlay, whose positions are screen positions already.
  Ref<Camera> ModuleCamera() const;

 private:
  enum class StatusEnum { None, Normal, RunEffect, ShowGift };

  struct RateRow {
    Ref<Node> row;
    Ref<Text> txtInfoRatio, txtRatio;
    FIELDS(row, txtInfoRatio, txtRatio)
  };

  void OnCreate() override;
  Ref<SummonBallDetail> bannerOf(int type) const;
  Ref<Node> singlePullButton(int type) const;
  static bool tutorialRuns();
  static void showGems();

  // Opening and leaving.
  void bindBanner(SummonBallDetail& banner);
  void OnGetDataInitComplete(const std::string& result);
  void updateDataInit();
  void OnGetDataUpdateComplete(const std::string& result);
  void initBanner(int type, const JsonMap& data);
  void initBanners(const JsonMap& data);
  void runEffectMainUI();
  void showMain(bool shown);
  void onCloseModule();
  void OnClickButtonHelp();

  // Pulls.
  bool beginPull(int summonID, int pulls, const char* payment);
  void handleSummonFree(int summonID);
  void handleSummonTurn(int pulls, int summonID);
  void handleSummonGem(int pulls, int summonID, bool isConfirm);
  void CallApiSummonPet(int summonID);
  void OnSummonPetComplete(const std::string& result);
  void acceptPull(const JsonMap& data, const std::vector<JsonMap>& cards, const JsonMap& balances);
  /// Takes what the pull cost from the answer: the balls left are in its balances.
  void payForPull(SummonBallDetail& banner, const JsonMap& data, const JsonMap& balances);
  void showBallDot() const;
  void runEffectShowGift(const std::vector<JsonMap>& cards);
  void callBackSummonComplete();
  bool isRevealing() const { return statusUI == StatusEnum::RunEffect || statusUI == StatusEnum::ShowGift; }
  void onClickCloseGift();
  void onClosePanelGift();

  // Refreshes, bonuses and rates.
  void onRefresh(bool isAuto);
  void onRefreshSummonPetComplete(const JsonMap& answer);
  void OnRefreshPetWeek();
  void OnRefreshPetWeekSummonPetComplete(const JsonMap& answer);
  void readProgress(const JsonMap& data);
  void showProgress();
  void OnShowTooltipBonus();
  void onReceiveProgressGift();
  void getGiftBonusComplete(const JsonMap& answer);
  void onReceiveWeekBonusGift();
  void getGiftWeekBonusComplete(const JsonMap& answer);
  JsonMap receiveBonus(const JsonMap& answer);
  void ShowBallRationByBall(int type);
  void OnCloseInfoRatio();

  std::vector<Ref<SummonBallDetail>> summonBallDetail;
  Ref<FadeGroup> cgMain, transPanelBallInfo;
  Ref<Node> transProgress, transProgressScale, transEffGift, txtInfoBonus, transInfoRatio, transTextRatioBonus;
  Ref<Text> txtProgress;
  Ref<Button> btnGiftProgress;
  /// By grade, from 1.
  std::vector<RateRow> listRatioItem;
  Ref<SummonOpenCard> summonPopupGift;
  Ref<SummonPetEffectSpecialPiece> effectSpecialPiece;
  Ref<BackComponent> backComponent;
  FIELDS(summonBallDetail, cgMain, transPanelBallInfo, transProgress, transProgressScale, transEffGift, txtInfoBonus,
         transInfoRatio, transTextRatioBonus, txtProgress, btnGiftProgress, listRatioItem, summonPopupGift,
         effectSpecialPiece)
  OPTIONAL_FIELDS(backComponent)
  OPERATIONS(onClickCloseGift, OnShowTooltipBonus, onReceiveProgressGift, ShowBallRationByBall, OnCloseInfoRatio)

  StatusEnum statusUI = StatusEnum::None;
  /// False from a pull's answer until its cards have turned.
  bool canAction = true;
  bool isLoadComplete = false;

  // The latest pull.
  int typeCurSummon = 0;
  int numTurn = 0;
  std::string typeTurn;
  SummonOpenCard::ParamPopup paramPopupGift;

  // The progress bonus.
  ClampedInt curTurn;
  ClampedInt targetTurn{10};
  /// The smallest pull that counts.
  ClampedInt requiredTurn{1};
  ClampedInt bonusPackage{1};
};

}  // namespace vorn
