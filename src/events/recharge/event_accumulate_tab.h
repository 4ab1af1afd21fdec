#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "engine/base/color.h"
#include "engine/base/shared.h"
#include "engine/scene/component.h"
#include "events/event_accummulate_helper.h"
#include "ui/lists/optimize_scroll_view.h"

namespace vorn {

class Button;
class EffectFadeLoop;
class Text;

/// One gift of an accumulation milestone, ticked and tinted once the milestone is claimed.
class EventAccumulateGeneralItem : public Component {
 public:
  void ShowItemGift(const JsonMap& gift, Enums::StatusReceive status);
  void UpdateStatus(Enums::StatusReceive status);

 private:
  Ref<Node> transContainerGift, transCheckIcon;
  Color color{0.4f, 0.4f, 0.4f, 1};
  FIELDS(transContainerGift, transCheckIcon)
};

/// One milestone of an accumulation event: its gifts, the points toward it and its claim.
class EventAccumulateRow : public Component {
 public:
  Action<int> OnClickReceiveGift;
  Action<> OnClickPayment;

  void Init(int mile, int points, const EventAccummulateHelper::EventDataItem& record);
  void SetStatus(Enums::StatusReceive value);
  Enums::StatusReceive GetStatus() const { return status; }
  int GetID() const { return IdGift; }
  void RefreshLanguage();
  void OnGotoPayment();

 protected:
  /// Takes the milestone.
  virtual const char* titleKey() const = 0;
  /// The gem row swaps its backgrounds where the others dim their gifts.
  virtual bool dimsWhenDone() const { return true; }

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnReceiveGift();
  void applyStatusLook();

  Ref<Text> txtTitle, txtProgress;
  Ref<Node> transGiftContainer, transBgReceived, transProgress;
  Ref<Node> transBgNormal;
  Ref<Button> btnReceive;
  std::vector<Ref<EventAccumulateGeneralItem>> listGiftItem;
  FIELDS(txtTitle, txtProgress, transGiftContainer, transBgReceived, transProgress, btnReceive, listGiftItem)
  OPTIONAL_FIELDS(transBgNormal)

  Ref<Text> txtClaim;
  int IdGift = 0;
  Enums::StatusReceive status = Enums::StatusReceive::None;
};

class EventAccumulateRechargeItem : public EventAccumulateRow {
  const char* titleKey() const override { return "event_accumulate_recharge_quest"; }
  bool dimsWhenDone() const override { return false; }
};
class EventAccumulateSummonItem : public EventAccumulateRow {
  const char* titleKey() const override { return "event_accumulate_summon_quest"; }
};
class EventAccumulateWheelCoinItem : public EventAccumulateRow {
  const char* titleKey() const override { return "event_accumulate_wheel_coin_quest"; }
};
class EventAccumulateFameCoinItem : public EventAccumulateRow {
  const char* titleKey() const override { return "event_accumulate_fame_coin_quest"; }
};

/// The milestones of an accumulation tab, of which only the rows in view exist.
class AccumulateRowList : public OptimizeScrollView {
 public:
  /// Fills a row that comes into view with the milestone at that place.
  Action<const Ref<EventAccumulateRow>&, int> OnFillRow;

  void Show(int rows, const Ref<Node>& rowTemplate, int rowSize);
  Ref<CellView> GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) override;
  /// Empty while that row is out of view.
  Ref<EventAccumulateRow> RowAt(int dataIndex) const;
};

/// A tab that shows one accumulation event's milestones from the tracker, counts down to the event's end and claims a
/// reached milestone at a time.
class EventAccumulateTab : public Component {
 public:
  /// What tells the events apart.
  struct Member {
    const char* eventKey;
    Shared<EventAccummulateHelper::DataAccummulate>* record;
    const char* rowTemplate;
    const char* helpSetting;
    const char* module;
    const char* broadcastKey;
    enum class Go { Payment, Summon, WheelPanel, Arena } go;
  };

  Action<bool> CheckNotify;

  void InitData(const std::string& text = "");
  void OnShow();
  void ResetData();
  void resetLanguage();
  /// The row of a milestone while it is in view.
  Ref<EventAccumulateRow> VisibleRow(int id) const;

 protected:
  virtual const Member& member() const = 0;
  /// Lays the record's milestones out as rows.
  virtual void buildRows();
  /// The top bar's "+", and the rows' way to earn points.
  virtual void onPayment();
  virtual bool anyClaimable() const;
  /// After a claim that the server granted.
  virtual void markClaimed(int id, bool free);
  void OnCreate() override;
  /// Claims the milestone's gift on one track, "normal" or "bonus".
  void sendClaim(int id, bool free);
  void showTime();

  Shared<EventAccummulateHelper::DataAccummulate> dataAccumulate;
  ClampedInt payment{};
  Ref<Node> transContainerItem;

 private:
  void OnDisable() override;
  void Init();
  Routine countdown();
  void showEndPopup();
  void onReceiveGift(int id);
  void fillRow(const Ref<EventAccumulateRow>& row, int index);
  int indexOf(int id) const;
  void onClaim(const std::string& text);
  void onGo();
  void onClickInfo();
  void setPaymentAction();

  Ref<Text> txtTimeRemain;
  Ref<Node> transInfo;
  Ref<Button> btnInfo, btnGo;
  Ref<EffectFadeLoop> effectFade;
  FIELDS(txtTimeRemain, transContainerItem, transInfo, btnInfo, btnGo)
  OPTIONAL_FIELDS(effectFade)

  Ref<AccumulateRowList> listItem;
  int64_t timeNextRefresh = 0;
  int timeRemain = 0;
  int idGiftReceive = 0;
  bool isFree = true;
  std::string strTimeRemainEvent;
};

class EventAccumulateRecharge : public EventAccumulateTab {
  const Member& member() const override;
};
class EventAccumulateSummon : public EventAccumulateTab {
  const Member& member() const override;
};
class EventAccumulateWheelCoin : public EventAccumulateTab {
  const Member& member() const override;
};

/// The fame coins' tab has no behaviour of its own: no toggle opens it.
class EventAccumulateFameCoin : public Component {};

}  // namespace vorn
