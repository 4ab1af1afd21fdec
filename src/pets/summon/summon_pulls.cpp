// The summon screen's pulls, from the press to the end of the reveal.

#include <algorithm>

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "core/constants/gift_key.h"
#include "core/constants/language_key.h"
#include "core/constants/sound_constant.h"
#include "core/player/user_info.h"
#include "engine/base/log.h"
#include "events/event_accummulate_helper.h"
#include "home/back_component.h"
#include "net/http/service_helper.h"
#include "pets/summon/summon_ball_detail.h"
#include "pets/summon/summon_pet_effect_special_piece.h"
#include "pets/summon/summon_pet_manager.h"
#include "pets/summon/summoned_pieces.h"
#include "rewards/newbie_mission_helper.h"
#include "rewards/quest_daily_helper.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

using Banner = SummonBallDetail;

// How a pull is paid, as the server knows it.
constexpr const char* kFree = "free";
// These strings are sent with the pull as typeTurn. The answer's "paid" field uses the same words,
// but it may name another payment than the one sent.
constexpr const char* kBalls = "turn";
constexpr const char* kGems = "gem";
constexpr int kGemTab = 2;

/// A tutorial step that ends with a pull.
struct GuidedPull {
  // The tutorial step at which the pull is made, and the one it leads to once the server has
  // accepted it.
  int step;
  int nextStep;
  /// Unless 0, the tutorial gift that is asked for in place of a real pull.
  int giftStep = 0;
  // Name of the event logged when the pull is sent. Where it is null, nothing is logged and the
  // pointing hand is left as it is.
  const char* event = nullptr;
};

// At step 1092, for example, a pull logs its event, asks for tutorial gift 5 instead of a real
// pull and then moves to 1093. Steps 5101 and 5400 have no gift step, so they send a real pull and
// only move on afterwards.
constexpr GuidedPull kGuidedPulls[] = {
    {1092, 1093, 5, "newbie_b03_2_Summon_Hero_1"},
    {1093, 1100, 6, "newbie_b03_3_Summon_Hero_2"},
    {2800, 2900, 4},
    {5101, 5200},
    {5400, 5403},
};

/// The quest loop's first pull, which moves no step: the tutorial goes on when its rewards have been shown.
constexpr int kQuestPullStep = 5100;

// Finds the row for the current step, or null when the step has none. The result depends on the
// step at the time of the call, so it must be read before advanceTutorial moves it.
const GuidedPull* currentGuidedPull() {
  for (const GuidedPull& pull : kGuidedPulls) {
    if (pull.step == TutorialState::STEP_TUTORIAL) return &pull;
  }
  return nullptr;
}

Ref<TutorialController> tutorial() { return MainGameController::Instance().tutorialController.Get(); }

// True means that the pull is refused. At step 5400, for example, a single pull on the purple
// banner passes, while ten pulls or another banner are blocked.
bool checkBlockLogicByTutorial(int summonID, const std::string& typeTurn, int numTurn) {
  const auto isSingleOn = [=](int banner) { return numTurn == 1 && summonID == banner; };
  switch (TutorialState::STEP_TUTORIAL) {
    case 1092:
    case 2800:
      return !isSingleOn(Banner::BALL_RED);
    case 1093:
      // Here the red banner must also be paid without gems, and the tutorial's hand must be
      // showing. Without a tutorial controller the pull is blocked.
      return !isSingleOn(Banner::BALL_RED) || typeTurn == kGems || !tutorial() || !tutorial()->IsShowHand();
    case 5100:
      return !isSingleOn(Banner::BALL_GREEN) || typeTurn == kGems;
    case 5400:
      return !isSingleOn(Banner::BALL_PURPLE);
    default:
      return TutorialState::CheckBlockByTutorial(1100, 2900, 5000, 5202);
  }
}

// Moves the local step first and then reports the same step to the server. The row lives in a
// constant table, so nextStep stays readable after the step has changed.
void advanceTutorial() {
  const GuidedPull* pull = currentGuidedPull();
  if (!pull) return;
  TutorialState::SetStep(pull->nextStep);
  ServiceHelper::Instance().UpdateStepTutorial({}, pull->nextStep);
}

void offerGems() {
  const auto openShop = [] { MainGameController::Instance().ShowCashShop(kGemTab, {}, {}, /*isPromote=*/false); };
  PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"), openShop);
}

}  // namespace

// Notes the size and payment of the pull and asks the tutorial whether it may go on; false means
// stop. CallApiSummonPet and the answer's handlers read numTurn and typeTurn later, so each kind
// of pull has to pass through here first.
bool SummonPetManager::beginPull(int summonID, int pulls, const char* payment) {
  numTurn = pulls;
  typeTurn = payment;
  if (!checkBlockLogicByTutorial(summonID, typeTurn, numTurn)) return true;
  Log::Debug("Tutorial step {} blocks this pull", TutorialState::STEP_TUTORIAL);
  return false;
}

