/*
 * Turns the server's list of offers into a swiping row of banners with one shared claim button.
 * Each accepted answer replaces all banners and dots, and the strip stays transparent until the
 * front banner's picture load has ended. From then on the swipe reports the index in view, and the
 * button's face, price and countdown are redrawn from that banner. A claim takes two steps: the
 * press notes the banner in view, and the click claims the noted one, even if the row has moved in
 * between.
 */
#include "home/banner/event_banner_manager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/reload.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "core/utilities/parsing.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/banner/event_banner_item.h"
#include "home/home_support.h"
#include "net/http/service_helper.h"
#include "ui/lists/swipe.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

using namespace HomeSupport;

REGISTER_COMPONENT(EventBannerManager)
ON_RELOAD(EventBannerManager::DisposeEvent)

float EventBannerManager::getScaleTabValue(int count) {
  // Bounds must stay in ascending order, as the first one that holds the count wins: 9 dots pass
  // over 8, stop at 10 and get 0.8.
  constexpr std::pair<int, float> kScaleUpTo[] = {{8, 1},     {10, 0.8f}, {12, 0.7f}, {14, 0.6f},
                                                  {16, 0.5f}, {18, 0.4f}, {20, 0.3f}};
  for (const auto& [most, scale] : kScaleUpTo) {
    if (count <= most) return scale;
  }
  return 1;
}

void EventBannerManager::OnCreate() {
  // The strip is both inactive and transparent at first. An answer with records activates it, but
  // only `checkFristImageLoadComplete` makes it visible and open to input.
  transEventBanner->SetActive(false);
  cgEventBanner->SetAlpha(0);
  cgEventBanner->SetBlocksInput(false);
  swipe->actionGetNumberComplete = Bind(this, &EventBannerManager::setDataClaimButton);
  // The claim button belongs to the banner in view, so aiming at it or pressing it holds the banner too.
  swipe->KeepStillUnder(transEventBanner);
  btnClaim->GetComponent<EffectScaleClick>()->HandleDown = Bind(this, &EventBannerManager::onPressClaim);
  callGetInfoEventBanner();
}

// Banners whose refreshes fall together ask once.
void EventBannerManager::callGetInfoEventBanner() {
  // The flag goes up with the first request, and further calls return at once until the answer
  // lowers it.
  if (std::exchange(asking, true)) return;
  ServiceHelper::Instance().GetInfoEventBanner(Bind(this, &EventBannerManager::initEventBannerComplete));
}

void EventBannerManager::initEventBannerComplete(const std::string& result) {
  // Lowered before the answer is judged, so a failed one does not block later requests.
  asking = false;
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A failed answer leaves the present banners and dots standing.
  if (answer.GetInt("code") != 1 || IsDestroyed()) return;
  const std::vector<JsonMap> records = answer.GetList("data").Maps();
  transEventBannerContainer->DestroyChildren();
  transDotBannerContainer->DestroyChildren();
  eventBannerItemList.clear();
  transEventBanner->SetActive(!records.empty());
  transDotScale->SetScale(getScaleTabValue(static_cast<int>(records.size())));
  int soonest = std::numeric_limits<int>::max();
  for (const JsonMap& record : records) {
    if (record.ContainsKey("next_time")) soonest = std::min(soonest, record.GetInt("next_time").Value());
  }
  // One decision, drawn from the earliest refresh in the list, is shared by all its banners.
  // Without any `next_time` the value passed is the largest int.
  const bool asksWhenDue = refreshesWhenDue.Allows(soonest);
  for (const JsonMap& record : records) {
    const Ref<EventBannerItem> banner =
        PrefabsHelper::CloneGameObject(prefabEventBannerItem, transEventBannerContainer);
    eventBannerItemList.push_back(banner);
    // The banner is in the list and its callbacks are set before `InitData`, so a callback raised
    // during that call finds both; the picture check reads the front of the list.
    banner->OnLoadImageComplete = Bind(this, &EventBannerManager::checkFristImageLoadComplete);
    banner->OnCallApiInfo = Bind(this, &EventBannerManager::callGetInfoEventBanner);
    banner->BuyPurchaseComplete = Bind(this, &EventBannerManager::showClaimButton);
    banner->AsksWhenDue = asksWhenDue;
    banner->InitData(record);
    const Ref<Button> dot = PrefabsHelper::CloneGameObject(prefabDot, transDotBannerContainer);
    dot->OnClick = Bind(swipe, &Swipe::WhichBtnClicked, dot);
  }
}

