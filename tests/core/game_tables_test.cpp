/*
 * Loads the full game tables and follows the ids and prices in them, so that an edit which breaks
 * a reference or makes a stage unreachable shows up here. The fixture loads the tables before a
 * test body runs, and the tests then only read them.
 */
#include <set>

#include "core/config/campaign_model.h"
#include "core/config/equip_model.h"
#include "core/config/guardian_model.h"
#include "core/config/pet_model.h"
#include "core/config/skill_model.h"
#include "core/constants/effect_constant.h"
#include "core/utilities/records.h"
#include "tests/core/records_fixture.h"
#include "tests/support/tables.h"

namespace vorn {
namespace {

using namespace GameUtilities;

/// Guards the sandbox's tables against edits that would leave the client with a dangling id.
class GameTables : public RecordsTest {
 protected:
  GameTables() { LoadGameTables(); }

  // Gathers map keys at every depth. AsList and AsMap give nothing to walk for other kinds of
  // value, so plain numbers and texts end the recursion without a check of their own.
  static void CollectKeys(const JsonValue& value, std::set<std::string>& keys) {
    for (const JsonValue& item : value.AsList()) CollectKeys(item, keys);
    for (const auto& [key, member] : value.AsMap()) {
      keys.insert(key);
      CollectKeys(member, keys);
    }
  }
};

TEST_F(GameTables, EveryPetHasBothSkillsAndAPriceForEachStar) {
  for (const auto& pet : GameStatic::ConfigPetModel) {
    SCOPED_TRACE(pet->Name);
    const std::vector<ClampedInt> skills = pet->Skill.GetList("1").ToInts();
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_TRUE(GetSkillModelById(skills[0].Value())->IsAutoSkill());
    EXPECT_TRUE(GetSkillModelById(skills[1].Value())->IsSupportSkill());
    for (int star = 0; star <= DataUpgradeConfig::GetMaxStarPetByType(pet->Type); ++star) {
      const JsonMap step = DataUpgradeConfig::getRequiredUpgradeStar(pet->TypeRarity, star);
      EXPECT_GT(step.GetInt("piece"), 0) << star;
      // A step that asks for a level above the type's maximum could not be bought.
      EXPECT_LE(step.GetInt("level"), DataUpgradeConfig::GetLevelMaxByType(pet->Type)) << star;
    }
  }
}

TEST_F(GameTables, StagesNameKnownRecordsAndPayForTheNextOnesLevel) {
  int64_t exp = 0;
  for (const auto& stage : GameStatic::ConfigCampaignModel) {
    SCOPED_TRACE(stage->NodeDes);
    EXPECT_TRUE(GetPetModelById(stage->BossId));
    for (const JsonMap& pet : stage->Support.GetList("list_pet").Maps())
      EXPECT_TRUE(GetPetModelById(pet.GetInt("pet_id").Value()));
    for (const auto& [id, count] : stage->Gift.GetDictionary("piece")) EXPECT_TRUE(GetPetModelById(std::stoi(id)));
    for (const auto& [id, count] : stage->Gift.GetDictionary("equip")) EXPECT_TRUE(GetEquipModelById(std::stoi(id)));
    EXPECT_TRUE(!stage->Guardian || GetGuardianModelById(stage->Guardian.GetInt("guardian_id").Value()));
    // The level comes from the gifts of the earlier stages alone, each taken once. This stage's
    // own gift is therefore added only after the check, and the order of the table matters.
    EXPECT_GE(GetLevelByExp(exp), stage->RequireLevel);
    exp = (stage->Gift.GetInt("exp") + exp).Value();
  }
  for (const auto& equip : GameStatic::ConfigEquipModel) {
    // An id of 0 ends an upgrade chain; otherwise the next item must exist and keep the same type.
    EXPECT_TRUE(equip->NextId == 0 || GetEquipModelById(equip->NextId)->Type == equip->Type) << equip->Id;
  }
}

TEST_F(GameTables, SkillsUseEveryBlockAndListedEffectAndEachEffectCanBeShown) {
  std::set<std::string> used;
  for (const auto& skill : GameStatic::ConfigSkillModel) CollectKeys(skill->SkillConfig, used);
  for (const auto& [id, guardian] : GameStatic::ConfigGuardianModel) CollectKeys(guardian->ConfigActiveSkill, used);

  for (const char* block :
       {"critical", "huyet_quy", "pha_giap", "clean", "absorb_mana", "thanh_kiem", "kich_no", "nbpt"}) {
    EXPECT_TRUE(used.contains(block)) << block;
  }
  // A listed effect has to pass both ways: some skill or guardian names its id as a key, and the
  // effect data has an entry to show it with.
  const auto expectUsed = [&](const auto& effects) {
    for (const int effect : effects) {
      EXPECT_TRUE(used.contains(std::to_string(effect))) << effect;
      EXPECT_TRUE(GetDataEffectByEffectId(effect)) << effect;
    }
  };
  expectUsed(EffectConstant::LIST_EFFECT_BUFF);
  expectUsed(EffectConstant::LIST_EFFECT_INJURY);
}

}  // namespace
}  // namespace vorn
