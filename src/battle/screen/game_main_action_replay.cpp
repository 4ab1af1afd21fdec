// The pets' half of a swap's replay: shoot, beat, skills and guardian, each dealing its damage blow by blow.

#include "battle/rules/rule_terms.h"
#include "battle/screen/board/piece_controller.h"
#include "battle/screen/fighter/guardian_card.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "core/constants/server_key.h"
#include "core/utilities/views.h"
#include "engine/anim/skeleton.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"

namespace vorn {
namespace {

constexpr int kRageBonusCost = 100;
// The guardian's model is drawn with this order on the effect layer for the length of its skill.
constexpr int kGuardianOrder = 501;
// Shares of damage are percentages; a blow is complete when they add up to this.
constexpr float kWholeHit = 100;
/// How long after its clip should have ended an actor is given up on.
constexpr float kActorGrace = 2;

// Taking the action out is what moves the replay on: showActionPet tests for the key, so an action
// left in place would be played again.
RealtimeObject take(const RealtimeObject& result, const char* key) {
  const RealtimeObject taken = result.GetObject(key);
  result.Remove(key);
  return taken;
}

}  // namespace

// The server's object is kept beside the copied numbers, because the cues later read the heal, the
// destroyed mana and the undying list from it.
GameMainBasic::Hit GameMainBasic::Hit::From(const RealtimeObject& data, bool isLastHit) {
  return {data.GetLong(ServerKey::DAMAGE).Value(), data.GetBool(ServerKey::IS_CRIT), data.GetBool(ServerKey::IS_MISS),
          isLastHit, data};
}

RealtimeArray GameMainBasic::Hit::Undying() const { return data.GetArray(ServerKey::UNDYING); }

// Each action ends by calling this again, and is taken out of the turn's result as it starts.
void GameMainBasic::showActionPet(const Ref<PetController>& pet) {
  if (IsEndGame) return;
  // A support pet has just acted, so it leaves the stage and the main pet returns before the next
  // action.
  if (pet && pet != UserControllerAttack->MainPetController()) {
    pet->SetActive(false);
    UserControllerAttack->ShowPet(UserControllerAttack->MainPetId, true);
  }
  if (!responseInTurn) return;
  const RealtimeObject result = responseInTurn.GetObject(ServerKey::INFO_RETURN);
  // An early win ends the replay even if actions are left in the result.
  if (result.ContainsKey(ServerKey::EARLY_WIN) && checkEndGame(result)) return;

  // The flags are read before anything is taken out, since the test for the last hit needs to know
  // what still follows.
  const bool hasShoot = result.ContainsKey(ServerKey::INFO_SHOOT);
  const bool hasBeat = result.ContainsKey(ServerKey::INFO_BEAT);
  const bool hasGuardian = result.ContainsKey(ServerKey::INFO_GUARDIAN);
  const RealtimeArray skills = result.GetArray(ServerKey::INFO_SKILL);
  const bool moreFollows = hasGuardian || !skills.IsNullOrEmpty();
  // A summary without its action would otherwise stay on screen, as playPieceAttack is what hides
  // it.
  if (!hasShoot) listPieceAnimations[GameConstants::PIECE_SHOOT]->SetActive(false);
  if (!hasBeat) listPieceAnimations[GameConstants::PIECE_BEAT]->SetActive(false);

  if (hasShoot) {
    // With a shoot, a beat and one skill in the result, the first two are not the last hit, and
    // the skill is if no guardian follows.
    playPieceAttack(GameConstants::PIECE_SHOOT,
                    Hit::From(take(result, ServerKey::INFO_SHOOT), !hasBeat && !moreFollows));
  } else if (hasBeat) {
    playPieceAttack(GameConstants::PIECE_BEAT, Hit::From(take(result, ServerKey::INFO_BEAT), !moreFollows));
  } else if (!skills.IsNullOrEmpty()) {
    const RealtimeObject resSkill = skills.GetObject(0).GetObject(ServerKey::RES_SKILL);
    skills.RemoveAt(0);
    // A skill entry without a result is skipped by going straight to the next action; it has
    // already been removed.
    if (!resSkill) return showActionPet(nullptr);
    // Tested after the removal, so an empty list means that this was the last skill.
    onHandleSkillActive(resSkill.PutBool(ServerKey::IS_LAST_HIT, skills.IsNullOrEmpty() && !hasGuardian));
  } else {
    callActionAfterPet(result);
  }
}

void GameMainBasic::playPieceAttack(int type, const Hit& hit) {
  const Ref<PieceController> summary = listPieceAnimations[type];
  summary->ShowEffect(Bind(summary, &Component::SetActive, false));
  // The bonus is paid when the attack starts, not when the summary appears.
  after(0, Bind(this, [this, type, hit] {
          payRageBonus(hit.data);
          if (type == GameConstants::PIECE_SHOOT) return callPetShoot(UserControllerAttack->MainPetId, hit);
          callPetBeat(UserControllerAttack->MainPetId, hit);
        }));
}

void GameMainBasic::payRageBonus(const RealtimeObject& attack) {
  // A shoot and a beat of one swap may both carry the mark; the flag lets the first one pay and
  // stops the second.
  if (isBonusAngry || !attack.GetBool(ServerKey::IS_BONUS_ANGRY)) return;
  isBonusAngry = true;
  UserControllerAttack->UpdateAngry(-kRageBonusCost, false);
}

// The action may receive null, which perform handles. A support pet is brought on stage first and
// the action waits for that; the main pet acts at once.
void GameMainBasic::withPet(int petId, const Action<Ref<PetController>>& action) {
  const Ref<PetController> pet = UserControllerAttack->GetPetController(petId);
  if (!pet || petId == UserControllerAttack->MainPetId) return action(pet);
  UserControllerAttack->ShowActivePet(pet, [action, pet] { action(pet); });
}

void GameMainBasic::perform(const Ref<PetController>& pet, Move move, const std::string& anim,
                            const UserController& target, const Cues& cues) {
  // dealShare adds up the shares of a single action, so both sums must start from 0 each time.
  checkPercent = 0;
  totalDamage = 0;
  if (!pet || pet->IsDie) {
    if (!pet) Log::Warning("No model plays {}", anim);
    // With no pet to play the clip, the whole damage falls in one blow, followed by the side
    // effects. The end still comes through after, so the replay goes on.
    cues.impact("100");
    cues.firstImpact();
    return after(0, cues.end);
  }

  // A clip of 1.5 seconds gets 3.5 seconds before the actor is given up on.
  const float patience = pet->SkeletonAnimation()->Animation()->DurationOf(anim) + kActorGrace;
  const RoutineHandle watch = StartRoutine(watchActor(pet, patience, cues.end));
  const Action<> first = inThisTurn(cues.firstImpact);
  const PetController::LabelAction impact = inThisTurn(cues.impact);
  // The watch is stopped before end runs; left running, it would end the action a second time and
  // start the next one twice. The handle is copied because a captured value is const inside the
  // lambda.
  const Action<> end = inThisTurn([watch, end = cues.end] {
    RoutineHandle(watch).Stop();
    end();
  });
  const Ref<PetController> aim = target.MainPetController();
  switch (move) {
    case Move::Shoot:
      return pet->PetShoot(first, impact, end, aim);
    case Move::Beat:
      return pet->PetBeat(first, impact, end, aim);
    case Move::Skill:
      // Only this move plays the given name; for the others it serves the duration and the log.
      return pet->PetSkill(anim, first, impact, end, aim);
    case Move::SpecSkill:
      return pet->PetSpecSkill(first, impact, end);
    case Move::Buff:
      return pet->PetBuff(first, impact, end);
  }
}

// A pet that is frozen, felled or made to flinch in the middle of its clip never reports the clip's end.
Routine GameMainBasic::watchActor(Ref<PetController> pet, float patience, Action<> end) {
  co_await Seconds(patience);
  if (IsEndGame) co_return;
  Log::Warning("A pet's action was interrupted");
  // The pet's own action is cancelled before the replay goes on to the next one.
  if (pet) pet->AbortActions();
  end();
}

// The blow that brings the shares to exactly 100 deals what the others lost to rounding.
void GameMainBasic::dealShare(UserController& target, const Hit& hit, const std::string& share) {
  const float percent = GameUtilities::ParseStringToFloat(share);
  // A miss or an empty share shows no number and does not count towards the 100.
  if (hit.isMiss || percent == 0) return;
  checkPercent += percent;
  // Damage of 101 in shares of 30, 30 and 40 gives 30 and 30 after rounding down, and the last
  // blow takes the remaining 41. A single share of 100 deals the exact damage.
  int64_t slice = hit.damage - totalDamage;
  // The comparison is exact, so the shares have to add up to 100 without a fraction left over;
  // otherwise each blow is just rounded down.
  if (checkPercent != kWholeHit) {
    slice = ToWhole<int64_t>(std::floor(percent * static_cast<float>(hit.damage) / kWholeHit));
    totalDamage += slice;
  }
  target.UpdateBlood(-slice, true, hit.isCrit);
}

void GameMainBasic::healAttacker(const RealtimeObject& data) {
  const auto buff = data.GetLong(ServerKey::BUFF);
  // kNoHeal marks an attack that brings no heal, and then no number appears.
  if (buff != kNoHeal) UserControllerAttack->UpdateBlood(buff.Value(), true);
}

// An empty object means that the fighter is not listed, so callers test the result directly.
RealtimeObject GameMainBasic::GetDataUndyingByName(const RealtimeArray& undying, std::string_view name) {
  for (const RealtimeObject& entry : undying.Objects()) {
    if (entry.GetString(ServerKey::NAME) == name) return entry;
  }
  return {};
}

void GameMainBasic::holdAtOneHitPoint(UserController& fighter) {
  if (const Ref<PetController> pet = fighter.MainPetController()) pet->PetUndying();
  fighter.SetBlood(1);
}

void GameMainBasic::checkSurvival(UserController& fighter, const RealtimeArray& undying) {
  // Being listed is not enough: a fighter with hit points left keeps them, and only one that would
  // fall is put back to 1.
  if (fighter.IsDie() && GetDataUndyingByName(undying, fighter.UserName)) holdAtOneHitPoint(fighter);
}

void GameMainBasic::checkFate(UserController& fighter, const Hit& hit) {
  // The rescue must come first, or CheckPetDie would find the fighter without hit points and let
  // the pet fall.
  checkSurvival(fighter, hit.Undying());
  fighter.CheckPetDie(hit.isLastHit);
}

void GameMainBasic::flinch(const UserController& fighter) {
  if (const Ref<PetController> pet = fighter.MainPetController()) pet->PetHurt();
}

void GameMainBasic::shake() {
  GameExtension::ShakeMonitor(GetNode());
  if (bgImage) GameExtension::ShakeMonitorUI(bgImage->GetNode());
}

void GameMainBasic::callPetShoot(int petId, const Hit& hit) {
  withPet(petId, Bind(this, [this, hit](const Ref<PetController>& pet) { showActionPetShoot(pet, hit); }));
}

void GameMainBasic::showActionPetShoot(const Ref<PetController>& pet, const Hit& hit) {
  // The heal, the flinch and the destroyed mana and rage belong to the first blow; the damage is
  // spread over the impacts below.
  const auto firstImpact = [this, hit] {
    healAttacker(hit.data);
    flinch(*UserControllerDefend);
    // The amount arrives as a positive number: 30 here takes 30 mana from the defender.
    if (const auto mana = hit.data.GetInt(ServerKey::MANA_DESTROY); mana > 0)
      UserControllerDefend->UpdateMana((-mana).Value(), true);
    if (const auto rage = hit.data.GetInt(ServerKey::ANGRY_DESTROY); rage > 0)
      UserControllerDefend->UpdateAngry((-rage).Value(), true);
  };
  const auto impact = [this, hit](const std::string& share) {
    // The defender's fate is looked at after each blow, so a pet can fall or be saved before the
    // clip is over.
    dealShare(*UserControllerDefend, hit, share);
    checkFate(*UserControllerDefend, hit);
  };
  perform(pet, Move::Shoot, "shoot", *UserControllerDefend,
          {Bind(this, firstImpact), Bind(this, impact), Bind(this, &GameMainBasic::finishAttack, pet, hit)});
}

void GameMainBasic::callPetBeat(int petId, const Hit& hit) {
  withPet(petId, Bind(this, [this, hit](const Ref<PetController>& pet) { showActionPetBeat(pet, hit); }));
}

void GameMainBasic::showActionPetBeat(const Ref<PetController>& pet, const Hit& hit) {
  const auto firstImpact = [this, hit] {
    healAttacker(hit.data);
    if (const auto mana = hit.data.GetInt(ServerKey::MANA_DESTROY); mana > 0)
      UserControllerDefend->UpdateMana((-mana).Value(), true);
    flinch(*UserControllerDefend);
  };
  perform(pet, Move::Beat, "beat", *UserControllerDefend,
          {Bind(this, firstImpact), Bind(this, &GameMainBasic::strikeAtCloseQuarters, hit),
           Bind(this, &GameMainBasic::finishAttack, pet, hit)});
}

// Beat and guardian use this: the attacker's fate is checked as well as the defender's, against
// the same undying list.
void GameMainBasic::strikeAtCloseQuarters(const Hit& hit, const std::string& share) {
  dealShare(*UserControllerDefend, hit, share);
  checkFate(*UserControllerDefend, hit);
  checkFate(*UserControllerAttack, hit);
}

void GameMainBasic::finishAttack(const Ref<PetController>& pet, const Hit& hit) {
  // The shield's counter and a possible end of the game come before the next action is taken from
  // the result.
  ShowDataAttackResponse(hit.data.GetObject(ServerKey::ATTACK_RESPONSE), hit.Undying());
  // Passing the pet lets showActionPet send a support pet off the stage.
  showActionPet(pet);
}

void GameMainBasic::callPetSpecSkill(int petId, const Hit& hit, const Action<>& callback) {
  withPet(petId, Bind(this, [this, hit, callback](const Ref<PetController>& pet) {
            showActionSpecSkill(pet, hit, callback);
          }));
}

void GameMainBasic::showActionSpecSkill(const Ref<PetController>& pet, const Hit& hit, const Action<>& callback) {
  // Only the damage is dealt here; what follows, including any check of who has fallen, is left to
  // the callback.
  const auto impact = [this, hit](const std::string& share) { dealShare(*UserControllerDefend, hit, share); };
  perform(pet, Move::SpecSkill, "spec_skill", *UserControllerDefend, {.impact = Bind(this, impact), .end = callback});
}

void GameMainBasic::callPetBuff(int petId, const Action<>& callback) {
  withPet(petId, Bind(this, [this, callback](const Ref<PetController>& pet) { showActionPetBuff(pet, callback); }));
}

void GameMainBasic::showActionPetBuff(const Ref<PetController>& pet, const Action<>& callback) {
  // A buff deals nothing, so only the end is given. The defender fills the target parameter, which
  // this move does not use.
  perform(pet, Move::Buff, "buff", *UserControllerDefend, {.end = callback});
}

void GameMainBasic::callActionAfterPet(const RealtimeObject& result) {
  const RealtimeObject guardian = result.GetObject(ServerKey::INFO_GUARDIAN);
  // Without a guardian the turn goes straight to the step that would also follow its skill.
  if (!guardian) return callActionAfterSkillGuardian();
  callGuardianSkill(guardian);
}

void GameMainBasic::callGuardianSkill(const RealtimeObject& guardian) {
  HideGameCenter();
  ShowCanvasGuardian();
  const Ref<PetController> pet =
      UserControllerAttack->GetPetController(guardian.GetInt(ServerKey::GUARDIAN_ID).Value());
  // Parent, position and scale are all set again, so the model stands at the container's origin
  // wherever it was before. Without a model perform still deals the damage.
  if (pet) {
    const Ref<Node> model = pet->GetNode();
    model->SetParent(UserControllerAttack->TransformPetContainer);
    model->SetLocalPosition({});
    model->SetScale(1);
    model->SetActive(true);
    pet->SortingOrderBitmap(kGuardianOrder);
    pet->SortingLayer(GameConstants::LAYER_EFFECT);
  }
  UserControllerAttack->guardianCard->UpdateNextSkill();
  // The guardian closes the pets' half, so this is the last hit; crit and miss are not filled in
  // from the data.
  showActionGuardialSkill(pet,
                          {.damage = guardian.GetLong(ServerKey::DAMAGE).Value(), .isLastHit = true, .data = guardian});
}

void GameMainBasic::showActionGuardialSkill(const Ref<PetController>& pet, const Hit& hit) {
  const auto firstImpact = [this, hit] {
    healAttacker(hit.data);
    shake();
    flinch(*UserControllerDefend);
    // The canvas makes way at the first blow, so that the impact can be seen.
    HideCanvasGuardian();
  };
  const auto end = [this, pet, hit] {
    if (hit.data.ContainsKey(ServerKey::BONUS_MANA))
      UserControllerAttack->UpdateMana(hit.data.GetInt(ServerKey::BONUS_MANA).Value(), true);
    ShowDataAttackResponse(hit.data.GetObject(ServerKey::ATTACK_RESPONSE), hit.Undying());
    // Hidden again here, because an interrupted clip may end without a first impact.
    HideCanvasGuardian();
    if (pet) pet->SetActive(false);
    callActionAfterSkillGuardian();
  };
  perform(pet, Move::Skill, hit.data.GetString(ServerKey::ANIMATION), *UserControllerDefend,
          {Bind(this, firstImpact), Bind(this, &GameMainBasic::strikeAtCloseQuarters, hit), Bind(this, end)});
}

void GameMainBasic::ShowCanvasGuardian() { canvasGuardian->SetActive(true); }

void GameMainBasic::HideCanvasGuardian() { canvasGuardian->SetActive(false); }

// Plays the shield of the one who defended and returns the one who attacked, who takes the
// counter. Null means no counter or no such fighter.
Shared<UserController> GameMainBasic::raiseShield(const RealtimeObject& counter) const {
  if (!counter) return nullptr;
  if (const auto owner = GetUserControllerByName(counter.GetString(ServerKey::NAME_DEFEND))) owner->ActiveShield3059();
  return GetUserControllerByName(counter.GetString(ServerKey::NAME_ATTACK));
}

void GameMainBasic::ShowDataAttackResponse(const RealtimeObject& response, const RealtimeArray& undying) {
  const RealtimeObject counter = response.GetObject(ServerKey::COUNTER_3059);
  if (const Shared<UserController> struck = raiseShield(counter)) {
    // The value keeps the sign it came with, unlike in dealShare; UpdateBlood takes a negative one
    // as a loss.
    struck->UpdateBlood(counter.GetLong(ServerKey::DAMAGE).Value(), true);
    // Same order as in checkFate: first the rescue, then the check for a fallen pet.
    checkSurvival(*struck, undying);
    struck->CheckPetDie(true);
  }
  checkEndGame(response);
}

void GameMainBasic::ShowTickResponse(const RealtimeObject& response) {
  const RealtimeObject counter = response.GetObject(ServerKey::COUNTER_3059);
  // For ticks only the number is shown; hit points and survival are not touched here.
  if (const auto struck = raiseShield(counter))
    struck->JustShowTextUpdateBlood(counter.GetLong(ServerKey::DAMAGE).Value(), false);
  checkEndGame(response);
}

Ref<Node> GameMainBasic::GetPrefabByEffect(int effectId) {
  // The reference points into the dictionary, so assigning to it fills the cache. A failed load
  // leaves null there, and the next call tries again.
  Ref<Node>& prefab = dictionaryPrefab[effectId];
  if (prefab) return prefab;
  const Shared<Bundle> bundle =
      AssetBundleHelper::Instance().GetAssetBundleByName(AssetURLHelper::GetNameAssetEffectGamePlay(effectId));
  if (bundle) prefab = bundle->LoadTemplate(fmt::format("Effect_{}", effectId));
  if (!prefab) Log::Warning("The effect {} has no template", effectId);
  return prefab;
}

}  // namespace vorn
