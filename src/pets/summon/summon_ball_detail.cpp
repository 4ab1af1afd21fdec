/*
 * Shows one summon banner and turns its buttons into requests. Init reads the banner's record and
 * sets up the ball count, the prices and the free pull, then the element of the purple ball or the
 * weekly bonus of the red one. Countdowns run as routines on fields of this object, which is why
 * Init stops them all before it starts new ones. Taps are passed on through the On... actions,
 * with balls or gems chosen by paysWithGems, and results come back through TakeBallsLeft and
 * SetCurrentTurn.
 */
#include "pets/summon/summon_ball_detail.h"

#include "boot/asset_url_helper.h"
#include "boot/image_pet_helper.h"
#include "boot/localised.h"
#include "core/config/pet_model.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/utilities/formatting.h"
#include "core/utilities/views.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "events/prize_rush_helper.h"
#include "pets/summon/summoned_pieces.h"
#include "rewards/quest_daily_helper.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(SummonBallDetail)

namespace {

constexpr int kTenPulls = 10;
constexpr int kElementSeconds = 24 * 60 * 60;
constexpr int kFirstQuestStep = 5000;

bool tutorialRuns() { return TutorialState::STEP_TUTORIAL >= 1; }

// An index outside the list gives an empty sprite, so a short icon list or a ball type of 0 does
// not read out of bounds.
Sprite spriteAt(const std::vector<Sprite>& sprites, int index) {
  return index >= 0 && index < std::ssize(sprites) ? sprites[index] : Sprite();
}

/// Says so when the gems are short.
bool canAffordRefresh(ClampedInt gems) {
  if (UserInfo::Gem.Value() >= gems) return true;
  PopupController::Instance().ShowAlertBubble(Localised("not_enough_arena_coin_reset", fmt::format("{} Gem", gems)));
  return false;
}

}  // namespace

// The letter's place in kOrder is the index of its icon: "f" takes entry 2. An unknown letter is
// logged and gets the first icon.
Sprite SummonBallDetail::getSpriteByBranch(const std::vector<Sprite>& icons, const std::string& letter) {
  constexpr std::string_view kOrder[] = {"e", "w", "f", "t", "d", "l"};
  for (int index = 0; index < std::ssize(kOrder); ++index) {
    if (letter == kOrder[index]) return spriteAt(icons, index);
  }
  Log::Debug("No icon for the element '{}'", letter);
  return spriteAt(icons, 0);
}

// These are bound here rather than in the template, so that the reveal's copy of a button starts without a handler.
void SummonBallDetail::OnCreate() {
  btnFreeTurn->OnClick += Bind(this, &SummonBallDetail::onClickBtnFree);
  btnOneTurn->OnClick += Bind(this, &SummonBallDetail::pullOne, /*confirm=*/true);
  btnTenTurn->OnClick += Bind(this, &SummonBallDetail::OnClickTen);
  // Both buttons stay hidden until Init knows whether a pull is free.
  btnFreeTurn->SetActive(false);
  btnOneTurn->SetActive(false);
}

Ref<Node> SummonBallDetail::GetTransformButtonOne() const { return btnOneTurn->GetNode(); }
Ref<Node> SummonBallDetail::GetTransformButtonTen() const { return btnTenTurn->GetNode(); }

void SummonBallDetail::Init(const JsonMap& record) {
  // Init can run again on the same banner. A countdown left running would lower the same field a
  // second time each second.
  StopAllRoutines();
  Quantity = record.GetInt("quantity");
  CostOne = record.GetInt("turn_fee_1");
  CostTen = record.GetInt("turn_fee_10");
  DataRatio = record.GetList("type_random");
  if (TutorialState::STEP_TUTORIAL >= kFirstQuestStep && (TypeBall == BALL_GREEN || TypeBall == BALL_PURPLE)) {
    // The guided quests 2 and 3 ask for a pull here, and are waived for a player without a ball.
    QuestDailyHelper::CheckPassQuestTutorial[TypeBall + 1] = Quantity <= 0;
  }

  // Ball types count from 1 and the sprite lists from 0.
  imgSummonBall->SetSprite(spriteAt(listSprBall, TypeBall - 1));
  imgSummonBall->SetNativeSize();
  txtName->SetText(Localised(getNameBall(TypeBall)));
  SetQuantityBall();
  initFreePull(record.GetInt("turn_free").Value());
  if (TypeBall == BALL_PURPLE) initElement(record);
  if (TypeBall == BALL_RED) initWeekBonus(record);
  // Has to come after the steps above, because they switch on the very nodes that this hides.
  if (tutorialRuns()) hideCountdowns();
}

void SummonBallDetail::hideCountdowns() {
  txtTimeRemain->SetActive(false);
  // The refresh box and the weekly countdown are tested for null, since a banner need not have
  // them.
  if (transRefresh) transRefresh->SetActive(false);
  if (txtTimeRemainBonus) hideWeekCountdown();
}

