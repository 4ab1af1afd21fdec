// The visuals of the status effects that lie on a fighter.

#include "battle/screen/board/piece_controller.h"
#include "battle/screen/fighter/guardian_card.h"
#include "battle/screen/fighter/user_controller.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/prefabs_helper.h"
#include "core/constants/effect_constant.h"
#include "core/whole_numbers.h"
#include "engine/anim/skeleton.h"

namespace vorn {
namespace {

using Fx = EffectConstant;

constexpr int kHighestStack = 10;
constexpr float kThornsAlpha = 0.8f;
constexpr int kBeat = 1;
constexpr int kMana = 3;
constexpr int kShoot = 4;

/// Which pieces make which counter grow.
constexpr std::pair<int, int> kStacks[] = {
    {kBeat, Fx::STACK_KIEM}, {kBeat, Fx::STACK_5013}, {kShoot, Fx::STACK_5013}, {kMana, Fx::STACK_MANA}};

// The same text serves as the node's name and as the key in DictionaryEffectBody, so adding,
// finding and hiding an effect all have to build it here.
std::string nameOf(int effectId) { return fmt::format("Effect_{}", effectId); }

// The animation is looked for on the effect's first child; a missing effect, child or skeleton
// gives null.
Ref<Skeleton> skeletonOf(const Ref<Node>& effect) {
  const Ref<Node> first = effect ? effect->Child(0) : nullptr;
  return first ? first->Get<Skeleton>() : nullptr;
}

/// False for an effect without an animation.
bool playOnce(const Ref<Node>& effect, const std::string& clip, Action<> onEnd = {}) {
  const Ref<Skeleton> skeleton = skeletonOf(effect);
  // onEnd is not called in this case, so a caller that depends on it has to look at the result.
  if (!skeleton) return false;
  const Ref<Animator> animator = skeleton->Animation();
  animator->Play(clip);
  animator->OnClipComplete = [animator, onEnd](const std::string&) {
    animator->OnClipComplete.Clear();
    onEnd();
  };
  return true;
}

void setAlpha(const Ref<Node>& effect, float alpha) {
  if (const Ref<Skeleton> skeleton = skeletonOf(effect)) skeleton->SetAlpha(alpha);
}

// The look grows more solid with the count: 0.6 for 1, 0.8 for 2, and fully opaque for any other
// value, 0 included.
float bulwarkAlpha(int count) {
  if (count == 1) return 0.6f;
  return count == 2 ? 0.8f : 1;
}

}  // namespace

// The show methods return early on this, so repeated status passes do not pile up copies of one
// visual.
bool UserController::isPlaced(int effectId) const { return DictionaryEffectBody.contains(nameOf(effectId)); }

// Returns a copy of the list, so a caller can go through it while the dictionary changes.
std::vector<Ref<Node>> UserController::GetGameObjectsEffectBody(const std::string& name) const {
  const auto found = DictionaryEffectBody.find(name);
  return found == DictionaryEffectBody.end() ? std::vector<Ref<Node>>() : found->second;
}

// Each call adds one more node under the effect's key; an effect on several body points therefore
// has several nodes in one list.
Ref<Node> UserController::placeEffect(const Ref<Node>& prefab, int effectId) {
  const Ref<Node> effect = PrefabsHelper::CloneGameObject(prefab, TransformEffectContainer);
  effect->SetName(nameOf(effectId));
  return DictionaryEffectBody[nameOf(effectId)].emplace_back(effect);
}

// The main pet stands in for one that is not on this side or not on stage.
Ref<PetController> UserController::bearerOf(int petId) const {
  const Ref<PetController> pet = GetPetController(petId);
  return pet && pet->ActiveInTree() ? pet : MainPetController();
}

void UserController::ShowEffectOnTopPet(const Ref<Node>& prefab, int effectId, int petId, int count) {
  if (isPlaced(effectId)) return;
  const Ref<Node> effect = placeEffect(prefab, effectId);
  effect->SetLocalPosition(bearerOf(petId)->PositionTopPet());
  if (effectId == Fx::SHIELD_NGU_MA_VUONG) setAlpha(effect, bulwarkAlpha(count));
  // The picture is mirrored on the left side, so that it faces the other way there.
  if (effectId == Fx::LU_LAN && effect->Child(0)) effect->Child(0)->SetScale({IsLeft() ? -1.0f : 1.0f, 1});
}

void UserController::ShowEffectOnRootPet(const Ref<Node>& prefab, int effectId, int count) {
  if (isPlaced(effectId)) return;
  placeEffect(prefab, effectId)->SetLocalPosition({});
  // Only the stack effects use the count. A repeated call ends above, so later growth reaches the
  // visual through growStack.
  if (effectId == Fx::STACK_5013 || effectId == Fx::STACK_KIEM || effectId == Fx::STACK_MANA)
    showStack(effectId, count);
}

void UserController::ShowEffectOnBodyPet(const Ref<Node>& prefab, int effectId, const std::vector<int>& targets,
                                         int petId, int count) {
  if (isPlaced(effectId)) return;
  const Ref<PetController> pet = bearerOf(petId);
  // Hiding works on the effect's id, so the first clip to end removes the effect from all of its
  // targets.
  const Action<> hide = Bind(this, &UserController::HideEffect, effectId);
  for (const int target : targets) {
    // Indices that this pet has no point for are skipped, so a model with fewer points shows fewer
    // copies.
    if (target < 0 || target >= std::ssize(pet->TransformTargets)) continue;
    const Ref<Node> effect = placeEffect(prefab, effectId);
    // The node gets the point's number counted from 1, so target 0 ends in _1. The dictionary key
    // stays without that suffix, and HideEffect still finds every copy.
    effect->SetName(fmt::format("{}_{}", nameOf(effectId), target + 1));
    // Where the point is once the pet stands in its place: it may be a step back behind a support pet now.
    effect->SetLocalPosition(pet->GetNode()->WorldToLocal(pet->TransformTargets[target]->Position()));
    if (effectId == Fx::SHIELD_NGU_MA_VUONG) setAlpha(effect, bulwarkAlpha(count));
    if (effectId == Fx::SHIELD_3059) setAlpha(effect, kThornsAlpha);
    if (effectId == Fx::TRI_LIEU_ACTIVE || effectId == Fx::THANH_AN_ACTIVE) playOnce(effect, "active", hide);
    if (effectId == Fx::THANH_LOC_ACTIVE) playOnce(effect, "1", hide);
  }
}

void UserController::ShowEffectOnCardGuardian(const Ref<Node>& prefab, int effectId) {
  // A world position is used because the card does not lie in the effect container.
  if (!isPlaced(effectId) && guardianCard) placeEffect(prefab, effectId)->SetPosition(guardianCard->PositionCard());
}

void UserController::HideEffect(int effectId) {
  for (const Ref<Node>& effect : GetGameObjectsEffectBody(nameOf(effectId))) {
    if (effect) effect->Destroy();
  }
  // Without this isPlaced would stay true, and the effect could not be shown again.
  DictionaryEffectBody.erase(nameOf(effectId));
}

void UserController::DestroyAllEffect() {
  if (!gameMainBasic || !TransformEffectContainer) return;
  TransformEffectContainer->DestroyChildren();
  // The dictionary has to be emptied together with the container, or its entries would keep the
  // destroyed effects from being placed anew.
  DictionaryEffectBody.clear();
}

void UserController::VisibleEffectOnPet(bool isShow) {
  if (!TransformEffectContainer) return;
  for (const Ref<Node>& effect : TransformEffectContainer->Children()) {
    // The lock on the guardian is left as it is, whether the others are shown or hidden.
    if (effect->Name() != nameOf(Fx::LOCK_GUARDIAN)) effect->SetActive(isShow);
  }
}

void UserController::ActiveSpellShield(Action<> onBroken) {
  bool breaking = false;
  for (const Ref<Node>& shield : GetGameObjectsEffectBody(nameOf(Fx::SPELL_SHIELD))) {
    // The non-shortcut |= plays every shield; with || the ones after the first success would be
    // skipped.
    breaking |= playOnce(shield, "active", onBroken);
  }
  // With no shield, or none that has an animation, no clip will report its end, so the callback
  // runs at once.
  if (!breaking) onBroken();
}

void UserController::ActiveShield3059() {
  for (const Ref<Node>& shield : GetGameObjectsEffectBody(nameOf(Fx::SHIELD_3059))) {
    // The shield stays after the counter: once "active" has ended it goes back to its "normal"
    // clip.
    playOnce(shield, "active", [shield] { skeletonOf(shield)->Animation()->Play("normal", true); });
  }
}

void UserController::UpdateSpecialSkill(const Ref<PieceController>& piece, int quantity) {
  const Shared<UserController> defender = gameMainBasic->UserControllerDefend;
  // One piece type can feed two counters: 3 beat pieces add 3 to STACK_KIEM and 3 to STACK_5013,
  // each only if the defender has that entry.
  for (const auto& [type, effectId] : kStacks) {
    if (defender && type == piece->TrueType()) defender->growStack(effectId, quantity);
  }
}

void UserController::growStack(int effectId, int quantity) {
  const RealtimeObject entry = StatusUser.GetObject(std::to_string(effectId));
  if (!entry) return;
  // The count is written into the stored status, where it lasts until CheckUserStatus replaces
  // that object. It may pass kHighestStack, as only the picture is limited.
  entry.PutInt("count", (entry.GetInt("count") + quantity).Value());
  showStack(effectId, entry.GetInt("count").Value());
}

// Each level has a clip, and a skin of the same name with its picture.
void UserController::showStack(int effectId, int stack) {
  const std::vector<Ref<Node>> effects = GetGameObjectsEffectBody(nameOf(effectId));
  // A stack of 7 plays anim_7, and one of 13 plays anim_10.
  const std::string level = fmt::format("anim_{}", std::min(stack, kHighestStack));
  if (!effects.empty() && playOnce(effects.front(), level)) skeletonOf(effects.front())->SetSkin(level);
}

}  // namespace vorn
