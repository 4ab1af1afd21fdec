// How a fighter's effects age and tick at the start of its own turn.

#include <algorithm>
#include <utility>

#include "battle/rules/effects/server_user_effect_status.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"

namespace vorn {
namespace {

/// Unlike the battle's own roll, it also comes true in the tutorial.
bool trueRandom(const ServerUserData& bearer, float percent) {
  // A percent of 30 comes true on rolls 1 to 30. As the lowest roll is 1, 0 never does.
  return percent >= bearer.Engine.Context.RandomRange(1, 100);
}

/// One effect's tick, after its turns have been counted down.
class EffectTick {
 public:
  EffectTick(ServerUserData& bearer, int id, ServerDataEffect& effect)
      : bearer(bearer),
        source(*effect.ServerUserDataSource),
        id(id),
        effect(effect),
        data(effect.DataEffect),
        isLast(effect.Turn == 0) {}

  // The three tick methods each claim their own ids and return true, which stops the chain. Only
  // an effect that none of them claims, and whose turns are used up, reaches expire().
  void Run() {
    if (!tickDamage() && !tickResources() && !tickHeal() && isLast) expire();
  }

 private:
  bool tickDamage();
  bool tickResources();
  bool tickHeal();
  void expire();

  /// Lets the last tick be reported as if the effect still had a turn.
  void markIfLast() {
    if (isLast) effect.Turn = ServerDataEffect::kJustExpired;
  }

  void spreadIfLast(ServerUserData& target, ServerUserData& from, int extraTurns = 0) {
    // The follow-ups are attached in the name of `from`, which need not be the fighter who cast
    // the effect.
    if (isLast) effect.OriginFrom(from).AttachAll(target, effect.FollowUps(), extraTurns);
  }

  float baseHit() const {
    // The plain hit is cut to a whole number here, and the scaled result is cut again by the
    // callers: 250.9 becomes 250, and a share of 0.33 of it gives 82.
    return TruncToInt(bearer.Engine.DealDamageOneTurn(source, bearer, effect.PetIdSource, true, 0,
                                                      ServerGameLogicBasic::kPlainAttack));
  }

  template <WholeOperand Level>
  int hitByLevel(const Level& level) const {
    return TruncToInt(GrownFraction(data, Param::FACTOR, Param::INCREASE_BY_LEVEL, level) * baseHit());
  }

  // A share of the damage stored with the effect takes precedence. Only when BASE_ON_DAMAGE is 0
  // is a fresh hit worked out from FACTOR, and with neither the bleeding is 0.
  int bleeding() const {
    if (data.GetFloat(Param::BASE_ON_DAMAGE) != 0)
      return TruncToInt(Fraction(data, Param::BASE_ON_DAMAGE) * static_cast<float>(data.GetInt(Param::DAMAGE)));
    return data.GetFloat(Param::FACTOR) != 0 ? hitByLevel(effect.GetLevelSource()) : 0;
  }

  /// Gives the hit points lost.
  int64_t hurt(int64_t amount) {
    const RealtimeObject attRes = RealtimeObject::New();
    const std::string action = GameConstants::TYPE_EFFECT + std::to_string(id);
    // UpdateBlood() takes and gives signed changes, so both are negated. The result is the loss
    // that it reports, which callers can pass on as a heal.
    effect.Damage = -bearer.UpdateBlood(-amount, source, effect.PetIdSource, action, attRes, {.overrideAtt = &source});
    effect.CustomData = attRes;
    return effect.Damage;
  }

  /// The heal is shown through a record of its own, which has just expired.
  bool healSource(int reportId, int64_t amount) {
    // A dead source is not healed. The false result matters to healOnce(), which then keeps the
    // effect running.
    if (amount < 1 || source.IsDie()) return false;
    const auto report = EffectOrigin{&source, effect.PetIdSource, 0}.Make({}, ServerDataEffect::kJustExpired);
    report->Buff = source.Heal(amount, effect.PetIdSource, {});
    source.Status.AttachEffect(reportId, report);
    return true;
  }

  // Multiplies before dividing, so 2.5 percent of 1250 is 31.25; the callers cut it to 31.
  float ofSourceMaxHp(float percent) const { return percent * source.MaxHp / 100; }
  float ofSourceMaxHp(const char* base, const char* growth) const {
    return ofSourceMaxHp(effect.PercentByStar(base, growth));
  }

  void gainMana() {
    effect.Mana = data.GetInt(Param::INCREASE_MANA).Value();
    bearer.UpdateMana(effect.Mana);
  }

  void gainRage() {
    effect.Angry = data.GetInt(Param::INCREASE_ANGRY).Value();
    bearer.UpdateAngry(effect.Angry);
  }

  // The parameters are positive amounts to take away. What is recorded is the measured change, so
  // a bearer with too little is shown losing only what it really lost.
  void drain() {
    const int manaBefore = bearer.Mp;
    const int rageBefore = bearer.Ap;
    bearer.UpdateMana((-data.GetInt(Param::DECREASE_MANA)).Value());
    bearer.UpdateAngry((-data.GetInt(Param::DECREASE_ANGRY)).Value());
    effect.Mana = bearer.Mp - manaBefore;
    effect.Angry = bearer.Ap - rageBefore;
  }