bool SummonBallDetail::paysWithGems(int pulls) const {
  // Only green and red balls can be replaced by gems. With 4 green balls, one pull costs a ball
  // and ten pulls cost gems; other types keep their price in balls even when there are too few.
  return (TypeBall == BALL_GREEN || TypeBall == BALL_RED) && Quantity < pulls;
}

void SummonBallDetail::SetQuantityBall() {
  txtQuantity->SetText(fmt::format("{}", Quantity));
  showPrice(txtCostOne, imgCostOne, 1, CostOne);
  showPrice(txtCostTen, imgCostTen, kTenPulls, CostTen);
  // The notify marks count balls alone, so a pull that would cost gems shows none.
  transNotifyOneTurn->SetActive(Quantity >= 1);
  transNotifyTenTurn->SetActive(Quantity >= kTenPulls);
}

// Shows either the gem fee or the number of balls, with the matching icon. A red banner with 4
// balls shows 1 ball for one pull and CostTen gems for ten.
void SummonBallDetail::showPrice(const Ref<Text>& text, const Ref<Image>& icon, int pulls, ClampedInt gems) {
  const bool inGems = paysWithGems(pulls);
  text->SetText(fmt::format("{}", inGems ? gems : ClampedInt(pulls)));
  icon->SetSprite(inGems ? iconGem : spriteAt(listSprBallIcon, TypeBall - 1));
  icon->SetNativeSize();
}

void SummonBallDetail::TakeBallsLeft(ClampedInt left) {
  // The balls spent are the drop in the count: going from 12 to 2 adds 10 to Prize Rush. An
  // unchanged or higher count adds nothing. The texts are not redrawn here; SetQuantityBall does
  // that.
  const ClampedInt spent = Quantity - left;
  Quantity = left;
  if (spent > 0) PrizeRushHelper::AddPoint(PrizeRushHelper::TYPE_SUMMON_BALL, spent.Value(), TypeBall);
}

void SummonBallDetail::pullOne(bool confirm) {
  // The confirm flag matters only for gems; a pull paid with a ball ignores it.
  if (paysWithGems(1)) return OnClickGemOneAction(TypeBall, confirm);
  OnClickTurnOneAction(TypeBall);
}

void SummonBallDetail::OnClickTen() {
  if (paysWithGems(kTenPulls)) return OnClickGemTenAction(TypeBall, true);
  OnClickTurnTenAction(TypeBall);
}

// A negative time means that the banner has no free pull.
void SummonBallDetail::initFreePull(int seconds) {
  timeRemain = seconds;
  txtTimeRemain->SetText("");
  txtTimeRemain->SetActive(true);
  // Exactly 0 makes the pull free at once. A positive time starts the countdown, and a negative
  // one leaves the paid button with an empty text.
  SetIsFree(timeRemain == 0);
  if (timeRemain > 0) StartRoutine(runTimer());
}

// Exactly one of the two buttons is visible afterwards, so a free pull takes the place of the paid
// single pull.
void SummonBallDetail::SetIsFree(bool isFree) {
  IsFree = isFree;
  btnFreeTurn->SetActive(isFree);
  btnOneTurn->SetActive(!isFree);
}

// Counts down in real seconds and then swaps in the free button itself, without a new record.
Routine SummonBallDetail::runTimer() {
  for (; timeRemain > 0; --timeRemain) {
    txtTimeRemain->SetText(Localised("turn_free_after", "\n" + GameUtilities::ConvertSecondToHHMMSS(timeRemain)));
    co_await RealSeconds(1);
  }
  SetIsFree(true);
  txtTimeRemain->SetText("");
}

void SummonBallDetail::initElement(const JsonMap& record) {
  timeRefreshBranch = record.GetInt("branch_free").Value();
  CostReset = record.GetInt("cost_config");
  transRefresh->SetActive(true);
  imgBranch->SetSprite(getSpriteByBranch(listBranch, record.GetString("branch")));
  // When the guard refuses, no countdown starts and the text stays at zero, so this banner does
  // not ask for a new element by itself.
  if (asksForElement.Allows(timeRefreshBranch)) {
    StartRoutine(runTimerRefreshBranch());
  } else {
    txtRefresh->SetText(GameUtilities::ConvertSecondToHHMMSS(0));
  }
}

// Shows the time and waits a second before it tests, so even a time of 0 delays the request by one
// second.
Routine SummonBallDetail::runTimerRefreshBranch() {
  do {
    txtRefresh->SetText(GameUtilities::ConvertSecondToHHMMSS(timeRefreshBranch));
    co_await RealSeconds(1);
  } while (GameUtilities::TickDown(timeRefreshBranch));
  // Puts a full day, 86400 seconds, on display and then asks for the new element. True marks the
  // request made by the timer; a tap on refresh passes false. The routine ends here and does not
  // count the new day down.
  timeRefreshBranch = kElementSeconds;
  txtRefresh->SetText(GameUtilities::ConvertSecondToHHMMSS(timeRefreshBranch));
  OnCallRefresh(true);
}

