/*
 * Runs the chess summon window, from the server's answer to the board, the reveal of gifts and the
 * claims. Init fills everything from one answer and is used again for a reset. A purchase goes
 * through open to openSummonChessBoxComplete, which stores the new totals and then starts the
 * reveal, whose steps come back through onStep and end in onRevealDone. The board counts, the two
 * set statuses and the milestone track are shared state: claims change them, and
 * checkShowPopupReset reads them all to decide whether a new board is offered. Left stands for the
 * black set and right for the white set throughout.
 */
#include "events/minigames/event_summon_chess_controller.h"
#include "events/minigames/event_window.h"

#include <algorithm>
#include <utility>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "core/constants/gift_key.h"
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
#include "events/minigames/event_santa_gift_controller.h"
#include "home/home_controller.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "shop/buy_gold_controller.h"
#include "shop/mall/mall_shop_manager.h"
#include "ui/popup_controller.h"
#include "ui/popups/ui_fader.h"
#include "ui/rewards/claim_step.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/gift_reveal.h"
#include "ui/widgets/sliding_bar.h"
#include "ui/widgets/sprite_sheet_helper.h"

namespace vorn {

// The names stand in the order of ChessManType, the white set first and then the black, so a
// change to the enum's order has to be made here too.
ENUM_NAMES(ChessManType,
           "pawn-white rook-white knight-white bishop-white queen-white king-white "
           "pawn-black rook-black knight-black bishop-black queen-black king-black")

REGISTER_COMPONENT(ChessSquare)
REGISTER_COMPONENT(SummonChessGiftItem)
REGISTER_COMPONENT(SummonChessGroupItem)
REGISTER_COMPONENT(SummonChessPanelShowGift)
REGISTER_COMPONENT(EventSummonChessController)
ON_RELOAD(EventSummonChessController::DisposeEvent)

namespace {

using Status = Enums::StatusReceive;

// Names the event for the countdown in startCountdown and is handed to the reveal together with
// kGiftModule.
constexpr const char* kEvent = "chess_master";
constexpr const char* kModule = "event_summon_chess";
constexpr const char* kGiftModule = "event_chess_master";
constexpr const char* kBroadcast = "event_chess_master_home";
constexpr const char* kPicture = "summon_chess_";
constexpr int kMallTab = 6;
// One colour's full set; two of them make MAX_CHESS, 32. The labels "/16" and "/32" are written
// out as text below, so they don't follow a change of this value.
constexpr int kSetSize = 16;
// The reveal's timeline starts here: the first box opens at this offset, and each gift adds
// kGiftSpacing to the running time in showPanelGift.
constexpr float kFirstBox = 0.6f;
constexpr float kGiftSpacing = 0.2f;

// The geometry given to the track in OnCreate; showProgress asks the track, not this constant, for
// the bar's position.
constexpr MilestoneTrack kBar{.offset = 25, .missingX = 100, .cap = 515};

// The counts of "chess_man" in the order in which the board draws them.
constexpr std::pair<const char*, ChessManType> kKinds[]{
    {"pawn_black", ChessManType::PawnBlack},     {"rook_black", ChessManType::RookBlack},
    {"knight_black", ChessManType::KnightBlack}, {"bishop_black", ChessManType::BishopBlack},
    {"queen_black", ChessManType::QueenBlack},   {"king_black", ChessManType::KingBlack},
    {"pawn_white", ChessManType::PawnWhite},     {"rook_white", ChessManType::RookWhite},
    {"knight_white", ChessManType::KnightWhite}, {"bishop_white", ChessManType::BishopWhite},
    {"queen_white", ChessManType::QueenWhite},   {"king_white", ChessManType::KingWhite},
};

MainGameController& router() { return MainGameController::Instance(); }

// Goes by way of the number that GetStatusReceived gives for the status text, so the values of
// StatusReceive have to agree with those numbers.
Status statusOf(const JsonMap& entry) {
  return static_cast<Status>(GameUtilities::GetStatusReceived(entry.GetString("status")));
}

/// The pet of a set's gift: the first of its pieces; empty when it has none.
std::string petOf(const JsonMap& gift) {
  const JsonMap pieces = gift.GetDictionary(GiftKey::PIECE);
  return pieces.IsNullOrEmpty() ? "" : pieces.FirstKey();
}

// Built on the first call and then shared by the claims of the sets and of the milestones, so both
// go through the same step.
ClaimStep& claims() {
  static ClaimStep step(kModule, kBroadcast);
  return step;
}

}  // namespace

// Both pictures of the box stay hidden while the sprite sheet plays; the open box appears when the
// animation ends. Gifts are hidden first because a group is used again by later reveals and would
// still show the old ones.
void SummonChessGroupItem::Open() {
  SetActive(true);
  for (const Ref<SummonChessGiftItem>& item : arrGiftItem) item->SetActive(false);
  imgBox->SetActive(false);
  imgBoxOpen->SetActive(false);
  sprtSheet->SetActive(true);
  // Assigned before StartAnim so that the end of the animation finds it, and assigned rather than
  // added, so opening the same box again doesn't stack handlers.
  sprtSheet->HandleEnd = Bind(this, [this] {
    imgBoxOpen->SetActive(true);
    imgBox->SetActive(false);
    sprtSheet->HandleEnd.Clear();
  });
  sprtSheet->StartAnim();
}

// An index past the widgets returns before the sound, so a gift without a widget makes no noise
// here.
void SummonChessGroupItem::ShowGift(int index, const JsonMap& gift) {
  if (index < 0 || index >= static_cast<int>(arrGiftItem.size())) return;
  arrGiftItem[index]->SetActive(true);
  arrGiftItem[index]->AddGift(gift);
  SoundController::Instance().PlaySoundEffect("Wishing_Item");
}

// The two actions are static and outlive the window, so a reload has to drop their handlers, which
// may be bound to objects of the previous session.
void EventSummonChessController::DisposeEvent() {
  OnClose.Clear();
  OnComplete.Clear();
}

void EventSummonChessController::OnCreate() {
  btnOneTurn->OnClick += Bind(this, &EventSummonChessController::onClickOne);
  btnTenTurn->OnClick += Bind(this, &EventSummonChessController::onClickTen);
  btnOneTurnGem->OnClick += Bind(this, &EventSummonChessController::onClickOneGem);
  btnTenTurnGem->OnClick += Bind(this, &EventSummonChessController::onClickTenGem);
  btnPlus->OnClick += Bind(this, &EventSummonChessController::onClickPlus);
  btnReset->OnClick += Bind(this, &EventSummonChessController::onClickReset);
  // The left button claims the black set, the right one the white.
  transLeft->OnClick += [this] { onClickSet(true); };
  transRight->OnClick += [this] { onClickSet(false); };
  btnPanelClose->OnClick += [this] { transPanelShowGift->SetActive(false); };
  // The count is checked before the panel is hidden, so a tap that can't open a box leaves the
  // last reveal on screen.
  btnPanelOneTurn->OnClick += [this] {
    if (myChessBox < 1) return;
    transPanelShowGift->SetActive(false);
    onClickOne();
  };
  btnPanelTenTurn->OnClick += [this] {
    if (myChessBox <= 9) return;
    transPanelShowGift->SetActive(false);
    onClickTen();
  };
  // One loop wires both gem buttons; "ten" is copied into each handler, while the prices are read
  // through the window at the tap and so follow the latest Init. The gem check stands here as well
  // as in the click methods so that the panel stays open when the gems fall short.
  for (const auto& [button, ten] : {std::pair{btnPanelOneTurnGem, false}, std::pair{btnPanelTenTurnGem, true}}) {
    button->OnClick += [this, ten] {
      if (UserInfo::Gem < (ten ? price_ten_turn : price_one_turn)) {
        PlayButtonSound();
        return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"));
      }
      transPanelShowGift->SetActive(false);
      ten ? onClickTenGem() : onClickOneGem();
    };
  }
  // Groups the squares by kind once. Within a kind they keep the order of "squares", which decides
  // which square is filled first. A kind without squares gets no group, and showChessBoard allows
  // for that.
  for (const auto& [name, kind] : kKinds) {
    ChessTypeGroup group{kind, {}};
    for (const Ref<ChessSquare>& square : squares) {
      if (square->Kind() == kind) group.transItem.push_back(square->GetNode());
    }
    if (!group.transItem.empty()) chessManItems.push_back(std::move(group));
  }
  track = MilestoneTrackView(bonusItems, kBar, false);
  track.OnClaim(Bind(this, &EventSummonChessController::onClickBonusItem));
  // Both handlers have to be in place before showPanelGift starts a reveal, as they are its way
  // back to the boxes and the buttons.
  giftReveal->OnStep = Bind(this, &EventSummonChessController::onStep);
  giftReveal->OnDone = Bind(this, &EventSummonChessController::onRevealDone);
  ShowEventBackBar(*this, Bind(this, &EventSummonChessController::onClickClose));
  // Closing goes through the back bar wired just above and the back action that Init adds.
  btnClose->SetActive(false);
}

// Fills the window from the answer to opening the event or to a reset. An answer whose code isn't
// 1 stops before SetActive, so the window isn't shown by it and the old board data stays.
void EventSummonChessController::Init(const std::string& text) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
  // A reveal that the last close cut short has handed over its gifts.
  giftReveal->Finish();
  transPanelShowGift->SetActive(false);
  if (answer.GetInt("code") != 1) return;
  SetActive(true);
  const JsonMap data = answer.GetDictionary("data");

