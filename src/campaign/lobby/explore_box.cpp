/*
 * Shows the idle income that has piled up and lets the player claim it with a press. Fetch takes
 * the kept answer if there is one and asks the server otherwise; both routes meet in showIncome,
 * which fills in the amounts and starts a one-second timer that makes the heap grow. A press leads
 * through claim or claimInTutorial to onClaim, which books the gift, empties the box and discards
 * the kept answer. canReceiveGift decides whether a press may claim, and totalTimeExplore drives
 * both the heap and the offer of a video.
 */
#include "campaign/lobby/explore_box.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/map/campaign_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "core/clamped.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/constants/pet_branch.h"
#include "core/constants/prefs_constant.h"
#include "core/constants/sound_constant.h"
#include "core/game_static.h"
#include "core/utilities/device.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/utilities/settings.h"
#include "engine/anim/skeleton.h"
#include "engine/assets/bundle.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "rewards/popup_ads_explore_multiply.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(ExploreBox)

namespace {

constexpr int kBeatSeconds = 5;
/// The heap grows past each of these.
constexpr int kHeapSeconds[] = {5, 14400, 43200, 82800};
/// How long after a claim the home screen calls for the next.
constexpr int kReminderSeconds = 14400;
/// Longer than anyone leaves the box; a longer time in an answer is garbled.
constexpr int kLongestExploreSeconds = 366 * 86400;
/// One element's stones stand for this many.
constexpr int kElementsShown = 5;

// The steps of the tutorial's claim.
constexpr int kStepClaim = 1800;
// The local step stays here between the accepted claim and the showing of the gift.
constexpr int kStepClaimed = 1801;
constexpr int kStepGiftShown = 1900;

bool isAccepted(const JsonMap& answer) { return answer.GetInt("code") == 1; }

void saveCache(const std::string& text) {
  GameUtilities::SaveDataPref(PrefsConstant::DATA_EXPLORE_CAMPAIN, text, true);
}

// The reminder is saved even when there is no home screen to tell, so it does not depend on that
// screen being loaded.
void restartReminder() {
  if (const Ref<HomeController> home = MainGameController::Instance().homeController.Get()) {
    home->CheckExploreNotify(false);
    home->InitTimeExplore(kReminderSeconds);
  }
  const JsonMap reminder{{"end_time", GameStatic::SERVER_TIME + kReminderSeconds}, {"total_time", 0}};
  GameUtilities::SaveDataPref(PrefsConstant::NOTIFY_EXPLORE_CAMPAIN, reminder.ToJson(), true);
}

}  // namespace

// Counts the thresholds that lie strictly below the time: 5 seconds still give 0, 6 give 1, 14400
// give 1, 14401 give 2, and anything above 82800 gives 4.
int ExploreBox::HeapIndex(int seconds) {
  return SaturatedCast<int>(std::lower_bound(std::begin(kHeapSeconds), std::end(kHeapSeconds), seconds) -
                            std::begin(kHeapSeconds));
}

// The remembered index starts at -1, so this first call gets past the check for an unchanged heap
// and sets up the empty look.
void ExploreBox::OnCreate() { showHeadGold(0); }

// The tutorial's claim step comes before the kept answer, so an answer kept earlier cannot take
// the place of the tutorial's own.
void ExploreBox::Fetch() {
  const Action<const std::string&> onAnswer = Bind(this, &ExploreBox::onInfo);
  if (TutorialState::STEP_TUTORIAL == kStepClaim) return ServiceHelper::Instance().GetInfoExploreFake(onAnswer);
  const std::string cached = GameUtilities::GetStringPref(PrefsConstant::DATA_EXPLORE_CAMPAIN, "", true);
  if (cached.empty()) return ServiceHelper::Instance().GetInfoExplore(onAnswer);
  showCached(GameUtilities::ParseStringToDictionary(cached));
}

void ExploreBox::onInfo(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (isAccepted(answer)) {
    showIncome(answer.GetDictionary("data"));
    // total_time is turned from a duration into the moment the income began, so that showCached
    // can work out the age at any later time. With 600 seconds explored at time 10000 it stores
    // 9400. showIncome has to run first, because it sets totalTimeExplore.
    answer.Set("last_time", GameStatic::SERVER_TIME).Set("total_time", GameStatic::SERVER_TIME - totalTimeExplore);
    saveCache(answer.ToJson());
  } else if (TutorialState::STEP_TUTORIAL == kStepClaim) {
    // The box is the tutorial's only way on, and its claim does not depend on this answer.
    btnCampaignGift->SetActive(true);
    showHeadGold(1);
    canReceiveGift = true;
  }
}

