// A fighter's row of support cards.

#include "battle/screen/fighter/pet_support_extra.h"
#include "battle/screen/fighter/user_controller.h"
#include "battle/screen/game_main_basic.h"
#include "boot/asset_bundle_helper.h"
#include "boot/prefabs_helper.h"
#include "core/config/skill_model.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/player/user_info.h"

namespace vorn {
namespace {

constexpr float kCardStep = 70;
/// The front card is wider than the others.
constexpr float kFrontCardRoom = 15;
constexpr float kReorderTime = 0.2f;

// Centres of equally wide cards: 35, 105, 175. The half step keeps the first card inside the edge.
float rowX(int index) { return kCardStep * static_cast<float>(index) + kCardStep / 2; }

}  // namespace

// Cards behind the front one move on by the extra room, which gives 35, 120, 190.
float UserController::CardX(int index) { return rowX(index) + (index > 0 ? kFrontCardRoom : 0); }

void UserController::ShowDataSupport() {
  // Existing children mean that the row has been built, so a repeated call adds no second set.
  if (!TransformPetAvatar || TransformPetAvatar->ChildCount() > 0) return;
  const Ref<Node> prefab = AssetBundleHelper::Instance()
                               .GetAssetBundleByName(NameAssetBundle::GAME_PLAY)
                               ->LoadTemplate(NamePrefabConstant::PetSupportExtra);
  for (const JsonMap& record : parseListSupport()) {
    // The player's own row leaves out the main record; the other fighter's row shows it too.
    if (!IsMe || !record.GetBool("main")) addCard(prefab, record);
  }
}

void UserController::addCard(const Ref<Node>& prefab, const JsonMap& record) {
  // Read before the new card is appended, so the size is the index that the card is about to get.
  const int index = static_cast<int>(petSupportExtras.size());
  const Ref<Node> node = PrefabsHelper::CloneGameObject(prefab, TransformPetAvatar);
  // A row grows from its corner towards the middle; the player's own front card is the wider one. Every row keeps its
  // first card, with the element's badge that stands out from it, as far from the edge.
  const float inwards = IsMe ? CardX(index) : rowX(index);
  // The right side mirrors the row: its offsets are negative and run the other way.
  node->SetLocalPosition({IsLeft() ? inwards : -inwards, 0});
  const Ref<PetSupportExtra> card = petSupportExtras.emplace_back(node->Get<PetSupportExtra>());
  card->IsMe = IsMe;
  card->InitData(this, record.GetInt("pet_id").Value(), record.GetInt("star").Value(), record.GetInt("level").Value(),
                 record.GetInt("skin").Value(), record.GetDictionary("equip"));
  if (IsMe) node->SetName(fmt::format("Support_{}", card->PetId()));
  card->HideGUIReady();
  card->CheckStatus();
  if (record.GetBool("boosted")) card->ShowBoost();
}

void UserController::CheckStatusSkillSupport() {
  for (const Ref<PetSupportExtra>& card : petSupportExtras) card->CheckStatus();
}

void UserController::UpdateStatusSkillSupport() {
  // Cooldowns are updated in a pass of their own before any status is checked, so the check sees
  // the new values.
  for (const Ref<PetSupportExtra>& card : petSupportExtras) card->UpdateCoolDown();
  CheckStatusSkillSupport();
}

bool UserController::CheckHaveSkillSupportCanActive() const {
  // A card counts when it is off cooldown, has a skill and its rage cost is covered. An empty row
  // gives false.
  return std::any_of(petSupportExtras.begin(), petSupportExtras.end(), [&](const Ref<PetSupportExtra>& card) {
    return card->GetCooldown() == 0 && card->skillModel && Ap >= card->skillModel->AngryCost;
  });
}

int UserController::GetIndexPetSupportByPetId(int petId) const {
  const auto found = std::find_if(petSupportExtras.begin(), petSupportExtras.end(),
                                  [&](const Ref<PetSupportExtra>& card) { return card->PetId() == petId; });
  return found == petSupportExtras.end() ? -1 : static_cast<int>(found - petSupportExtras.begin());
}

Ref<PetSupportExtra> UserController::GetPetSupportByPetId(int petId) const {
  const int index = GetIndexPetSupportByPetId(petId);
  return index < 0 ? nullptr : petSupportExtras[index];
}

void UserController::ShowListCardReady(const Ref<PetSupportExtra>& card) {
  // Clearing the whole row first leaves the given card as the one in it that is marked ready.
  for (const Ref<PetSupportExtra>& other : petSupportExtras) other->HideGUIReady();
  card->ShowGUIReady();
}

// The card is taken by value because std::erase shifts the list: a reference to one of its
// elements could change during the call. This alters the list order, not the nodes' positions.
void UserController::AddSupportToLast(Ref<PetSupportExtra> card) {
  std::erase(petSupportExtras, card);
  petSupportExtras.push_back(card);
}

void UserController::HandleUserClickSkill(Ref<PetSupportExtra> card, int petId) {
  if (UserName != UserInfo::SmartFoxName()) return;
  // The choice is remembered even when the card does not move, for instance during a reorder.
  PrioritySupportId = petId;
  // Index 0 is already in front and -1 is not in the row, so neither starts a move.
  if (allowChangeCard && GetIndexPetSupportByPetId(petId) > 0) moveCardToFront(card);
}

// The reference must not point into petSupportExtras, which is erased from and inserted into
// below; HandleUserClickSkill passes its own copy.
void UserController::moveCardToFront(const Ref<PetSupportExtra>& card) {
  // Further moves are refused for as long as the slide takes, so two reorders do not overlap.
  allowChangeCard = false;
  Tweens::Delay(this, kReorderTime, Bind(this, [this] { allowChangeCard = true; }));
  // This must come before the list changes, while front() is still the card being replaced.
  petSupportExtras.front()->HideGUIReady();
  card->ShowGUIReady();
  card->GetNode()->SetAsFirstSibling();
  std::erase(petSupportExtras, card);
  petSupportExtras.insert(petSupportExtras.begin(), card);
  // Every card slides to its new slot: clicking C in A, B, C gives C, A, B at 35, 120 and 190.
  for (int index = 0; index < std::ssize(petSupportExtras); ++index) {
    Tweens::MoveLocalX(petSupportExtras[index]->GetNode(), CardX(index), kReorderTime);
  }
}

void UserController::HandleUserActiveSkill(const Ref<PetSupportExtra>& card, int petId, int skin, int skillId) {
  gameMainBasic->HandleUserActionSkill(card, petId, skin, skillId);
}

}  // namespace vorn
