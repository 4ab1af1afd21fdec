/*
 * Runs the two discount tabs, where packs are bought with gems until a deadline. One panel class
 * does the work for both and takes its requests, log events and gift position from the subclass's
 * traits. Showing a tab either reuses the rows it holds or fetches new ones, then calls the tab's
 * OnComplete, on which the cash shop waits before showing itself. Buying goes from row to panel to
 * confirmation to request, with curBuyID linking the answer to its row. The last part holds the
 * cash shop's own methods that create, hide and refresh these panels.
 */
#include "shop/cash/cash_shop_gift_discount.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/name_prefab_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/holdings.h"
#include "core/player/user_info.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/assets/bundle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "shop/cash/cash_shop_manager.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(CashShopGiftDiscountItem)
REGISTER_COMPONENT(GiftDiscountPanel)
REGISTER_COMPONENT(CashShopGiftDiscount)
REGISTER_COMPONENT(CashShopGiftDiscountVer2)
ON_RELOAD(CashShopGiftDiscount::DisposeEvent)
ON_RELOAD(CashShopGiftDiscountVer2::DisposeEvent)

struct GiftDiscountPanel::Traits {
  // Pointers to members of ServiceHelper let the shared panel send either tab's request; the int
  // passed to buy is the pack's id.
  void (ServiceHelper::*fetch)(const ServiceHelper::Answer&);
  void (ServiceHelper::*buy)(const ServiceHelper::Answer&, int);
  const char* position;
  const char* viewEvent;
  const char* clickEvent;
  const char* boughtEvent;
};

namespace {

// The tab opened from the bubble that tells the player there are not enough gems.
constexpr int kGemTab = 2;

MainGameController& router() { return MainGameController::Instance(); }

const GiftDiscountPanel::Traits kFirst{&ServiceHelper::OnGetDataGiftEventDiscount,
                                       &ServiceHelper::OnGetGiftEventDiscount,
                                       "shop_discount",
                                       "sale_pack_1_view",
                                       "sale_pack_1_click",
                                       "sale_pack_1_bought"};
const GiftDiscountPanel::Traits kSecond{&ServiceHelper::OnGetDataGiftEventDiscountVer2,
                                        &ServiceHelper::OnGetGiftEventDiscountVer2,
                                        "shop_discount2",
                                        "sale_pack_2_view",
                                        "sale_pack_2_click",
                                        "sale_pack_2_bought"};

}  // namespace

const GiftDiscountPanel::Traits& CashShopGiftDiscount::traits() const { return kFirst; }
const GiftDiscountPanel::Traits& CashShopGiftDiscountVer2::traits() const { return kSecond; }

void CashShopGiftDiscountItem::OnCreate() { btnBuy->OnClick += Bind(this, &CashShopGiftDiscountItem::OnClickBuyItem); }

void CashShopGiftDiscountItem::Init(int id, const JsonMap& record) {
  idItem = ClampedInt(id);
  cost = record.GetInt("price");
  limit = record.GetInt("limit");
  bought = record.GetInt("bought").Value();
  txtCost->SetText(std::to_string(cost.Value()));
  showProgress();
  txtOldCost->SetText(GameUtilities::StrikeThrough(std::to_string(record.GetInt("cost").Value())));
  DataGift = record.GetDictionary("gift");
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemGift(DataGift, transGiftContainer);
  isLock = false;
  // A pack bought up to its limit starts locked: limit 3 with bought 3 is locked, bought 2 is
  // still for sale. A limit of 0 locks the pack from the start.
  if (bought >= limit) OnLockItem(true);
  imgCost->SetNativeSize();
}

void CashShopGiftDiscountItem::showProgress() {
  // The counter is of use only when a pack can be bought more than once, so a limit of 1 hides it.
  // With limit 3 and one purchase it reads "1/3".
  transProgress->SetActive(limit > 1);
  txtProgress->SetText(fmt::format("{}/{}", bought, limit));
}

void CashShopGiftDiscountItem::UpdateAfterBuy() {
  // The count goes up locally by one, without fetching the packs again, and the lock is then
  // tested against the new count.
  AddToHolding(bought, HoldingCount::Steps(1), "purchases");
  showProgress();
  if (bought >= limit) OnLockItem(true);
}

void CashShopGiftDiscountItem::OnLockItem(bool lock) {
  isLock = lock;
  // Grey is applied on locking only; passing false clears the flag and leaves the colour as it is.
  if (lock) GameExtension::SetGrayColor(GetNode(), true);
}

void CashShopGiftDiscountItem::OnClickBuyItem() {
  // The flag, not the button, stops a sold-out pack: its button still gets the click, but no
  // handler is called and no sound is played.
  if (isLock) return;
  OnClickItemShop(idItem.Value());
  PlayButtonSound();
}

void GiftDiscountPanel::OnCreate() { loadRowTemplate(); }