  const JsonMap black = data.GetDictionary("black_enough_gift");
  const JsonMap white = data.GetDictionary("white_enough_gift");
  // A reset runs Init again on the same window, so the previous gifts are removed before the new
  // ones are added.
  GameUtilities::ClearTransform(giftLeft);
  GameUtilities::ClearTransform(giftRight);
  GiftManager::Instance().ShowItemHaveFrame(black.GetDictionary("gift"), giftLeft);
  GiftManager::Instance().ShowItemHaveFrame(white.GetDictionary("gift"), giftRight);
  // The statuses have to be set before showChessBoard, which raises None to Claim for a full set
  // and lights the effects from the result.
  statusLeft = statusOf(black);
  statusRight = statusOf(white);
  showChessBoard(data.GetDictionary("chess_man"));

  totalChessMan = data.GetInt("total_chess_man").Value();
  track.FillFromMap(data.GetDictionary("progress_bonus"));
  // showProgress reads the total and the track when the delay fires, not now.
  Tweens::Delay(this, 0.02f, Bind(this, &EventSummonChessController::showProgress));
  // Needs the total, both statuses and the filled track, so it comes after all of them.
  checkShowPopupReset();

  myChessBox = data.GetInt("chess_box").Value();
  price_one_turn = data.GetInt("chess_box_fee_1").Value();
  price_ten_turn = data.GetInt("chess_box_fee_10").Value();
  txtQuantityBox->SetText(std::to_string(myChessBox));
  for (const Ref<Text>& price : {txtOneTurnGem, txtPanelOneTurnGem}) price->SetText(std::to_string(price_one_turn));
  for (const Ref<Text>& price : {txtTenTurnGem, txtPanelTenTurnGem}) price->SetText(std::to_string(price_ten_turn));
  showButtons();
  OnComplete.Take()();
  startCountdown();
  AddActionBack(Bind(this, &EventSummonChessController::onClickClose));
  loadPictures(petOf(black.GetDictionary("gift")), petOf(white.GetDictionary("gift")));
  showInfoUser();
  // The button leads to either of two events, so it is shown while at least one runs; onClickPlus
  // asks again at the tap, since an event can end in between.
  btnPlus->SetActive(router().CheckEventIsRunning("shop_anniversary") || router().CheckEventIsRunning("roll_dice"));
}

