// The replay of a skill, with its summoning and after-effects, and the counter attacks that close every action.

#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/board/piece_controller.h"
#include "battle/screen/fighter/pet_support_extra.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/pet/pet_controller.h"
#include "core/config/skill_model.h"
#include "core/constants/effect_constant.h"
#include "core/constants/server_key.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/views.h"
#include "core/vorn_logger.h"
#include "core/whole_numbers.h"
#include "engine/anim/animator.h"
#include "engine/base/log.h"

namespace vorn {
namespace {

constexpr float kCardFlightTime = 0.3f;
constexpr float kCardGrowth = 1.1f;
constexpr float kSummonTime = 0.5f;
constexpr float kAfterSkillPause = 0.2f;
constexpr float kShieldStrikeTime = 0.5f;
constexpr float kEndOfActionPause = 0.5f;
constexpr int kCloneOrder = 20;

/// The effects that mark pieces, and the key of each one's list.
const std::map<int, const char*> kMarkLists = {{EffectConstant::SPECIAL_CHESS, "list_chess"},
                                               {EffectConstant::SPECIAL_MANA, "list_mana"},
                                               {EffectConstant::SPECIAL_ANGRY_PIECE, "list_piece_shoot"},
                                               {EffectConstant::SPECIAL_KIEM, "list_piece_beat"},
                                               {EffectConstant::SPECIAL_PIECE_5013, "list_piece_5013"}};

// Does nothing for a node that has no animator below it, so effects without an animation can be
// passed too.
void playClip(const Ref<Node>& node, const char* clip) {
  if (const Ref<Animator> animator = node->GetInChildren<Animator>()) animator->Play(clip);
}

}  // namespace

// Entry point for the server's answer to a cast. An answer without a skill object skips the replay
// and gives the turn back. Otherwise the move is replayed first, and only the skill's own part is
// passed on.
void GameMainBasic::onHandleSkillResponse(const RealtimeObject& response) {
  const RealtimeObject resSkill = response.GetObject(ServerKey::RES_SKILL);
  if (!resSkill) return reopenTurn();
  replayMove(response, true);
  onHandleSkillActive(resSkill);
}

// The turn goes on after a cast, whether the server refused it or the screen has shown it: the board is back for the
// swap, and the countdown runs on.
void GameMainBasic::reopenTurn() {
  ShowGameCenter();
  AllowAction = true;
  resumeTimer();
}

// Chooses how the skill comes on stage by its pet's id. The fighter's main pet is already there
// and acts at once; a support pet is summoned first, through the player's own card or through the
// rival's image. The board is hidden in each case, and `reopenTurn` or a marking effect brings it
// back.
void GameMainBasic::onHandleSkillActive(const RealtimeObject& resSkill) {
  try {
    HideGameCenter();
    // Tested first so that the response is turned into JSON only when debug output is wanted.
    if (Log::Wants(LogLevel::Debug)) Log::Debug("onHandleSkillActive {}", resSkill.ToJson());
    if (resSkill.GetInt(ServerKey::PET_ID) == UserControllerAttack->MainPetId) return callPetSkill(resSkill);
    UserControllerAttack->PrioritySupportId = 0;
    if (UserControllerAttack->IsMe) return summonMySupport(resSkill);
    summonRivalSupport(resSkill);
  } catch (const std::exception& error) {
    // Catches only what throws before this method returns; timers and callbacks started here run
    // outside the `try`. The recovery lifts the ultimate's mask and then either ends the battle or
    // goes on through `showActionPet` without a pet, so that a failed replay does not leave the
    // turn hanging.
    reportFailure("loiiiii", resSkill, " DataLog: " + getJsonLog() + " trace: " + GameExtension::TraceOf(error));
    stageUltimate(false);
    if (!checkEndGame(resSkill)) showActionPet(nullptr);
  }
}

// Brings on the player's own support pet: the card flips and flies to the skill position, the
// summoning plays, and then the skill starts.
void GameMainBasic::summonMySupport(const RealtimeObject& resSkill) {
  const int petId = resSkill.GetInt(ServerKey::PET_ID).Value();
  const Ref<PetSupportExtra> card = UserControllerAttack->GetPetSupportByPetId(petId);
  // Without a card there is nothing to fly, so the summoning begins at once and leads to the same
  // skill.
  if (!card) return summon(petId, false, Bind(this, &GameMainBasic::activeSimpleSkill, resSkill));

  card->HideGUIReady();
  card->SetCanvasGroupExtra(1);
  card->HidePetSupport();
  // `target` is worked out here, when the lambda is made, and so before the main pet steps back.
  const auto flyOut = [this, card, target = UserControllerAttack->GetPositionSkill()] {
    UserControllerAttack->TweenMainPetToBack();
    Tweens::Move(card->GetNode(), target, kCardFlightTime);
    Tweens::Scale(card->GetNode(), card->GetNode()->Scale() * kCardGrowth, kCardFlightTime);
  };
  // The skill is started before the cards are sorted again around the one just used.
  const Action<> landed = Bind(this, [this, card, resSkill] {
    activeSimpleSkill(resSkill);
    sortListPetSupport(card);
  });
  GameExtension::ActionFlip(card->Container(), inThisTurn(flyOut),
                            inThisTurn([this, petId, landed] { summon(petId, false, landed); }));
}

// The rival's variant shows an image in place of a card flight and mirrors the summoning effect. A
// card, if one exists, only has its cooldown reset, so a missing card does not hold up the skill.
void GameMainBasic::summonRivalSupport(const RealtimeObject& resSkill) {
  const int petId = resSkill.GetInt(ServerKey::PET_ID).Value();
  const Action<> landed = Bind(this, [this, petId, resSkill] {
    if (const Ref<PetSupportExtra> card = UserControllerAttack->GetPetSupportByPetId(petId)) card->ResetCooldown();
    activeSimpleSkill(resSkill);
  });
  UserControllerAttack->TweenMainPetToBack();
  UserControllerAttack->ShowImageSkillSupport(petId,
                                              inThisTurn([this, petId, landed] { summon(petId, true, landed); }));
}

// Plays the summoning effect, waits half a second and then puts the pet on stage. `landed`
// continues the replay, so each path has to lead to it.
void GameMainBasic::summon(int petId, bool mirrored, const Action<>& landed) {
  playEffectAndSoundSummon();
  skeletonAppear->SetActive(true);
  playClip(skeletonAppear, "animation");
  // Follows the attacker's stand across the screen, while the height stays fixed at 0.
  skeletonAppear->SetPosition({UserControllerAttack->TransformPetContainer->Position().x, 0});
  // A negative x scale flips the effect. The scale is set both ways each time, because the node is
  // reused and would otherwise keep the last flip.
  skeletonAppear->SetScale({mirrored ? -1.f : 1.f, 1});
  after(kSummonTime, Bind(this, [this, petId, landed] {
          // With no controller for this pet there is nobody to show, but the replay still has to
          // move on.
          if (!UserControllerAttack->GetPetController(petId)) return landed();
          UserControllerAttack->AddPetAndShow(petId, inThisTurn([landed](const Ref<PetController>&) { landed(); }));
        }));
}

// Runs the skill in two stages once the pet is at hand: the optional buff before it, then the
// skill itself as the callback.
void GameMainBasic::callPetSkill(const RealtimeObject& resSkill) {
  withPet(resSkill.GetInt(ServerKey::PET_ID).Value(), Bind(this, [this, resSkill](const Ref<PetController>& pet) {
            showPreActionPetSkill(resSkill, Bind(this, &GameMainBasic::showActionPetSkill, pet, resSkill));
          }));
}

void GameMainBasic::showPreActionPetSkill(const RealtimeObject& resSkill, const Action<>& callback) {
  const RealtimeObject mark =
      resSkill.GetObject(ServerKey::DATA_SPEC_SKILL).GetObject(std::to_string(EffectConstant::MARK_THOR));
  // The buff plays only if the entry asks for it and also carries a status list. Otherwise the
  // skill follows at once.
  if (mark.GetString("pre_anim") != "buff" || !mark.ContainsKey(ServerKey::LIST_USER_STATUS)) return callback();
  callPetBuff(resSkill.GetInt(ServerKey::PET_ID).Value(), Bind(this, [this, mark, callback] {
                // The statuses are applied before the callback, so they are already in place when
                // the skill starts.
                checkUserStatus(mark);
                callback();
              }));
}

// Hands the skill's move to `perform` with three callbacks: one for the first impact, one for each
// share of the damage, and one for the end. They capture the response and the hit by value,
// because they may run after this method has returned.
void GameMainBasic::showActionPetSkill(const Ref<PetController>& pet, const RealtimeObject& resSkill) {
  const Hit hit = Hit::From(resSkill, resSkill.GetBool(ServerKey::IS_LAST_HIT));
  if (resSkill.GetBool(ServerKey::IS_ULTIMATE)) {
    // The stage is set before the move starts; `finishSkill` clears it again.
    stageUltimate(true);
    playEffectAndSoundUltimate();
    UserControllerAttack->ResetUltimateSkill();
    UserControllerAttack->HideUltimateInfo();
  }
  // Healing, drains and the shake belong to the skill as a whole. They are kept apart from
  // `impact`, which can run several times and would repeat them.
  const auto firstImpact = [this, resSkill] {
    healAttacker(resSkill);
    showSkillDrains(resSkill.GetObject(ServerKey::DATA_VISUAL));
    shake();
    flinch(*UserControllerDefend);
  };
  const auto impact = [this, hit](const std::string& share) {
    dealShare(*UserControllerDefend, hit, share);
    checkFate(*UserControllerDefend, hit);
    checkSurvival(*UserControllerAttack, hit.Undying());
  };
  perform(pet, Move::Skill, resSkill.GetString(ServerKey::ANIMATION), *UserControllerDefend,
          {Bind(this, firstImpact), Bind(this, impact), Bind(this, &GameMainBasic::finishSkill, pet, hit)});
}

// The mask and the two bottom bars are opposites: while one is shown the others are hidden. Each
// call with true needs a later one with false, or the bars stay away.
void GameMainBasic::stageUltimate(bool on) {
  canvasMaskUltimate->SetActive(on);
  canvasPlayerLeftBotUI->SetActive(!on);
  canvasPlayerRightBotUI->SetActive(!on);
}

// Each entry is optional. Amounts arrive as positive numbers and are negated for the defender: an
// absorbed 30 gives the attacker +30 and the defender -30, while "increase_mana" and
// "decrease_mana" each touch one side only.
void GameMainBasic::showSkillDrains(const RealtimeObject& visual) {
  UserController& attacker = *UserControllerAttack;
  UserController& defender = *UserControllerDefend;
  if (visual.ContainsKey(ServerKey::ABSORB_MANA)) {
    attacker.UpdateMana(visual.GetInt(ServerKey::ABSORB_MANA).Value(), true);
    defender.UpdateMana((-visual.GetInt(ServerKey::ABSORB_MANA)).Value(), true);
  }
  if (visual.ContainsKey("increase_mana")) attacker.UpdateMana(visual.GetInt("increase_mana").Value(), true);
  if (visual.ContainsKey("decrease_mana")) defender.UpdateMana((-visual.GetInt("decrease_mana")).Value(), true);
  if (visual.ContainsKey("decrease_angry")) defender.UpdateAngry((-visual.GetInt("decrease_angry")).Value(), true);
}

// Settles the skill after its last impact. The attacker's own damage comes before the check of
// their fate, and resources and statuses are updated before the battle may end, so the final state
// is on screen by then.
void GameMainBasic::finishSkill(const Ref<PetController>& pet, const Hit& hit) {
  const RealtimeObject& resSkill = hit.data;
  UserController& attacker = *UserControllerAttack;
  const Shared<SkillModel> skill = GameUtilities::GetSkillModelById(resSkill.GetInt(ServerKey::SKILL_ID).Value());
  // This amount comes from the skill's configuration and not from the response; an unknown skill
  // merely shows no text.
  if (skill && skill->SkillConfig.ContainsKey("increase_mana")) {
    attacker.JustShowTextUpdateMana(skill->SkillConfig.GetInt("increase_mana").Value());
  }
  if (resSkill.ContainsKey(ServerKey::DAMAGE_MYSELF))
    attacker.UpdateBlood(resSkill.GetLong(ServerKey::DAMAGE_MYSELF).Value(), true);
  checkFate(attacker, hit);
  updateResourceAfterSkill(resSkill);
  checkUserStatus(resSkill);
  // Once the battle has ended, neither the attack response nor the after-effects may follow.
  if (checkEndGame(resSkill)) return;

  ShowDataAttackResponse(resSkill.GetObject(ServerKey::ATTACK_RESPONSE), hit.Undying());
  if (resSkill.GetBool(ServerKey::IS_ULTIMATE)) stageUltimate(false);
  showActionSpecAfterSkill(resSkill, pet);
}

// Handles the skill's special effects, whose keys are effect ids written as text. Transfers are
// shown at once, for all entries, while animations are only collected here and played one after
// another afterwards. `showActionPet` waits for the last of them.
void GameMainBasic::showActionSpecAfterSkill(const RealtimeObject& resSkill, const Ref<PetController>& pet) {
  std::vector<Action<Action<>>> animations;
  for (const auto& [key, value] : resSkill.GetObject(ServerKey::DATA_SPEC_SKILL)) {
    const int effectId = GameUtilities::ParseStringToInt(key).Value();
    showTransfers(effectId, value.AsObject());
    if (auto animation = afterSkillAnimation(effectId, value.AsObject(), resSkill)) animations.push_back(animation);
  }
  playInTurn(animations, Bind(this, &GameMainBasic::showActionPet, pet));
}

// Two effects only heal the attacker, and only when the entry says that there is a buff. The
// stealing effect moves mana and anger separately, so either may be absent: a stolen 20 is +20 for
// the attacker and -20 for the defender.
void GameMainBasic::showTransfers(int effectId, const RealtimeObject& entry) {
  UserController& attacker = *UserControllerAttack;
  UserController& defender = *UserControllerDefend;
  if (effectId == EffectConstant::QUAN_QUANH || effectId == EffectConstant::NU_THAN) {
    if (entry.GetBool(ServerKey::HAVE_BUFF)) attacker.UpdateBlood(entry.GetLong(ServerKey::BUFF).Value(), true);
  }
  if (effectId != EffectConstant::STEAL_POWER) return;
  if (entry.ContainsKey(ServerKey::STEAL_MANA)) {
    attacker.UpdateMana(entry.GetInt(ServerKey::STEAL_MANA).Value(), true);
    defender.UpdateMana((-entry.GetInt(ServerKey::STEAL_MANA)).Value(), true);
  }
  if (entry.ContainsKey(ServerKey::STEAL_ANGRY)) {
    attacker.UpdateAngry(entry.GetInt(ServerKey::STEAL_ANGRY).Value(), true);
    defender.UpdateAngry((-entry.GetInt(ServerKey::STEAL_ANGRY)).Value(), true);
  }
}

/// What the pet still has to play for this effect, given what to call at its end; empty for nothing.
Action<Action<>> GameMainBasic::afterSkillAnimation(int effectId, const RealtimeObject& entry,
                                                    const RealtimeObject& resSkill) {
  const std::string anim = entry.GetString("after_anim");
  const int petId = resSkill.GetInt(ServerKey::PET_ID).Value();
  // The lookup with `at` below would throw for an unlisted effect, so membership is tested here
  // first.
  if (anim == "buff" && kMarkLists.contains(effectId)) {
    const Action<> mark = Bind(this, &GameMainBasic::markPieces, effectId, entry.GetArray(kMarkLists.at(effectId)));
    return Bind(this, [this, petId, mark](const Action<>& done) {
      // The board was hidden when the cast began and has to be visible for its pieces to be
      // marked.
      ShowGameCenter();
      // Appends `done` to a copy of `mark`, so the pieces are marked first and the queue moves on
      // after that. The captured action itself stays unchanged.
      callPetBuff(petId, Action<>(mark) += done);
    });
  }
  if (anim == "spec_skill" && effectId == EffectConstant::BUNG_NO) {
    const Hit hit{.damage = entry.GetLong("dmg_bung_no").Value(), .isCrit = entry.GetBool(ServerKey::IS_CRIT)};
    const Action<> respond =
        Bind(this, &GameMainBasic::ShowDataAttackResponse, resSkill.GetObject(ServerKey::ATTACK_RESPONSE),
             resSkill.GetArray(ServerKey::UNDYING));
    return Bind(this, [this, petId, hit, respond](const Action<>& done) {
      // As with the marks, a copy is extended: the response is shown before the next animation is
      // released.
      callPetSpecSkill(petId, hit, Action<>(respond) += done);
    });
  }
  return {};
}

// Plays the first animation and binds itself, with the remaining ones, as what follows. Two
// animations run as first, 0.2 seconds, second, 0.2 seconds, `done`; an empty list calls `done` at
// once without a pause. An animation that never calls back would stop the whole chain.
void GameMainBasic::playInTurn(std::vector<Action<Action<>>> animations, const Action<>& done) {
  if (animations.empty()) return done();
  const Action<Action<>> first = animations.front();
  animations.erase(animations.begin());
  const Action<> rest = Bind(this, &GameMainBasic::playInTurn, animations, done);
  first(Bind(this, &GameMainBasic::after, kAfterSkillPause, rest));
}

void GameMainBasic::markPieces(int effectId, const RealtimeArray& pieces) {
  const Ref<Node> prefab = GetPrefabByEffect(effectId);
  for (const RealtimeObject& data : pieces.Objects()) {
    const Ref<PieceController> piece =
        gameBoardLogic->GetPieceByRowCol(data.GetInt(ServerKey::ROW).Value(), data.GetInt(ServerKey::COL).Value());
    // A position without a piece is passed over, and the other marks are still shown.
    if (piece) piece->ShowMark(effectId, data, prefab);
  }
}

// Closes the action: statuses first, then the counter attacks, then half a second's pause before
// `endLogicOneTurn`. After the end of the battle none of this may run.
void GameMainBasic::callActionAfterSkillGuardian() {
  if (IsEndGame) return;
  checkUserStatus(responseInTurn);
  showActionCounterAttack(
      Bind(this, [this] { after(kEndOfActionPause, Bind(this, &GameMainBasic::endLogicOneTurn)); }));
}

// The counter attacks play at the same time, and the last to end calls back.
void GameMainBasic::showActionCounterAttack(const Action<>& callback) {
  const RealtimeObject counters = responseInTurn.GetObject(ServerKey::COUNTER_ATTACK);
  // Needed as well as convenient: with no counter attacks, nothing would ever count down and the
  // callback would never come.
  if (counters.IsNullOrEmpty()) return callback();
  // The count is shared, so all copies of this action lower the same number. With two counter
  // attacks the first to end leaves 1 and the second reaches 0 and calls back. Each branch below
  // must therefore call it exactly once.
  const Action<> checkFinalActionCounterAttack = [pending = std::make_shared<int>(counters.Count()), callback] {
    if (--*pending == 0) callback();
  };
  for (const auto& [key, counter] : counters) {
    const int effectId = GameUtilities::ParseStringToInt(key).Value();
    if (effectId == EffectConstant::KHIEN_SET) {
      counterWithShield(counter.AsObject(), checkFinalActionCounterAttack);
    } else if (effectId == EffectConstant::WUKONG_PHANTHAN) {
      counterWithClone(counter.AsObject(), checkFinalActionCounterAttack);
    } else {
      Log::Warning("The counter attack {} is unknown", key);
      // An unknown counter attack was included in the count, so it has to report its end too, or
      // the turn would never finish.
      checkFinalActionCounterAttack();
    }
  }
}

// The defender's shield strikes back: its clip plays, and half a second later the damage is shown
// on the attacker. The amount arrives positive and is negated there. If the defender has no shield
// effect on the body, the blood is not changed here.
void GameMainBasic::counterWithShield(const RealtimeObject& counter, const Action<>& done) {
  const std::vector<Ref<Node>> shields =
      UserControllerDefend->GetGameObjectsEffectBody(fmt::format("Effect_{}", EffectConstant::KHIEN_SET));
  for (const Ref<Node>& shield : shields) {
    if (shield) playClip(shield, "attack");
  }
  after(kShieldStrikeTime, Bind(this, [this, counter, done, isShown = !shields.empty()] {
          if (isShown) UserControllerAttack->UpdateBlood((-counter.GetLong(ServerKey::DAMAGE)).Value(), true);
          // Shown or not, its response may end the battle.
          ShowDataAttackResponse(counter.GetObject(ServerKey::ATTACK_RESPONSE), counter.GetArray(ServerKey::UNDYING));
          done();
        }));
}

// A copy of the defender's pet steps out and strikes the attacker, so the usual roles are swapped
// in all the callbacks below. The original pet is not moved. Without an original, `clone` stays
// null and is passed to `perform` that way.
void GameMainBasic::counterWithClone(const RealtimeObject& counter, const Action<>& done) {
  const int petId = counter.GetInt(ServerKey::PET_ID).Value();
  const Ref<PetController> original = UserControllerDefend->GetPetController(petId);
  Ref<PetController> clone;
  if (original) {
    counterClone = original->GetNode()->Clone(UserControllerDefend->TransformPetContainer);
    // Puts the copy at the origin of the defender's stand, wherever the original is at the moment.
    counterClone->SetLocalPosition({});
    clone = counterClone->Get<PetController>();
    clone->InitData(this, petId, 1);
    counterClone->SetActive(true);
    clone->SortingOrderBitmap(kCloneOrder);
  }

  // The whole counter is kept in the hit, because the closing callback reads the attack response
  // from it.
  const Hit hit{.damage = counter.GetLong(ServerKey::DAMAGE).Value(), .isLastHit = true, .data = counter};
  const auto firstImpact = [this] {
    shake();
    flinch(*UserControllerAttack);
  };
  const auto impact = [this, hit](const std::string& share) {
    dealShare(*UserControllerAttack, hit, share);
    checkFate(*UserControllerAttack, hit);
  };
  // The response is shown while the copy still stands; then the copy is removed, and `done` comes
  // last because it may release the end of the turn.
  const auto end = [this, hit, done] {
    ShowDataAttackResponse(hit.data.GetObject(ServerKey::ATTACK_RESPONSE), hit.Undying());
    if (counterClone) counterClone->Destroy();
    done();
  };
  perform(clone, Move::Skill, counter.GetString(ServerKey::ANIMATION), *UserControllerAttack,
          {Bind(this, firstImpact), Bind(this, impact), Bind(this, end)});
}

}  // namespace vorn
