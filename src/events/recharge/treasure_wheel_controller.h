#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/json.h"
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "ui/rewards/claims_by_tap.h"
#include "ui/wheels/wheel_spin.h"

namespace vorn {

class Button;
class Image;
class ServiceHelper;
class Text;
class UIFader;

/// One milestone of a treasure wheel's spin total, with its bonus.
class TreasureWheelBonusItem : public ClaimsByTap {
 public:
  Action<int> OnClickReceive;

  void Init(int id, const JsonMap& data);
  Enums::StatusReceive Status() const { return status; }
  void SetStatus(Enums::StatusReceive value);
  int GetID() const { return ID; }
  void OnClickItem();
  bool CanClaimByTap() const override { return status == Enums::StatusReceive::Claim; }

 private:
  void OnCreate() override;
  void OnEnable() override;
  void showLook();

  Ref<Text> txtMile;
  Ref<Node> transGiftContainer, transEffectReceive;
  Ref<Button> btnItem;
  int ID = 0;
  Enums::StatusReceive status = Enums::StatusReceive::None;
};

/// The lights round the second treasure wheel: a random twinkle at rest, a chase while it turns.
class TreasureWheelEffectLight : public Component {
 public:
  void RunEffectIdle();
  void RunEffectSpin();
  void Stop();

 private:
  void OnDisable() override;
  void showAllDark();
  void twinkle(int run);
  void chase(int run, int light);

  std::vector<Ref<Image>> imgLights;
  FIELDS(imgLights)

  int length = 0;
  /// Ends the running effect when it changes.
  int runs = 0;
  Tween sequenceEff;
};

/// A won gift dropping into the window's gift panel.
class TreasureWheelGiftItem : public Component {
 public:
  /// Shows a gift that has been applied already.
  void AddGift(const JsonMap& dataGift);

 private:
  Ref<Node> transGiftContainer;
  Ref<UIFader> uiFader;
  FIELDS(transGiftContainer, uiFader)
};

/// A twelve-sector wheel paid for with gems: one spin or ten, a sector that the server chooses, and bonuses for the
/// spin total.
class TreasureWheelController : public Component {
 public:
  /// What tells the two wheels apart.
  struct Kind {
    const char* eventKey;
    void (ServiceHelper::*load)(const Action<const std::string&>&);
    void (ServiceHelper::*spin)(const Action<const std::string&>&, int);
    void (ServiceHelper::*claim)(const Action<const std::string&>&, int);
    /// Where the gems go, for the wallet's report.
    const char* gemPosition;
  };

  Action<bool> CheckNotify, CheckWheelRunning;
  Action<const std::vector<JsonMap>&> OnShowGiftWheel;

  void OnShowWheel();
  void ResetData() { IsInit = false; }
  bool IsStarted() const { return isStarted; }
  void OnClickTurn(int turn);
  void OnClickBonusItem(int idMile);

  int NumTurn() const { return numTurn; }
  int Cost(int turn) const { return turn == 1 ? COST_1_TURN : COST_10_TURN; }
  float WheelAngle() const { return circle.Angle(); }
  float FinalAngle() const { return circle.Target(); }
  float ArrowAngle() const { return arrow.Angle(); }
  const std::vector<Ref<TreasureWheelBonusItem>>& Bonuses() const { return listTransBonus; }

 protected:
  virtual const Kind& kind() const;
  /// The light ring, which only the second wheel has.
  virtual void lightsIdle() {}
  virtual void lightsSpin() {}

 private:
  void OnCreate() override;
  void Update() override;
  void OnDisable() override;
  void onLoad(const std::string& text);
  void onSpin(const std::string& text);
  void onClaim(const std::string& text);
  void TurnWheel(int index);
  void spinShowGiftTenTurn();
  void wheelStopped();
  void finishCutShort();
  void handOver();
  void setButtons(bool interactable);
  void showTurns();
  void showPrices();
  Routine timer();
  void onEventOver();
  void updateDataNotify(bool isShow);
  bool anyClaimable() const;

  Ref<Button> btnTurnTen, btnTurnOne;
  Ref<Node> transCircleGift, transArrow;
  std::vector<Ref<Node>> listTransItems;
  std::vector<Ref<TreasureWheelBonusItem>> listTransBonus;
  Ref<Text> txtTurn, txtTimeRemain;
  Ref<Text> txtCostOne, txtCostTen;
  FIELDS(btnTurnTen, btnTurnOne, transCircleGift, transArrow, listTransItems, listTransBonus, txtTurn, txtTimeRemain)
  OPTIONAL_FIELDS(txtCostOne, txtCostTen)

  WheelSpin circle, arrow;
  /// The scale of a sector's gift while it fits its sector.
  float sectorGiftScale = 1;
  bool isStarted = false;
  bool IsInit = false;
  /// The spin's gifts have gone to the panel.
  bool isHandedOver = true;
  int timeRemain = 0;
  int64_t timeNextRefresh = 0;
  int COST_10_TURN = 450;
  int COST_1_TURN = 50;
  int typeTurn = 1;
  int TurnCost = 0;
  int numTurn = 0;
  std::vector<JsonMap> listGiftReceive;
  Tween handOverLater;
};

class TreasureWheelVer2Controller : public TreasureWheelController {
 private:
  const Kind& kind() const override;
  void lightsIdle() override;
  void lightsSpin() override;

  Ref<TreasureWheelEffectLight> effLight;
  FIELDS(effLight)
};

}  // namespace vorn
