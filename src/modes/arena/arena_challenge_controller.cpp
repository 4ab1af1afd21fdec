/*
 * Shows an arena's ladder of elo milestones, each with a free gift and a bonus gift bought with
 * gems. OnShow sorts the tracker's milestones, deals them out to the prepared rows by elo group,
 * draws the progress bar and scrolls to the row that matters. A tap goes from the gift item
 * through its row to the controller, which sends the request; the answer then updates both the
 * tracker and the row. The live variant shares all of this and differs only in what its kind()
 * returns.
 */
#include "modes/arena/arena_challenge_controller.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/back_component.h"
#include "home/info_user.h"
#include "modes/arena/arena_challenge_helper.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/number_image.h"

namespace vorn {

REGISTER_COMPONENT(ArenaChallengeGiftItem)
REGISTER_COMPONENT(ArenaChallengeMileItem)
REGISTER_COMPONENT(ArenaChallengeController)
REGISTER_COMPONENT(ArenaChallengePvpController)
ON_RELOAD(ArenaChallengeController::DisposeEvent)
ON_RELOAD(ArenaChallengePvpController::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

constexpr const char* kDigits = "eloNumber-point";
constexpr float kDigitSpacing = -5;
constexpr float kRowDigitScale = 0.7f;
constexpr float kBarDigitScale = 0.5f;
/// Below this best elo the bar stands at its foot.
constexpr int kFirstFrameElo = 1600;
/// How far below the first milestone to look at the view stops.
constexpr float kScrollMargin = 300;
constexpr float kFullMask = 520;
constexpr float kMaskTop = 545;
constexpr float kMaskDelay = 0.005f;
constexpr const char* kRewardSound = "Sound_Reward1";

/// The bar's height at its foot and at each milestone, counted from the lowest; the last entry is the screen's own.
constexpr std::array<float, 25> posBar{50,   90,   205,  320,  435,  665,  875,  985,  1100, 1215, 1440, 1635, 1750,
                                       1865, 1980, 2205, 2385, 2500, 2615, 2725, 2930, 3145, 3260, 3375, 3490};

/// The frame groups, by elo: the lowest milestones are the fifth.
int groupOf(int elo) {
  // The bounds are exclusive: 6400 is still in group 2 and 6401 is in group 3, while 2600 is in
  // group 4 and 2601 in group 0.
  if (elo > 6400) return 3;
  if (elo > 5000) return 2;
  if (elo > 3600) return 1;
  if (elo > 2600) return 0;
  return 4;
}

// Counts from 1 and joins the two lowest groups: 2600 and 3600 both give 1, and 3601 gives 2.
int frameOf(int elo) {
  if (elo > 6400) return 4;
  if (elo > 5000) return 3;
  if (elo > 3600) return 2;
  return 1;
}

void drawNumber(const Ref<NumberImage>& number, int value, float scale) {
  number->ShowNumber(value, {}, kDigits, "", kDigitSpacing, NumberImage::TypeAlign::Center, scale);
}

}  // namespace

// A gift.

void ArenaChallengeGiftItem::OnCreate() {
  btnReceive->OnClick += Bind(this, &ArenaChallengeGiftItem::onTap);
  btnMaskClick->OnClick += Bind(this, &ArenaChallengeGiftItem::onTap);
}

void ArenaChallengeGiftItem::InitData(const Milestone& milestone, bool bonus) {
  // Undoes the hiding that an empty gift caused when this item was last filled.
  SetActive(true);
  idItem = milestone.Id;
  // A milestone's id is the elo at which it stands, so one number serves for both.
  elo = milestone.Id;
  isBonus = bonus;
  for (const Ref<Node>& part : {pricePanel, pricePanel2, btnReceive->GetNode(), transEffReceive})
    part->SetActive(false);
  GameUtilities::ClearTransform(transGiftContainer);
  const JsonMap& gift = bonus ? milestone.GiftBonus : milestone.Gift;
  if (gift.IsNullOrEmpty()) return SetActive(false);

  status = bonus ? milestone.StatusBonus : milestone.Status;
  transEffReceive->SetActive(status == Claim);
  GiftManager::Instance().ShowItemHaveFrame(gift, transGiftContainer);
  if (bonus) {
    // The bonus has a price panel for each state before purchase: one while it is locked, the
    // other once it can be bought. When it is done, neither shows.
    pricePanel->SetActive(status == None);
    pricePanel2->SetActive(status == Claim);
    price = milestone.Price;
    txtPrice->SetText(std::to_string(price));
    txtPrice2->SetText(std::to_string(price));
  } else {
    btnReceive->SetActive(status == Claim);
  }
  btnMaskClick->SetActive(status == Claim);
  transReceived->SetActive(status == Done);
  const std::vector<Sprite>& set = bonus ? resourceFrameBonus : resourceFrame;
  // Turns the frame number into an index: an elo of 5001 gives frame 3 and so sprite 2. A set with
  // too few sprites leaves the present frame in place.
  const size_t frame = frameOf(elo) - 1;
  if (frame < set.size()) imgBgFrame->SetSprite(set[frame]);
}

void ArenaChallengeGiftItem::onTap() {
  if (status != Claim) return;
  // Checked before any request is sent. Gems equal to the price are enough: 300 gems buy a bonus
  // that costs 300.
  if (isBonus && UserInfo::Gem < price) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"));
  }
  onReceiveHandle(idItem);
}

