/*
 * Runs an offer whose packages open one after another and shows up to three of them at a time.
 * layOut goes through the packages in order and passes lockIndex by reference through the rows; a
 * row that lets the next one open raises it, and a row is locked when the count has fallen behind
 * its position. showItemEvent then picks the rows in view, starting from the first unclaimed one
 * in longer chains. After a claim the row updates its own counts, and afterReceive moves the view
 * on. The shared screen code is told of this offer's requests and actions through kSequential.
 */
#include "shop/sequential_offer_controller.h"

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "boot/localised.h"
#include "core/utilities/views.h"
#include "core/whole_numbers.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "shop/store_purchase.h"

namespace vorn {

REGISTER_COMPONENT(SequentialOfferItem)
REGISTER_COMPONENT(SequentialOfferController)
ON_RELOAD(SequentialOfferController::DisposeEvent)

namespace {

constexpr int kWindow = 3;
/// A chain longer than the window moves along it; held at its start, four or five packages could never be finished.
constexpr int kMovingChain = kWindow + 1;

void hideSequentialBadge() {
  const JsonMap event = MainGameController::Instance().GetDataEventByKey("sequential_offer");
  // The stored event is changed too, so that it agrees with the badge. Testing for the key avoids
  // adding it to an event that never had it.
  if (event && event.ContainsKey("is_notify")) event.Set("is_notify", 0);
  HomeNotices::DispatchNotify(Enums::RedDotNotify::SequentialOffer, false, true);
}

// Gives the shared offer screen this offer's names, requests and badge. The pointers lead to this
// class's own static actions, so its handlers are kept apart from those of other offers.
const SpecialOfferVariant kSequential{
    .eventKey = "sequential_offer",
    .moduleName = "sequential_offer",
    .broadcastKey = "sequential_offer_name_event",
    .gemPosition = "sequential_offer",
    .analyticsType = "offer",
    .fetch =
        [](const Action<const std::string&>& callback) {
          ServiceHelper::Instance().OnGetDataSequentialOffer(callback);
        },
    .receive = [](const Action<const std::string&>& callback,
                  const std::string& id) { ServiceHelper::Instance().OnReceiveGiftSequentialOffer(callback, id); },
    .hideBadge = hideSequentialBadge,
    .onClose = &SequentialOfferController::OnClose,
    .onComplete = &SequentialOfferController::OnComplete};

void setLocked(const Ref<Button>& button, bool locked) {
  if (locked) {
    GameExtension::SetGrayColor(button->GetNode(), true);
  } else {
    SpecialOfferItem::SetNormalButton(button);
  }
}

}  // namespace

void SequentialOfferItem::InitData(const JsonMap& package, int& lockIndex, bool locked) {
  // Comes first, because the drawing below depends on the package's type and counts.
  fillCommon(package);
  // Drawing can set this but does not clear it, so a row reused for another package must start
  // unclaimed.
  isClaimed = false;
  isLock = locked;
  drawState(lockIndex, true);
  if (typeItem == "purchase") {
    GetNode()->SetActive(static_cast<bool>(StorePurchase::Available(ID_Purcharge())));
    txtPricePayment->SetText(StorePurchase::PriceText(ID_Purcharge()));
    if (VipPoint() > 0) {
      txtVipPoint->GetNode()->Parent()->SetActive(true);
      txtVipPoint->SetText(Localised("vip_exp", VipPoint()));
    }
  }
  // A package that is not free and still has a quantity is claimed at once, without a click. The
  // receive callback must therefore be set before InitData is called.
  if (typeItem != "free" && Quantity() > 0) OnClickReceiveGift(self());
  showBackground();
}

void SequentialOfferItem::drawState(int& lockIndex, bool countsLockedFree) {
  // Bought 2 with a limit of 2 is bought out; bought 1 is not.
  const bool isBoughtOut = dataItem.GetInt("bought") >= dataItem.GetInt("limit");
  for (const Ref<Button>& button : {btnBuy, btnFree, btnPayment}) button->SetActive(false);
  txtClaim->SetText("");
  if (typeItem == "purchase") {
    // A locked package keeps its grayed button even if it is bought out; the finished text is for
    // open rows.
    btnPayment->SetActive(isLock || !isBoughtOut);
    setLocked(btnPayment, isLock);
    if (!isLock && isBoughtOut) {
      btnPayment->SetActive(false);
      txtClaim->SetText(Localised("purchased"));
      isClaimed = true;
      ++lockIndex;
    }
  } else if (typeItem == "free") {
    const bool isReceived = Quantity() < 1;
    btnFree->SetActive(isLock || !isReceived);
    setLocked(btnFree, isLock);
    transEffectFree->SetActive(!isLock && !isReceived);
    if (!isLock && isReceived) {
      btnFree->SetActive(false);
      txtClaim->SetText(Localised("received"));
      isClaimed = true;
    }
    // An open free package counts even before it is received, so it does not hold up the next row.
    // In the first layout a locked one counts as well, but that opens nothing: the earlier row
    // that failed to count keeps the total behind.
    if (countsLockedFree || !isLock) ++lockIndex;
  } else {
    txtPriceBuy->SetText(std::to_string(Price().Value()));
    btnBuy->SetActive(true);
    setLocked(btnBuy, isLock);
    // Unlike the two cases above, this one is finished when bought out, locked or not.
    if (isBoughtOut) {
      btnBuy->SetActive(false);
      txtClaim->SetText(Localised("received"));
      isClaimed = true;
      ++lockIndex;
    }
  }
  transIconLock->SetActive(isLock);
}

void SequentialOfferItem::UpdateLock(int& lockIndex, bool locked) {
  isLock = locked;
  // Passing false means a free package that is still locked is not counted here.
  drawState(lockIndex, false);
}

void SequentialOfferItem::EnableNextIcon(bool enable) { transNext->SetActive(enable); }

void SequentialOfferItem::UpdateUIAfterReceiveGift() {
  isClaimed = true;
  for (const Ref<Button>& button : {btnBuy, btnFree, btnPayment}) button->SetActive(false);
  // The server's counts may be any number; each stops at the end of its range.
  if (dataItem.ContainsKey("quantity")) dataItem.Set("quantity", Quantity() - 1);
  if (dataItem.ContainsKey("bought")) dataItem.Set("bought", dataItem.GetInt("bought") + 1);
  txtClaim->SetText(Localised(typeItem == "purchase" ? "purchased" : "received"));
}

SequentialOfferController::SequentialOfferController() : SpecialOfferScreen(kSequential) {}

void SequentialOfferController::DisposeEvent() {
  OnClose.Clear();
  OnComplete.Clear();
  IsLoadComplete = false;
}

void SequentialOfferController::Init(const std::string& data, bool isShow) {
  fill(data);
  // Handlers are left in place when the offer is filled while hidden; OnShow runs them later.
  if (isShow) OnComplete.Take()();
  // ActiveSelf is tested because filling or a handler may have hidden the node in the meantime,
  // and this must not bring it back.
  SetActive(isShow && GetNode()->ActiveSelf());
  IsLoadComplete = true;
}

void SequentialOfferController::OnShow() {
  SetActive(true);
  OnComplete.Take()();
}

void SequentialOfferController::layOut(const JsonList& packages) {
  for (const Ref<SequentialOfferItem>& row : TransPackageItems) row->SetActive(false);
  lockIndex = 0;
  for (int i = 0; i < packages.Count() && i < static_cast<int>(TransPackageItems.size()); ++i) {
    const Ref<SequentialOfferItem>& row = TransPackageItems[i];
    row->SetActive(true);
    // Read before InitData raises the count. If the first package is bought out and the second is
    // not, row 1 compares 1 with 1 and is open, while row 2 compares 1 with 2 and is locked.
    const bool locked = lockIndex < i;
    // Set before InitData, which may call the receive callback straight away.
    row->OnClickReceiveGift = Bind(this, &SequentialOfferController::OnReceiveGift);
    row->OnClickPayment = Bind(this, &SequentialOfferController::gotoPayment);
    row->InitData(packages[i].AsMap(), lockIndex, locked);
    row->EnableNextIcon(true);
  }
  showItemEvent();
}

void SequentialOfferController::showItemEvent() {
  const int count = std::min<int>(lengthEvent, static_cast<int>(TransPackageItems.size()));
  int first = 0;
  if (count >= kMovingChain) {
    // Used when all rows are claimed, so the view rests at the end of the chain.
    int open = count - 1;
    for (int i = 0; i < count; ++i) {
      if (!TransPackageItems[i]->IsClaimed()) {
        open = i;
        break;
      }
    }
    // The view does not run past the end. With 5 packages, an open row 1 shows rows 1 to 3, while
    // an open row 3 would need rows up to 5 and so shows rows 2 to 4.
    first = open + kWindow > count ? count - kWindow : open;
  }
  // With no packages first equals count, and there is no row to touch.
  if (first < count) TransPackageItems[first]->EnableNextIcon(false);
  for (int i = 0; i < static_cast<int>(TransPackageItems.size()); ++i) {
    TransPackageItems[i]->SetActive(i >= first && i < first + kWindow && i < count);
  }
}

void SequentialOfferController::checkNotifyEvent() {
  for (const Ref<SequentialOfferItem>& row : TransPackageItems) {
    // One visible row with something left to take is enough to keep the badge.
    if (row->GetNode()->ActiveInTree() && row->Quantity() > 0) return;
  }
  variant.hideBadge();
}

void SequentialOfferController::afterReceive() {
  // The flag is cleared as it is read, so one request for an update leads to one fetch.
  if (std::exchange(isUpdateService, false)) callServiceGetData();
  // The row just taken is now claimed, so the view can move past it.
  showItemEvent();
}

void SequentialOfferController::updateLockItem() {
  int counter = 0;
  for (int i = 0; i < static_cast<int>(TransPackageItems.size()); ++i) {
    if (TransPackageItems[i]->GetNode()->ActiveInTree()) TransPackageItems[i]->UpdateLock(counter, counter < i);
  }
}

}  // namespace vorn
