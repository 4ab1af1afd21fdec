/*
 * Fills a card-flipping window from the server's answer and keeps it in step with what the player
 * does there. InitData lays out the cards, samples, track and timers, and a press on a card then
 * goes through onClickBrick to the server, whose answer drives the gift, the turning card and the
 * progress bar. The count of piece boxes is shared: faceUp raises it both when a saved board is
 * laid out and when a card is flipped, and the fourth box brings up the chest panel. OnCreate has
 * to run before InitData, since it builds the track and connects the cards and the gift reveal.
 */
#include "events/minigames/event_treasure_hunting_controller.h"
#include "events/minigames/event_window.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/holdings.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/popups/ui_fader.h"
#include "ui/rewards/claim_step.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/gift_reveal.h"
#include "ui/widgets/sliding_bar.h"

namespace vorn {

REGISTER_COMPONENT(EventTreasureHuntingBrick)
REGISTER_COMPONENT(EventTreasureHuntingGiftItem)
REGISTER_COMPONENT(EventTreasureHuntingController)
ON_RELOAD(EventTreasureHuntingController::DisposeEvent)

namespace {

using Status = Enums::StatusReceive;

constexpr const char* kEvent = "treasure_hunting";
// Granted locally when the day clock runs out; until then the count comes from the server's
// answer.
constexpr int kFreeFlipsADay = 3;
// Length of half a turn, so a whole flip takes 0.4 seconds.
constexpr float kTurnSeconds = 0.2f;
constexpr float kChestPanelDelay = 1.2f;
// Gift k of the chest appears at 0.2 + 0.6 * k seconds: 0.2, 0.8, 1.4 and so on.
constexpr float kFirstChestGift = 0.2f;
constexpr float kChestGiftSpacing = 0.6f;
constexpr float kBarSeconds = 0.5f;
constexpr int kAlertOrder = 2000;

constexpr MilestoneTrack kBar{.offset = -70, .missingX = 100, .cap = 409};

// The order matters in both lists: the position of a name is the index of its picture in
// trashSprite or PieceBoxSprite.
const std::vector<std::string> kTrash{"trash_1", "trash_2", "trash_3"};
const std::vector<std::string> kBoxKinds{"piece_box_1", "piece_box_2", "piece_box_3", "piece_box_4"};

MainGameController& router() { return MainGameController::Instance(); }

/// Blanks and piece boxes are what a card shows, not gifts of the player's.
bool isCardKind(const JsonMap& gift) {
  // An empty gift counts as a blank, so onClickBrick neither adds nor announces it.
  if (gift.IsNullOrEmpty()) return true;
  const std::string kind = gift.FirstKey();
  return std::ranges::find(kTrash, kind) != kTrash.end() || std::ranges::find(kBoxKinds, kind) != kBoxKinds.end();
}

// Built on the first claim and then shared by all windows of this kind for the rest of the run.
ClaimStep& claims() {
  static ClaimStep step(kEvent);
  return step;
}

}  // namespace

// OnClickReceive is looked up at the moment of the press, so the controller may assign it after
// this has run.
void EventTreasureHuntingBrick::OnCreate() {
  btnBrick->OnClick += Bind(this, [this] { OnClickReceive(Ref<EventTreasureHuntingBrick>(this)); });
}

// A turn under way is stopped first and the scale put back to 1, as a card caught in mid-turn
// would otherwise stay narrowed. Id returns to 0 until InitData gives the card its new one.
void EventTreasureHuntingBrick::TurnDown(const Sprite& defaultFace) {
  Tweens::KillOf(GetNode());
  GameUtilities::ClearTransform(TransGiftContainer);
  Id = 0;
  FaceUp = false;
  imgBrick->SetSprite(BackSprite);
  FaceSprite = defaultFace;
  GetNode()->SetScale(1);
}

// With 0.2 seconds the face changes at 0.2 and the card is fully open at 0.4. FaceUp turns true at
// the change, not at the start, and is already set when midway runs.
void EventTreasureHuntingBrick::TurnUp(float seconds, Action<> midway) {
  // Half a turn shows its edge; the second half opens it again, face first, so that the face reads the right way.
  Tweens::KillOf(GetNode());
  Tweens::ScaleX(GetNode(), 0, seconds).SetEase(Ease::Linear).OnComplete(Bind(this, [this, seconds, midway] {
    imgBrick->SetSprite(FaceSprite);
    TransGiftContainer->SetActive(true);
    FaceUp = true;
    midway();
    Tweens::ScaleX(GetNode(), 1, seconds).SetEase(Ease::Linear);
  }));
}

// The gift stays visible until the card is edge-on and is cleared there, together with the change
// of picture. Unlike TurnDown this keeps Id, which the next flip sends to the server.
void EventTreasureHuntingBrick::TurnBack(float seconds, const Sprite& defaultFace) {
  Tweens::KillOf(GetNode());
  Tweens::ScaleX(GetNode(), 0, seconds).SetEase(Ease::Linear).OnComplete(Bind(this, [this, seconds, defaultFace] {
    FaceSprite = defaultFace;
    imgBrick->SetSprite(BackSprite);
    GameUtilities::ClearTransform(TransGiftContainer);
    FaceUp = false;
    Tweens::ScaleX(GetNode(), 1, seconds).SetEase(Ease::Linear);
  }));
}

// Both callbacks are static and outlive a window, so a reload has to drop them explicitly.
void EventTreasureHuntingController::DisposeEvent() {
  OnClose.Clear();
  OnComplete.Clear();
}

void EventTreasureHuntingController::OnCreate() {
  // The view is replaced as a whole here, so the claim handler has to be attached after this
  // assignment.
  track = MilestoneTrackView(giftBonusItems, kBar, false);
  track.OnClaim(Bind(this, &EventTreasureHuntingController::onClickBonusItem));
  for (const Ref<EventTreasureHuntingBrick>& card : cardList) {
    card->OnClickReceive = Bind(this, &EventTreasureHuntingController::onClickBrick);
  }
  ShowEventBackBar(*this, Bind(this, &EventTreasureHuntingController::onClickClose));
  for (const Ref<EventTreasureHuntingGiftItem>& item : listGiftItem) item->SetActive(false);
  // A chest may hold more gifts than there are widgets; without the bound check a later position
  // would index past the list.
  giftReveal->OnStep = Bind(this, [this](int position, const JsonMap& gift) {
    if (position < static_cast<int>(listGiftItem.size())) listGiftItem[position]->AddGift(gift);
  });
  // Until this runs the panel has no visible close button and onClickCloseChest refuses to act.
  giftReveal->OnDone = Bind(this, [this] {
    isShowDone = true;
    btnClose->SetActive(true);
  });
}

void EventTreasureHuntingController::OnFirstFrame() {
  btnReset->OnClick += Bind(this, &EventTreasureHuntingController::onClickReset);
  btnChest->OnClick += Bind(this, &EventTreasureHuntingController::onClickChest);
  btnClose->OnClick += Bind(this, &EventTreasureHuntingController::onClickCloseChest);
}

// Can run again on a window that was used before, so it undoes the earlier state first: cards face
// down, old reveal finished, clock stopped. Cards the answer does not list stay face down with Id
// 0.
void EventTreasureHuntingController::InitData(const std::string& text) {
  // Hidden until startCountdown finds time left on the event and shows the line again.
  txtTimeEvent->GetNode()->Parent()->SetActive(false);
  for (const Ref<EventTreasureHuntingBrick>& card : cardList) card->TurnDown(faceSprite);
  const JsonMap data = GameUtilities::ParseStringToDictionary(text).GetDictionary("data");
  totalPoint = data.GetInt("total_flip").Value();
  turnFree = data.GetInt("turn_free").Value();
  turnCost = data.GetInt("turn_cost").Value();
  timeNextDay = data.GetInt("next_day").Value();

  // What a close cut short has been handed over; the chest panel and its reveal start afresh.
  giftReveal->Finish();
  // Cleared after Finish and not before, because OnDone sets this flag and finishing a reveal may
  // run it.
  isShowDone = false;
  // A turn stopped by TurnDown may never reach its own decrement, so the count starts again from
  // zero.
  turning = 0;
  // Makes a chest panel still waiting from an earlier showing stale: it remembers the old number
  // and does nothing when the two differ.
  ++chestShows;
  pannelGiftChest->SetActive(false);
  // Two clocks running together would both take seconds off timeNextDay.
  clock.Stop();
  clock = StartRoutine(runTimer());
  setDataTurnMove(turnFree);

  const JsonList samples = data.GetList("box_config");
  for (size_t k = 0; k < transGiftSampleContainer.size(); ++k) {
    // Cleared for each container, even without a sample to fill it, so that no old picture
    // remains.
    GameUtilities::ClearTransform(transGiftSampleContainer[k]);
    if (static_cast<int>(k) < samples.Count()) {
      GiftManager::Instance().ShowItemHaveFrame(samples[static_cast<int>(k)].AsMap().GetDictionary("gift"),
                                                transGiftSampleContainer[k]);
    }
  }

  // Has to be zero before the loop, since faceUp counts the boxes again as it restores them.
  countPieceBox = 0;
  const JsonList cards = data.GetList("cards");
  bool anyDone = false;
  for (size_t k = 0; k < cardList.size() && static_cast<int>(k) < cards.Count(); ++k) {
    const JsonMap record = cards[static_cast<int>(k)].AsMap();
    const JsonMap gift = record.GetDictionary("gift");
    // Zero seconds restores the card without counting it as turning. A record without a gift is a
    // card not flipped yet.
    if (!gift.IsNullOrEmpty()) faceUp(cardList[k], gift, 0);
    cardList[k]->Id = record.GetInt("id").Value();
    cardList[k]->Status = static_cast<Status>(GameUtilities::GetStatusReceived(record.GetString("status")));
    anyDone = anyDone || record.GetString("status") == "done";
  }
  btnReset->SetInteractable(anyDone);

  track.FillFromList(data.GetList("bonus"));
  Tweens::Delay(this, 0.1f, Bind(this, &EventTreasureHuntingController::showProgress));
  startCountdown();
  statusChest = data.GetString("box_status");
  // onClickBrick brings up the panel only while the status is "none", so a chest already waiting
  // to be claimed has to be shown from here.
  if (statusChest == "claim") showChestPanel();
  AddActionBack(Bind(this, &EventTreasureHuntingController::onClickClose));
  SetActive(true);
  // Runs last, when the window is filled and visible. Taking the callback out first means it fires
  // once and not again at the next InitData.
  OnComplete.Take()();
}

// Takes a second off timeNextDay at a time and ends after one renewal; the next day's clock starts
// with the next InitData.
Routine EventTreasureHuntingController::runTimer() {
  while (true) {
    co_await Seconds(1);
    if (GameUtilities::TickDown(timeNextDay)) continue;
    // A new day's free flips; only the clock stops, whatever else the window is doing.
    timeNextDay = 0;
    // Set, not added: 2 flips left over become 3, not 5.
    turnFree = kFreeFlipsADay;
    setDataTurnMove(turnFree);
    co_return;
  }
}

// With 2 free flips the text says 2 and the free mark shows. With 0 the text says 1, for the one
// flip that can be bought, and the price takes the place of the free mark.
void EventTreasureHuntingController::setDataTurnMove(int free) {
  txtTurnMove->SetText(Localised("treasure_hunting_turn_move", free >= 1 ? free : 1));
  turnMoveFree->SetActive(free >= 1);
  turnMoveFee->SetActive(free < 1);
  if (free < 1) txtTurnMoveFee->SetText(std::to_string(turnCost));
}

// Chooses the face by the gift's first key, then starts the turn. A piece box is counted at once
// and not half way through, so the caller can test countPieceBox as soon as this returns.
void EventTreasureHuntingController::faceUp(const Ref<EventTreasureHuntingBrick>& card, const JsonMap& gift,
                                            float seconds, Action<> midway) {
  GameUtilities::ClearTransform(card->GiftContainer());
  // Stays hidden until TurnUp shows it half way; otherwise the gift would lie visible on the
  // card's back.
  card->GiftContainer()->SetActive(false);
  const std::string kind = gift.IsNullOrEmpty() ? "" : gift.FirstKey();
  if (const auto trash = std::ranges::find(kTrash, kind); trash != kTrash.end()) {
    const size_t index = static_cast<size_t>(trash - kTrash.begin());
    // When there is no picture for the name, the card keeps the face it already had.
    if (index < trashSprite.size()) card->FaceSprite = trashSprite[index];
  } else if (const auto box = std::ranges::find(kBoxKinds, kind); box != kBoxKinds.end()) {
    const size_t index = static_cast<size_t>(box - kBoxKinds.begin());
    if (index < PieceBoxSprite.size()) card->FaceSprite = PieceBoxSprite[index];
    ++countPieceBox;
  } else {
    GiftManager::Instance().ShowItemHaveFrame(gift, card->GiftContainer(), Alignment::Center);
  }
  if (seconds <= 0) {
    card->TurnUp(0, midway);
    return;
  }
  // Counts cards in the first half of their turn, which is what IsTurning reports; the count drops
  // at the change of face.
  ++turning;
  card->TurnUp(seconds, Bind(this, [this, midway] {
                 --turning;
                 midway();
               }));
}

void EventTreasureHuntingController::onClickBrick(const Ref<EventTreasureHuntingBrick>& card) {
  PlayButtonSound();
  // Fixed at the press, so the answer is settled by the kind of flip that was asked for, even if
  // the day clock renews turnFree in the meantime.
  const bool free = turnFree >= 1;
  // Holding exactly turnCost gems is enough.
  if (!free && UserInfo::Gem < turnCost) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"));
  }
  ServiceHelper::Instance().Waited().OnFlipTreasureHunting(
      Bind(this,
           [this, card, free](const std::string& result) {
             const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
             // Any other code leaves the flips, the points and the card as they were.
             if (answer.GetInt("code") != 1) return;
             btnReset->SetInteractable(true);
             const JsonMap gift = answer.GetDictionary("data").GetDictionary("gift");
             if (!free) {
               // Refreshes the display from UserInfo::Gem; the price is not subtracted here.
               if (router().infoUser) router().infoUser->ShowGem(UserInfo::Gem.Value());
             } else {
               --turnFree;
             }
             setDataTurnMove(turnFree);
             // The gift is the player's as soon as the server says so; the card shows it half way through its turn.
             const bool real = !isCardKind(gift);
             if (real) GiftManager::AddGifts(gift, kEvent, "");
             // A card that is already open is not turned or counted a second time. Its gift has
             // been added above in any case; only the announcement depends on the turn.
             if (card && !card->FaceUp) {
               faceUp(card, gift, kTurnSeconds, [gift, real] {
                 if (real) GiftManager::Instance().ShowGiftReceive(gift, kEvent, "", false);
               });
             }
             AddToHolding(totalPoint, HoldingCount::Steps(1), "flips");
             // The track learns the new total before the bar is redrawn from it.
             track.Reach(totalPoint);
             showProgress();
             if (countPieceBox == kPieceBoxes && statusChest == "none") {
               // Within those 1.2 seconds the window may close or be filled anew; the remembered
               // number and the activity check keep the panel from opening over the wrong state.
               Tweens::Delay(this, kChestPanelDelay, Bind(this, [this, show = chestShows] {
                               if (show == chestShows && ActiveInTree()) showChestPanel();
                             }));
               // Back to zero at once, so that the next flip does not schedule the panel again.
               countPieceBox = 0;
             }
           }),
      free ? "free" : "gem", card->Id);
}

