/*
 * Compares a guardian's present stats with those of its next stage, shows the price against the
 * player's stock, and sends the evolve request. `OnShowEvolve` stores the record that the other
 * methods then read, so it has to run first and with a guardian that is not null. When the answer
 * arrives, the record is replaced by the one it carries, stored among the player's guardians and
 * announced, and the panel closes. Each way of closing ends in `OnCloseEvolve`, which reports the
 * guardian's id.
 */
#include "pets/guardian/ug_evolve_guardian.h"

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/config/guardian_model.h"
#include "core/constants/language_key.h"
#include "core/constants/log_event_key.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/utilities/formatting.h"
#include "core/utilities/records.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "pets/guardian/guardian_price.h"
#include "pets/guardian/guardian_stats.h"
#include "ui/popup_controller.h"
#include "ui/widgets/evolve_sprite.h"
#include "ui/widgets/scale_effects.h"

namespace vorn {

REGISTER_COMPONENT(UGEvolveGuardian)

namespace {

constexpr float kClosedScale = 0.7f;
constexpr float kZoomSeconds = 0.25f;

/// Each stage opens the next passive.
UserGuardian previewOf(UserGuardian guardian) {
  // Works on a by-value copy, so the player's record stays as it is. The passive is picked by the
  // old stage, before `Evolve` goes up: a guardian at 1 gets one more level of `LevelPassive3` and
  // becomes 2. From 3 on, no passive changes.
  if (guardian.Evolve == 0) ++guardian.LevelPassive2;
  if (guardian.Evolve == 1) ++guardian.LevelPassive3;
  if (guardian.Evolve == 2) ++guardian.LevelPassive4;
  ++guardian.Evolve;
  return guardian;
}

void showCost(const Ref<Text>& text, ClampedInt cost, int64_t stock) {
  text->SetText(GameUtilities::ShortCutNumber(cost.Value()));
  // Compares the full numbers, not the shortened text. A stock equal to the cost is enough and
  // stays white.
  text->SetColor(stock < cost ? Color::FromRgb(0xff0000) : Color::White());
}

/// Only the last stage is news enough to interrupt a battle.
void announce(const UserGuardian& guardian) {
  using Ignore = MainGameController::ParamBroadCast;
  std::optional<Ignore> ignore;
  if (guardian.Evolve < kGuardianStages - 1) {
    ignore = Ignore();
    ignore->AddParam(Ignore::TypeIgnore::NotInGamePlay, "");
  }
  MainGameController::Instance().SendBroadCast(
      LanguageKey::BROADCAST_EVOLVE_GUARDIAN, UserInfo::ServerId, ignore,
      {MainGameController::BroadCastLiteral(UserInfo::DisplayName),
       MainGameController::BroadCastLiteral(guardian.guardianModel->Name), std::to_string(guardian.Evolve)});
}

}  // namespace

void UGEvolveGuardian::OnShowEvolve(const Shared<UserGuardian>& guardian) {
  uGuardian = guardian;
  SetActive(true);
  zoom->RunZoomEffect(kClosedScale, 1, kZoomSeconds);
  showStats();
  setRequiredMarterial();
  // The icon shows the stage to be reached, not the present one: a guardian at 1 is drawn with 2.
  EvolutionIcon->ShowNumber(uGuardian->Evolve + 1, {}, false, kGuardianStages, /*centred=*/true);
  AddActionBack(Bind(this, &UGEvolveGuardian::OnCloseEvolve));
}

void UGEvolveGuardian::showStats() {
  const UserGuardian preview = previewOf(*uGuardian);
  for (size_t index = 0; index < statRows.size(); ++index) {
    // Each entry holds a pointer to a member function, called once on the record and once on the
    // preview. There must not be more rows than entries in `kGuardianStats`.
    const auto total = kGuardianStats.at(index).total;
    const float current = (*uGuardian.*total)();
    const float next = (preview.*total)();
    // A stat that is zero now but not after evolving keeps its row, so a newly opened bonus is
    // seen.
    statRows[index].row->SetActive(current != 0 || next != 0);
    statRows[index].txtCurrent->SetText(PercentOf(current) + " %");
    statRows[index].txtPlus->SetText(PercentOf(next) + " %");
  }
}

void UGEvolveGuardian::setRequiredMarterial() {
  const GuardianPrice price = GuardianPrice::OfEvolve(*uGuardian);
  showCost(txtCostGold, price.gold, UserInfo::Gold.Value());
  showCost(txtCostStone, price.fruit, UserInfo::FruitGuardian.Value());
  showCost(txtCostPiece, price.pieces, uGuardian->Piece.Value());
}

void UGEvolveGuardian::OnEvolveButtonClick() {
  PlayButtonSound();
  // The price is worked out again from the record at the moment of the click. Nothing is deducted
  // here, and the panel keeps the old record until the answer arrives.
  if (!GuardianPrice::OfEvolve(*uGuardian).CheckAffordable(*uGuardian)) return;
  ServiceHelper::Instance().Waited().OnUpgradeEvolveGuardian(
      WhenAccepted(Bind(this, &UGEvolveGuardian::OnEvolvePetComplete)), uGuardian->Id);
}

void UGEvolveGuardian::OnEvolvePetComplete(const JsonMap& answer) {
  const std::string name = uGuardian->guardianModel->Name;
  HomeNotices::RefreshCounter(Enums::InfoUserView::Gold);
  HomeNotices::RefreshCounter(Enums::InfoUserView::FruitGuardian);

  uGuardian = MakeShared<UserGuardian>(answer.GetDictionary("data"));
  // Stored before the pet house's notice is checked and before `OnCloseEvolve` tells the
  // listeners, so that they find the new stage.
  GameUtilities::UpdateUserGuardian(uGuardian);
  MainGameController::Instance().CheckNotifyPetHouse();
  announce(*uGuardian);
  PopupController::Instance().ShowAlertBubble(Localised("successful_evolution"));
  OnCloseEvolve();
  VornSDKController::Instance().LogEventWithLevel(LogEventKey::GUARDIAN_EVOLVE,
                                                  {{"guardian_name", name}, {"evolve_level", uGuardian->Evolve + 1}});
}

// Kept apart from `OnCloseEvolve`, which the back action and a finished evolution use without the
// click sound.
void UGEvolveGuardian::onClickClose() {
  PlayButtonSound();
  OnCloseEvolve();
}

void UGEvolveGuardian::OnCloseEvolve() {
  SetActive(false);
  OnClose(uGuardian->Id);
  RemoveBasicModule();
}

}  // namespace vorn
