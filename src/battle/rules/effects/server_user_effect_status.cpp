#include "battle/rules/effects/server_user_effect_status.h"

#include <algorithm>
#include <utility>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"

namespace vorn {
namespace {

constexpr std::array kInjuryWards = {Fx::THIEN_THAN, Fx::KHIEN_3064, Fx::HU_VO, Fx::GUARDIAN_BAO_HO, Fx::LA_CHAN_5009};
constexpr std::array kControlWards = {Fx::KHIEN_SET, Fx::GUARDIAN_KHIEN_RONG};

bool isIn(std::span<const int> list, int effectId) {
  return std::find(list.begin(), list.end(), effectId) != list.end();
}

}  // namespace

const EffectSlot* ServerUserEffectStatus::slotOf(int effectId) const {
  for (const EffectSlot& slot : DictionaryEffect) {
    if (slot.id == effectId) return &slot;
  }
  return nullptr;
}

Shared<ServerDataEffect> ServerUserEffectStatus::GetDataEffect(int effectId) const {
  const EffectSlot* slot = slotOf(effectId);
  return slot != nullptr ? slot->effect : nullptr;
}

// The tests of what a fighter may do ask this many times a turn, so it copies no handle.
bool ServerUserEffectStatus::IsActive(int effectId) const {
  const EffectSlot* slot = slotOf(effectId);
  return slot != nullptr && slot->effect && slot->effect->IsActive();
}

Shared<ServerDataEffect> ServerUserEffectStatus::GetActive(int effectId) const {
  const EffectSlot* slot = slotOf(effectId);
  return slot != nullptr && slot->effect && slot->effect->IsActive() ? slot->effect : nullptr;
}

void ServerUserEffectStatus::AttachEffect(int effectId, const Shared<ServerDataEffect>& dataEffect) {
  serverUserData.Engine.Context.Trace(LogLevel::Warning, "AttachEffect on: {} EffectId: {}", serverUserData.UserName,
                                      effectId);
  if (IsActive(Fx::THIEN_HOA) && isIn(Fx::LIST_EFFECT_BUFF, effectId)) return;
  answerIncomingEffect(effectId);
  if (refuses(effectId)) return;

  for (EffectSlot& slot : DictionaryEffect) {
    if (slot.id != effectId) continue;
    slot.effect = dataEffect;
    return;
  }
  DictionaryEffect.push_back({effectId, dataEffect});
}

/// Some effects answer another one's arrival, even if it is then refused.
void ServerUserEffectStatus::answerIncomingEffect(int effectId) {
  if (const auto soul = GetActive(Fx::VIEN_HON)) {
    const EffectOrigin origin = soul->OriginFrom(serverUserData);
    if (effectId == Fx::VIEN_HON) origin.AttachAll(*serverUserData.Engine.UserDefend, soul->FollowUps());
    if (isIn(Fx::LIST_EFFECT_CONTROL, effectId)) AttachEffect(Fx::VIEN_HON_READY, origin.Make(soul->DataEffect, 1));
  }
  if (!isIn(Fx::LIST_EFFECT_INJURY, effectId)) return;
  prepareCleansing(Fx::THANH_LOC, Fx::THANH_LOC_READY, Fx::THANH_LOC_ACTIVE);
  prepareCleansing(Fx::THUY_HO, Fx::THUY_HO_READY, Fx::THUY_HO_ACTIVE);
}

void ServerUserEffectStatus::prepareCleansing(int wardId, int readyId, int activeId) {
  const Shared<ServerDataEffect> ward = GetActive(wardId);
  if (!ward) return;
  const JsonMap cleansing = ward->FollowUps().GetDictionary(std::to_string(activeId));
  ward->OriginFrom(serverUserData).Attach(serverUserData, readyId, cleansing);
}

bool ServerUserEffectStatus::refuses(int effectId) {
  if (const auto shield = GetActive(Fx::SPELL_SHIELD); shield && isIn(Fx::LIST_EFFECT_NO_ACTION, effectId)) {
    if (shield->DataEffect.GetBool(Param::DESTROY_WHEN_ACTIVE)) ActiveSpellShield();
    return true;
  }
  return (isIn(Fx::LIST_EFFECT_INJURY, effectId) && !checkActionByListEffect(kInjuryWards)) ||
         (isIn(Fx::LIST_EFFECT_CONTROL, effectId) && !checkActionByListEffect(kControlWards));
}

void ServerUserEffectStatus::ActiveSpellShield() {
  const Shared<ServerDataEffect> shield = GetDataEffect(Fx::SPELL_SHIELD);
  shield->Turn = 0;
  shield->StatusActive = true;
}

bool ServerUserEffectStatus::checkActionByListEffect(std::span<const int> listDefine) const {
  return std::none_of(listDefine.begin(), listDefine.end(), [this](int id) { return IsActive(id); });
}

bool ServerUserEffectStatus::CanAction() const { return checkActionByListEffect(Fx::LIST_EFFECT_NO_ACTION); }
bool ServerUserEffectStatus::CanAttackPiece() const { return checkActionByListEffect(Fx::LIST_NO_BEAT); }
bool ServerUserEffectStatus::CanShootPiece() const { return checkActionByListEffect(Fx::LIST_NO_SHOOT); }
bool ServerUserEffectStatus::CanUseSkill() const { return checkActionByListEffect(Fx::LIST_NO_SKILL); }
bool ServerUserEffectStatus::CanSummon() const { return checkActionByListEffect(Fx::LIST_NO_SUMMON); }
bool ServerUserEffectStatus::CanUltimate() const { return checkActionByListEffect(Fx::LIST_NO_ULTIMATE); }
bool ServerUserEffectStatus::CanActiveGuardian() const { return checkActionByListEffect(Fx::LIST_NO_GUARDIAN_ACTIVE); }

int ServerUserEffectStatus::removeAll(std::span<const int> effectIds) {
  int ended = 0;
  for (const int id : effectIds) {
    ended += IsActive(id);
    RemoveStatusById(id);
  }
  return ended;
}

int ServerUserEffectStatus::RemoveStatusBuff() { return removeAll(Fx::LIST_EFFECT_BUFF); }
int ServerUserEffectStatus::RemoveStatusShield() { return removeAll(Fx::LIST_EFFECT_SHIELD); }
void ServerUserEffectStatus::RemoveStatusEffectControl() { removeAll(Fx::LIST_EFFECT_CONTROL); }
void ServerUserEffectStatus::RemoveStatusBuffInjury() { removeAll(Fx::LIST_EFFECT_INJURY); }
void ServerUserEffectStatus::RemoveStatusPhanThan() { RemoveStatusById(Fx::WUKONG_PHANTHAN); }

void ServerUserEffectStatus::RemoveStatusById(int effectId) {
  if (const auto effect = GetDataEffect(effectId)) effect->Turn = 0;
}

int ServerUserEffectStatus::GetTotalStatusBuffInjury() const {
  return std::count_if(Fx::LIST_EFFECT_INJURY.begin(), Fx::LIST_EFFECT_INJURY.end(),
                       [this](int id) { return IsActive(id); });
}

float ServerUserEffectStatus::AddHealReductions(float percent, std::initializer_list<int> effectIds) const {
  for (const int id : effectIds) {
    if (const auto effect = GetActive(id)) {
      percent += effect->PercentByStar(Param::REDUCE_BUFF, Param::REDUCE_BUFF_IN_BY_STAR);
    }
  }
  if (const auto sword = GetActive(Fx::GUARDIAN_HOA_KIEM)) {
    percent += sword->PercentByGuardianLevel(Param::REDUCE_BUFF, Param::REDUCE_BUFF_IN_BY_LEVEL);
  }
  return percent;
}

RealtimeObject ServerUserEffectStatus::ParseData() {
  const RealtimeObject status = RealtimeObject::New();
  for (const auto& [id, record] : DictionaryEffect) {
    ServerDataEffect& effect = *record;
    const bool justExpired = effect.Turn == ServerDataEffect::kJustExpired;
    if (justExpired) effect.Turn = 0;
    const RealtimeObject entry{{Wire::COUNT, effect.Count},
                               {Wire::TURN, justExpired ? 1 : effect.Turn},
                               {Wire::SKILL_ID, effect.SkillIdSource},
                               {Wire::BUFF, effect.Buff},
                               {Wire::PET_ID, effect.PetIdSource}};
    if (effect.CustomData) entry.PutObject(Wire::ATTACK_RESPONSE, std::exchange(effect.CustomData, {}));
    if (serverUserData.IsTurn()) {
      if (effect.Damage != 0) entry.PutLong(Wire::DAMAGE, std::exchange(effect.Damage, 0));
      if (effect.Angry != 0) entry.PutInt(Wire::AP, std::exchange(effect.Angry, 0));
      if (effect.Mana != 0) entry.PutInt(Wire::MP, std::exchange(effect.Mana, 0));
    }
    if (std::exchange(effect.StatusActive, false)) entry.PutBool(Param::DESTROY_WHEN_ACTIVE, true);
    if (id == Fx::BAO_KICH_AQUA && effect.DataEffect) entry.PutInt(Wire::BONUS_CRIT, effect.PercentCritical);
    status.PutObject(std::to_string(id), entry);
  }
  return status;
}

}  // namespace vorn