void SummonPetManager::handleSummonFree(int summonID) {
  if (!beginPull(summonID, 1, kFree)) return;
  SoundController::Instance().PlaySoundEffect(SoundConstant::REWARD_1);
  CallApiSummonPet(summonID);
}

void SummonPetManager::handleSummonTurn(int pulls, int summonID) {
  // canAction is tested first, so a press while cards are turning never reaches beginPull and
  // cannot overwrite the numTurn of the pull being shown.
  if (!canAction || !beginPull(summonID, pulls, kBalls)) return;
  PlayButtonSound();
  // Exactly enough is enough: ten balls pay for ten pulls. Nothing is deducted here; payForPull
  // does that from the answer.
  if (bannerOf(summonID)->Quantity >= pulls) return CallApiSummonPet(summonID);
  PopupController::Instance().ShowAlertBubble(Localised(LanguageKey::NOT_ENOUGH_SUMMON_BALL));
}

void SummonPetManager::handleSummonGem(int pulls, int summonID, bool isConfirm) {
  if (!canAction || !beginPull(summonID, pulls, kGems)) return;
  PlayButtonSound();
  const Ref<Banner> banner = bannerOf(summonID);
  // A balance equal to the price passes. CostTen is a price of its own and is not worked out from
  // CostOne.
  if (UserInfo::Gem.Value() < (pulls == 1 ? banner->CostOne : banner->CostTen)) return offerGems();
  if (!isConfirm) return CallApiSummonPet(summonID);
  // The popup carries just the banner's type. The size and payment are read from numTurn and
  // typeTurn when the player confirms.
  PopupController::Instance().ShowPopupAlert(
      Localised("confirm_buy_turn"),
      {.Callback = Bind(this, &SummonPetManager::CallApiSummonPet, summonID), .VisibleBtnCancel = true});
}

// The common end of all three kinds of payment. It prepares the reveal, remembers the banner for
// the answer and sends either a real pull or the request for a tutorial gift.
void SummonPetManager::CallApiSummonPet(int summonID) {
  const Ref<Banner> banner = bannerOf(summonID);
  const bool isSingle = numTurn == 1;
  // The reveal gets the same button's action and node, so pulling again from there repeats a pull
  // of the same size on the same banner.
  paramPopupGift = {.Type = summonID,
                    .Quantity = numTurn,
                    .ActionReOpen = Bind(banner, isSingle ? &Banner::OnClickOne : &Banner::OnClickTen),
                    .BtnSummon = isSingle ? banner->GetTransformButtonOne() : banner->GetTransformButtonTen()};
  typeCurSummon = summonID;
  OnActionSummon.Take()();

  const auto onAnswer = Bind(this, &SummonPetManager::OnSummonPetComplete);
  const GuidedPull* guided = currentGuidedPull();
  // Both requests share one handler, so a tutorial gift is revealed and accounted for just like a
  // real pull.
  if (!guided || guided->giftStep == 0)
    return ServiceHelper::Instance().Waited().OnSummonPet(onAnswer, summonID, numTurn, typeTurn);
  if (guided->event) {
    VornSDKController::Instance().LogEvent(guided->event);
    if (tutorial()) tutorial()->HideHand3();
  }
  ServiceHelper::Instance().Waited().GetGiftTutorial(onAnswer, guided->giftStep);
}

void SummonPetManager::OnSummonPetComplete(const std::string& result) {
  const JsonMap answer = JsonValue::Parse(result).AsMap();
  if (answer.GetInt("code") != 1) {
    // The hand may have been hidden when the pull was sent. After a failure it comes back so the
    // player can try again; nothing was deducted, so nothing has to be returned.
    const bool guided = currentGuidedPull() || TutorialState::STEP_TUTORIAL == kQuestPullStep;
    if (guided && tutorial()) tutorial()->ShowHand3();
    return;
  }
  const JsonMap data = answer.GetDictionary("data");
  const std::vector<JsonMap> cards = data.GetList("gift").Maps();
  // The reveal starts while the tutorial is still at the step of this pull; the step moves on just
  // after.
  acceptPull(data, cards, answer.GetDictionary("balances"));
  advanceTutorial();
  for (const JsonMap& card : cards) {
    // Each qualifying card scores one point, so ten pulls can score up to ten if they bring ten
    // cards.
    if (SummonedPieces(card).ScoresEventPoint()) EventAccummulateHelper::AddPoint("accumulate_summon", 1);
  }
}

