// Around the summon screen's banners: the paid refreshes, the two bonuses and the drop rates.

#include <algorithm>
#include <cmath>
#include <map>

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/language_helper.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "core/constants/sound_constant.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "events/event_accummulate_helper.h"
#include "net/http/service_helper.h"
#include "pets/summon/summon_ball_detail.h"
#include "pets/summon/summon_pet_effect_special_piece.h"
#include "pets/summon/summon_pet_manager.h"
#include "pets/summon/summoned_pieces.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {
namespace {

using Banner = SummonBallDetail;

// A target of exactly this many pulls hides txtInfoBonus in showProgress.
constexpr int kTargetWithoutInfo = 100;
constexpr float kFillSeconds = 0.5f;
// A rate that gives this many pieces or more counts as a whole pet and turns on the extra note in
// the rates table.
constexpr int kWholePetPieces = 50;

bool tutorialBlocksRefresh() {
  return TutorialState::CheckBlockByTutorial(1092, 1093, 1100, 2700, 2800, 2900, 5100, 5400);
}

// Nothing is sent until the player accepts the popup. The action is captured by value, because the
// popup calls it after this function has returned.
void confirmRefresh(const char* question, ClampedInt gems, const Action<>& send) {
  PlayButtonSound();
  const auto onConfirm = [send] {
    ServiceHelper::Instance().Waited();
    send();
  };
  PopupController::Instance().ShowPopupAlert(Localised(question, fmt::format("{} {}", gems, Localised("gem"))),
                                             {.Callback = onConfirm});
}

void beginClaim() {
  SoundController::Instance().PlaySoundEffect(SoundConstant::BUTTON_REWARD_1);
  // The claim that follows at once owns the overlay.
  ServiceHelper::Instance().Waited();
}

/// In whole per cents, from 0 to 1.
float fillOf(ClampedInt count, ClampedInt target) {
  // A target of zero or less counts as reached, which also keeps the division below away from
  // zero.
  if (target <= 0) return 1;
  // Rounds down, so the bar looks full only once the target is met: 299 of 300 is 99.67 per cent
  // and gives 0.99. Counts past the target stop at 1.
  return std::min(std::floor(static_cast<float>(count) * 100 / static_cast<float>(target)) / 100, 1.0f);
}

// Rarities above 5 share the last grade, so 7 gives 5 while 3 stays 3.
int getTypeByTypeRarity(int rarity) { return std::min(rarity, 5); }

}  // namespace

// The tutorial check comes first and so holds back both ways in. When the countdown has ended, the
// data is updated with no question or price; only the player's own press leads to the paid
// request.
void SummonPetManager::onRefresh(bool isAuto) {
  if (tutorialBlocksRefresh()) return;
  if (isAuto) return updateDataInit();
  const auto onAnswer = WhenAccepted(Bind(this, &SummonPetManager::onRefreshSummonPetComplete));
  confirmRefresh("confirm_reset_1", bannerOf(Banner::BALL_PURPLE)->CostReset,
                 [onAnswer] { ServiceHelper::Instance().OnRefreshSummonPet(onAnswer); });
}

void SummonPetManager::onRefreshSummonPetComplete(const JsonMap& answer) {
  showGems();
  initBanner(Banner::BALL_PURPLE, answer.GetDictionary("data"));
}

// Unlike onRefresh this has no automatic form: each call that passes the tutorial check asks the
// player first, at the red banner's own price.
void SummonPetManager::OnRefreshPetWeek() {
  if (tutorialBlocksRefresh()) return;
  const auto onAnswer = WhenAccepted(Bind(this, &SummonPetManager::OnRefreshPetWeekSummonPetComplete));
  confirmRefresh("confirm_reset_pet_week", bannerOf(Banner::BALL_RED)->CostResetPetWeek,
                 [onAnswer] { ServiceHelper::Instance().OnRefreshPetWeekSummonPet(onAnswer); });
}

void SummonPetManager::OnRefreshPetWeekSummonPetComplete(const JsonMap& answer) {
  showGems();
  initBanner(Banner::BALL_RED, answer.GetDictionary("data"));
}

// An answer without progress leaves the earlier numbers and the bar as they were.
void SummonPetManager::readProgress(const JsonMap& data) {
  const JsonMap dataProgress = data.GetDictionary("summon_3").GetDictionary("progress");
  if (!dataProgress) return;
  curTurn = dataProgress.GetInt("current");
  targetTurn = dataProgress.GetInt("target");
  requiredTurn = dataProgress.GetInt("type");
  bonusPackage = dataProgress.GetInt("id");
  showProgress();
}

