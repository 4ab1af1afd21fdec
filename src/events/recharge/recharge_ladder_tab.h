#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class ServiceHelper;
class Text;

/// One rung of a recharge ladder: its gifts, the amount toward it, and a claim or a way to earn it.
class RechargeLadderItem : public Component {
 public:
  Action<int> OnClickReceiveGift;
  Action<> OnClickPayment;

  /// `titleKey` takes the milestone; an empty one writes the wins title of the glory ladder.
  void Init(int mile, int curPayment, const JsonMap& data, std::string titleKey);
  void SetStatus(Enums::StatusReceive value);
  Enums::StatusReceive GetStatus() const { return status; }
  int GetID() const { return IdGift; }
  void RefreshLanguage();
  void UpdateUIByStatus();

 private:
  void OnCreate() override;
  void OnEnable() override;
  void onClickReceive();
  void onClickPayment();

  Ref<Text> txtTitle, txtProgress;
  Ref<Node> transGiftContainer;
  Ref<Button> btnReceive, btnPayment;
  Ref<Node> transEff;
  FIELDS(txtTitle, txtProgress, transGiftContainer, btnReceive, btnPayment)
  OPTIONAL_FIELDS(transEff)

  Ref<Text> txtClaim;
  int IdGift = 0;
  Enums::StatusReceive status = Enums::StatusReceive::None;
  std::string titleKey;
};

class EventRechargeDailyItem : public RechargeLadderItem {};
class EventRevolveWeeklyItem : public RechargeLadderItem {};
class EventHoardLimitItem : public RechargeLadderItem {};
class EventAccumulateGloryItem : public RechargeLadderItem {};

/// A tab that shows one of the server's recharge or win ladders: it fetches the ladder, keeps it until the day, week
/// or event turns, claims one rung at a time and tells its host whether a rung is still waiting.
class RechargeLadderTab : public Component {
 public:
  /// What tells one ladder from another.
  struct Kind {
    enum class Turn {
      Refetch,  // the ladder starts again: fetch it
      Expire,   // the event is over: its alert
    };

    const char* eventKey;
    void (ServiceHelper::*info)(const Action<const std::string&>&);
    void (ServiceHelper::*claim)(const Action<const std::string&>&, int);
    /// The answer's seconds until the ladder turns, and its amount so far.
    const char* endField = "time_reset";
    const char* amountField = "payment";
    const char* rowTemplate;
    /// Takes the milestone; empty for the wins title.
    const char* titleKey = "recharge_accumulate_reach";
    const char* module;
    const char* broadcastKey;
    /// Played on a claim when not empty.
    const char* claimSound = "";
    /// Analytics, sent when not empty.
    const char* paymentClick = "";
    const char* claimEvent = "";
    /// The tab number in the recharge window.
    int IDEvent;
    Turn turn = Turn::Refetch;
    /// Scrolls only with more rows than this; none when negative.
    int stillRows = -1;
    /// Rows are rebuilt at every showing; an answer that comes while hidden builds nothing.
    bool rebuildOnShow = false;
    /// The rows lead to the stored-team arena rather than to the cash shop, and the top bar's "+" is left alone.
    bool goesToArena = false;
  };

  Action<bool> CheckNotify;

  void OnShow();
  /// Shows an info answer that the host already holds.
  void InitData(const std::string& text);
  void ResetData() { DataInit = {}; }
  /// Drops the data, and fetches again at once while on screen.
  void ResetEvent();
  void ResetUI() {}
  void OnGotoPayment();
  void OnReceiveGift(int id);
  Ref<RechargeLadderItem> GetEventItem(int id) const;
  void resetLanguage();
  bool HasData() const { return static_cast<bool>(DataInit); }

  /// The "data" of the last info answer; empty when the next showing fetches.
  JsonMap DataInit;

 protected:
  virtual const Kind& kind() const = 0;

 private:
  void OnCreate() override;
  void OnDisable() override;
  void onInfo(const std::string& text);
  void loadItemEvent();
  void startCountdown();
  Routine countdown();
  void onTurned(bool askForEvents);
  void onClaim(const std::string& text);
  void setPaymentAction();
  bool anyClaimable() const;

  Ref<Text> txtTimeRemain;
  Ref<Node> transContainerItem;
  FIELDS(txtTimeRemain, transContainerItem)

  std::vector<Ref<RechargeLadderItem>> listItem;
  int timeRemain = 0;
  int64_t timeNextRefresh = 0;
  ClampedInt payment{};
  int idGiftReceive = 0;
};

class EventRechargeDailyLayout : public RechargeLadderTab {
  const Kind& kind() const override;
};
class EventRechargeDailyVer2Layout : public RechargeLadderTab {
  const Kind& kind() const override;
};
class EventRevolveWeekly : public RechargeLadderTab {
  const Kind& kind() const override;
};
class EventHoardLimitLayout : public RechargeLadderTab {
  const Kind& kind() const override;
};
class EventHoardLimitVer2Layout : public RechargeLadderTab {
  const Kind& kind() const override;
};
class EventAccumulateGloryController : public RechargeLadderTab {
  const Kind& kind() const override;
};

}  // namespace vorn