void GiftDiscountPanel::loadRowTemplate() {
  // The template is loaded once and kept. If the bundle was missing it stays null, and the call
  // made before each fill tries again.
  if (prefabItem) return;
  const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName("cash_shop");
  prefabItem = bundle ? bundle->LoadTemplate(NamePrefabConstant::CashShopGiftDiscountItem) : nullptr;
}

void GiftDiscountPanel::OnShowEvent() {
  txtTimeRemain->SetText("");
  // The time left is worked out anew from the deadline, because the countdown stops while the
  // panel is disabled and timeRemain may be out of date.
  if (IsInit) timeRemain = SecondsUntil(timeNextRefresh);
  // Rows that are already filled and still on sale are shown at once, without a request. On the
  // first show, after a refill was asked for, or past the deadline, the packs are fetched, and
  // OnComplete has to wait for the answer.
  if (IsInit && timeRemain > 0) {
    SetActive(true);
    onComplete().Take()();
    startTimer();
  } else {
    ServiceHelper& service = ServiceHelper::Instance().Waited();
    (service.*traits().fetch)(Bind(this, &GiftDiscountPanel::OnGetDataEventDiscountComplete));
  }
  VornSDKController::Instance().LogEventWithLevel(traits().viewEvent);
}

void GiftDiscountPanel::OnGetDataEventDiscountComplete(const std::string& result) {
  // Set before the code is checked, so it does not prove that packs arrived. A tab that has never
  // had a good answer still fetches at its next show, because its deadline is 0.
  IsInit = true;
  SetActive(true);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // The cash shop waits for this to show itself, whatever the answer.
  if (answer.GetInt("code") != 1) return onComplete().Take()();
  const JsonMap data = answer.GetDictionary("data");
  DataGift = data.GetDictionary("gift_shop");
  timeRemain = data.GetInt("end_time").Value();
  // The remaining seconds become a fixed moment on the server's clock: end_time 600 at server time
  // 10000 gives 10600. Later shows and the countdown measure against it.
  timeNextRefresh = GameStatic::SERVER_TIME + timeRemain;

  std::vector<int> ids;
  // The keys are text, so they are turned into numbers before sorting; as text, "10" would come
  // before "2".
  for (const auto& [key, record] : DataGift) ids.push_back(JsonValue(key).ToInt().Value());
  std::sort(ids.begin(), ids.end());
  // The list and the container are emptied together, so that no row of the previous fill stays on
  // screen or is found by its id.
  listShopItem.clear();
  GameUtilities::ClearTransform(transGiftContainer);
  loadRowTemplate();
  // Without a template the loop runs over an empty list, and the panel still reaches the
  // OnComplete call below with no rows.
  for (const int id : prefabItem ? ids : std::vector<int>{}) {
    const Ref<CashShopGiftDiscountItem> row = prefabItem->Clone(transGiftContainer)->Get<CashShopGiftDiscountItem>();
    row->GetNode()->SetScale(1);
    // The record is looked up by the number turned back into text, so the keys must be plain
    // decimals: "7" is found again, "07" would not be.
    row->Init(id, DataGift.GetDictionary(std::to_string(id)));
    row->OnClickItemShop += Bind(this, &GiftDiscountPanel::OnClickShopItem);
    listShopItem.push_back(row);
  }
  // The shop shows itself here, and a countdown runs only on a shown panel.
  onComplete().Take()();
  if (timeRemain > 0) startTimer();
}

void GiftDiscountPanel::startTimer() {
  // Stops a countdown that is already running, so that showing or refilling the panel again cannot
  // leave two that both announce the end.
  StopAllRoutines();
  StartRoutine(runTimer());
}

Routine GiftDiscountPanel::runTimer() {
  while (true) {
    co_await Seconds(1);
    // Measured against the deadline on each pass instead of subtracting one, so late wake-ups do
    // not add up to a wrong time.
    timeRemain = SecondsUntil(timeNextRefresh);
    if (timeRemain <= 0) co_return onExpired();
  }
}

void GiftDiscountPanel::onExpired() {
  timeRemain = 0;
  txtTimeRemain->SetText("");
  // The player has to confirm the alert; its callback then closes the shop and asks for the
  // current events, so the ended sale can drop out.
  PopupController::Instance().ShowPopupAlert(Localised("event_time_has_expired_press_close"),
                                             {.Callback =
                                                  [] {
                                                    router().HideCashShop();
                                                    router().GetAllEventsOngoing();
                                                  },
                                              .TitleConfirm = "OK"},
                                             PopupController::kSystemOrder);
  StopAllRoutines();
}

