// The one-team line-up's side roads: buying battle tickets, the quick pass and sharing the team.

#include "app/chat_notices.h"
#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "campaign/line_up/pet_support_slot.h"
#include "campaign/line_up/popup_line_up.h"
#include "campaign/line_up/team_record.h"
#include "campaign/pass_game_helper.h"
#include "core/config/pet_model.h"
#include "core/constants/pet_branch.h"
#include "core/constants/setting_key.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/views.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/info_user.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {
namespace {

constexpr int kTopBarOrder = 500;
constexpr float kUnmetAlpha = 0.6f;
constexpr Color kMet{0, 1, 0, 1};
constexpr Color kUnmet{1, 0, 0, 1};

// An empty place, a pet that is not owned and a pet without PetMod all count as no. With stars at
// 5, an SSR pet of 5 stars passes and one of 4 does not.
bool isHunter(int petId, int stars) {
  const Shared<UserPet> pet = petId >= 1 ? GameUtilities::GetUserPetById(petId) : nullptr;
  return pet && pet->PetMod && pet->PetMod->TypeRarity >= PetRarity::SSR && pet->Star >= stars;
}

// A shorter record than OwnedPetRecord, with id and equipment only. It is empty for a pet without
// an owned record, which callers test before adding it.
JsonMap passRecordOf(int petId) {
  const JsonMap pet = OwnedPetRecord(petId);
  return pet ? JsonMap{{"pet_id", petId}, {"equip", pet.Get("equip")}} : JsonMap();
}

}  // namespace

// Tickets.

bool PopupLineUp::hasTickets(int cost, const Action<>& buy) const {
  if (UserInfo::BattleTicket >= cost) return true;
  PopupController::Instance().ShowAlertBubble(Localised("not_enough_item", Localised("battle_ticket")), buy,
                                              Localised("buy"));
  return false;
}

void PopupLineUp::onBuyTicket() {
  MainGameController::Instance().ShowBuyBattleTicket(Bind(this, &PopupLineUp::onBuyTicketComplete),
                                                     Bind(this, &PopupLineUp::hideLineUp),
                                                     Bind(this, &PopupLineUp::showInfoUserTicket), true, {});
}

// Unlike onBuyTicket, this hands over no callback for redrawing the ticket bar; after a purchase
// onBuyTicketComplete still redraws it.
void PopupLineUp::onBuyTicketForPass() {
  MainGameController::Instance().ShowBuyBattleTicket(Bind(this, &PopupLineUp::onBuyTicketComplete),
                                                     Bind(this, &PopupLineUp::hideLineUp), {}, false, {});
}

void PopupLineUp::onBuyTicketComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // An answer that cannot be read changes nothing. A readable one with another code than 1 gives
  // no gift, but the bar is still redrawn.
  if (!answer) return;
  if (answer.GetInt("code") == 1) {
    const JsonMap data = answer.GetDictionary("data");
    GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), request.module, "", true);
  }
  showInfoUserTicket();
}

void PopupLineUp::showInfoUserTicket() {
  // This runs on opening with a quick pass and again after purchases, so old actions go first;
  // otherwise they would pile up.
  InfoUser::ClearAction();
  InfoUser::AddAction(Enums::InfoUserView::BattleTicket, Bind(this, &PopupLineUp::onBuyTicket));
  MainGameController::Instance().ShowInfoUserVer2(kTopBarOrder, false);
  OnReShowInfoUserPopupBuy();
}

void PopupLineUp::hideLineUp() {
  // A full close comes first: the page is put back and OnActionClose fires before the shop hook
  // runs.
  onClose();
  OnActionWhenGoToShop();
}

// The quick pass.

void PopupLineUp::showPassPanel() {
  // Needs both requirement data from the mode and a finished or absent tutorial, which is step -1.
  const bool offered = !request.dataRequirePass.IsNullOrEmpty() && TutorialState::STEP_TUTORIAL == -1;
  panelPass->SetActive(offered);
  // Reset when no pass is offered, so the cost of an earlier opening does not linger.
  costPassGame = offered ? request.dataRequirePass.GetInt("cost") : ClampedInt();
  if (!offered) return;
  txtCostPass->SetText(fmt::format("{}", costPassGame));
  checkRequirePowToPassGame();
  showInfoUserTicket();
}