void ExploreBox::showCached(const JsonMap& answer) {
  if (!isAccepted(answer)) return;
  const JsonMap data = answer.GetDictionary("data");
  const ClampedLong elapsed = GameStatic::SERVER_TIME - answer.GetLong("last_time");
  data.Set("next_time", (data.GetInt("next_time") + elapsed) % kBeatSeconds);
  // Turns the stored starting moment back into a duration: 9400 read at time 10900 gives 1500
  // seconds. A start that lies ahead of the present time counts as 0.
  data.Set("total_time", std::max(GameStatic::SERVER_TIME - answer.GetLong("total_time"), ClampedLong(0)));
  showIncome(data);
}

void ExploreBox::showIncome(const JsonMap& data) {
  // An answer without these settings leaves the former values in force, at first the defaults of
  // the fields.
  if (data.ContainsKey("cfg_ads_time")) cfgAdsTime = data.GetInt("cfg_ads_time");
  if (data.ContainsKey("cfg_ads_multiply")) cfgAdsMultiply = data.GetInt("cfg_ads_multiply");
  btnCampaignGift->SetActive(true);
  showAmounts(data.GetDictionary("gift"));
  // The old timer must end first, or two of them would count the same seconds and the heap would
  // grow twice as fast.
  StopTimer();
  enumeratorTimer = StartRoutine(runTimer(std::clamp(data.GetInt("next_time").Value(), 0, kBeatSeconds)));
  totalTimeExplore = std::clamp(data.GetInt("total_time").Value(), 0, kLongestExploreSeconds);
  showHeadGold(HeapIndex(totalTimeExplore));
}

// Raises canReceiveGift when there is gold or an element's stones but never lowers it, so an empty
// gift just writes zeros. Experience or evolve stones alone do not raise it.
void ExploreBox::showAmounts(const JsonMap& gift) {
  ClampedLong elementStones;
  for (const auto& [kind, amount] : gift.GetDictionary("stones")) {
    if (kind == StoneBranch::Evolve) continue;
    // Assigned rather than added up: the last element in the map sets the figure, so 12 of its
    // stones are shown as 60.
    elementStones = int64_t{kElementsShown} * amount.ToInt();
    if (elementStones > 0) canReceiveGift = true;
  }
  if (gift.GetInt("gold") > 0) canReceiveGift = true;
  using GameUtilities::ShortCutNumber;
  txtGoldExplore->SetText(ShortCutNumber(gift.GetInt("gold").Value()));
  txtExpExplore->SetText(ShortCutNumber(gift.GetLong("exp").Value()));
  txtStonesExplore[0]->SetText(ShortCutNumber(elementStones.Value()));
  txtStonesExplore[1]->SetText(ShortCutNumber(gift.GetDictionary("stones").GetInt(StoneBranch::Evolve).Value()));
}

// Counts each second but looks at the heap only on a beat. A remain of 3 puts the first look after
// three seconds, 0 puts it after one, and later looks follow every five. The loop has no end of
// its own; StopTimer ends it.
Routine ExploreBox::runTimer(int remain) {
  while (true) {
    co_await Seconds(1);
    ++totalTimeExplore;
    if (--remain > 0) continue;
    remain = kBeatSeconds;
    showHeadGold(HeapIndex(totalTimeExplore));
  }
}

void ExploreBox::showHeadGold(int index) {
  // An unchanged index returns before canReceiveGift is touched, so what showAmounts has just
  // allowed survives while the heap stays at 0, and the animation does not restart on every beat.
  if (std::exchange(cacheIndexGoldHeap, index) == index) return;
  canReceiveGift = index > 0;
  imgItemReward->SetSprite(index > 0 ? sprItemReward2 : sprItemReward);
  imgGoldHeap->SetActive(index > 0);
  if (index == 0) return;
  const std::string stage = fmt::format("coin_{}", index);
  skeletonHeapGold->SetSprite(Resources::LoadSprite("explore_" + stage));
  skeletonHeapGold->Animation()->Play(stage, true);
}

// Claiming.

void ExploreBox::OnPointerDown(const PointerEvent&) {
  const Ref<TutorialController> tutorial = MainGameController::Instance().tutorialController.Get();
  const bool atTutorialClaim = TutorialState::STEP_TUTORIAL == kStepClaim;
  // mayRetryTutorialClaim lets a press through after a failed claim, when the tutorial's dialog is
  // already gone and may no longer invite one.
  const bool invited = (tutorial && tutorial->CheckCanStep1800()) || (atTutorialClaim && mayRetryTutorialClaim);
  if (TutorialState::STEP_TUTORIAL >= 1 && !invited) return;
  if (TutorialState::CheckBlockByTutorial(1400, 1600, 3900, 4400, 4500)) return;
  if (!canReceiveGift) return PopupController::Instance().ShowAlertBubble(Localised("nothing_to_retrieve"));

  if (atTutorialClaim) {
    claimInTutorial();
  } else if (totalTimeExplore < cfgAdsTime) {
    claim(false);
  } else {
    PopupController::Instance().ShowPopupAdsExplore({.FactorMutiply = cfgAdsMultiply.Value(),
                                                     .CbNoAds = Bind(this, &ExploreBox::claim, false),
                                                     .CbAdsComplete = Bind(this, &ExploreBox::claim, true)});
  }
  SoundController::Instance().PlaySoundEffect(SoundConstant::REWARD_1);
}