void SummonBallDetail::onClickRefresh() {
  if (!tutorialRuns() && canAffordRefresh(CostReset)) OnCallRefresh(false);
}

void SummonBallDetail::initWeekBonus(const JsonMap& record) {
  // The box appears if the key exists, but an empty entry stops the setup below and leaves the
  // earlier weekly values untouched.
  transWeekBonusBox->SetActive(record.ContainsKey("progress_week"));
  transEffWeekBonus->SetActive(false);
  hideWeekCountdown();
  const JsonMap week = record.GetDictionary("progress_week");
  if (week.IsNullOrEmpty()) return;

  timeRefreshWeekBonus = record.GetInt("next_week").Value();
  CostResetPetWeek = record.GetInt("reset_week_fee");
  curTurn = record.GetInt("turn_week");
  turnMaxBonus = week.GetInt("require_summon");
  const std::string status = week.GetString("status");
  // "claim" becomes Claimable and "done" Claimed; any other status counts as None. This must be
  // settled before the pictures load, because showBonusPicture reads it.
  sttBonus = status == "claim" ? StatusReceive::Claimable : StatusReceive::None;
  if (status == "done") sttBonus = StatusReceive::Claimed;
  showWeekCount();
  loadBonusPet(SummonedPieces(week.GetDictionary("gift")));
  if (timeRefreshWeekBonus > 0) StartRoutine(runTimerRefreshWeekBonus());
}

void SummonBallDetail::loadBonusPet(const SummonedPieces& bonus) {
  // Kept even when the pet has no model, as the tooltip uses the id; only the pictures are left
  // out.
  idPetBonus = bonus.petId;
  txtQuantiyPieceBonus->SetText(std::to_string(bonus.quantity));
  if (!bonus.model) return;
  StartRoutine(ImagePetHelper::LoadPetAvatarFrame(bonus.model->TypeRarity, "large",
                                                  Bind(this, &SummonBallDetail::showBonusPicture, imgPetFrame)));
  StartRoutine(
      AssetURLHelper::LoadPetAvatar(idPetBonus, "large", Bind(this, &SummonBallDetail::showBonusPicture, imgPet)));
}

void SummonBallDetail::showBonusPicture(const Ref<Image>& image, Sprite picture) {
  image->SetSprite(std::move(picture));
  // A claimed bonus is shown in grey. Otherwise the normal colour is restored, in case an earlier
  // fill left the image grey, and the alpha makes it visible.
  if (sttBonus == StatusReceive::Claimed) return GameExtension::GrayColor(image);
  GameExtension::NormalColor(image);
  image->SetAlpha(1);
}

void SummonBallDetail::SetCurrentTurn(ClampedInt turns) {
  // Once the bonus is claimed, the count shown stays as it was.
  if (sttBonus == StatusReceive::Claimed) return;
  curTurn = turns;
  showWeekCount();
}

void SummonBallDetail::showWeekCount() {
  // Reaching the goal unlocks the bonus without a new record: at 9/10 it stays None, at 10/10 it
  // becomes Claimable. A claimed bonus is not reopened.
  if (sttBonus == StatusReceive::None && curTurn >= turnMaxBonus) sttBonus = StatusReceive::Claimable;
  transEffWeekBonus->SetActive(sttBonus == StatusReceive::Claimable);
  txtTurnBonus->SetText(fmt::format("{}/{}", curTurn, turnMaxBonus));
}

Routine SummonBallDetail::runTimerRefreshWeekBonus() {
  // The text's parent is switched as a whole, so whatever else it holds appears and vanishes with
  // the time.
  txtTimeRemainBonus->GetNode()->Parent()->SetActive(true);
  for (; timeRefreshWeekBonus > 0; --timeRefreshWeekBonus) {
    txtTimeRemainBonus->SetText(GameUtilities::ConvertSecondToHHMMSS(timeRefreshWeekBonus));
    co_await RealSeconds(1);
  }
  txtTimeRemainBonus->SetText("");
  hideWeekCountdown();
}

void SummonBallDetail::hideWeekCountdown() { txtTimeRemainBonus->GetNode()->Parent()->SetActive(false); }

void SummonBallDetail::onClickRefreshPetWeek() {
  // Ignored while the tutorial runs, and otherwise sent only if the gems cover the fee.
  if (!tutorialRuns() && canAffordRefresh(CostResetPetWeek)) OnCallRefreshPetWeek();
}

void SummonBallDetail::onClickReceiveBonus() {
  // The same button claims a bonus that is ready and in any other state explains the pet's pieces.
  if (sttBonus == StatusReceive::Claimable) return OnReceiveWeekBonusGift();
  ShowPieceTooltip(idPetBonus);
}

}  // namespace vorn