  ServerUserData& bearer;
  ServerUserData& source;
  const int id;
  ServerDataEffect& effect;
  const JsonMap& data;
  // Fixed at construction, because markIfLast() and healOnce() overwrite Turn while later steps
  // still need to know whether this was the last tick.
  const bool isLast;
};

// Gives false, with nothing changed, for an id that is not its own. A new damage effect needs a
// case here, or it falls through to the other ticks.
bool EffectTick::tickDamage() {
  switch (id) {
    case Fx::IGINTE:
    case Fx::POSION:
    case Fx::TRUNG_PHAT:
      hurt(hitByLevel(effect.GetLevelSource()));
      break;
    case Fx::GUARDIAN_IGINTE:
    case Fx::GUARDIAN_HOA_KIEM:
      hurt(hitByLevel(effect.GetLevelSkillGuardian()));
      break;
    case Fx::HOA_THIEU:
      hurt(TruncToInt(baseHit() * effect.FractionByStar(Param::FACTOR_STAR, Param::INCREASE_BY_STAR)));
      break;
    case Fx::HOA_LINH:
      hurt(std::min(TruncToInt(effect.FractionByStar(Param::FACTOR_STAR, Param::INCREASE_BY_STAR_2) * bearer.MaxHp),
                    GameConstants::MAX_BUFF_HP));
      break;
    case Fx::LINH_DIEP:
      spreadIfLast(bearer, source);
      hurt(TruncToInt(effect.FractionByStar(Param::FACTOR_STAR, Param::INCREASE_BY_STAR_2) * source.MaxHp));
      break;
    case Fx::LUONG_CUC: {
      spreadIfLast(bearer, bearer);
      const int64_t share =
          TruncToLong(effect.FractionByStar(Param::BASE_ON_MAX_HP, Param::INCREASE_BY_STAR) * bearer.MaxHp);
      const int64_t amount = std::min<int64_t>(share, GameConstants::MAX_BUFF_HP_2);
      hurt(amount);
      // Heals by the capped amount that was asked for, not by the loss that hurt() gives back.
      healSource(Fx::JUST_BUFF, amount);
      break;
    }
    case Fx::HUYET_THUAT:
      // On its last tick this effect also passes on its follow-ups; otherwise it acts like the
      // case below.
      spreadIfLast(bearer, bearer);
      [[fallthrough]];
    case Fx::LUOI_HAI:
      // The source regains exactly what hurt() reports as lost, so a bleed of 0 heals nothing.
      healSource(Fx::JUST_BUFF, hurt(bleeding()));
      break;
    case Fx::RUPTURE:
      hurt(bleeding());
      healSource(Fx::JUST_BUFF, source.GetHealByDamage(data, effect.PetIdSource, effect.GetLevelSource()));
      break;
    default:
      return false;
  }
  markIfLast();
  return true;
}

bool EffectTick::tickResources() {
  switch (id) {
    case Fx::KHIEN_NUOC:
      // This shield's last tick attaches its follow-ups to the defender, in the bearer's name.
      spreadIfLast(*bearer.Engine.UserDefend, bearer);
      [[fallthrough]];
    case Fx::GUARDIAN_BAO_HO:
    case Fx::LA_CHAN_5009:
      gainMana();
      break;
    case Fx::THUY_HO:
    case Fx::CUONG_LOI:
      gainRage();
      break;
    case Fx::LOI_NO:
      gainRage();
      gainMana();
      break;
    case Fx::MARK_1:
    case Fx::QUY_AN:
    case Fx::GUARDIAN_PHAN_HUY:
      drain();
      break;
    default:
      return false;
  }
  markIfLast();
  return true;
}

// Needs no markIfLast(), since healSource() reports each heal through a separate record on the
// source.
bool EffectTick::tickHeal() {
  const auto healOnce = [&](int reportId, const char* growth) {
    // Ends the effect after a heal that took place. If none did, because the source is dead or the
    // amount is below 1, the turns left stay as they are.
    if (healSource(reportId, TruncToLong(ofSourceMaxHp(Param::BUFF_BASE_ON_MAX_HP, growth)))) effect.Turn = 0;
  };
  switch (id) {
    case Fx::TRI_LIEU:
      healSource(Fx::TRI_LIEU_ACTIVE, TruncToInt(ofSourceMaxHp(Wire::BUFF, Param::INCREASE_BY_STAR)));
      break;
    case Fx::THANH_AN:
      healSource(Fx::THANH_AN_ACTIVE, TruncToLong(ofSourceMaxHp(data.GetFloat(Wire::BUFF))));
      break;
    case Fx::KHIEN_SET:
      healSource(Fx::KHIEN_SET_ACTIVE, TruncToLong(ofSourceMaxHp(Wire::BUFF, Param::INCREASE_BY_STAR)));
      break;
    case Fx::CHUC_PHUC:
      healSource(Fx::CHUC_PHUC_ACTIVE, TruncToLong(ofSourceMaxHp(Wire::BUFF, Param::INCREASE_BY_STAR_2)));
      break;
    case Fx::QUANG_PHO:
      healSource(Fx::QUANG_PHO_ACTIVE,
                 TruncToLong(ofSourceMaxHp(Param::BUFF_BASE_ON_MAX_HP, Param::BUFF_BASE_ON_MAX_HP_IN_BY_STAR)));
      break;
    case Fx::THANH_LOC_READY:
      healOnce(Fx::THANH_LOC_ACTIVE, Param::INCREASE_BY_STAR);
      break;
    case Fx::THUY_HO_READY:
      healOnce(Fx::THUY_HO_ACTIVE, Param::BUFF_INCREASE_BY_STAR);
      break;
    default:
      return false;
  }
  return true;
}

/// The effects that act only when they end.
void EffectTick::expire() {
  if (id == Fx::THUONG_SET) {
    markIfLast();
    // The follow-ups get one turn less than they are configured with.
    spreadIfLast(bearer, source, -1);
  } else if (id == Fx::VIEN_HON) {
    markIfLast();
    spreadIfLast(*bearer.Engine.UserDefend, bearer);
  } else if (id == Fx::HINH_NHAN && std::exchange(effect.DataHinhNhan, false)) {
    // std::exchange() clears the flag before the roll, so a failed roll is not repeated. The same
    // block gives both the chance and the parameters of the guard.
    const JsonMap guard = data.GetDictionary(Param::CONFIG_3063).GetDictionary(std::to_string(Fx::GIAM_ST_3063));
    if (trueRandom(bearer, guard.GetFloat(Param::PERCENT)))
      effect.OriginFrom(bearer).Attach(bearer, Fx::GIAM_ST_3063, guard);
  }
}

void breakFree(ServerUserEffectStatus& status) {
  const Shared<ServerDataEffect> ready = status.GetDataEffect(Fx::VIEN_HON_READY);
  if (!ready) return;
  if (ready->IsActive()) status.RemoveStatusEffectControl();
  // Runs whenever the ready effect is in the table, even if it is no longer active.
  if (const auto soul = status.GetDataEffect(Fx::VIEN_HON)) soul->Count = 2;
}

// Tells whether the ready effect was active before any tick, which ageEffects() needs later to end
// it.
bool cleanse(ServerUserEffectStatus& status, int readyId) {
  if (!status.IsActive(readyId)) return false;
  status.RemoveStatusBuffInjury();
  return true;
}

/// A dark shield that was struck curses the other side with one of its effects.
void retaliate(ServerUserData& bearer) {
  const Shared<ServerDataEffect> struck = bearer.Status.GetActive(Fx::HAC_THUAN_ACTIVE);
  if (!struck) return;
  const auto roll = [&](float percent) { return trueRandom(bearer, percent); };
  // Each entry's key is the id of a curse and its value holds the parameters. When the rolls pick
  // no entry, nothing is attached.
  if (const JsonEntry* curse = PickByRunningSum(struck->DataEffect, roll)) {
    struck->Origin().Attach(*bearer.Engine.UserDefend, EffectIdOf(curse->key), curse->value.AsMap());
  }
}

void ageEffects(ServerUserData& bearer) {
  ServerUserEffectStatus& status = bearer.Status;
  // The table may grow from here on; what is added does not tick in this turn.
  const size_t count = status.Effects().size();
  breakFree(status);
  const bool purified = cleanse(status, Fx::THANH_LOC_READY);
  const bool washed = cleanse(status, Fx::THUY_HO_READY);
  retaliate(bearer);

  // Walks by index because ticks can append to the table, which may invalidate iterators. The
  // count was taken beforehand, so entries must not be erased during the walk.
  for (size_t place = 0; place < count; ++place) {
    const auto [id, effect] = status.Effects()[place];
    // This record only carries a heal to the client, so it has no turns to count down.
    if (id == Fx::JUST_BUFF) continue;
    if (!effect->IsActive()) {
      // Wipes the loss of an earlier tick, so that an ended effect does not show it again.
      effect->Damage = 0;
      continue;
    }
    // Counted down before the tick, so Turn 1 becomes 0 and EffectTick treats this tick as the
    // last.
    --effect->Turn;
    EffectTick(bearer, id, *effect).Run();
    // The cleansing is spent after this tick, even if its heal did not take place.
    if ((id == Fx::THANH_LOC_READY && purified) || (id == Fx::THUY_HO_READY && washed)) effect->Turn = 0;
  }
}

}  // namespace

// Effects age only for the attacker, but the two checks below run for either fighter. They come
// after the ticks, which can bring a fighter down.
void ServerUserEffectStatus::UpdateStatusInTurn(bool isAttack, const RealtimeObject& response) {
  if (isAttack) ageEffects(serverUserData);
  ServerGameLogicBasic::CheckSkillBatDiet(response, serverUserData);
  serverUserData.Engine.endIfDecided(response);
}

}  // namespace vorn