// The close button stays away until the reveal reports that it is done, and widgets from an
// earlier chest are hidden before new gifts arrive.
void EventTreasureHuntingController::showChestPanel() {
  btnClose->SetActive(false);
  pannelGiftChest->SetActive(true);
  for (const Ref<EventTreasureHuntingGiftItem>& item : listGiftItem) item->SetActive(false);
}

void EventTreasureHuntingController::onClickChest() {
  PlayButtonSound();
  // Refuses while gifts are appearing and also afterwards, until closing the panel or a new
  // InitData clears isShowDone.
  if (isShowDone || giftReveal->IsRevealing()) return;
  ServiceHelper::Instance().Waited().OnOpenChestTreasureHunting(Bind(this, [this](const std::string& result) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    if (answer.GetInt("code") != 1) return;
    // Every gift of the chest is applied, those beyond its widgets too; a close that cuts the reveal short hands over
    // the rest at once.
    const std::vector<JsonMap> gifts =
        GiftManager::ConvertTolistGift(answer.GetDictionary("data").GetDictionary("gift"));
    std::vector<GiftReveal::Step> steps;
    for (size_t k = 0; k < gifts.size(); ++k) {
      steps.push_back({gifts[k], kFirstChestGift + kChestGiftSpacing * static_cast<float>(k)});
    }
    // The reveal is done when its last gift appears: three gifts end at 1.4 seconds. An empty list
    // has no last step to read, and the time must be read before the steps are moved away.
    const float doneAt = steps.empty() ? 0 : steps.back().at;
    giftReveal->Reveal(std::move(steps), doneAt, kEvent, kEvent);
  }));
}