// Applies an accepted pull: quests, payment, banner, reveal and progress. It relies on
// typeCurSummon and numTurn still describing the pull that was sent.
void SummonPetManager::acceptPull(const JsonMap& data, const std::vector<JsonMap>& cards, const JsonMap& balances) {
  // The daily quests advance by 1 whatever the size of the pull, while the mission for the red
  // banner below is given numTurn, so 10 for ten pulls.
  if (typeCurSummon == Banner::BALL_GREEN) QuestDailyHelper::UpdateQuest("qdl_summon_1", 1);
  if (typeCurSummon == Banner::BALL_PURPLE) QuestDailyHelper::UpdateQuest("qdl_summon_2", 1);

  const Ref<Banner> banner = bannerOf(typeCurSummon);
  // Payment is settled before the banner's ball count and the summon dot are updated, as both
  // should show what is left.
  payForPull(*banner, data, balances);
  // Blocks further ball and gem pulls until callBackSummonComplete reports that the cards have
  // turned.
  canAction = false;
  showGems();
  banner->SetQuantityBall();

  const JsonMap info = data.GetDictionary("info");
  if (typeCurSummon == Banner::BALL_RED) {
    banner->SetCurrentTurn(info.GetInt("turn_week"));
    NewbieMissionHelper::UpdateMission("summon_ball_3", numTurn, -1);
  }
  runEffectShowGift(cards);
  showBallDot();
  // With requiredTurn at 10 a single pull leaves the bar alone and ten pulls move it; at 1 every
  // pull counts. The new position is taken from the server, not added up here.
  if (numTurn >= requiredTurn && info.ContainsKey("progress")) {
    curTurn = info.GetDictionary("progress").GetInt("current");
    showProgress();
  }
}

// The server gives a single pull free whenever one is due by its own clock, whatever the screen meant to pay.
void SummonPetManager::payForPull(SummonBallDetail& banner, const JsonMap& data, const JsonMap& balances) {
  // What was paid is read from the answer, not from typeTurn. For any value other than "free" or
  // "turn" the banner is left unchanged.
  const std::string paid = data.GetString("paid");
  if (paid == "free") {
    banner.IsFree = false;
    updateDataInit();
  } else if (paid == "turn") {
    const JsonMap balls = balances.GetDictionary(GiftKey::SUMMON_BALL);
    // The balances are keyed by the ball type as text, so banner 2 looks up "2".
    const std::string kind = std::to_string(banner.TypeBall);
    // The tutorial's guided pulls spend the balls that the server lends for them, which are no holding that a balance
    // tells of: the banner is read again instead.
    if (!balls.ContainsKey(kind)) return updateDataInit();
    // The answer gives the balls that remain, not the number spent, so the count is replaced and
    // not reduced.
    banner.TakeBallsLeft(balls.GetInt(kind));
  }
}

void SummonPetManager::showBallDot() const {
  // A single ball on any banner lights the dot. A free pull that is due does not count here.
  const auto hasBalls = [](const Ref<Banner>& banner) { return banner->Quantity > 0; };
  const bool anyBalls = std::any_of(summonBallDetail.begin(), summonBallDetail.end(), hasBalls);
  HomeNotices::DispatchNotify(Enums::RedDotNotify::Summon, anyBalls, /*cache=*/true);
}

void SummonPetManager::runEffectShowGift(const std::vector<JsonMap>& cards) {
  showMain(false);
  backComponent->SetActive(false);
  statusUI = StatusEnum::RunEffect;
  // The callback is set before OnShow so that it is in place however soon the reveal finishes.
  summonPopupGift->OnShowGiftComplete = Bind(this, &SummonPetManager::callBackSummonComplete);
  summonPopupGift->OnShow(cards, paramPopupGift, this);
}

void SummonPetManager::ShowSpecialPiece(const JsonMap& gift) {
  // At every other value of the step the gift is ignored and no special piece opens.
  if (TutorialState::STEP_TUTORIAL == -1) effectSpecialPiece->OnShow(gift);
}

void SummonPetManager::callBackSummonComplete() {
  // The hook is run without being taken, so it stays for the next reveal. Its listeners run before
  // the state changes and still find the reveal marked as running.
  OnActionSummonComplete();
  statusUI = StatusEnum::ShowGift;
  canAction = true;
  backComponent->SetActive(true);
}

// A tap on the reveal closes it, except at the tutorial steps listed here or when no reveal is
// open.
void SummonPetManager::onClickCloseGift() {
  if (isRevealing() && !TutorialState::CheckBlockByTutorial(1092, 1093, 5100)) onClosePanelGift();
}

// Cards that are still turning cannot be closed: the player gets a message and the state stays
// RunEffect. Once callBackSummonComplete has set ShowGift, the same call returns to the banners.
void SummonPetManager::onClosePanelGift() {
  if (statusUI == StatusEnum::RunEffect)
    return PopupController::Instance().ShowAlertBubble(Localised("wheels_are_running"));
  statusUI = StatusEnum::Normal;
  runEffectMainUI();
  summonPopupGift->OnHide();
  showMain(true);
}

}  // namespace vorn
