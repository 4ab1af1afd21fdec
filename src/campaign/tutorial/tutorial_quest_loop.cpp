// The daily quests that close the tutorial: each pass opens the quest screen, points at the quest that matters most,
// and comes back here once its feature has been used, until no quest is left.

#include "app/main_game_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "net/http/service_helper.h"
#include "pets/forge/forge_equip_manager.h"
#include "pets/summon/summon_pet_manager.h"
#include "rewards/quest_daily_controller.h"
#include "rewards/quest_daily_helper.h"
#include "rewards/quest_daily_item.h"
#include "shop/buy_gold_controller.h"

namespace vorn {
namespace {

using namespace TutorialStep;

// These ids are compared with QUEST_ID_AFTER_5000 and are also the keys looked up in
// CheckPassQuestTutorial.
constexpr int kSummon1Quest = 2;
constexpr int kSummon2Quest = 3;
constexpr int kBuyGoldQuest = 6;
constexpr int kForgeQuest = 7;
constexpr float kLeaveSummonPause = 0.5f;

MainGameController& game() { return MainGameController::Instance(); }

// A quest without an entry counts as not passed; find is used so that asking does not add one.
bool passedBefore(int questId) {
  const auto mark = QuestDailyHelper::CheckPassQuestTutorial.find(questId);
  return mark != QuestDailyHelper::CheckPassQuestTutorial.end() && mark->second;
}

void clearFeatureHooks() {
  SummonPetManager::OnComplete.Clear();
  ForgeEquipManager::OnComplete.Clear();
  BuyGoldController::OnComplete.Clear();
}

}  // namespace

// The start of each pass, to which the quest steps return when they are done. The hook is set
// before the data is requested, because the screen opened by the reply is what leads on to
// OnShowStepAfter5000. Below kQuestLoop nothing is hooked or opened.
void TutorialController::CheckStepAfter5000() {
  if (STEP_TUTORIAL < kQuestLoop) return;
  HideHand3();
  holdHome();
  hook(QuestDailyController::OnComplete, &TutorialController::OnShowStepAfter5000);
  ServiceHelper::Instance().Waited();
  game().GetDataQuestDaily([] { game().ShowQuestDaily(); });
}

// Takes one quest per pass and hooks the screen of its feature, so that the step for it runs once
// the player has opened that screen. For example, id 7 leads to enterForge. An id that is none of
// the four, which includes the case of no quest left, ends the loop in OnShowStep5700.
void TutorialController::OnShowStepAfter5000() {
  QUEST_ID_AFTER_5000 = QuestDailyHelper::GetPriorityQuestForTutorial();
  Log::Debug("QUEST_ID_AFTER_5000 {}", QUEST_ID_AFTER_5000);
  switch (QUEST_ID_AFTER_5000) {
    case kSummon1Quest:
      hook(SummonPetManager::OnComplete, &TutorialController::onShowStep5100);
      break;
    case kSummon2Quest:
      hook(SummonPetManager::OnComplete, &TutorialController::onShowStep5401);
      break;
    case kForgeQuest:
      hook(ForgeEquipManager::OnComplete, &TutorialController::enterForge);
      break;
    case kBuyGoldQuest:
      hook(BuyGoldController::OnComplete, &TutorialController::onShowStep5501);
      break;
    default:
      return OnShowStep5700();
  }
  const Ref<QuestDailyItem> quest = game().questDailyController->GetQuestItemById(QUEST_ID_AFTER_5000);
  // Without an item for the id there is nothing to point at, so no hand is shown.
  if (!quest) return;
  // The player claims it here, and opens no feature.
  if (quest->Status() == Enums::StatusReceive::Claim) clearFeatureHooks();
  // The item is moved to the front before the hand is started, since the move changes where its
  // action button lies.
  quest->GetNode()->SetAsFirstSibling();
  StartRoutine(enumeratorShowHand(quest->TransformAction()));
}

// The way out of the summon screen when the quest was passed before and no pull is asked for:
// after half a second the screen is left and `next` runs as a member function on this controller.
void TutorialController::leaveSummonFor(Step next) {
  afterPause(kLeaveSummonPause, Bind(this, [this, next] {
               // It would reopen the quests with the list from before the pull.
               SummonPetManager::OnClose.Clear();
               leaveSummon();
               (this->*next)();
             }));
}

// The hand goes when the pull starts, at OnActionSummon. When the pull is complete, leaveSummon is
// hooked ahead of `next`, because `next` opens the quest screen again and the summon screen should
// be left by then. Both `next` steps clear OnActionSummonComplete themselves.
void TutorialController::pointAtTutorialPull(const Ref<Node>& button, Step next) {
  pointAt(button);
  hook(SummonPetManager::OnActionSummon, &TutorialController::onPassStep5100);
  SummonPetManager::OnClose.Clear();
  hook(SummonPetManager::OnActionSummonComplete, &TutorialController::leaveSummon);
  hook(SummonPetManager::OnActionSummonComplete, next);
}

void TutorialController::onShowStep5100() {
  SetStep(kQuestSummon1);
  // Cleared so that a later opening of the summon screen does not start this step again; the next
  // pass hooks it anew if its quest needs it.
  SummonPetManager::OnComplete.Clear();
  HideHand3();
  if (passedBefore(kSummon1Quest)) return leaveSummonFor(&TutorialController::onShowStep5101);
  pointAtTutorialPull(game().SummonPet->GetTransformButtonReceiveSummon1(), &TutorialController::onShowStep5101);
}

void TutorialController::onPassStep5100() { HideHand3(); }

void TutorialController::onShowStep5101() {
  // Takes off both handlers that pointAtTutorialPull set, so that the player's later pulls do not
  // lead back into the loop.
  SummonPetManager::OnActionSummonComplete.Clear();
  CheckStepAfter5000();
}

// The same course as onShowStep5100 for quest 3, with the second pull button and onShowStep5402 as
// the step after it.
void TutorialController::onShowStep5401() {
  SetStep(kQuestSummon2);
  SummonPetManager::OnComplete.Clear();
  HideHand3();
  if (passedBefore(kSummon2Quest)) return leaveSummonFor(&TutorialController::onShowStep5402);
  pointAtTutorialPull(game().SummonPet->GetTransformButtonReceiveSummon2(), &TutorialController::onShowStep5402);
}

void TutorialController::onShowStep5402() {
  SummonPetManager::OnActionSummonComplete.Clear();
  HideHand3();
  CheckStepAfter5000();
}

// Unlike the summon and gold steps, this one has no shortcut for a quest passed before: it goes on
// only when OnForgeComplete comes.
void TutorialController::enterForge() {
  SetStep(kQuestForge);
  onShowStep5201();
}

void TutorialController::onShowStep5201() {
  hook(ForgeEquipManager::OnForgeComplete, &TutorialController::onPassStep5201);
  pointAt(game().forgeEquipManager->TransformMerge());
  Log::Debug("onShowStep5201");
}

void TutorialController::onPassStep5201() {
  SetStep(kQuestForged);
  VornSDKController::Instance().LogEvent("tut_quest_upgrade_equip");
  HideHand3();
  // Cleared before the screen is hidden, so that hiding it runs no close handler beside the
  // CheckStepAfter5000 below, which opens the quests itself.
  ForgeEquipManager::OnClose.Clear();
  game().HideForgeEquip();
  game().ShowHome();
  CheckStepAfter5000();
}

void TutorialController::onShowStep5501() {
  Log::Debug("onShowStep5501 ");
  SetStep(kQuestBuyGold);
  HideHand3();
  // With the quest passed before, the step counts as done at once: the screen is closed and the
  // loop goes on without a purchase.
  if (passedBefore(kBuyGoldQuest)) return onPassStep5501();
  hook(BuyGoldController::OnBuyGoldComplete, &TutorialController::onPassStep5501);
  // The hand needs a free button to point at. Without one the hook above still stands, so a
  // completed purchase moves the loop on all the same.
  if (const Ref<Button> free = game().BuyGold->GetFreeButton()) pointAt(free->GetNode());
}

void TutorialController::onPassStep5501() {
  VornSDKController::Instance().LogEvent("tut_quest_hand_midas");
  HideHand3();
  BuyGoldController::OnClose.Clear();
  game().HideBuyGold();
  CheckStepAfter5000();
}

// Ends the loop. The step becomes -1 here and is sent to the server as well; the mailbox is
// checked only in the callback of that request.
void TutorialController::OnShowStep5700() {
  Log::Debug("OnShowStep5700");
  HideHand3();
  goStep14->SetActive(true);
  SetStep(-1);
  ServiceHelper::Instance().UpdateStepTutorial([](const std::string&) { game().CheckMailBox(); }, -1);
}

}  // namespace vorn