void GiftDiscountPanel::OnClickShopItem(int id) {
  const auto found = std::find_if(listShopItem.begin(), listShopItem.end(),
                                  [id](const Ref<CashShopGiftDiscountItem>& row) { return row->GetID() == id; });
  // An id without a row in the current list is ignored, before anything is logged or asked.
  if (found == listShopItem.end()) return;
  const Ref<CashShopGiftDiscountItem> row = *found;
  VornSDKController::Instance().LogEventWithLevel(
      traits().clickEvent, {{"item_name", GiftManager::GetNameItemByDictionary(row->GetGift())}});
  // Checked before the confirmation is shown: a price of 100 with 99 gems leads to the offer to
  // buy gems, while exactly 100 goes on.
  if (UserInfo::Gem < row->GetCost()) {
    return PopupController::Instance().ShowAlertBubble(
        Localised("not_enough_gem"), [] { router().ShowCashShop(kGemTab, {}, {}, false); }, Localised("buy"));
  }
  PopupController::Instance().ShowPopupAlert(
      Localised("confirm_buy_item", fmt::format("{} {}", row->GetCost(), Localised("gem")), ""),
      {.Callback = Bind(this,
                        [this, id] {
                          // Stored only once the player confirms, and before the request is sent,
                          // since the answer is matched to its row by this id and not by one of
                          // its own.
                          curBuyID = id;
                          (ServiceHelper::Instance().Waited().*traits().buy)(
                              Bind(this, &GiftDiscountPanel::onBuyDiscountItemComplete), id);
                        }),
       .TitleConfirm = "OK"},
      PopupController::kSystemOrder);
}

void GiftDiscountPanel::onBuyDiscountItemComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Any other code leaves the count, the lock and the gem display as they were, and no reward is
  // shown.
  if (answer.GetInt("code") != 1) return;
  const JsonMap gift = answer.GetDictionary("data").GetDictionary("gift");
  const std::string item = GiftManager::GetNameItemByDictionary(gift);
  for (const Ref<CashShopGiftDiscountItem>& row : listShopItem) {
    // Only the bought row is updated. If the list no longer holds that id, the loop changes
    // nothing and the gift below is still shown.
    if (row->GetID() != curBuyID) continue;
    row->UpdateAfterBuy();
    if (router().infoUser) router().infoUser->ShowGem(UserInfo::Gem.Value());
    break;
  }
  // The rewards shown are those in the answer, not the ones the row advertised.
  GiftManager::Instance().ShowGiftReceive(gift, traits().position, "", true);
  VornSDKController::Instance().LogEventWithLevel(traits().boughtEvent, {{"item_name", item}});
}

// The cash shop's tabs for these panels, which come from templates of its bundle.

namespace {

// Finds the panel among the container's children by its component type; the template name matters
// only when a new one is made. With create false it just looks and may return null, which is why
// such callers pass an empty name.
template <class Panel>
Ref<Panel> panelIn(const Ref<Node>& container, const char* templateName, bool create) {
  for (const Ref<Node>& child : container->Children()) {
    if (const Ref<Panel> panel = child->Get<Panel>()) return panel;
  }
  if (!create) return nullptr;
  const Ref<Node> created = CloneScreen("cash_shop", templateName, container);
  return created ? created->Get<Panel>() : nullptr;
}

}  // namespace

void CashShopManager::showGiftDiscount(int tab) {
  hideAllPanels();
  isCreating = true;
  const Action<> ready = Bind(this, &CashShopManager::activeAfterShowTab);
  Ref<GiftDiscountPanel> panel;
  if (tab == TAB_GIFT_DISCOUNT) {
    // The callback is set before OnShowEvent, which calls it at once when the rows can be reused;
    // set later, it would miss that call.
    CashShopGiftDiscount::OnComplete = ready;
    panel = panelIn<CashShopGiftDiscount>(transEventContainer, "CashShopGiftDiscount", true);
  } else {
    CashShopGiftDiscountVer2::OnComplete = ready;
    panel = panelIn<CashShopGiftDiscountVer2>(transEventContainer, "CashShopGiftDiscountVer2", true);
  }
  if (panel) panel->OnShowEvent();
}

void CashShopManager::hideGiftDiscountPanels() {
  // Looks without creating, so hiding the tabs does not build a panel that the player has not
  // opened.
  if (const auto panel = panelIn<CashShopGiftDiscount>(transEventContainer, "", false)) panel->SetActive(false);
  if (const auto panel = panelIn<CashShopGiftDiscountVer2>(transEventContainer, "", false)) panel->SetActive(false);
}

void CashShopManager::refillGiftDiscountPanels() {
  // Clearing the flag sends nothing by itself; it makes the next OnShowEvent fetch the packs even
  // if the deadline has not passed.
  if (const auto panel = panelIn<CashShopGiftDiscount>(transEventContainer, "", false)) panel->IsInit = false;
  if (const auto panel = panelIn<CashShopGiftDiscountVer2>(transEventContainer, "", false)) panel->IsInit = false;
}

SCREEN_WITHOUT_ROUTE(CashShopGiftDiscount, "a tab of the cash shop, while its gift discount runs",
                     {"CashShop", {"togGiftDiscount"}})
SCREEN_WITHOUT_ROUTE(CashShopGiftDiscountVer2,
                     "a tab of the cash shop, while the second build of its gift discount runs",
                     {"CashShop", {"togGiftDiscountVer2"}})

}  // namespace vorn
