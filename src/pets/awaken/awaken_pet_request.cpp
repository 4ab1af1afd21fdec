// Asking the server for a pet's next star, and applying its answer.

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/language_key.h"
#include "core/constants/log_event_key.h"
#include "core/constants/server_key.h"
#include "core/constants/sound_constant.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/elements.h"
#include "core/utilities/records.h"
#include "engine/anim/animator.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/tween.h"
#include "net/http/service_helper.h"
#include "pets/awaken/awaken_pet_manager.h"
#include "pets/awaken/awaken_pet_required.h"
#include "pets/awaken/awaken_price.h"
#include "pets/awaken/awaken_stats.h"
#include "pets/detail/detail_support.h"
#include "pets/detail/effect_text_upgrade.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {
namespace {

using Router = MainGameController;

// Also how long isAwaking stays set after a successful answer, as SetAfterAwaken clears it.
constexpr float kEffectSeconds = 1;
constexpr int kTopType = 5;
constexpr int kAnyHigherStar = 999;

/// The awakenings that the whole server hears of.
struct Announcement {
  int type;  // the top type stands for those above it too
  // Both ends are included.
  int firstStar, lastStar;
  const char* message;
  bool reachesBattles;
};

// Star ranges of one type do not overlap, so an awakening matches at most one row. A type 7 pet
// reaching star 11 counts as type 5 and matches the third row, which also goes to players in
// battle; a type 4 pet is announced at 6 and 9 only, and a type 3 pet at no star.
constexpr Announcement kAnnouncements[] = {
    {kTopType, 6, 6, LanguageKey::BROADCAST_AWAKEN_PET_RED, false},
    {kTopType, 10, 10, LanguageKey::BROADCAST_AWAKEN_PET_RED, false},
    {kTopType, 11, kAnyHigherStar, LanguageKey::BROADCAST_AWAKEN_PET_RED, true},
    {4, 6, 6, LanguageKey::BROADCAST_AWAKEN_PET_ORANGE, false},
    {4, 9, 9, LanguageKey::BROADCAST_AWAKEN_PET_ORANGE, true},
};

void announce(const PetModel& model, ClampedInt star) {
  for (const Announcement& each : kAnnouncements) {
    if (each.type != std::min(model.Type, kTopType) || star < each.firstStar || star > each.lastStar) continue;
    std::optional<Router::ParamBroadCast> ignore;
    // Only rows that must not reach battles carry this parameter; the others send an empty
    // optional.
    if (!each.reachesBattles) ignore.emplace().AddParam(Router::ParamBroadCast::TypeIgnore::NotInGamePlay, "");
    Router::Instance().SendBroadCast(
        each.message, UserInfo::ServerId, ignore,
        {Router::BroadCastLiteral(UserInfo::DisplayName), GameUtilities::GetTypeRarityName(model.TypeRarity),
         Router::BroadCastLiteral(model.Name), std::to_string(star.Value())});
  }
}

// Takes over the server's totals instead of subtracting the cost locally. A missing record or a
// pet the player does not hold is skipped, and the power is updated last, once the new star and
// pieces are in place.
void copyPiecesAndStar(const JsonMap& record, const Shared<UserPet>& pet) {
  if (!record || !pet) return;
  pet->Star = record.GetInt(ServerKey::STAR);
  pet->SetPiece(record.GetInt(ServerKey::PIECE).Value());
  pet->UpdatePowerValue();
}

}  // namespace

// Checks run from the cheapest refusal to the request: an awakening under way, then the pet's
// level, then the payment. A pet below the level gets the offer to level up even if the player
// could not pay either. What passes is sent with the pets chosen in the material slots, and
// OnDotPhaComplete takes the answer.
void AwakenPetManager::OnDotPhaClick() {
  if (isAwaking) return;
  if (!IsMaxLevel()) return offerLevelUp();
  if (!canPay()) {
    ShowBubble("not_enough_material");
    return PlayButtonSound();
  }
  const JsonList materials = JsonList::New();
  for (const Ref<AwakenPetRequired>& slot : shownMaterialSlots()) materials.Add(slot->GetPetSelected());
  SoundController::Instance().PlaySoundEffect("Button_Heroes_Upgrade_1");
  // Set before the request goes out, so a second tap while waiting returns at the top and cannot
  // ask twice.
  isAwaking = true;
  // The id is bound now, so the answer is applied to the pet it was asked for, whatever curIdPet
  // is by then.
  ServiceHelper::Instance().Waited().OnUpgradePet(Bind(this, &AwakenPetManager::OnDotPhaComplete, curIdPet), "star",
                                                  curIdPet, materials.ToJson());
}