// Shows as many squares of each kind as the player has pieces, and sums the counts per colour. If
// a count can't be added to its total, it returns at once: later kinds, the statuses and the
// labels keep what they showed before.
void EventSummonChessController::showChessBoard(const JsonMap& chessMan) {
  int whiteTotal = 0, blackTotal = 0;
  for (const auto& [name, kind] : kKinds) {
    const HoldingCount count = ReadCount(chessMan, name);
    // The colour is told by the enum's order, in which every black kind comes after the white
    // ones. The count is added before the group is looked up, so a kind without squares still
    // counts towards its set.
    if (!AddToHolding(kind >= ChessManType::PawnBlack ? blackTotal : whiteTotal, count, name)) return;
    const auto group = std::ranges::find(chessManItems, kind, &ChessTypeGroup::chessManType);
    if (group == chessManItems.end()) continue;
    for (size_t i = 0; i < group->transItem.size(); ++i) {
      // With 8 pawn squares and a count of 3, squares 0 to 2 are shown and 3 to 7 hidden. The
      // comparison is by mathematical value, so a negative count would hide them all rather than
      // turn into a huge unsigned number.
      group->transItem[i]->SetActive(std::cmp_less(i, count.Shown()));
    }
  }
  // A full set is claimable as soon as the board shows it; what the server has said claimable or claimed stays so.
  if (whiteTotal >= kSetSize && statusRight == Status::None) statusRight = Status::Claim;
  if (blackTotal >= kSetSize && statusLeft == Status::None) statusLeft = Status::Claim;
  txtQuanLeft->SetText(std::to_string(blackTotal) + "/16");
  txtQuanRight->SetText(std::to_string(whiteTotal) + "/16");
  transEffLeft->SetActive(statusLeft == Status::Claim);
  transEffRight->SetActive(statusRight == Status::Claim);
}

