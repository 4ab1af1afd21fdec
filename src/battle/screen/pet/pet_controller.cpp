/*
 * Drives a pet's skeleton: it sets the model up, picks clips for poses and attacks, and tells the
 * caller when an action is over. An action stores its callbacks under the clip's name and then
 * plays the clip; the clip's events and its end come back through the two handlers, which look the
 * callbacks up by that name. CurrentAnim holds the pose or attack asked for, while the animator
 * knows the clip that really plays, and the two differ during a flinch or a buff. Once the death
 * clip is playing, resting poses, flinches and a second death are refused.
 */
#include "battle/screen/pet/pet_controller.h"

#include "battle/screen/board/pool_game_play_controller.h"
#include "battle/screen/fighter/user_controller.h"
#include "battle/screen/game_main_basic.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/prefabs_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/game_constants.h"
#include "core/timer_controller.h"
#include "core/utilities/device.h"
#include "core/vorn_logger.h"
#include "engine/anim/skeleton.h"

namespace vorn {

REGISTER_COMPONENT(PetController)

namespace {

constexpr float kPauseAfterAction = 0.3f;
constexpr float kPauseBeforeSkill = 0.3f;

constexpr std::string_view kRingColours[] = {"do", "xanhla", "xanhduong", "cam", "trang", "tim"};
constexpr int kRingsPerColour = 20;

/// The attacks, with the child of the model that holds each one's melee points.
constexpr std::pair<const char*, const char*> kAttacks[] = {
    {"beat", "Beat"}, {"shoot", "Shoot"}, {"skill_1", "Skill_1"}, {"skill_2", "Skill_2"}};

// Level_1 decides whether the model has star skins at all, and level_2 and level_3 are then taken
// for granted. Only level_4 is checked: at 14 stars a model without it gets level_3. Otherwise 11
// stars give level_3, 6 give level_2 and 5 give level_1.
std::string skinFor(const Skeleton& skeleton, int star) {
  if (!skeleton.HasSkin("level_1")) return "default";
  if (star > 13 && skeleton.HasSkin("level_4")) return "level_4";
  if (star > 10) return "level_3";
  return star > 5 ? "level_2" : "level_1";
}

// Finds the children by name, so the points come in numerical order however the model lists them.
// The names should run from 1 without a gap: with children 1, 2 and 4 the search ends at 3 and
// never asks for 4.
std::vector<Ref<Node>> numberedChildren(const Node& parent) {
  std::vector<Ref<Node>> children;
  for (int number = 1; number <= parent.ChildCount(); ++number) {
    if (const Ref<Node> child = parent.Find(std::to_string(number))) children.push_back(child);
  }
  return children;
}

}  // namespace

Ref<Node> PetController::CloneModel(int petId, int skin, const Ref<Node>& parent, float scale) {
  const Shared<Bundle> bundle =
      AssetBundleHelper::Instance().GetAssetBundleByName(AssetURLHelper::GetNameAssetPet(petId, skin));
  const Ref<Node> prefab = bundle ? bundle->LoadTemplate(AssetURLHelper::GetNamePrefabPet(petId, skin)) : nullptr;
  if (!prefab) return nullptr;
  const Ref<Node> model = PrefabsHelper::CloneGameObject(prefab, parent, scale);
  model->SetLocalPosition({});
  return model;
}

void PetController::OnCreate() {
  poolGamePlay = PoolGamePlayController::FindInstance();
  try {
    initSpineAnimation();
  } catch (const std::exception& error) {
    if (const Ref<VornSDKController> analytics = VornSDKController::FindInstance()) {
      analytics->LogEvent("initSpineError",
                          {{"objectName", GetNode()->Name()}, {"stack", GameExtension::ExceptionToLog(error)}});
    }
  }
}

void PetController::initSpineAnimation() {
  callbacks.clear();
  // The skeleton comes first, since each later step reaches the model through it. The handlers are
  // attached before PetNormal starts the first clip. The skin and alpha that were asked for
  // earlier are applied last.
  skeletonAnimation = GetNode()->Find("Spine")->Get<Skeleton>();
  SortingLayer("Pet");
  animator()->Restart();
  animator()->OnClipEvent = Bind(this, &PetController::HandleEventSpine);
  animator()->OnClipComplete = Bind(this, &PetController::HandleEndSpine);
  hideRings();
  PetNormal();
  findPoints();
  if (std::exchange(reApplySkin, false)) UpdateSkin(star);
  if (currentAlpha != 1) SetAlpha(currentAlpha);
}

// Collects the model's named points. A skill without a source of its own starts from the common
// one, and an attack without melee points gets no entry, which getPositionImpact answers with the
// defender's position. Target and Height are read without a test, so a model must have both.
void PetController::findPoints() {
  const Ref<Node> model = GetNode();
  TransformSource = model->Find("Source");
  const auto sourceNamed = [&](std::string_view name) {
    const Ref<Node> point = model->Find(name);
    return point ? point : TransformSource;
  };
  TransformSource_Skill_1 = sourceNamed("Source_Skill_1");
  TransformSource_Skill_2 = sourceNamed("Source_Skill_2");
  TransformTargets = model->Find("Target")->Children();
  TransformBuff = model->Find("Buff");
  TransformMelee.clear();
  for (const auto& [anim, child] : kAttacks) {
    if (const Ref<Node> points = model->Find(child)) TransformMelee[anim] = numberedChildren(*points);
  }
  positionTopPet = model->Find("Height")->LocalPosition();
}

void PetController::hideRings() {
  if (skeletonAnimation->GetNode()->ChildCount() == 0) return;
  // Six colours with numbers 0 to 19 make 120 slots, from slot_vonglua_do_0 to
  // slot_vonglua_tim_19.
  for (int number = 0; number < kRingsPerColour; ++number) {
    for (const std::string_view colour : kRingColours) {
      skeletonAnimation->ShowSlot(fmt::format("slot_vonglua_{}_{}", colour, number), false);
    }
  }
}

void PetController::InitData(const Ref<GameMainBasic>& screen, int newPetId, int newSkin) {
  gameMainBasic = screen;
  InitData(newPetId, newSkin);
}

void PetController::InitData(int newPetId, int newSkin) {
  petId = newPetId;
  skin = newSkin;
}

void PetController::UpdateData(int layer, float scale) {
  LayerParticle = layer;
  ScaleEffect = scale;
}

void PetController::UpdateSkin(int newStar) {
  star = newStar;
  // Without a skeleton the star is only noted; initSpineAnimation clears the flag and calls this
  // method again.
  reApplySkin = !skeletonAnimation;
  if (reApplySkin) return;
  skeletonAnimation->SetSkin(skinFor(*skeletonAnimation, star));
  animator()->Restart();
  hideRings();
}

void PetController::SetAlpha(float alpha) {
  currentAlpha = alpha;
  if (skeletonAnimation) skeletonAnimation->SetAlpha(alpha);
}

void PetController::SetColor(Color color) {
  if (skeletonAnimation) skeletonAnimation->SetColor(color);
}

// The slots are graphics of their own, and sort with the picture that they hang on.
void PetController::SortingLayer(std::string_view layer) {
  if (!skeletonAnimation) return;
  for (const Ref<Graphic>& part : skeletonAnimation->GetNode()->GetAllInChildren<Graphic>(true)) {
    part->SetSortingLayer(layer);
  }
}

void PetController::SortingOrderBitmap(int order) {
  if (!skeletonAnimation) return;
  for (const Ref<Graphic>& part : skeletonAnimation->GetNode()->GetAllInChildren<Graphic>(true)) {
    part->SetSortingOrder(order);
  }
}

Ref<Node> PetController::TransformTarget() const {
  if (TransformTargets.empty()) return GetNode();
  return TransformTargets[GameUtilities::RandomRange(0, static_cast<int>(TransformTargets.size()) - 1)];
}

Ref<Node> PetController::effectContainer() const {
  return userController ? userController->TransformEffectContainer : nullptr;
}

Ref<Animator> PetController::animator() const { return skeletonAnimation->Animation(); }

bool PetController::isPlaying(std::string_view anim) const { return animator()->CurrentClip() == anim; }

// True for a guardian that fights as its fighter's main pet. Such a pet neither flinches nor takes
// the undying pose, and its skills start without the pause.
bool PetController::isGuardianMainPet() const {
  return GameConstants::IsGuardianPetId(petId) && userController && userController->MainPetId == petId;
}

void PetController::setTimeScale(float scale) { animator()->SetTimeScale(scale); }

void PetController::showFighterEffects(bool shown) {
  if (userController) userController->VisibleEffectOnPet(shown);
}

void PetController::setAnimation(const std::string& anim, bool loop) { animator()->Play(anim, loop); }

void PetController::addAnimation(const std::string& anim, bool loop, float delay) {
  animator()->Queue(anim, loop, delay);
}

// Puts the pet into a looping pose, unless the death clip is on. The fighter's effects, hidden by
// prepareAttack, come back even then. The time scale goes back to 1 because PetStop or a freezing
// effect may have left it at 0, where the new clip would stand still.
void PetController::rest(const std::string& anim) {
  showFighterEffects(true);
  if (isPlaying("die")) return;
  CurrentAnim = anim;
  IsDie = false;
  setTimeScale(1);
  setAnimation(anim, true);
}

void PetController::PetNormal() { rest("normal"); }

void PetController::PetSeal() { rest("seal"); }

void PetController::PetAwake(Action<> onEnd) {
  showFighterEffects(true);
  if (isPlaying("die")) return;
  CurrentAnim = "unseal";
  // Only the end is set and the entry is not marked as an action, so HandleEndSpine runs the
  // callback at once and does not bring the pet to rest; the next pose is up to the callback.
  callbacks[CurrentAnim].end = std::move(onEnd);
  setAnimation(CurrentAnim, false);
}

void PetController::PetHurt() {
  if (isPlaying("die") || isPlaying("undying") || isGuardianMainPet()) return;
  // This must come before the new clip starts, because the interrupted action is found through the
  // clip still playing. CurrentAnim is left alone, and the flinch ends in the normal pose, even
  // for a sealed pet.
  releaseInterruptedAction();
  callbacks["hurt"].end = Bind(this, &PetController::PetNormal);
  setAnimation("hurt", false);
}

void PetController::PetUndying() {
  if (isPlaying("die") || isPlaying("undying") || isGuardianMainPet()) return;
  releaseInterruptedAction();
  CurrentAnim = "undying";
  setAnimation(CurrentAnim, true);
}

void PetController::PetDie() {
  if (isPlaying("die")) return;
  // Whoever waits for the cut action still gets its end. The time scale is then reset, so that a
  // frozen pet plays its death, and the early return above keeps a second call from showing the
  // knockout again.
  releaseInterruptedAction();
  IsDie = true;
  CurrentAnim = "die";
  setTimeScale(1);
  callbacks.erase(CurrentAnim);
  setAnimation(CurrentAnim, false);
  if (userController) userController->DestroyAllEffect();
  if (gameMainBasic) gameMainBasic->ShowEffectKO();
}

void PetController::PetStop() {
  if (CurrentAnim != "die") setTimeScale(0);
}

void PetController::PetBuff(Action<> onlyOnce, LabelAction onLabel, Action<> onEnd) {
  storeCallbacks("buff", std::move(onlyOnce), std::move(onLabel), std::move(onEnd));
  setAnimation("buff", false);
}

void PetController::PetSpecSkill(Action<> onlyOnce, LabelAction onLabel, Action<> onEnd) {
  storeCallbacks("spec_skill", std::move(onlyOnce), std::move(onLabel), std::move(onEnd));
  setAnimation("spec_skill", false);
}

void PetController::PetBeat(Action<> onlyOnce, LabelAction onLabel, Action<> onEnd, const Ref<PetController>& defend) {
  prepareAttack("beat", defend);
  storeCallbacks("beat", std::move(onlyOnce), std::move(onLabel), std::move(onEnd));
  setAnimation("beat", false);
}

void PetController::PetShoot(Action<> onlyOnce, LabelAction onLabel, Action<> onEnd, const Ref<PetController>& defend) {
  prepareAttack("shoot", defend);
  storeCallbacks("shoot", std::move(onlyOnce), std::move(onLabel), std::move(onEnd));
  setAnimation("shoot", false);
}

void PetController::PetSkill(const std::string& anim, Action<> onlyOnce, LabelAction onLabel, Action<> onEnd,
                             const Ref<PetController>& defend) {
  prepareAttack(anim, defend);
  storeCallbacks(anim, std::move(onlyOnce), std::move(onLabel), std::move(onEnd));
  if (isGuardianMainPet()) return setAnimation(anim, false);
  // The callbacks are already stored while the previous clip plays on for 0.3 s. CurrentAnim
  // already names the skill, which HandleEndSpine relies on if a buff ends in between.
  GameExtension::Wait(this, kPauseBeforeSkill, Bind(this, &PetController::setAnimation, anim, false));
}

void PetController::AbortActions() {
  // Clearing the map is not enough: endAfterPause may have handed an end callback to a wait, where
  // only stopping the routines reaches it.
  callbacks.clear();
  StopAllRoutines();
}

// Sets what the clip's events will need: the defender to aim at and the first melee point. The
// fighter's effects stay hidden until the next resting pose.
void PetController::prepareAttack(const std::string& anim, const Ref<PetController>& defend) {
  CurrentAnim = anim;
  showFighterEffects(false);
  indexImpact = 0;
  petDefend = defend;
}

void PetController::storeCallbacks(const std::string& anim, Action<> onlyOnce, LabelAction onLabel, Action<> onEnd) {
  callbacks[anim] = {std::move(onlyOnce), std::move(onLabel), std::move(onEnd), true};
}

// A clip that is cut short never completes, and whoever waits for the action would wait for ever.
void PetController::releaseInterruptedAction() {
  Callbacks& waiting = callbacks[animator()->CurrentClip()];
  // Clearing the mark lets an action end once only, by interruption or by completion. A clip
  // without callbacks gets an empty, unmarked entry from the lookup above, and nothing happens.
  if (std::exchange(waiting.isAction, false)) endAfterPause(waiting.end.Take());
}

void PetController::endAfterPause(Action<> onEnd) {
  if (onEnd) GameExtension::Wait(this, kPauseAfterAction, std::move(onEnd));
}

void PetController::HandleEndSpine(const std::string& anim) {
  if (anim == "normal" || anim == "seal") return;
  const auto isCurrent = [&](const auto& attack) { return CurrentAnim == attack.first; };
  // A buff that ends while an attack is already prepared must not bring the pet to rest. If
  // PetSkill is in its pause, PetNormal would otherwise set CurrentAnim back to normal and show
  // the fighter's effects during the skill.
  if (anim == "buff" && std::any_of(std::begin(kAttacks), std::end(kAttacks), isCurrent)) return;

  Callbacks& waiting = callbacks[anim];
  // The callback is taken out before anything runs, since it may start the same action again and
  // fill this entry anew. An entry that is not an action, such as a flinch, runs its end directly;
  // an action rests first and ends after the pause.
  Action<> onEnd = waiting.end.Take();
  if (!std::exchange(waiting.isAction, false)) return onEnd();
  PetNormal();
  endAfterPause(std::move(onEnd));
}

}  // namespace vorn