void AwakenPetManager::offerLevelUp() {
  PopupController::Instance().ShowPopupAlert(
      Localised("upgrade_pet_to_level", GetRequiredLevelCurrentPet()),
      {.Callback = Bind(this, &AwakenPetManager::gotoUpgradePet), .TitleConfirm = Localised("upgrade")});
  PlayButtonSound();
}

// The pet's own pieces, the price and every shown material slot must suffice. all_of is true for
// no slots, so a star that needs no other pets depends on the first two alone. The shown pet must
// exist, as petUser is dereferenced without a check.
bool AwakenPetManager::canPay() const {
  const JsonMap record = dataRequired();
  const std::vector<Ref<AwakenPetRequired>> slots = shownMaterialSlots();
  return petUser()->Piece() >= record.GetInt(ServerKey::PIECE) && AwakenPrice(record).IsAffordable() &&
         std::all_of(slots.begin(), slots.end(), [](const Ref<AwakenPetRequired>& slot) { return slot->IsEnough(); });
}

// The price and the soul points are read while the pet still has its old star.
void AwakenPetManager::OnDotPhaComplete(int id, const std::string& result) {
  const JsonMap answer = TakeAnswer(result);
  const Shared<UserPet> pet = GameUtilities::GetUserPetById(id);
  if (!answer || !pet) {
    // On refusal nothing is credited or copied; only the lock is lifted, so the player can try
    // again.
    isAwaking = false;
    return;
  }
  RefreshCounters({Enums::InfoUserView::GemSoul, Enums::InfoUserView::LegendStone});
  creditSoul(*pet);
  const JsonMap data = answer.GetDictionary(ServerKey::DATA);
  copyPiecesAndStar(data.GetDictionary(ServerKey::PET), pet);
  // Pets whose pieces were used up come back with their own new totals, found by id.
  for (const JsonMap& material : data.GetList("pet_request").Maps()) {
    copyPiecesAndStar(material, GameUtilities::GetUserPetById(material.GetInt(ServerKey::ID).Value()));
  }

  if (petUser()) showBranchSoul();
  // Comes after the copying, because the tile and the badges are drawn from the records.
  UpdatePetItemAfterAwake(id);
  playEffects(*pet);
  Tweens::Delay(this, kEffectSeconds, Bind(this, &AwakenPetManager::SetAfterAwaken));
  const PetModel& model = *pet->PetMod;
  // The star is the new one here: a pet going from 5 to 6 is announced as 6.
  announce(model, pet->Star);
  Router::Instance().CheckNotifyAwaken();
  VornSDKController::Instance().LogEventWithLevel(
      LogEventKey::PET_AWAKEN,
      {{"pet_name", model.Name}, {"pet_type", model.Branch}, {"rune_type", pet->Star.Value()}});
}

void AwakenPetManager::creditSoul(const UserPet& pet) {
  const ClampedInt points = SoulPointsOfNextStar(pet);
  // A star that brings no soul points shows neither the gift popup nor the effect.
  if (points <= 0) return;
  const JsonMap gift{{"branch_soul", JsonMap{{pet.PetMod->Branch, points.Value()}}}};
  GiftManager::Instance().ShowGiftReceive(gift, "pet_awake", "", /*isAddGift=*/true);
  Replay(effectAddSoul);
}

// Needs the new star already in the record. The node is switched on before its animation is
// played, and SetAfterAwaken switches it off again.
void AwakenPetManager::playEffects(const UserPet& pet) {
  goEffectAfterAwaken->SetActive(true);
  goEffectAfterAwaken->GetInChildren<Skeleton>(/*includeInactive=*/true)->Animation()->Play("animation");
  SoundController::Instance().PlaySoundEffect(SoundConstant::AWAKEN_SUCCESS);
  effectText->SetActive(true);
  // The gains are the new star's stats over those of the star below: for a pet now at 6, the stats
  // at 6 against those at 5.
  effectText->InitChiSo(AwakenStats::At(pet, pet.Star).GainsSince(AwakenStats::At(pet, pet.Star - 1)));
  effectText->RunEffect(false);
}

// The effect and the lock are cleared before the early return, so a screen hidden during the
// delay, or a shown pet no longer found, does not leave awakening blocked. The rest redraws the
// shown pet.
void AwakenPetManager::SetAfterAwaken() {
  goEffectAfterAwaken->SetActive(false);
  isAwaking = false;
  if (!petUser() || !ActiveInTree()) return;
  // There may be no figure at this moment, so it is updated only if present.
  if (petController) petController->UpdateSkin(petUser()->Star.Value());
  setImageStar();
  OnShowRequired();
  // An open preview still shows the step just taken, so it is filled again from the new star.
  if (transCanvasInfoPanel->ActiveSelf()) showInfoPanel();
}

}  // namespace vorn