// Each size is paid in boxes when enough are held and in gems otherwise. With 4 boxes, one turn
// uses a box while ten turns cost gems.
void EventSummonChessController::showButtons() {
  btnTenTurn->SetActive(myChessBox >= 10);
  btnTenTurnGem->SetActive(myChessBox < 10);
  btnOneTurn->SetActive(myChessBox >= 1);
  btnOneTurnGem->SetActive(myChessBox < 1);
}

void EventSummonChessController::showProgress() {
  SlidingBar::Place(transProgress, track.BarX(totalChessMan));
  txtProgress->SetText(std::to_string(totalChessMan) + "/32");
}

void EventSummonChessController::checkShowPopupReset() {
  // A new board is offered at 32 pieces or more, once both set gifts and all milestones have been
  // claimed. Every claim that succeeds calls this again, as any of them can be the last.
  transPopupReset->SetActive(totalChessMan > MAX_CHESS - 1 && statusLeft == Status::Done &&
                             statusRight == Status::Done && track.AllClaimed());
}

void EventSummonChessController::startCountdown() {
  const std::optional<int> left = EventSecondsLeft(kEvent);
  // Without a remaining time the timer is left as it is and no countdown starts.
  if (!left) return;
  timeReset = *left;
  transformTimer->SetActive(true);
  // Set before the countdown starts, because its tick fills this text with the time left.
  strTimer = Localised("ends_in");
  RunEventCountdown(
      timerController, GetNode(), timeReset,
      Bind(this,
           [this](int seconds) {
             txtRefresh->SetText(FillPlaceholders(strTimer, {GameUtilities::ConverSecondToDays(seconds)}));
           }),
      Bind(this, &EventSummonChessController::onEndEvent));
}

void EventSummonChessController::loadPictures(const std::string& black, const std::string& white) {
  // Each call takes a new number, and a picture that arrives under an older one is dropped. If
  // Init runs twice, a late picture of load 1 finds pictureLoads at 2 and doesn't replace the
  // newer set's pet.
  const int load = ++pictureLoads;
  for (const auto& [image, pet] : {std::pair{imgPetMainAll1, black}, std::pair{imgPetMainAll2, white}}) {
    // Hidden until its own picture arrives, so a failed load leaves no pet rather than the
    // previous one.
    image->SetActive(false);
    StartRoutine(
        AssetURLHelper::LoadTextureEventPNG(kPicture + pet, Bind(this, [this, load, image](const Sprite& picture) {
                                              if (load != pictureLoads || !picture) return;
                                              image->SetSprite(picture);
                                              image->SetNativeSize();
                                              image->SetActive(true);
                                            })));
  }
}

void EventSummonChessController::showInfoUser() {
  ShowEventTopBar(
      [] {
        // The handlers are dropped before the window is hidden, so this way out leaves none of
        // them behind.
        OnClose.Clear();
        router().HideSummonChess();
      },
      Bind(this, &EventSummonChessController::showInfoUser));
}

void EventSummonChessController::onClickOne() {
  // A tap that no longer matches the count sends no request and just puts the right buttons back.
  if (myChessBox < 1) return showButtons();
  PlayButtonSound();
  cost_gem = 0;
  open(TYPE_CHESS_BOX, 1);
}

void EventSummonChessController::onClickTen() {
  if (myChessBox <= 9) return showButtons();
  PlayButtonSound();
  cost_gem = 0;
  open(TYPE_CHESS_BOX, 10);
}

void EventSummonChessController::onClickOneGem() {
  if (UserInfo::Gem < price_one_turn) return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"));
  cost_gem = price_one_turn;
  PlayButtonSound();
  open(TYPE_GEM, 1);
}

void EventSummonChessController::onClickTenGem() {
  if (UserInfo::Gem < price_ten_turn) return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"));
  cost_gem = price_ten_turn;
  PlayButtonSound();
  open(TYPE_GEM, 10);
}

// All four purchases end here; the answer comes to openSummonChessBoxComplete whichever way was
// paid.
void EventSummonChessController::open(const std::string& type, int quantity) {
  ServiceHelper::Instance().Waited().OnOpenSummonChessBox(
      Bind(this, &EventSummonChessController::openSummonChessBoxComplete), type, quantity);
}