void EventTreasureHuntingController::onClickCloseChest() {
  if (!isShowDone) return;
  pannelGiftChest->SetActive(false);
  isShowDone = false;
}

// Runs as a chain: confirmation, reset request, request for fresh event data, then the cards turn
// back. Each link starts from the success of the one before, so a refused reset leaves the board
// untouched.
void EventTreasureHuntingController::onClickReset() {
  PlayButtonSound();
  PopupController::Instance().ShowPopupAlert(
      Localised("confirm_reset_treasure_hunting"),
      {.Callback = Bind(this,
                        [this] {
                          ServiceHelper::Instance().Waited().OnResetDataTreasureHunting(
                              Bind(this, [this](const std::string& result) {
                                if (GameUtilities::ParseStringToDictionary(result).GetInt("code") != 1) return;
                                // Only a reset that the server has made forgets the boxes found.
                                countPieceBox = 0;
                                // Nothing is left to reset now; the next successful flip enables
                                // the button again.
                                btnReset->SetInteractable(false);
                                ServiceHelper::Instance().Waited().OnGetDataEventTreasureHunting(
                                    Bind(this, [this](const std::string& event) {
                                      SetActive(true);
                                      const JsonMap answer = GameUtilities::ParseStringToDictionary(event);
                                      if (answer.GetInt("code") != 1) return;
                                      // Taken anew because onClickBrick compares it with "none"
                                      // before it offers a chest.
                                      statusChest = answer.GetDictionary("data").GetString("box_status");
                                      for (const Ref<EventTreasureHuntingBrick>& card : cardList) {
                                        if (card->FaceUp) card->TurnBack(kTurnSeconds, faceSprite);
                                      }
                                    }));
                              }));
                        }),
       .TitleConfirm = "OK",
       .VisibleBtnCancel = true},
      kAlertOrder);
}

