/*
 * Reads a skill's fixed fields and keeps its battle behaviour as the raw SkillConfig map. The
 * accessors look their key up in that map at each call and cache nothing, so they follow the map
 * if it changes. The numeric ones, apart from Percent, go through Fraction; the flags and blocks
 * are passed on as the map gives them.
 */
#include "core/config/skill_model.h"

#include "core/constants/properties_key.h"
#include "core/constants/skill_config_param.h"
#include "core/realtime_object.h"

namespace vorn {
namespace {

using Key = PropertiesKey;
using Param = SkillConfigParam;

// Turns a per cent figure into a fraction: 150 becomes 1.5 and 25 becomes 0.25. GetFloat makes
// this a float division, so the part below 1 is not cut off.
float Fraction(const JsonMap& config, std::string_view key) { return config.GetFloat(key) / 100; }

}  // namespace

// The contents of SkillConfig are not checked here; a key that it lacks shows only when an
// accessor asks for it.
SkillModel::SkillModel(const JsonMap& data)
    : Id(data.GetInt(Key::ID)),
      Name(data.GetString(Key::NAME)),
      ManaCost(data.GetInt(Key::MANA_COST)),
      AngryCost(data.GetInt(Key::ANGRY_COST)),
      Detail(data.GetString(Key::DETAIL)),
      WeightDefend(data.GetFloat(Key::WEIGHT_DEFEND)),
      WeightAttack(data.GetFloat(Key::WEIGHT_ATTACK)),
      Type(data.GetInt(Key::TYPE)),
      CoolDown(data.GetInt(Key::COOLDOWN)),
      Anim(data.GetString(Key::ANIM)),
      Tag(data.GetString(Key::TAG)),
      SkillConfig(data.GetDictionary(Key::SKILL_CONFIG)) {}

// Not divided: a stored 25 comes back as 25, where Factor would give 0.25. A caller that
// multiplies by it has to divide by 100 first.
float SkillModel::Percent() const { return SkillConfig.GetFloat(Param::PERCENT); }
float SkillModel::Factor() const { return Fraction(SkillConfig, Param::FACTOR); }
float SkillModel::IncreaseByLevel() const { return Fraction(SkillConfig, Param::INCREASE_BY_LEVEL); }
float SkillModel::ArmorPenetration() const { return Fraction(SkillConfig, Param::ARMOR_PENETRATION); }
float SkillModel::SkipArmor() const { return Fraction(SkillConfig, Param::SKIP_ARMOR); }
float SkillModel::BuffOnMaxHp() const { return Fraction(SkillConfig, Param::BUFF_BASE_ON_MAX_HP); }
float SkillModel::BuffOnMaxHpInByStar() const { return Fraction(SkillConfig, Param::BUFF_BASE_ON_MAX_HP_IN_BY_STAR); }
float SkillModel::BuffFactor() const { return Fraction(SkillConfig, Param::BUFF_FACTOR); }
float SkillModel::BuffIncreaseByLevel() const { return Fraction(SkillConfig, Param::BUFF_INCREASE_BY_LEVEL); }
bool SkillModel::TrueDamage() const { return SkillConfig.GetBool(Param::TRUE_DAMAGE); }
bool SkillModel::AttackIsFinal() const { return SkillConfig.GetBool(Param::ATTACK_IS_FINAL); }

JsonMap SkillModel::AttachEffect() const { return SkillConfig.GetDictionary(Param::ATTACH_EFFECT); }
JsonMap SkillModel::SpecialEffect() const { return SkillConfig.GetDictionary(Param::SPECIAL_EFFECT); }
JsonMap SkillModel::Critical() const { return SkillConfig.GetDictionary(Param::CRITICAL); }
JsonMap SkillModel::NhatBongPhaThien() const { return SkillConfig.GetDictionary(Param::NHAT_BONG_PHA_THIEN); }
JsonMap SkillModel::HuyetQuy() const { return SkillConfig.GetDictionary(Param::HUYET_QUY); }
JsonMap SkillModel::TinhHoa() const { return SkillConfig.GetDictionary(Param::TINH_HOA); }
JsonMap SkillModel::ThanhKiem() const { return SkillConfig.GetDictionary(Param::THANH_KIEM); }
JsonMap SkillModel::AbsorbMana() const { return SkillConfig.GetDictionary(Param::ABSORB_MANA); }
JsonMap SkillModel::Clean() const { return SkillConfig.GetDictionary(Param::CLEAN); }
JsonMap SkillModel::KichNo() const { return SkillConfig.GetDictionary(Param::KICH_NO); }
JsonMap SkillModel::PhaGiap() const { return SkillConfig.GetDictionary(Param::PHA_GIAP); }

// The config goes in whole and raw, so its figures are the per cent values and not the fractions
// that the accessors return. Name, Detail, the two weights, Type, Anim and Tag are left out;
// whoever reads the log must get them from the skill table by the id.
RealtimeObject SkillModel::ToSFSObject() const {
  return {{Key::ID, Id},
          {Key::MANA_COST, ManaCost},
          {Key::ANGRY_COST, AngryCost},
          {Key::SKILL_CONFIG, SkillConfig.ToSFSObject()},
          {Key::COOLDOWN, CoolDown}};
}

}  // namespace vorn