// Takes over the totals first and draws afterwards: showProgress, showButtons and, when the reveal
// ends, onRevealDone read the stored values. Any code but 1 changes nothing, and no panel opens.
void EventSummonChessController::openSummonChessBoxComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  const JsonList gifts = data.GetList("gift_return");
  totalChessMan = data.GetInt("total_chess_man").Value();
  track.Reach(totalChessMan);
  myChessBox = data.GetInt("chess_box").Value();
  // The gem total comes from UserInfo, not from this answer, and the bar may be absent, hence the
  // check.
  if (router().infoUser) router().infoUser->ShowGem(UserInfo::Gem.Value());
  txtQuantityBox->SetText(std::to_string(myChessBox));
  showPanelGift(gifts);
  showProgress();
  showButtons();
  // The set statuses aren't read from this answer; a set completed by these boxes becomes
  // claimable through the count in showChessBoard.
  showChessBoard(data.GetDictionary("chess_man"));
  if (myChessBox < 1) HomeController::DispatchNotify(Enums::RedDotNotify::ChessMaster, false, true);
}

bool EventSummonChessController::IsRevealing() const {
  // The panel's close button is hidden when a reveal is set up and shown in onRevealDone, so its
  // own flag covers the time in which giftReveal isn't yet, or is no longer, running.
  return giftReveal->IsRevealing() || !btnPanelClose->ActiveSelf();
}

// Turns the answer's boxes into a timed list of steps and starts it. The close and turn buttons
// stay hidden until onRevealDone, so no other purchase can be started from the panel in the
// meantime.
void EventSummonChessController::showPanelGift(const JsonList& gifts) {
  transPanelShowGift->SetActive(true);
  btnPanelClose->SetActive(false);
  for (const auto* list : {&listGroupGiftOne, &listGroupGiftTen}) {
    for (const Ref<SummonChessGroupItem>& group : *list) group->SetActive(false);
  }
  for (const Ref<Button>& button : {btnPanelOneTurn, btnPanelTenTurn, btnPanelOneTurnGem, btnPanelTenTurnGem}) {
    button->SetActive(false);
  }
  // One gift entry uses the single layout; any other number, zero included, uses the layout of
  // ten.
  singleMode = gifts.Count() == 1;
  transListOne->SetActive(singleMode);
  transListTen->SetActive(!singleMode);
  transButtonParent->SetLocalPosition({0, singleMode ? posYOne : posYTen});

  // Every gift of the answer is the player's: each is handed over as it comes up, those past the widgets too, and all
  // that a close cuts short at once.
  std::vector<GiftReveal::Step> steps;
  // Entry n of targets belongs to step n of the reveal, so the two lists must always be pushed to
  // in pairs; onStep finds its box by that position alone.
  targets.clear();
  // Boxes of 2 and 3 gifts give this: the first opens at 0.6 with gifts at 0.6 and 0.8, the second
  // opens at 1.0 with gifts at 1.0, 1.2 and 1.4, and the reveal ends at 1.6.
  float at = kFirstBox;
  for (int i = 0; i < gifts.Count(); ++i) {
    const std::vector<Ref<SummonChessGroupItem>>& list = singleMode ? listGroupGiftOne : listGroupGiftTen;
    const int slot = singleMode ? 0 : i;
    // A box past the widgets gets an empty reference; its steps stay in the list, and onStep draws
    // nothing for them.
    const Ref<SummonChessGroupItem> group =
        slot < static_cast<int>(list.size()) ? list[slot] : Ref<SummonChessGroupItem>{};
    const std::vector<JsonMap> items = GiftManager::ConvertTolistGift(gifts[i].AsMap());
    // The opening step carries no gift and goes in ahead of the box's first gift, which has the
    // same time: Open hides the gifts, so run afterwards it would wipe that one out.
    steps.push_back({{}, at});
    targets.push_back({group, -1});
    for (size_t j = 0; j < items.size(); ++j) {
      steps.push_back({items[j], at + kGiftSpacing * static_cast<float>(j)});
      targets.push_back({group, static_cast<int>(j)});
    }
    at += kGiftSpacing * static_cast<float>(items.size());
  }
  giftReveal->Reveal(std::move(steps), at, kGiftModule, kEvent);
}

// Draws one step of the reveal: item -1 opens the box, and other values show that gift in it.
void EventSummonChessController::onStep(int position, const JsonMap& gift) {
  if (position < 0 || position >= static_cast<int>(targets.size())) return;
  const Target& target = targets[position];
  if (!target.group) return;
  if (target.item < 0) return target.group->Open();
  target.group->ShowGift(target.item, gift);
}