void ExploreBox::claim(bool afterVideo) {
  // Cleared before the request goes out, so that a quick second press meets the alert instead of
  // sending another claim.
  canReceiveGift = false;
  ServiceHelper::Instance().Waited().ReceiveGiftExplore(Bind(this, &ExploreBox::onClaim), afterVideo);
}

void ExploreBox::claimInTutorial() {
  canReceiveGift = mayRetryTutorialClaim = false;
  VornSDKController::Instance().LogEvent("newbie_b07_1_Campaign_Click_gift");
  if (const auto& tutorial = MainGameController::Instance().tutorialController) tutorial->HideAllStep();
  ServiceHelper::Instance().Waited().ReceiveGiftExploreFake(Bind(this, &ExploreBox::onTutorialClaim));
}

void ExploreBox::onTutorialClaim(const std::string& result) {
  if (isAccepted(GameExtension::TryToDictionary(result))) {
    // Has to happen before onClaim below, whose callback moves on to the next step only if it
    // finds this one. The server is told of the later step right away, without waiting for the
    // coins.
    TutorialState::SetStep(kStepClaimed);
    ServiceHelper::Instance().UpdateStepTutorial({}, kStepGiftShown);
  } else {
    // These survive the call to onClaim below, which returns early on a refused answer.
    canReceiveGift = mayRetryTutorialClaim = true;
    PopupController::Instance().ShowAlertBubble(Localised("explore_try_again"));
  }
  onClaim(result);
}

void ExploreBox::onClaim(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (!isAccepted(answer)) return;

  // Set here as well because showHeadGold(0) below changes nothing when the heap is already at 0.
  canReceiveGift = false;
  const JsonMap gift = answer.GetDictionary("data").GetDictionary("gift");
  // Counted now, as the server has; only the showing waits for the coins to land, and a reload may cut that short.
  GiftManager::AddGifts(gift, "campaign", "");
  // The step changes before OnClaimed runs, since the lobby's handling of the confirmed gift tests
  // for that step. Only the gold carries a callback, so the gift is shown once.
  flyOut(NamePrefabConstant::GoldEffectUI, Bind(this, [this, gift] {
           if (TutorialState::STEP_TUTORIAL == kStepClaimed) TutorialState::SetStep(kStepGiftShown);
           OnClaimed(gift);
         }));
  flyOut(NamePrefabConstant::ExpEffectUI, {});
  showAmounts({});
  // The timer keeps running after a claim, so the count must go back to 0 or the next beat would
  // bring the old heap back.
  totalTimeExplore = 0;
  showHeadGold(0);
  restartReminder();
  saveCache("");
}

void ExploreBox::flyOut(const char* templateName, const Action<>& onFirstLanded) {
  constexpr float kSpread = 150;
  constexpr float kScatterSeconds = 0.6f;
  constexpr float kGatherSeconds = 0.5f;
  constexpr float kStaggerSeconds = 0.05f;

  const Ref<Node> prefab =
      AssetBundleHelper::Instance().GetAssetBundleByName(NameAssetBundle::MAIN_ASSET)->LoadTemplate(templateName);
  const Ref<Node> goal = GetNode()->GetInParent<CampaignController>()->TransformEffectGold;
  const int count = GameUtilities::RandomRange(8, 13);
  for (int i = 0; i < count; ++i) {
    // Cloned under the goal, so the later move to local position zero ends exactly there, while
    // the next line starts the item at the box.
    const Ref<Node> item = PrefabsHelper::CloneGameObject(prefab, goal, 0.1f);
    item->SetScreenPosition(btnCampaignGift->ScreenPosition());
    const Vec2 scatter{GameUtilities::RandomRange(-kSpread, kSpread), GameUtilities::RandomRange(-kSpread, kSpread)};
    // The callback follows the scatter, 0.6 seconds in, when the items have spread and begin to
    // gather. Insert takes times from the start of the sequence, so item 4 sets off for the goal
    // at 0.8 seconds.
    Tweens::NewSequence(item.Get())
        .Append(Tweens::MoveLocal(item, item->LocalPosition() + scatter, kScatterSeconds))
        .Join(Tweens::Scale(item, 1.2f, kScatterSeconds))
        .AppendCallback(i == 0 ? onFirstLanded : Action<>())
        .Insert(kScatterSeconds, Tweens::Scale(item, 0.0f, kGatherSeconds))
        .Insert(kScatterSeconds + kStaggerSeconds * i, Tweens::MoveLocal(item, {}, kGatherSeconds))
        .OnComplete(Bind(item, &Node::Destroy));
  }
}

}  // namespace vorn