// Hands the claim step two parts: one sends the request for this milestone, the other updates the
// track once the claim has gone through.
void EventTreasureHuntingController::onClickBonusItem(int mile) {
  PlayButtonSound();
  idBonusGift = mile;
  claims().Claim(
      [mile](const ClaimStep::Answer& answer) {
        ServiceHelper::Instance().OnReceiveBonusTreasureHunting(answer, mile);
      },
      Bind(this, [this](const JsonMap&) {
        track.MarkClaimed(idBonusGift);
        if (!track.AllClaimed()) return;
        // The track starts over, a round of points lower.
        totalPoint -= kTrackRound;
        track.Restart(totalPoint);
        showProgress();
      }));
}

// The text is not capped: 1030 points against a highest milestone of 1000 read 1030/1000.
void EventTreasureHuntingController::showProgress() {
  SlidingBar::Slide(imgProgress, track.BarX(totalPoint), kBarSeconds);
  txtProgress->SetText(std::to_string(totalPoint) + "/" + std::to_string(track.Highest()));
}

void EventTreasureHuntingController::startCountdown() {
  ShowEventEndsIn(*this, timerControllerEndEvent, kEvent, txtTimeEvent,
                  Bind(this, &EventTreasureHuntingController::onEndEvent));
}

void EventTreasureHuntingController::onEndEvent() {
  ShowEventExpired(Bind(this, &EventTreasureHuntingController::close));
}

void EventTreasureHuntingController::onClickClose() {
  PlayButtonSound();
  close();
}

// Reached from the close button and from the alert that the event is over; the alert skips the
// button sound.
void EventTreasureHuntingController::close() { CloseEventWindow(*this); }

}  // namespace vorn