void EventBannerManager::checkFristImageLoadComplete() {
  // Every banner's load reports here, but nothing shows until the front one has ended. Loads that
  // end later pass this test too and scroll to `numberDot` again.
  if (!eventBannerItemList.front()->CheckLoadImageComplete()) return;
  cgEventBanner->SetAlpha(1);
  cgEventBanner->SetBlocksInput(true);
  GameExtension::WaitEndFrame(this, Bind(this, [this] {
                                // The position outlives a rebuild, so it may lie past a shorter
                                // list: index 4 with three banners left goes back to 0.
                                if (numberDot >= static_cast<int>(eventBannerItemList.size())) numberDot = 0;
                                swipe->AutoScrollByBtnNumber(numberDot);
                                swipe->ResetTimerAutoSwipe();
                              }));
}

void EventBannerManager::setDataClaimButton(int index) {
  if (index >= static_cast<int>(eventBannerItemList.size())) return;
  const EventBannerItem& banner = *eventBannerItemList[index];
  numberDot = index;
  actionClickClaim = banner.OnClickClaim;
  // A bought banner skips `faceFor`, so the price texts keep their last values.
  const Ref<Node> shown = banner.IsBought ? goClaimed : faceFor(banner);
  for (const Ref<Node>& face : {goClaimByGem, goClaimByGold, goClaimByOpen, goClaimByPackage, goClaimByAds,
                                goClaimByFree, goClaim, goClaimed}) {
    // At most one face is on; an empty `shown` switches all of them off.
    face->SetActive(face == shown);
  }
  btnClaim->GetComponent<Image>()->SetSprite(imgBtnClaim.at(banner.TypeBuy == "open" ? 1 : 0));
  btnClaim->SetInteractable(!banner.IsBought);
  btnClaim->GetComponent<EffectScaleClick>()->AllowPointer = !banner.IsBought;
  showRefreshTime(banner.Time);
}

Ref<Node> EventBannerManager::faceFor(const EventBannerItem& banner) {
  txtGem->SetText(fmt::format("{}", banner.Price));
  txtGold->SetText(fmt::format("{}", banner.Price));
  txtPrice->SetText(banner.PricePackage);
  if (banner.TypeBuy == "gem") return goClaimByGem;
  if (banner.TypeBuy == "gold") return goClaimByGold;
  if (banner.TypeBuy == "open") return goClaimByOpen;
  if (banner.TypeBuy == "ads") return goClaimByAds;
  if (banner.TypeBuy == "free") return goClaimByFree;
  if (banner.TypeBuy != "purchase" || banner.status == Enums::StatusReceive::Done) return {};
  // A package moves from its price to the plain claim face once it is paid for, and to no face
  // when its status is `Done`. `BuyPurchaseComplete` triggers the redraw.
  return banner.IsBuyPurchaseComplete ? goClaim : goClaimByPackage;
}

bool EventBannerManager::takesClaim() const { return !swipe->JustTurnedByItself(); }

std::string_view EventBannerManager::WhyTapInertBelow(const Node& control) const {
  if (&control != btnClaim->GetNode().Get() || takesClaim()) return {};
  return "a press so soon is taken for one aimed at the banner before, which the player no longer sees";
}

void EventBannerManager::onPressClaim(const PointerEvent&) {
  const bool inView = numberDot < static_cast<int>(eventBannerItemList.size());
  // A press that comes too soon, or with no banner in view, stores null, and the click after it
  // then does nothing.
  pressedBanner = takesClaim() && inView ? eventBannerItemList[numberDot] : nullptr;
}

// A banner that a new list has replaced since the press is gone with its offer.
void EventBannerManager::onClickClaim() {
  // Taking the banner out means that one press can lead to one claim at most.
  const Ref<EventBannerItem> banner = std::exchange(pressedBanner, nullptr);
  if (banner && !banner->IsDestroyed()) banner->OnClickClaim();
}

void EventBannerManager::showRefreshTime(int seconds) {
  // Stopped before the early return, or the previous banner's countdown would go on writing to the
  // shared text.
  StopTimer(timerController);
  txtTimeDesc->SetText(Localised("refresh_in", ""));
  txtTimeDesc->GetNode()->Parent()->SetActive(seconds != EventBannerItem::kNoRefresh);
  if (seconds == EventBannerItem::kNoRefresh) return;
  StartTimer(timerController, GetNode(), seconds, {},
             [text = txtTimerRefresh](int left) { text->SetText(GameUtilities::ConvertSecondToHHMMSS(left)); });
}

}  // namespace vorn