void ArenaChallengeGiftItem::UpdateData() {
  // Setting the status is what makes onTap ignore further taps; the rest only brings the picture
  // into line.
  status = Done;
  for (const Ref<Node>& part :
       {transEffReceive, btnMaskClick->GetNode(), pricePanel, pricePanel2, btnReceive->GetNode()}) {
    part->SetActive(false);
  }
  transReceived->SetActive(true);
}

// A milestone.

void ArenaChallengeMileItem::InitItem(const Milestone& milestone) {
  Id = milestone.Id;
  Price = milestone.Price;
  giftItemFree->InitData(milestone, false);
  // The lambda reads OnClickReceiveGift at the tap. OnShow assigns that handler after InitItem, so
  // copying it here would keep the old value.
  giftItemFree->onReceiveHandle = Bind(this, [this](int id) { OnClickReceiveGift(id); });
  giftItemBonus->InitData(milestone, true);
  giftItemBonus->onReceiveHandle = Bind(this, &ArenaChallengeMileItem::confirmBuy);
  // Marks the row as taken, both for the search in OnShow and for rowOf.
  isActive = true;
  drawNumber(numberElo, milestone.Id, kRowDigitScale);
}

void ArenaChallengeMileItem::confirmBuy(int id) {
  PlayButtonSound();
  // The purchase goes on only from the alert's confirmation, so the id is captured by value to
  // last until then.
  PopupController::Instance().ShowPopupAlert(
      Localised("confirm_buy"), {.Callback = Bind(this, [this, id] { OnClickBuyGift(id); }), .TitleConfirm = "OK"});
}

void ArenaChallengeMileItem::UpdateUIAfterReceive() { giftItemFree->UpdateData(); }

void ArenaChallengeMileItem::UpdateUIAfterBuyBonus() { giftItemBonus->UpdateData(); }

// The screen.

void ArenaChallengeController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

void ArenaChallengePvpController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

ArenaChallengeController::Kind ArenaChallengeController::kind() {
  return {ArenaChallengeHelper, false, "arena_challenge", 105, posBar[0], 3740, OnComplete, OnClose};
}

// The live track's bar can sink to 0, where the other one rests at the table's foot of 50.
ArenaChallengeController::Kind ArenaChallengePvpController::kind() {
  return {ArenaChallengePvpHelper, true, "arena_challenge_pvp", 110, 0, 3670, OnComplete, OnClose};
}

void ArenaChallengeController::OnCreate() {
  if (const Ref<BackComponent> bar = GameUtilities::CreateBackComponent(GetNode())) {
    bar->InitData(Bind(this, &ArenaChallengeController::Close), {}, kind().backBarOrder);
  }
  btnClose->OnClick += Bind(this, &ArenaChallengeController::Close);
  // The lower four values are the bounds in groupOf, so a change there needs the same change here.
  const std::pair<Ref<NumberImage>, int> labels[] = {
      {elo19, 8000}, {elo16, 6400}, {elo13, 5000}, {elo10, 3600}, {elo7, 2600}};
  for (const auto& [label, value] : labels) drawNumber(label, value, 1);
  maskMain->SetEnabled(true);
}