void SummonPetManager::showProgress() {
  transProgress->SetActive(true);
  txtProgress->SetText(fmt::format("{}/{}", curTurn, targetTurn));
  txtInfoBonus->SetActive(targetTurn != kTargetWithoutInfo);
  // The bar may still be moving from an earlier answer, and two tweens on one scale would pull
  // against each other.
  Tweens::KillOf(transProgressScale);
  Tweens::ScaleX(transProgressScale, fillOf(curTurn, targetTurn), kFillSeconds);
  transEffGift->SetActive(curTurn >= targetTurn);
  btnGiftProgress->SetInteractable(curTurn >= targetTurn);
}

void SummonPetManager::OnShowTooltipBonus() {
  const std::string text = LanguageHelper::GetTooltipByKey(fmt::format("explain_bonus_gift_summon_{}", bonusPackage));
  MainGameController::Instance().ShowTooltipText(FillPlaceholders(text, {fmt::format("{}", targetTurn)}), {}, true);
  PlayButtonSound();
}

void SummonPetManager::onReceiveProgressGift() {
  if (tutorialRuns() || curTurn < targetTurn) return;
  beginClaim();
  ServiceHelper::Instance().OnGetGiftBonusSummonPet(WhenAccepted(Bind(this, &SummonPetManager::getGiftBonusComplete)));
}

// The gift is shown and the red banner redrawn before anything is announced. The announcement
// depends on rarity, the event point on a separate test, so a gift can bring one without the
// other.
void SummonPetManager::getGiftBonusComplete(const JsonMap& answer) {
  const SummonedPieces bonus(receiveBonus(answer));
  if (bonus.IsRare()) bonus.Announce(Banner::BALL_RED);
  if (bonus.ScoresEventPoint()) EventAccummulateHelper::AddPoint("accumulate_summon", 1);
}

void SummonPetManager::onReceiveWeekBonusGift() {
  if (tutorialRuns()) return;
  beginClaim();
  ServiceHelper::Instance().OnGetGiftWeekBonusSummonPet(
      WhenAccepted(Bind(this, &SummonPetManager::getGiftWeekBonusComplete)));
}

// Here rarity alone decides both: a gift that is not rare gets neither the announcement nor the
// event point.
void SummonPetManager::getGiftWeekBonusComplete(const JsonMap& answer) {
  const SummonedPieces bonus(receiveBonus(answer));
  if (!bonus.IsRare()) return;
  bonus.Announce(Banner::BALL_RED);
  EventAccummulateHelper::AddPoint("accumulate_summon", 1);
}

// Shared by both bonuses. The answer's data holds the gift and also serves as the red banner's new
// record, while readProgress looks deeper in it, under summon_3. The gift is returned so that the
// caller can judge its rarity.
JsonMap SummonPetManager::receiveBonus(const JsonMap& answer) {
  const JsonMap data = answer.GetDictionary("data");
  const JsonMap gift = data.GetDictionary("gift");
  GiftManager::Instance().ShowGiftReceive(gift, "summon", "", /*isAddGift=*/true);
  effectSpecialPiece->OnShow(gift);
  initBanner(Banner::BALL_RED, data);
  readProgress(data);
  return gift;
}

void SummonPetManager::ShowBallRationByBall(int type) {
  if (tutorialRuns()) return;
  // Lets the back action close the table. OnCloseInfoRatio takes this entry out again, so the two
  // must be changed together.
  AddActionBack(Bind(this, &SummonPetManager::OnCloseInfoRatio));
  transInfoRatio->SetActive(true);

  std::map<int, float> weightByGrade;
  float total = 0;
  bool givesWholePets = false;
  for (const JsonMap& rate : bannerOf(type)->DataRatio.Maps()) {
    const float weight = rate.GetFloat("percent");
    if (weight < 1) continue;
    weightByGrade[getTypeByTypeRarity(rate.GetInt("type").Value())] += weight;
    total += weight;
    givesWholePets |= rate.GetInt("piece") >= kWholePetPieces;
  }
  transTextRatioBonus->SetActive(givesWholePets);

  // Grades start at 1 and rows at 0, so grade 1 fills the first row. A grade without any counted
  // weight has its row hidden.
  for (int grade = 1; grade <= std::ssize(listRatioItem); ++grade) {
    const RateRow& item = listRatioItem[grade - 1];
    item.row->SetActive(weightByGrade.contains(grade));
    if (!item.row->ActiveSelf()) continue;
    item.txtInfoRatio->SetText(
        fmt::format("{} {} : ", Localised("piece"), Localised(fmt::format("type_pet_{}", grade))));
    // The share of the counted total, to two decimals: a weight of 30 in a total of 90 gives
    // 3333.33, rounds to 3333 and shows 33.33. The total cannot be zero here, because a visible
    // row has a weight of at least 1 behind it.
    item.txtRatio->SetText(fmt::format("{} % ", std::nearbyint(weightByGrade[grade] * 10000 / total) / 100));
  }
}

void SummonPetManager::OnCloseInfoRatio() {
  transInfoRatio->SetActive(false);
  removeActionBack(Bind(this, &SummonPetManager::OnCloseInfoRatio));
}

}  // namespace vorn
