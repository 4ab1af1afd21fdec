// The pet detail's level, skill and element-soul requests.

#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/config/skill_model.h"
#include "core/constants/server_key.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "core/whole_numbers.h"
#include "net/http/service_helper.h"
#include "pets/detail/detail_support.h"
#include "pets/detail/pet_offers.h"
#include "pets/detail/ui_upgrade_pet_manager.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "pets/skill_icons.h"
#include "pets/tooltips/tooltip_skill_controller.h"

namespace vorn {
namespace {

constexpr int kTutorialGoalLevel = 30;

}  // namespace

// The exchange sets the flag and yields its old value, so a second tap is dropped until
// onUpgradePetComplete clears it. Skill and soul requests use isUpgrading instead, so they neither
// block this one nor are blocked by it.
void UpgradePetManager::requestLevels(bool all) {
  if (std::exchange(isWaiting, true)) return;
  BeginUpgrade();
  ServiceHelper::Instance().OnUpgradePet(Bind(this, &UpgradePetManager::onUpgradePetComplete), "level", curIDPet, "",
                                         all ? 1 : 0);
}

// A standard exception from a malformed answer ends here as a log entry, so the line that clears
// isWaiting is still reached. Without that, requestLevels would refuse every later request.
void UpgradePetManager::onUpgradePetComplete(const std::string& result) {
  try {
    if (const JsonMap answer = TakeAnswer(result)) applyLevelUp(answer.GetDictionary(ServerKey::DATA));
  } catch (const std::exception& failure) {
    ServiceHelper::Instance().InsertLogError(nullptr, std::string("upgradepetcomplete ") + failure.what());
  }
  isWaiting = false;
}

void UpgradePetManager::applyLevelUp(const JsonMap& data) {
  const JsonMap record = data.GetDictionary("pet");
  if (!record) throw std::invalid_argument("the answer has no pet");
  const UserPet raised(record);
  const ClampedInt level = raised.Level;
  // The gains are worked out while petUser still holds the old level; keep this ahead of the
  // assignment below.
  uiUpgradepet->ShowEffectAfterUpgrade({{"hp", GetValuePetBloodLevelPlus(level)},
                                        {"damage", GetValuePetDamageLevelPlus(level)},
                                        {"armor", GetValuePetArmorLevelPlus(level)},
                                        {"resist", GetValuePetResistLevelPlus(level)}},
                                       false);
  // Just the level is taken over from the answer's record, into the existing petUser. The power is
  // updated after it, and the stones are parsed before RecheckOffers, so that the dots are judged
  // by the new level and by what is left to spend.
  petUser->Level = level;
  petUser->UpdatePowerValue();
  UserInfo::ParseStones(data.GetDictionary("stones"));

  updateMoney();
  uiUpgradepet->onUpgradeLevelPetComplete();
  AddPetChangedData(raised.Id);
  OnUpgradeComplete(CurrentPetLevel().Value());
  RecheckOffers();
  VornSDKController& analytics = VornSDKController::Instance();
  // Logged when an answer lands exactly on level 30 during the tutorial's level-up step.
  if (TutorialState::STEP_TUTORIAL == DetailStep::kLevelUp && level == kTutorialGoalLevel) {
    analytics.LogEvent("tut_pet_upgrade_max");
  }
  analytics.LogEventWithLevel("pet_upgrade_level",
                              {{"pet_name", petMod->Name}, {"pet_type", petMod->Branch}, {"pet_level", level.Value()}});
}

void UpgradePetManager::OnUpgradeSkillHandle(int skillID, bool isHold) {
  // The tutorial test must come first: were the flag taken before it, the early return would leave
  // isUpgrading set with no answer on the way to clear it. The flag is shared with the soul
  // request, so one of the two runs at a time.
  if (InTutorial() || std::exchange(isUpgrading, true)) return;
  // Kept for the answer handler, which needs the slot to update the view and to log. It cannot
  // change in between, since isUpgrading turns other skill requests away.
  curSkillIDUpgrade = skillID;
  BeginUpgrade();
  ServiceHelper::Instance().OnUpgradePet(Bind(this, &UpgradePetManager::OnUpgradeSkillComplete), "skill", curIDPet, "",
                                         isHold ? 1 : 0, skillID);
}

void UpgradePetManager::OnUpgradeSkillComplete(const std::string& result) {
  // Cleared before the answer is examined, so a refused request also lets the player try again.
  isUpgrading = false;
  const JsonMap data = TakeAnswer(result).GetDictionary(ServerKey::DATA);
  if (!data) return;
  RefreshCounters({Enums::InfoUserView::Gold});
  const auto raised = MakeShared<UserPet>(data.GetDictionary("pet"));
  // Unlike a level-up, which copies one field, this hands over the whole record from the answer.
  // RecheckOffers reads petUser, so it has to follow ResetCurUserPet.
  UpdateUserPet(raised);
  ResetCurUserPet();

  if (const auto& tooltip = MainGameController::Instance().tooltipSkillController) {
    tooltip->UpdateUITooltip(raised->LevelSkill);
  }
  uiUpgradepet->UpdateUILevelSkill(raised, curSkillIDUpgrade);
  RecheckOffers();
  VornSDKController::Instance().LogEventWithLevel(
      "pet_upgrade_skill", {{"pet_name", petMod->Name},
                            {"pet_type", petMod->Branch},
                            {"skill_name", skillName(curSkillIDUpgrade)},
                            {"skill_level", raised->LevelSkill.Get(std::to_string(curSkillIDUpgrade))}});
}

// The normal and special attacks have the same localised names for every pet, while slots 3 and 4
// are looked up by pet and slot. A skill without a model is logged with an empty name.
std::string UpgradePetManager::skillName(int slot) const {
  if (slot <= SkillIcons::NUM_SKILL_NORMAL) return Localised(slot == 1 ? "hit_normal" : "hit_spec");
  const Shared<SkillModel> skill = GameUtilities::GetSkillModelById(SkillIcons::SkillIdOf(curIDPet, slot));
  return skill ? skill->Name : "";
}

// The element is sent rather than the pet's id, since soul levels are kept per element in
// UserInfo.
void UpgradePetManager::OnUpgradeBranchSoulHandle() {
  if (InTutorial() || std::exchange(isUpgrading, true)) return;
  BeginUpgrade();
  ServiceHelper::Instance().OnUpgradeBranchSoul(Bind(this, &UpgradePetManager::OnUpgradeBranchSoulComplete),
                                                CurrentPetBranch());
}

// Soul points are a threshold, not a price: they stay.
void UpgradePetManager::OnUpgradeBranchSoulComplete(const std::string& result) {
  isUpgrading = false;
  if (!TakeAnswer(result)) return;
  const std::string& element = CurrentPetBranch();
  // Nothing but acceptance is read from the answer; the new level is counted here, so a stored 4
  // becomes 5. It is stored before RecheckOffers and the view's update, which come last.
  const ClampedInt level = UserInfo::LevelBranchSoul.GetInt(element) + 1;
  UserInfo::LevelBranchSoul.Set(element, level);
  GameUtilities::UpdateAfterUpLevelSoul(element, level.Value());
  RefreshCounters({Enums::InfoUserView::Gold, Enums::InfoUserView::Elixir});
  RecheckOffers();
  uiUpgradepet->OnUpdateAfterUpBranchsoul();
}

}  // namespace vorn