float ArenaChallengeController::barHeight(size_t index) const {
  // Index 0 is the foot and milestone number i, counted from 0, is at i + 1. The 25 entries thus
  // cover 24 milestones; index 25 already gives the top height.
  if (index < posBar.size()) return posBar[index];
  // Past the table every milestone stands at the top.
  return const_cast<ArenaChallengeController*>(this)->kind().topHeight;
}

void ArenaChallengeController::OnShow() {
  Kind track = kind();
  SetActive(true);
  // Off while the rows and the mask's height are set; switchMaskOn turns it back on.
  maskMain->SetEnabled(false);
  for (const Ref<ArenaChallengeMileItem>& row : mileItems) {
    row->SetActive(false);
    row->isActive = false;
  }

  // A sorted copy, which leaves the tracker's own order alone. Going up by elo gives the lowest
  // milestone of a group its first row.
  std::vector<Milestone> milestones = track.tracker.ListChallengeData.Milestones;
  std::stable_sort(milestones.begin(), milestones.end(),
                   [](const Milestone& a, const Milestone& b) { return a.Id < b.Id; });
  for (const Milestone& milestone : milestones) {
    const int group = groupOf(milestone.Id);
    const auto row = std::find_if(mileItems.begin(), mileItems.end(),
                                  [group](const auto& item) { return item->group == group && !item->isActive; });
    // A milestone without a free row in its group is not shown.
    if (row == mileItems.end()) continue;
    (*row)->SetActive(true);
    (*row)->InitItem(milestone);
    (*row)->OnClickReceiveGift = Bind(this, &ArenaChallengeController::onReceiveGift);
    (*row)->OnClickBuyGift = Bind(this, &ArenaChallengeController::onBuyGift);
  }

  const int eloMax = track.tracker.EloMax().Value();
  drawNumber(eloBar, eloMax, kBarDigitScale);
  showBar(eloMax);

  // The next milestone is the default target, but the lowest free gift that can be claimed takes
  // precedence. Bonus gifts do not count here.
  int lookAt = track.tracker.GetNextElo();
  for (const Milestone& milestone : milestones) {
    if (milestone.Status == Claim) {
      lookAt = milestone.Id;
      break;
    }
  }
  if (const Ref<ArenaChallengeMileItem> row = rowOf(lookAt)) {
    // The ladder rises from the foot of the content, which scrolls down to bring a milestone into view.
    const Vec2 at = transContent->AnchoredPosition();
    // A row at height 1215 moves the content to -915; one at 200 is within the margin and leaves
    // it at 0.
    transContent->SetAnchoredPosition(
        {at.x, -std::max(std::abs(row->GetNode()->AnchoredPosition().y) - kScrollMargin, 0.f)});
  }

  track.onComplete.Take()();
  const Ref<ArenaChallengeMileItem> next = rowOf(track.tracker.GetNextElo());
  // The test for a missing row also guards the next line, which reads the row's position.
  const bool passedAll = milestones.empty() || eloMax >= track.tracker.MileEloMax() || !next;
  // With the next row at height 100 the mask is 445 high.
  transMask->SetHeight(passedAll ? kFullMask : kMaskTop - next->GetNode()->AnchoredPosition().y);
  StartRoutine(GameUtilities::DelayFunction(kMaskDelay, Bind(this, &ArenaChallengeController::switchMaskOn)));

  const Action<> close = Bind(this, &ArenaChallengeController::Close);
  // Removed before it is added, so showing the screen twice leaves one back action and not two.
  removeActionBack(close);
  AddActionBack(close);
}

void ArenaChallengeController::switchMaskOn() {
  // The screen may have been closed during the delay.
  if (GetNode()->ActiveInTree()) maskMain->SetEnabled(true);
}

