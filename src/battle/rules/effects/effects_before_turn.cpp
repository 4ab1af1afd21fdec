// The effects that go off once, before a turn starts.

#include "battle/rules/effects/server_user_effect_status.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"

namespace vorn {
namespace {

RealtimeObject revive(ServerUserData& bearer, ServerDataEffect& undying) {
  const float share =
      undying.DataEffect.GetFloat(Param::INCREASE_BY_STAR) * static_cast<float>(undying.GetStarSource());
  // A hundredth of MaxHp is cut to a whole number before it is multiplied: with 12345 hit points,
  // 2 per star and 3 stars, 6 * 123 gives 738.
  const int amount = TruncToInt(share * WrapToInt(bearer.MaxHp / 100));
  const int64_t hpBefore = bearer.Hp;
  const RealtimeObject report = RealtimeObject::New();
  if (amount >= 1) {
    const RealtimeObject buffRes = RealtimeObject::New();
    bearer.Heal(amount, undying.PetIdSource, buffRes);
    // Hp may still be at or below 0 after the heal, so a revival that heals at all leaves at least
    // 1.
    if (bearer.Hp <= 0) bearer.Hp = 1;
    report.PutObject(Wire::BUFF_RESPONSE, buffRes);
  }
  // Cleared even when the amount was too small to heal, so one activation is used up by one
  // attempt.
  undying.ActiveUndying = false;
  return report.PutBool(Wire::HAVE_BUFF, amount >= 1).PutLong(Wire::BUFF, bearer.Hp - hpBefore);
}

/// What a mark turns into keeps the mark's own parameters, and takes only its turns from the entry.
void ripen(ServerUserData& bearer, const ServerDataEffect& mark, const JsonMap& config) {
  // Each key is the id of an effect to attach, so one mark can turn into several.
  for (const auto& [key, entry] : config.GetDictionary(Param::ATTACH_EFFECT)) {
    bearer.Status.AttachEffect(EffectIdOf(key),
                               mark.Origin().Make(mark.DataEffect, entry.AsMap().GetInt(Param::TURN).Value()));
  }
}

RealtimeObject sproutSeed(ServerUserData& bearer, ServerDataEffect& seed) {
  bearer.Engine.Context.Trace(LogLevel::Debug, "luot cua ai {}", bearer.UserName);
  const JsonMap config = seed.DataEffect.GetDictionary(Param::CONFIG_CERES);
  ripen(bearer, seed, config);

  // The heal goes to the fighter who planted the seed, while the ripened effects went to the
  // bearer.
  ServerUserData& source = *seed.ServerUserDataSource;
  const int heal = source.GetHealByDamage(config, seed.PetIdSource, seed.GetLevelSource());
  const int64_t hpBefore = source.Hp;
  const RealtimeObject report = RealtimeObject::New();
  if (heal >= 1) {
    const RealtimeObject buffRes = RealtimeObject::New();
    source.Heal(heal, seed.PetIdSource, buffRes);
    report.PutObject(Wire::BUFF_RESPONSE, buffRes);
    ServerGameLogicBasic::CheckSkillBatDiet(report, source);
  }
  return report.PutBool(Wire::HAVE_BUFF, heal >= 1).PutLong(Wire::BUFF, source.Hp - hpBefore);
}

RealtimeObject igniteSeal(ServerUserData& bearer, ServerDataEffect& seal) {
  bearer.Engine.Context.Trace(LogLevel::Debug, "luot cua ai {}", bearer.UserName);
  // Guards the ToJson() call, so the text is built only when debug traces are on.
  if (bearer.Engine.Context.Traces(LogLevel::Debug)) {
    bearer.Engine.Context.Trace(LogLevel::Debug, "paramEffect {}", seal.DataEffect.ToJson());
  }
  ripen(bearer, seal, seal.DataEffect.GetDictionary(Param::CONFIG_HOA_AN));
  return RealtimeObject::New();
}

// Heals the fighter who cast the shield by a share of that fighter's own MaxHp. The bearer is
// unused and is there only to fit the signature that Special::act needs.
RealtimeObject healWhenDone(ServerUserData&, ServerDataEffect& shield) {
  ServerUserData& source = *shield.ServerUserDataSource;
  const int heal = FloorToInt(Fraction(shield.DataEffect, Param::HEAL_WHEN_DONE_BY_MAX_HP) * source.MaxHp);
  const int64_t hpBefore = source.Hp;
  const RealtimeObject buffRes = RealtimeObject::New();
  source.Heal(heal, shield.PetIdSource, buffRes);
  const RealtimeObject report = RealtimeObject::New();
  ServerGameLogicBasic::CheckSkillBatDiet(report, source);
  return report.PutObject(Wire::BUFF_RESPONSE, buffRes).PutLong(Wire::BUFF, source.Hp - hpBefore);
}

// Ties an effect to the action that ends it and to the id under which the client is told.
struct Special {
  int effectId;
  /// The two marks report under the effect that they turn into.
  int reportId;
  RealtimeObject (*act)(ServerUserData& bearer, ServerDataEffect& effect);
};

constexpr Special kRevival = {Fx::BAT_DIET, Fx::BAT_DIET, revive};
// Table order is firing order. Each effect is looked up when its row is reached, so a row can find
// what an earlier row has just attached.
constexpr Special kLastTurnSpecials[] = {{Fx::HAT_MAM, Fx::QUAN_QUANH, sproutSeed},
                                         {Fx::PRE_HOA_AN, Fx::HOA_AN, igniteSeal},
                                         {Fx::KHIEN_3064, Fx::KHIEN_3064, healWhenDone},
                                         {Fx::HU_VO, Fx::HU_VO, healWhenDone}};

void setOff(const Special& special, ServerUserData& bearer, ServerDataEffect& effect, const RealtimeObject& data) {
  const RealtimeObject report = special.act(bearer, effect);
  // Ends the effect after its action, so the countdown at the start of the turn does not run it a
  // second time.
  effect.Turn = 0;
  const std::string& sourceName = effect.ServerUserDataSource->UserName;
  // Adds to the source's object instead of starting a new one, so several effects from the same
  // fighter are reported side by side under their own ids.
  data.PutObject(sourceName, data.GetObject(sourceName).PutObject(std::to_string(special.reportId), report));
}

}  // namespace

// Revival is tried for either fighter and does not depend on the turns left. The others need the
// bearer to be the attacker and the effect to have exactly one turn left.
void ServerUserEffectStatus::ActiveSpecialStatusBeforeTurn(bool isAttack, const RealtimeObject& data) {
  if (const auto undying = GetActive(kRevival.effectId); undying && undying->ActiveUndying) {
    setOff(kRevival, serverUserData, *undying, data);
  }
  if (!isAttack) return;
  for (const Special& special : kLastTurnSpecials) {
    // Holds its own pointer, because the action may attach effects to the same table while this
    // one is still in use.
    const Shared<ServerDataEffect> effect = GetActive(special.effectId);
    if (effect && effect->Turn == 1) setOff(special, serverUserData, *effect, data);
  }
}

}  // namespace vorn
