/*
 * Declares the arena tab and its rows. A row keeps two independent statuses, free and bonus, and
 * reports clicks by milestone id; the tab owns the package state, copies it into the rows and
 * overrides the base's building, paying and claim marking.
 */
#pragma once

#include <string>
#include <vector>

#include "events/recharge/event_accumulate_tab.h"

namespace vorn {

/// One milestone of the arena's accumulation: a free gift, and a bonus gift that the event's package opens.
class EventAccumulatePvpItem : public Component {
 public:
  // Carry the milestone id to the tab; the row raises them only while the matching status is
  // Claim.
  Action<int> OnClickReceiveGift, OnClickReceiveGiftBonus;

  void Init(int mile, int points, const EventAccummulateHelper::EventDataItem& record, bool isActive);
  void OnCheckVisibleAlert();
  void SetStatus(Enums::StatusReceive value);
  void SetStatusBonus(Enums::StatusReceive value);
  void UpdateActivePackage(bool active);
  Enums::StatusReceive GetStatus() const { return status; }
  Enums::StatusReceive GetStatusBonus() const { return statusBonus; }
  int GetID() const { return IdGift; }
  // Tested after a purchase, so that a milestone without a bonus gift is not made claimable.
  bool HasBonusGift() const { return !dataGiftBonus.IsNullOrEmpty(); }

 private:
  void OnCreate() override;
  void OnReceiveGift();
  void OnReceiveGiftBonus();

  Ref<Text> txtPoint;
  Ref<Node> transGiftContainer, transGiftContainerBonus;
  Ref<Button> btnFree, btnBonus;
  Ref<Node> transAlertFree, transAlertPackage, transLockPackage;
  FIELDS(txtPoint, transGiftContainer, transGiftContainerBonus, btnFree, btnBonus, transAlertFree, transAlertPackage,
         transLockPackage)

  JsonMap dataGift, dataGiftBonus;
  Enums::StatusReceive status = Enums::StatusReceive::None;
  Enums::StatusReceive statusBonus = Enums::StatusReceive::None;
  // The milestone's id, which is also the points it needs; the tab finds rows by it.
  int IdGift = 0;
  bool isActivePackage = false;
};

/// The arena's accumulation: points from arena wins toward milestones with a free and a paid track, and the store
/// package that opens the paid one.
class EventAccumulatePvp : public EventAccumulateTab {
 public:
  // Rows added to the current index when the scroll offset is chosen, limited by the number of
  // rows.
  static constexpr int CONFIG_SCROLL = 4;

  const std::vector<Ref<EventAccumulatePvpItem>>& Items() const { return listItems; }
  bool IsActivePackage() const { return isActivePackage; }

 private:
  const Member& member() const override;
  void OnCreate() override;
  void buildRows() override;
  void onPayment() override;
  bool anyClaimable() const override;
  void markClaimed(int id, bool free) override;
  void autoScrollContent();
  Routine showContentNextFrame();
  void onReceiveFree(int id);
  void onReceiveBonus(int id);
  void onPurchased(const std::string& result);

  // Filled in reverse, so the first row holds the last milestone.
  std::vector<Ref<EventAccumulatePvpItem>> listItems;
  Ref<Node> transContent, transProgressBar, transProgressPoint;
  Ref<Text> txtCurPoint, txtPayment, txtVipPoint;
  Ref<Button> btnPayment;
  FIELDS(listItems, transContent, transProgressBar, transProgressPoint, txtCurPoint, txtPayment, txtVipPoint,
         btnPayment)

  std::string idPackage;
  bool isActivePackage = false;
  int vipPoint = 0;
  // Points as of the last build; a purchase compares milestones against this value without reading
  // the record again.
  ClampedInt accumuPoint{};
};

}  // namespace vorn