// Offers the next turn with the same thresholds as showButtons, from the count that the purchase
// stored before the reveal began.
void EventSummonChessController::onRevealDone() {
  btnPanelClose->SetActive(true);
  btnPanelTenTurn->SetActive(myChessBox >= 10);
  btnPanelTenTurnGem->SetActive(myChessBox < 10);
  btnPanelOneTurn->SetActive(myChessBox >= 1);
  btnPanelOneTurnGem->SetActive(myChessBox < 1);
}

// Compares the control with the two set buttons and gives the reason while that set can't be
// claimed. An empty text means that there is nothing to explain, either because the tap works or
// because it is another control.
std::string_view EventSummonChessController::WhyTapInertBelow(const Node& control) const {
  for (const bool black : {true, false}) {
    if (&control == (black ? transLeft : transRight)->GetNode().Get() && !claimsSet(black)) {
      return "a set's gift is claimed by a tap once the set is whole; until then the tap does nothing";
    }
  }
  return {};
}

void EventSummonChessController::onClickSet(bool black) {
  // The same test as in WhyTapInertBelow, so the explanation and the behaviour of the tap stay in
  // step.
  if (!claimsSet(black)) return;
  PlayButtonSound();
  claims().Claim(
      [black](const ClaimStep::Answer& answer) {
        // The request names the set by the key under which the event's data carries it.
        ServiceHelper::Instance().OnReceiveChessBoxBonus16(answer, black ? "black_enough_gift" : "white_enough_gift");
      },
      Bind(this, [this](const JsonMap& data) {
        // The answer holds both sets, so both statuses and effects are set again, whichever was
        // claimed.
        statusLeft = statusOf(data.GetDictionary("black_enough_gift"));
        statusRight = statusOf(data.GetDictionary("white_enough_gift"));
        transEffLeft->SetActive(statusLeft == Status::Claim);
        transEffRight->SetActive(statusRight == Status::Claim);
        checkShowPopupReset();
      }));
}

void EventSummonChessController::onClickBonusItem(int mile) {
  PlayButtonSound();
  // Kept for the answer's handler, which ignores the data it gets and marks this milestone as
  // claimed.
  idBonusGift = mile;
  claims().Claim(
      [mile](const ClaimStep::Answer& answer) { ServiceHelper::Instance().OnReceiveBonusSummonChess(answer, mile); },
      Bind(this, [this](const JsonMap&) {
        track.MarkClaimed(idBonusGift);
        checkShowPopupReset();
      }));
}

void EventSummonChessController::onClickReset() {
  PlayButtonSound();
  ServiceHelper::Instance().Waited().OnResetEventChessBox(Bind(this, [this](const std::string& result) {
    // The answer to a reset has the form that Init reads, so the whole window is filled afresh. On
    // a failure the board and the popup stay as they are.
    if (GameUtilities::ParseStringToDictionary(result).GetInt("code") == 1) Init(result);
  }));
}

void EventSummonChessController::onClickPlus() {
  PlayButtonSound();
  // The mall comes first when both events run. This window closes only when the mall reports
  // completion, so it stays in place until then.
  if (router().CheckEventIsRunning("shop_anniversary")) {
    MallShopManager::OnComplete = Bind(this, &EventSummonChessController::close);
    return router().ShowMallShop(kMallTab, Bind(&router(), &MainGameController::ShowHome));
  }
  if (!router().CheckEventIsRunning("roll_dice")) return;
  // This window closes once the dice board has been filled.
  EventSantaGiftController::OnComplete += Bind(this, &EventSummonChessController::close);
  router().ShowEventSantaGift();
}

void EventSummonChessController::onEndEvent() { ShowEventExpired(Bind(this, &EventSummonChessController::close)); }

void EventSummonChessController::onClickClose() {
  if (transPanelShowGift->ActiveSelf()) {
    // Registered again because this call leaves the window open, so the next back press has to
    // come here too.
    AddActionBack(Bind(this, &EventSummonChessController::onClickClose));
    // During the reveal the back key does nothing; after it, it closes the panel.
    if (btnPanelClose->ActiveSelf()) transPanelShowGift->SetActive(false);
    return;
  }
  PlayButtonSound();
  close();
}

// The common way out for the close button, the end of the event and the move to another window; it
// plays no sound, which is left to onClickClose.
void EventSummonChessController::close() { CloseEventWindow(*this); }

}  // namespace vorn
