#pragma once

#include "core/ask_when_due.h"
#include "core/json.h"
#include "engine/base/action.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class Image;
class Text;
struct SummonedPieces;

/// One banner of the summon screen. It sends nothing itself: its stock decides which callback a press calls.
class SummonBallDetail : public Component {
 public:
  static constexpr int BALL_GREEN = 1;
  /// Gives only pets of the day's element, and takes no gems.
  static constexpr int BALL_PURPLE = 2;
  /// Its pulls count towards the two bonuses.
  static constexpr int BALL_RED = 3;

  /// `icons` stand in the order earth, water, fire, thunder, dark, light. An unknown letter gives the first.
  static Sprite getSpriteByBranch(const std::vector<Sprite>& icons, const std::string& letter);

  void Init(const JsonMap& record);
  /// Redraws the stock, the prices and the red dots.
  void SetQuantityBall();
  /// Takes the count of balls left from the answer of a pull paid with them.
  void TakeBallsLeft(ClampedInt left);
  /// The week's pulls. Ignored once the week's bonus has been claimed.
  void SetCurrentTurn(ClampedInt turns);
  // For pulling again; a single pull then asks no confirmation.
  void OnClickOne() { pullOne(/*confirm=*/false); }
  void OnClickTen();

  Ref<Node> GetTransformButtonOne() const;
  Ref<Node> GetTransformButtonTen() const;

  int TypeBall = BALL_GREEN;
  ClampedInt Quantity;
  bool IsFree = false;
  // In gems.
  ClampedInt CostOne, CostTen, CostReset, CostResetPetWeek;
  /// The drop rates.
  JsonList DataRatio;

  /// Given the banner's type.
  Action<int> OnClickTurnFreeAction, OnClickTurnOneAction, OnClickTurnTenAction;
  /// Given the type, and whether to ask first.
  Action<int, bool> OnClickGemOneAction, OnClickGemTenAction;
  /// True when the countdown has ended, false for the player's press.
  Action<bool> OnCallRefresh;
  Action<> OnCallRefreshPetWeek, OnReceiveWeekBonusGift;

 private:
  enum class StatusReceive { None, Claimable, Claimed };

  void OnCreate() override;
  void initElement(const JsonMap& record);
  void initWeekBonus(const JsonMap& record);
  void initFreePull(int seconds);
  void loadBonusPet(const SummonedPieces& bonus);
  void showBonusPicture(const Ref<Image>& image, Sprite picture);
  void showWeekCount();
  void hideWeekCountdown();
  void hideCountdowns();
  void SetIsFree(bool isFree);
  void showPrice(const Ref<Text>& text, const Ref<Image>& icon, int pulls, ClampedInt gems);
  bool paysWithGems(int pulls) const;

  Routine runTimer();
  Routine runTimerRefreshBranch();
  Routine runTimerRefreshWeekBonus();

  void pullOne(bool confirm);
  void onClickBtnFree() { OnClickTurnFreeAction(TypeBall); }
  void onClickRefresh();
  void onClickRefreshPetWeek();
  void onClickReceiveBonus();

  std::vector<Sprite> listSprBall, listSprBallIcon, listBranch;
  Sprite iconGem;
  Ref<Text> txtName, txtQuantity, txtCostOne, txtCostTen, txtTimeRemain;
  Ref<Image> imgSummonBall, imgCostOne, imgCostTen;
  Ref<Button> btnFreeTurn, btnOneTurn, btnTenTurn;
  Ref<Node> transNotifyOneTurn, transNotifyTenTurn;
  FIELDS(TypeBall, listSprBall, listSprBallIcon, listBranch, iconGem, txtName, txtQuantity, txtCostOne, txtCostTen,
         txtTimeRemain, imgSummonBall, imgCostOne, imgCostTen, btnFreeTurn, btnOneTurn, btnTenTurn, transNotifyOneTurn,
         transNotifyTenTurn)

  // The purple banner's parts, and the red one's.
  Ref<Node> transRefresh;
  Ref<Text> txtRefresh;
  Ref<Image> imgBranch;
  Ref<Node> transWeekBonusBox, transEffWeekBonus;
  Ref<Text> txtQuantiyPieceBonus, txtTurnBonus, txtTimeRemainBonus;
  Ref<Image> imgPetFrame, imgPet;
  OPTIONAL_FIELDS(transRefresh, txtRefresh, imgBranch, transWeekBonusBox, transEffWeekBonus, txtQuantiyPieceBonus,
                  txtTurnBonus, txtTimeRemainBonus, imgPetFrame, imgPet)
  OPERATIONS(onClickRefresh, onClickRefreshPetWeek, onClickReceiveBonus)

  // In seconds.
  int timeRemain = 0, timeRefreshBranch = 0, timeRefreshWeekBonus = 0;
  AskWhenDue asksForElement;
  ClampedInt curTurn, turnMaxBonus;
  StatusReceive sttBonus = StatusReceive::None;
  int idPetBonus = 0;
};

}  // namespace vorn