void ArenaChallengeController::showBar(int eloMax) {
  const EloTrack& tracker = kind().tracker;
  float height = posBar[0];
  // Kept apart from the marker's height because the two differ below the first frame: on the live
  // track the marker stands at 50 while the bar is at 0.
  float barTop = kind().lowBar;
  if (eloMax >= kFirstFrameElo && !tracker.ListChallengeData.Empty()) {
    const std::vector<int> miles = tracker.GetListElo();
    const int next = tracker.GetNextElo();
    const int previous = tracker.GetPreElo();
    const auto indexOf = [&](int elo) -> int {
      const auto found = std::find(miles.begin(), miles.end(), elo);
      return found == miles.end() ? -1 : static_cast<int>(found - miles.begin());
    };
    // An elo missing from the list gives -1, which the added 1 turns into the foot of the bar.
    const float low = barHeight(std::max(indexOf(previous) + 1, 0));
    const float high = barHeight(std::max(indexOf(next) + 1, 0));
    // Halfway between the third and fourth milestones, at 320 and 435, this gives 320 + 50 * 115 /
    // 100 = 377.5.
    height = barTop = low + tracker.ProgressPercent() * (high - low) / 100;
  }
  transProgressBar->SetHeight(barTop);
  const Vec2 marker = transEloBar->AnchoredPosition();
  transEloBar->SetAnchoredPosition({marker.x, height});
}

Ref<ArenaChallengeMileItem> ArenaChallengeController::rowOf(int id) const {
  for (const Ref<ArenaChallengeMileItem>& row : mileItems) {
    // Unused rows may still carry the id of an earlier showing, so only active ones are compared.
    if (row->isActive && row->Id == id) return row;
  }
  return nullptr;
}

void ArenaChallengeController::onReceiveGift(int id) {
  for (const Milestone& milestone : kind().tracker.ListChallengeData.Milestones) {
    // Free gifts are taken from the lowest up: with 1600 and 1800 both claimable, a tap on 1800
    // only shows the notice.
    if (milestone.Status == Claim && milestone.Id < id) {
      PlayButtonSound();
      return PopupController::Instance().ShowAlertBubble(Localised("receive_landmark_gift_before"));
    }
  }
  // Set before the request, because the answer handlers take the id from here. Claims and
  // purchases share this field, so only one request may be outstanding at a time.
  curReceiveId = id;
  const auto answer = Bind(this, &ArenaChallengeController::onClaimed);
  ServiceHelper& service = ServiceHelper::Instance().Waited();
  if (kind().live) return service.OnReceiveGiftArenaChallengePvp(answer, id);
  service.OnReceiveGiftArenaChallenge(answer, id);
}

void ArenaChallengeController::onClaimed(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Any other code leaves the tracker and the row as they were, so the gift can still be claimed.
  if (answer.GetInt("code") != 1) return;
  Kind track = kind();
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), track.module, "", true);
  // The tracker is updated as well as the row, because the next OnShow redraws from it and would
  // otherwise offer the gift again.
  track.tracker.UpdateStatusAfterReceive(curReceiveId);
  if (const Ref<ArenaChallengeMileItem> row = rowOf(curReceiveId)) row->UpdateUIAfterReceive();
  SoundController::Instance().PlaySoundEffect(kRewardSound);
}

void ArenaChallengeController::onBuyGift(int id) {
  // Unlike a claim, a purchase does not depend on earlier milestones.
  curReceiveId = id;
  const auto answer = Bind(this, &ArenaChallengeController::onBought);
  ServiceHelper& service = ServiceHelper::Instance().Waited();
  if (kind().live) return service.OnBuyGiftArenaChallengePvp(answer, id);
  service.OnBuyGiftArenaChallenge(answer, id);
}

void ArenaChallengeController::onBought(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  Kind track = kind();
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), track.module, "", true);
  track.tracker.UpdateStatusBonusAfterReceive(curReceiveId);
  const Ref<ArenaChallengeMileItem> row = rowOf(curReceiveId);
  if (row) row->UpdateUIAfterBuyBonus();
  // Redraws the count from UserInfo; the price is not subtracted here. The bar may not have been
  // created.
  if (MainGameController::Instance().infoUser) MainGameController::Instance().infoUser->ShowGem(UserInfo::Gem.Value());
  SoundController::Instance().PlaySoundEffect(kRewardSound);
}

void ArenaChallengeController::Close() {
  PlayButtonSound();
  RemoveBasicModule();
  SetActive(false);
  // Runs last, so whatever the handler opens finds this screen already hidden.
  kind().onClose.Take()();
}

}  // namespace vorn
