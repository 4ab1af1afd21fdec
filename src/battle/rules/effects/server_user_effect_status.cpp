/*
 * Keeps one fighter's table of timed effects, decides which new ones may enter, and turns the
 * table into the snapshot sent to the players. AttachEffect first lets resting effects answer the
 * newcomer, then asks the wards, and only then writes the table. Ending an effect just sets its
 * Turn to 0; the slot stays, so positions in the table are stable. ParseData relies on that to
 * compare each effect with what it showed last time, and it empties the one-time values of the
 * records as it reads them.
 */
#include "battle/rules/effects/server_user_effect_status.h"

#include <algorithm>
#include <utility>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "core/clamped.h"

namespace vorn {
namespace {

// While one of these is active, no effect of LIST_EFFECT_INJURY can be attached.
constexpr std::array kInjuryWards = {Fx::THIEN_THAN, Fx::KHIEN_3064, Fx::HU_VO, Fx::GUARDIAN_BAO_HO, Fx::LA_CHAN_5009};
constexpr std::array kControlWards = {Fx::KHIEN_SET, Fx::GUARDIAN_KHIEN_RONG};

bool isIn(std::span<const int> list, int effectId) {
  return std::find(list.begin(), list.end(), effectId) != list.end();
}

// Only the low six bits choose the bit, so ids 64 apart share one: 5 and 69 both give bit 5.
uint64_t idBit(int effectId) { return uint64_t{1} << (static_cast<unsigned>(effectId) & 63); }

}  // namespace

const EffectSlot* ServerUserEffectStatus::slotOf(int effectId) const {
  // A clear bit proves that the id is absent. A set bit may come from another id, so the table
  // still has to be searched.
  if ((heldIds & idBit(effectId)) == 0) return nullptr;
  for (const EffectSlot& slot : DictionaryEffect) {
    // The pointer reaches into the vector and is good only until the next AttachEffect, which may
    // grow the table.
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
  // This comes before the answers, so a buff turned away here sets off nothing.
  if (IsActive(Fx::THIEN_HOA) && isIn(Fx::LIST_EFFECT_BUFF, effectId)) return;
  // The answers may attach effects of their own and so change the wards or grow the table. Both
  // the test below and the search for the slot have to come after them.
  answerIncomingEffect(effectId);
  if (refuses(effectId)) return;

  for (EffectSlot& slot : DictionaryEffect) {
    if (slot.id != effectId) continue;
    // The new record replaces the old one whole: turns and counts are not added up. The slot keeps
    // its place, which the cached entries in `shown` depend on.
    slot.effect = dataEffect;
    return;
  }
  DictionaryEffect.push_back({effectId, dataEffect});
  // Bits are only ever added, which is right because no slot leaves the table.
  heldIds |= idBit(effectId);
}

/// Some effects answer another one's arrival, even if it is then refused.
void ServerUserEffectStatus::answerIncomingEffect(int effectId) {
  // The handle keeps this record alive even if an attachment below replaces it in the table.
  if (const auto soul = GetActive(Fx::VIEN_HON)) {
    const EffectOrigin origin = soul->OriginFrom(serverUserData);
    // A second VIEN_HON sets off the follow-ups of the one already resting here, not its own,
    // because the table has not been written yet. The bearer becomes their source.
    if (effectId == Fx::VIEN_HON) origin.AttachAll(*serverUserData.Engine.UserDefend, soul->FollowUps());
    // The ready mark lasts 1 turn, whatever the parameters say, and carries the same parameters as
    // the soul.
    if (isIn(Fx::LIST_EFFECT_CONTROL, effectId)) AttachEffect(Fx::VIEN_HON_READY, origin.Make(soul->DataEffect, 1));
  }
  if (!isIn(Fx::LIST_EFFECT_INJURY, effectId)) return;
  prepareCleansing(Fx::THANH_LOC, Fx::THANH_LOC_READY, Fx::THANH_LOC_ACTIVE);
  prepareCleansing(Fx::THUY_HO, Fx::THUY_HO_READY, Fx::THUY_HO_ACTIVE);
}

// The ward's "attach_effect" map holds the cleansing under the active id, but it is placed under
// the ready id. Its turns come from that entry. Without an active ward nothing happens.
void ServerUserEffectStatus::prepareCleansing(int wardId, int readyId, int activeId) {
  const Shared<ServerDataEffect> ward = GetActive(wardId);
  if (!ward) return;
  const JsonMap cleansing = ward->FollowUps().GetDictionary(std::to_string(activeId));
  ward->OriginFrom(serverUserData).Attach(serverUserData, readyId, cleansing);
}

// More than a test: a shield that blocks may be used up here, so it should be asked once for each
// arrival.
bool ServerUserEffectStatus::refuses(int effectId) {
  if (const auto shield = GetActive(Fx::SPELL_SHIELD); shield && isIn(Fx::LIST_EFFECT_NO_ACTION, effectId)) {
    // Without this parameter the shield stays and goes on blocking until its turns run out.
    if (shield->DataEffect.GetBool(Param::DESTROY_WHEN_ACTIVE)) ActiveSpellShield();
    return true;
  }
  // checkActionByListEffect is true when nothing in the list is active, so its negation means that
  // at least one ward stands.
  return (isIn(Fx::LIST_EFFECT_INJURY, effectId) && !checkActionByListEffect(kInjuryWards)) ||
         (isIn(Fx::LIST_EFFECT_CONTROL, effectId) && !checkActionByListEffect(kControlWards));
}

// The record has to exist; refuses calls this only after finding the shield active. StatusActive
// lets the next snapshot tell that it was used up.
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
    // Counted before it is ended, so effects that had already run out add nothing, and an id
    // listed twice counts once.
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
  // Also overwrites kJustExpired, so an effect removed in that state is shown with 0 turns and not
  // with its last 1.
  if (const auto effect = GetDataEffect(effectId)) effect->Turn = 0;
}

int ServerUserEffectStatus::GetTotalStatusBuffInjury() const {
  // Counts entries of the list, not effects, so an id that stands in it twice adds 2 while active.
  // removeAll on the same list would count it once.
  return SaturatedCast<int>(std::count_if(Fx::LIST_EFFECT_INJURY.begin(), Fx::LIST_EFFECT_INJURY.end(),
                                          [this](int id) { return IsActive(id); }));
}

// Each reduction is added to the percentage passed in, without a cap. The burns grow with the star
// of the pet that placed them, the sword with the guardian level of the fighter who did.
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

// Has to compare every field that Entry writes. With one left out, ParseData would hand out an old
// entry after that field had changed.
bool ServerUserEffectStatus::ShownEffect::operator==(const ShownEffect& other) const {
  return count == other.count && turn == other.turn && skillId == other.skillId && buff == other.buff &&
         petId == other.petId && attackResponse.IsSame(other.attackResponse) && damage == other.damage &&
         angry == other.angry && mana == other.mana && usedUp == other.usedUp && showsCrit == other.showsCrit &&
         crit == other.crit;
}

RealtimeObject ServerUserEffectStatus::ShownEffect::Entry() const {
  const RealtimeObject entry{
      {Wire::COUNT, count}, {Wire::TURN, turn}, {Wire::SKILL_ID, skillId}, {Wire::BUFF, buff}, {Wire::PET_ID, petId}};
  // From here on a field is written only when it has something to say; the five above are always
  // there.
  if (attackResponse) entry.PutObject(Wire::ATTACK_RESPONSE, attackResponse);
  if (damage != 0) entry.PutLong(Wire::DAMAGE, damage);
  if (angry != 0) entry.PutInt(Wire::AP, angry);
  if (mana != 0) entry.PutInt(Wire::MP, mana);
  if (usedUp) entry.PutBool(Param::DESTROY_WHEN_ACTIVE, true);
  if (showsCrit) entry.PutInt(Wire::BONUS_CRIT, crit);
  return entry;
}

// Reading is destructive: what is taken here is gone from the record, so each call belongs to
// exactly one snapshot.
ServerUserEffectStatus::ShownEffect ServerUserEffectStatus::takeShown(int effectId, ServerDataEffect& effect) const {
  const bool justExpired = effect.Turn == ServerDataEffect::kJustExpired;
  // An effect that has just ended is shown once more with 1 turn, and from the next snapshot on
  // with 0.
  if (justExpired) effect.Turn = 0;
  ShownEffect view{.count = effect.Count,
                   .turn = justExpired ? 1 : effect.Turn,
                   .skillId = effect.SkillIdSource,
                   .buff = effect.Buff,
                   .petId = effect.PetIdSource,
                   .attackResponse = std::exchange(effect.CustomData, {})};
  // Outside the bearer's turn these three stay in the record and wait for a snapshot made during
  // it.
  if (serverUserData.IsTurn()) {
    view.damage = std::exchange(effect.Damage, 0);
    view.angry = std::exchange(effect.Angry, 0);
    view.mana = std::exchange(effect.Mana, 0);
  }
  view.usedUp = std::exchange(effect.StatusActive, false);
  // The critical is shown even when it is 0, so a flag and not the value decides whether it is
  // written.
  view.showsCrit = effectId == Fx::BAO_KICH_AQUA && effect.DataEffect;
  if (view.showsCrit) view.crit = effect.PercentCritical;
  return view;
}

RealtimeObject ServerUserEffectStatus::ParseData() {
  // The first call has no snapshot to reuse, and a new effect makes the sizes differ.
  bool unchanged = lastSnapshot && shown.size() == DictionaryEffect.size();
  shown.resize(DictionaryEffect.size());
  for (size_t index = 0; index < DictionaryEffect.size(); ++index) {
    const auto& [id, record] = DictionaryEffect[index];
    // Runs for every effect, even while nothing has changed, because it also clears the one-time
    // values. A tick of 50 damage thus gives one entry with the damage and then a fresh one
    // without it.
    ShownEffect view = takeShown(id, *record);
    ShownEntry& last = shown[index];
    if (last.entry && last.view == view) continue;
    // A position never changes its id, so the key is turned into text only once.
    if (last.key.empty()) last.key = std::to_string(id);
    last.entry = view.Entry();
    last.view = std::move(view);
    unchanged = false;
  }
  if (unchanged) return lastSnapshot;

  std::vector<RealtimeEntry> entries;
  entries.reserve(shown.size());
  // Unchanged effects put their old entry object into the new snapshot, so neither may be written
  // to afterwards.
  for (const ShownEntry& effect : shown) entries.push_back({effect.key, effect.entry});
  lastSnapshot = RealtimeObject::FromEntries(std::move(entries));
  return lastSnapshot;
}

}  // namespace vorn