// The guardian hunt asks for rarity and stars of the team's pets; every other module compares
// power, and an exact match is enough: 5000 meets 5000.
bool PopupLineUp::meetsPassRequirement() const {
  if (request.module != PassGameHelper::kHuntGuardian)
    return CurrentPowerPointTeam >= request.dataRequirePass.GetInt("pow");
  const int stars = request.dataRequirePass.GetInt("require_star").Value();
  const std::vector<int> petIds = petIdsOf(allSlots());
  return std::all_of(petIds.begin(), petIds.end(), [stars](int petId) { return isHunter(petId, stars); });
}

void PopupLineUp::checkRequirePowToPassGame() {
  const JsonMap& pass = request.dataRequirePass;
  const bool byStars = request.module == PassGameHelper::kHuntGuardian;
  goIconPowRequire->SetActive(!byStars);
  // Both kinds of text are set each time, the unused one to empty, because the same popup serves
  // modes of either kind.
  txtRequire->SetText(byStars ? "" : Localised("require", ""));
  txtPowRequire->SetText(byStars ? "" : fmt::format("{}", pass.GetInt("pow")));
  txtStarRequire->SetText(byStars ? Localised("require_star_to_pass_game", pass.GetInt("require_star")) : "");

  const bool met = meetsPassRequirement();
  txtRequire->SetColor(met ? kMet : kUnmet);
  txtStarRequire->SetColor(met ? kMet : kUnmet);
  // Only the look changes and the button can still be tapped, which is why onPassGame checks the
  // requirement again.
  GameExtension::SetAlpha(btnPass->GetNode(), met ? 1 : kUnmetAlpha);
}

// Supports go into a plain list, without their places, and a pet without a record is skipped. The
// list is set even when it is empty.
JsonMap PopupLineUp::getDataTeamPassGame() const {
  const JsonMap team = JsonMap::New();
  if (const JsonMap main = passRecordOf(mainSlot->PetId)) team.Set(SettingKey::MAIN, main);
  const JsonList supports = JsonList::New();
  for (const int petId : petIdsOf(petSupports)) {
    if (const JsonMap support = passRecordOf(petId)) supports.Add(support);
  }
  return team.Set(SettingKey::SUPPORT_PET, supports);
}

void PopupLineUp::onPassGame() {
  // Settled before the check, so that the requirement and the team sent are read from places at
  // rest.
  settleCards();
  if (!meetsPassRequirement()) return;
  PlayButtonSound();
  if (!hasTickets(costPassGame.Value(), Bind(this, &PopupLineUp::onBuyTicketForPass))) return;
  // Written into the request's own map, so a second pass overwrites these two entries.
  request.dataRequirePass.Set("u_pow", CurrentPowerPointTeam).Set("dataTeam", getDataTeamPassGame());
  GameStatic::CurrentPowerPointTeam = CurrentPowerPointTeam;
  // Stores the team before the pass is processed, as onOkay does before a battle.
  UpdateSetting();
  PassGameHelper::ProcessPass(request.module, request.dataRequirePass);
}

// Sharing.

void PopupLineUp::onShowShareTeamPanel() {
  if (TutorialState::STEP_TUTORIAL < 1) panelShare->SetActive(true);
}

void PopupLineUp::HideShareTeamPanel() { panelShare->SetActive(false); }

void PopupLineUp::ShareTeamToChannel_Editor(int channel) {
  HideShareTeamPanel();
  if (!mainSlot->HasPet()) return PopupController::Instance().ShowAlertBubble(Localised("no_main_pet"));
  const JsonMap team = JsonMap::New();
  if (const JsonMap main = OwnedPetRecord(mainSlot->PetId)) team.Set(SettingKey::MAIN, main);
  int number = 0;
  for (const int petId : petIdsOf(petSupports)) {
    // The number rises only for a support that has a record, so the keys have no gaps: if the
    // second of three has none, the others become "1" and "2".
    if (const JsonMap support = OwnedPetRecord(petId)) team.Set(std::to_string(++number), support);
  }
  // The channel arrives as a plain number and is cast unchecked, so callers must pass a value of
  // StateChat.
  ChatNotices::OnShareTeam(team, static_cast<ChatNotices::StateChat>(channel), TeamSummary(petIdsOf(allSlots())).Power);
}

}  // namespace vorn
