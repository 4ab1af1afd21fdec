/*
 * Runs the VIP screen, where the player pages through the levels, sees the points still needed and
 * claims rewards. Init starts the event first and then draws the page and the progress bar. The
 * reward statuses live in VipHelper: a page reads them when it is drawn, and an accepted claim
 * changes them before the buttons and the red dot are refreshed. A claim carries its own copy of
 * the level, because curTab may have moved on when the answer comes.
 */
#include "rewards/vip_controller.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_utilities.h"
#include "core/player/vip_helper.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "core/vorn_logger.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "home/back_component.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/sliding_bar.h"
#include "ui/widgets/vip_image.h"

namespace vorn {

REGISTER_COMPONENT(VipPrivilegeItem)
REGISTER_COMPONENT(VipController)
ON_RELOAD(VipController::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

constexpr int kBackBarOrder = 502;
constexpr int kShopTab = 2;
constexpr float kBarTime = 0.35f;
constexpr float kRowSpacing = 10;
constexpr float kShortestRow = 30;
constexpr float kScrollCheck = 0.3f;
constexpr float kScrollsOver = 300;

void dispatchVipDot() { HomeController::DispatchNotify(Enums::RedDotNotify::Vip, VipHelper::CheckNotify(), true); }

// The container is emptied first, so a null gift leaves it blank instead of showing the last
// page's items.
void layOut(const JsonMap& gift, const Ref<Node>& container) {
  GameUtilities::ClearTransform(container);
  if (gift) GiftManager::Instance().ShowItemHaveFrame(gift, container, Alignment::Right);
}

// Keeps empty lines: two breaks in a row give an empty line between their neighbours, and an empty
// text gives one empty line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The bound includes the text's size, so that a break at the very end still yields a last, empty
  // line.
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

void VipPrivilegeItem::Show(const std::string& line) {
  txtContent->SetText(line);
  GetNode()->SetActive(true);
  // Measured only after the text is set. A preferred height of 20 gives 22, is raised to 30 and
  // ends as 40 with the spacing; one of 50 gives 55 and ends as 65.
  transItem->SetHeight(std::max(txtContent->PreferredHeight() * 1.1f, kShortestRow) + kRowSpacing);
}

void VipController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
  OnCloseShop.Clear();
}

void VipController::OnCreate() {
  btnReceive->OnClick += Bind(this, &VipController::onClickReceive);
  btnReceiveEvent->OnClick += Bind(this, &VipController::onClickReceiveEvent);
  btnNext->OnClick += Bind(this, &VipController::onClickNext);
  btnPre->OnClick += Bind(this, &VipController::onClickPre);
  btnShop->OnClick += Bind(this, &VipController::onClickShop);
}

void VipController::Init(int lvVip, const JsonMap& dataEvent) {
  SlidingBar::Place(transProgress, 0);
  SetActive(true);
  btnShop->SetActive(false);
  GameExtension::WaitEndFrame(this, [button = btnShop] { button->SetActive(true); });
  // The back bar is created once and kept for later openings of the same screen.
  if (!backComponent) {
    backComponent = GameUtilities::CreateBackComponent(GetNode());
    if (backComponent) backComponent->InitData(Bind(this, &VipController::onClickClose), {}, kBackBarOrder);
  }

  // A negative level lets VipHelper choose the page. Level 0, which a player below the first
  // threshold gets, is turned into 1, the lowest page.
  int level = lvVip < 0 ? VipHelper::getIndexVipPriority() : lvVip;
  if (level == 0) level = 1;
  // Must precede showTabVip, which reads IsEvent to decide whether to draw the second reward.
  startEvent(dataEvent);
  showTabVip(level);
  vipImage->ShowVip(VipHelper::VipLevel());
  showProgress();
  OnComplete.Take()();
  AddActionBack(Bind(this, &VipController::onClickClose));
}

// Undoes the last opening's event before looking at the new data: the old timer is destroyed, and
// IsEvent comes back on only if at least one second is left.
void VipController::startEvent(const JsonMap& dataEvent) {
  if (timerEvent) timerEvent->GetNode()->Destroy();
  timerEvent = nullptr;
  VipHelper::IsEvent = false;
  if (!dataEvent) return showEventPanel(false);
  strTimer = Localised("offer_hot_event_timer");
  // Fills TimeEndEvent, which the next check and the timer use.
  VipHelper::InitDataEvent(dataEvent);
  if (VipHelper::TimeEndEvent < 1) return showEventPanel(false);
  VipHelper::IsEvent = true;
  showEventPanel(true);
  timerEvent = GameUtilities::CreateTimer(GetNode());
  timerEvent->InitTimer(
      VipHelper::TimeEndEvent,
      [this](int seconds) {
        txtTimeEvent->SetText(FillPlaceholders(strTimer, {GameUtilities::ConverSecondToDays(seconds)}));
      },
      [this] {
        // From here on, a page that is drawn leaves out the event reward.
        VipHelper::IsEvent = false;
        showEventPanel(false);
      });
}

// The two nodes are opposites, so exactly one of them is switched on.
void VipController::showEventPanel(bool shown) {
  transEvent->SetActive(shown);
  transTxtGemx2->SetActive(!shown);
}

void VipController::showTabVip(int level) {
  curTab = level;
  txtPrivilegeVip->SetText(Localised("vip_privilege", level));
  txtRewardVip->SetText(Localised("vip_reward", level));
  const Shared<VipHelper::VipData> reward = VipHelper::GetVipDataByLevel(level);
  // An unknown level is logged but still gets its page, with an empty reward container and no
  // claim button.
  if (!reward) VornLogger::LogError("no VIP level " + std::to_string(level));
  layOut(reward ? reward->Gift : JsonMap(), transGiftContainer);
  if (VipHelper::IsEvent) {
    const Shared<VipHelper::VipDataEvent> eventReward = VipHelper::GetVipDataEvent(level);
    layOut(eventReward ? eventReward->Gift : JsonMap(), transGiftContainerEvent);
  }
  showPrivileges(level);
  showRewardButtons();

  scrollContent->SetVertical(false);
  scrollContent->SetVerticalPosition(1);
  // Scrolling stays off for 0.3 seconds, so that the content's size is read after the new rows are
  // in place, and comes on only above a height of 300.
  GameExtension::Wait(this, kScrollCheck,
                      [this] { scrollContent->SetVertical(transContentContainer->Size().y > kScrollsOver); });
}

void VipController::showPrivileges(int level) {
  // The rows are reused from page to page. Without this, a page of four lines shown after one of
  // six would keep two old lines. Lines beyond the number of rows are not shown.
  for (const Ref<VipPrivilegeItem>& row : listVipItem) row->GetNode()->SetActive(false);
  const std::vector<std::string> lines = linesOf(Localised("privilege_vip_" + std::to_string(level)));
  for (size_t i = 0; i < lines.size() && i < listVipItem.size(); ++i) listVipItem[i]->Show(lines[i]);
}

// Works from the stored statuses alone, so it can run again after a claim without redrawing the
// page. With status None, neither the received mark nor the claim button shows.
void VipController::showRewardButtons() {
  const Shared<VipHelper::VipData> reward = VipHelper::GetVipDataByLevel(curTab);
  const Enums::StatusReceive status = reward ? reward->Status : None;
  transReceived->SetActive(status == Done);
  btnReceive->SetActive(status == Claim);

  transReceivedEvent->SetActive(false);
  transBtnFake->SetActive(false);
  btnReceiveEvent->SetActive(false);
  if (!VipHelper::IsEvent) return;
  const Shared<VipHelper::VipDataEvent> eventReward = VipHelper::GetVipDataEvent(curTab);
  const Enums::StatusReceive eventStatus = eventReward ? eventReward->Status : None;
  // While the event runs, one of three nodes is chosen: the claim button for Claim, the received
  // mark for Done, and transBtnFake for any other status or a level without an event reward.
  if (eventStatus == Claim) {
    GameExtension::WaitEndFrame(this, [button = btnReceiveEvent] { button->SetActive(true); });
  } else {
    (eventStatus == Done ? transReceivedEvent : transBtnFake)->SetActive(true);
  }
}

void VipController::showProgress() {
  txtProgress->SetText(fmt::format("{}/{}", VipHelper::VipPoint, VipHelper::GetNextVipPoint()));
  txtExpReachVip->SetText(VipHelper::IsMax()
                              ? ""
                              : Localised("exp_to_reach_vip", VipHelper::GetNextVipPoint() - VipHelper::VipPoint,
                                          VipHelper::VipLevel() + 1));
  // At 40 percent the bar goes to 40 * 450 / 100 = 180. The minimum keeps it within its track.
  const float to = std::min(VipHelper::ProgressPercent() * kBarWidth / 100, kBarWidth);
  SlidingBar::Slide(transProgress, to, kBarTime);
}

void VipController::onClickNext() {
  PlayButtonSound();
  if (curTab < VipHelper::MAX_LEVEL_VIP) showTabVip(curTab + 1);
}

void VipController::onClickPre() {
  PlayButtonSound();
  if (curTab > 1) showTabVip(curTab - 1);
}

void VipController::onClickReceive() {
  PlayButtonSound();
  const Shared<VipHelper::VipData> reward = VipHelper::GetVipDataByLevel(curTab);
  // Once an accepted claim has set the status to Done, a further tap sends no request.
  if (!reward || reward->Status != Claim) return;
  ServiceHelper::Instance().Waited().OnReceiveGiftVip(
      [screen = Ref<VipController>(this), level = curTab](const std::string& result) {
        // The screen may be gone when the answer comes, and then the answer is dropped.
        if (screen) screen->onReceiveAnswer(level, false, result);
      },
      curTab);
}

void VipController::onClickReceiveEvent() {
  PlayButtonSound();
  const Shared<VipHelper::VipDataEvent> reward = VipHelper::GetVipDataEvent(curTab);
  if (!reward || reward->Status != Claim) return;
  ServiceHelper::Instance().Waited().ReceiveRewardEventVip(
      [screen = Ref<VipController>(this), level = curTab](const std::string& result) {
        if (screen) screen->onReceiveAnswer(level, true, result);
      },
      curTab);
}

void VipController::onReceiveAnswer(int level, bool ofEvent, const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A refusal leaves the status at Claim, so the player can try again.
  if (answer.GetInt("code") != 1) return;
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), "vip", "", true);
  if (ofEvent) {
    if (const auto reward = VipHelper::GetVipDataEvent(level)) reward->Status = Done;
  } else if (const auto reward = VipHelper::GetVipDataByLevel(level)) {
    reward->Status = Done;
  }
  // If the player has turned to another page, its buttons are left alone; the claimed level's page
  // reads the new status when it is next drawn.
  if (level == curTab) showRewardButtons();
  // Comes after the status change, because CheckNotify counts the rewards that are still at Claim.
  dispatchVipDot();
}

void VipController::onClickShop() {
  PlayButtonSound();
  // The first callback runs and empties OnCloseShop; the second closes this screen if it still
  // exists.
  MainGameController::Instance().ShowCashShop(
      kShopTab, [] { OnCloseShop.Take()(); },
      [screen = Ref<VipController>(this)] {
        if (screen) screen->onClickClose();
      },
      false);
}

void VipController::onClickClose() {
  PlayButtonSound();
  RemoveBasicModule();
  SetActive(false);
  // Runs last, when this screen is already hidden, so a handler can bring up another one.
  OnClose.Take()();
}

}  // namespace vorn
