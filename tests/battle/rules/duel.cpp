/*
 * Builds small battles for the rules tests: fixed content tables and a BattleContext whose
 * callbacks use the Duel's fields, around the real rules of the chosen mode. The constructor loads
 * the tables, gives the player a pet of each type, makes the battle, listens and then starts it,
 * in that order because later steps read what earlier ones set up. Afterwards a test calls Send or
 * the shorthands over it, which script dice, pass a request to the battle and return its reply.
 */
#include "tests/battle/rules/duel.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/rules/variants/campaign_variants.h"
#include "battle/rules/variants/server_game_logic_arena.h"
#include "battle/rules/variants/stage_variants.h"
#include "core/config/boss_models.h"
#include "core/config/campaign_model.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/equip_model.h"
#include "core/config/guardian_model.h"
#include "core/config/line_up_model.h"
#include "core/config/pet_model.h"
#include "core/config/skill_model.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/opponents/data_hunt_guardian.h"
#include "core/opponents/data_new_pet_event.h"
#include "core/opponents/data_player_arena.h"
#include "core/player/user_guardian.h"
#include "core/player/user_pet.h"

namespace vorn {
namespace {

// Replaces top-level keys whole and does not merge nested maps: a change to 'game_play_logic'
// drops the defaults inside it. The defaults are parsed on each call, so no change reaches another
// duel.
JsonMap merged(const std::string& defaults, const std::string& changes) {
  const JsonMap record = Json(defaults);
  for (const auto& [key, value] : Json(changes)) record.Set(key, value);
  return record;
}

// Walks the expected value only. A list must agree in length and order, a map may have further
// keys, and any other value must be equal: {'a': 1} holds in {'a': 1, 'b': 2}, but [1] does not in
// [1, 2].
bool holds(const JsonValue& actual, const JsonValue& expected) {
  if (expected.IsList()) {
    const JsonList items = actual.AsList();
    const JsonList wanted = expected.AsList();
    return items && std::equal(items.begin(), items.end(), wanted.begin(), wanted.end(), holds);
  }
  if (!expected.IsMap()) return actual == expected;
  const JsonMap wanted = expected.AsMap();
  return actual.IsMap() && std::all_of(wanted.begin(), wanted.end(), [&](const JsonEntry& entry) {
           return holds(actual.AsMap().Get(entry.key), entry.value);
         });
}

/// Besides the three pets that fight, 100 to 105 are one pet of each element, and so on up to 155.
void loadTables(const DuelSetup& setup) {
  GameStatic::ResetForReload();
  GameStatic::ConfigPetBoost.clear();
  // Turn 999 keeps the doubling of pieces out of tests that do not ask for it, since it applies at
  // once when the key is missing.
  GameConfig::Configs =
      merged("{'game_play_logic': {'turn_x2': 999}, 'altar_config': {'rune_bonus': {'hp': 250}}}", setup.config);
  DataUpgradeConfig::BranchSoul = {
      Json("{'level': 1, 'counter_branch': 50, 'reduce_damage': 50, 'bonus_ultimate_main': 25}")};
  GameStatic::ConfigPetModel = {
      MakeShared<PetModel>(
          merged("{'id': 1, 'name': 'Cub', 'branch': 'f', 'hp': 10000, 'damage': 100, 'skill': {'1': [11, 12]}}",
                 setup.petType)),
      MakeShared<PetModel>(Json("{'id': 2, 'name': 'Pal', 'branch': 'w', 'hp': 1000, 'damage': 200, 'skill': {'1': "
                                "[11, 22]}, 'support': {'bonus_hp': 15}}")),
      MakeShared<PetModel>(Json("{'id': 9, 'name': 'Brute', 'branch': 'd', 'skill': {'1': [11, 12]}}"))};
  for (int id = 100; id < 160; ++id) {
    if (id % 10 < 6)
      GameStatic::ConfigPetModel.push_back(
          MakeShared<PetModel>(JsonMap{{"id", id}, {"name", "Extra"}, {"branch", std::string(1, "fetwld"[id % 10])}}));
  }
  GameStatic::ConfigSkillModel = {
      MakeShared<SkillModel>(Json("{'id': 11, 'mana_cost': 400, 'skill_config': {'factor': 300}}")),
      MakeShared<SkillModel>(Json(
          "{'id': 12, 'angry_cost': 200, 'cooldown': 2, 'weight_attack': 10, 'skill_config': " + setup.skill + "}")),
      MakeShared<SkillModel>(Json("{'id': 22, 'angry_cost': 100, 'skill_config': {'factor': 100}}"))};
  GameStatic::ConfigEquipModel = {MakeShared<EquipModel>(Json("{'id': 1, 'hp': 30, 'percent_hp': 10}"))};
  GameStatic::ConfigLineUpModel["f"] = MakeShared<LineUpModel>(Json("{'id': 'f', 'hp': 25, 'critical': 7.5}"));
  GameStatic::ConfigGuardianModel[setup.guardian] = MakeShared<GuardianModel>(Json(R"({
    'name': 'Warden', 'branch': 't', 'config_hp': [0.1, 0, 0, 0], 'config_hp_evolve': [0], 'config_damage': [],
    'config_damage_evolve': [], 'config_critical': [], 'config_armor': [], 'config_armor_penetration': [],
    'config_resist_branch': [], 'config_bonus_skill': [], 'config_active_skill': [[
      {'cost': 3, 'anim': 'roar', 'factor': 200, 'in_by_lv': 25, 'buff_factor': 900, 'buff_base_on_max_hp': 25,
       'increase_mana': 5, 'attach_effect': {'104': {'turn': 2, 'percent': 40, 'percent_in_by_lv': 0.75}}},
      {'cost': 8}]]})")
                                                                                  .Set("id", setup.guardian));
}

// Outside the campaign the opponent goes into the mode's own field of the context, which has to be
// filled before the battle is built. context is a copy, so the caller's stays as it was.
std::unique_ptr<ServerGameLogicBasic> makeBattle(Mode mode, BattleContext context, const JsonMap& boss) {
  switch (mode) {
    case Mode::Tower:
      context.Opponent.Tower = MakeShared<TowerModel>(boss);
      return std::make_unique<ServerGameLogicTower>(context);
    case Mode::Campaign:
      // A campaign battle finds its boss in the static table, which loadTables has reset by now;
      // done earlier, the entry would be lost.
      GameStatic::ConfigCampaignModel = {MakeShared<CampaignModel>(boss)};
      return std::make_unique<ServerGameLogicBoss>(context);
    case Mode::Arena:
      context.Opponent.Arena = MakeShared<DataPlayerArena>(boss);
      return std::make_unique<ServerGameLogicArena>(context);
    case Mode::Treasure:
      context.Opponent.AcientTreasure = MakeShared<AcientTreasureBossModel>(boss);
      return std::make_unique<ServerGameLogicAcientTreasure>(context);
    case Mode::Hunt:
      context.Opponent.HuntGuardian = MakeShared<DataHuntGuardian>(boss);
      return std::make_unique<ServerGameLogicHuntGuardian>(context);
    case Mode::NewPet:
      context.Opponent.NewPetEvent = MakeShared<DataNewPetEvent>(boss);
      return std::make_unique<ServerGameLogicNewPetEvent>(context);
    case Mode::WorldBoss:
      context.Opponent.WorldBoss = MakeShared<WorldBossModel>(boss);
      return std::make_unique<ServerGameLogicWorldBoss>(context);
  }
  return nullptr;
}

}  // namespace

// Every single quote becomes a double one, so no text inside may contain an apostrophe.
JsonMap Json(std::string text) {
  std::replace(text.begin(), text.end(), '\'', '"');
  return JsonValue::Parse(text).AsMap();
}

testing::AssertionResult Holds(const RealtimeObject& actual, const std::string& expected) {
  // An empty reply holds nothing, not even {}, so a request that was ignored cannot pass
  // unnoticed.
  if (actual && holds(actual.ToDictionary(), Json(expected))) return testing::AssertionSuccess();
  return testing::AssertionFailure() << actual.ToJson().substr(0, 3000) << "\ndoes not hold\n" << expected;
}

TypeGrid Grid(const std::vector<std::string>& rows, int avoid) {
  TypeGrid grid;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const size_t row = RowOf(cell);
    const size_t col = ColOf(cell);
    const char drawn = row < rows.size() && col < rows[row].size() ? rows[row][col] : '.';
    // Cells left out or drawn as '.' get the four types other than avoid. With avoid 1 the
    // background starts 2 3 4 5 2 3 4 and 4 5 2 3 4 5 2, which has no match and no move, so only
    // the drawn pieces can make one. A drawn 0 is a hole.
    grid[cell] = drawn == '.' ? (avoid + (col + 2 * row) % 4) % kPieceTypes + 1 : drawn - '0';
  }
  return grid;
}

int ScriptedDice::Range(int min, int max) {
  if (script.empty()) {
    EXPECT_TRUE(lenient) << "An unscripted draw from " << min << " to " << max - 1;
    return Random::Range(min, max);
  }
  const int roll = script.front();
  script.pop_front();
  // max is exclusive. A roll outside the range is reported and then clamped, so that the rules
  // still get a number within what they asked for.
  EXPECT_TRUE(roll >= min && roll < max) << roll << " was scripted for a draw from " << min << " to " << max - 1;
  return std::clamp(roll, min, max - 1);
}

Duel::Duel(const DuelSetup& setup)
    : request(merged("{'pet_id': 1, 'map_diff': 1, 'map_id': 2, 'node': 3}", setup.request).ToSFSObject()) {
  loadTables(setup);
  // The callbacks read and write fields of this Duel, so a test can change tutorialStep or
  // serverTime during the battle, and the Duel must stay where it is.
  BattleContext context{
      .Player = {.SmartFoxName = "me", .DisplayName = "Me", .Level = 12},
      .GameVersion = 42,
      .TutorialStep = [this] { return tutorialStep; },
      .ServerTime = [this] { return serverTime; },
      .Dice = dice,
      .LogEvent = [this](const auto& name, const auto& values) { events.emplace_back(name, values); }};
  for (const auto& type : GameStatic::ConfigPetModel) {
    const JsonMap pet = merged("{'level': 1}", type->Id == kPet ? setup.pet : "{}");
    context.Player.Pets.push_back(MakeShared<UserPet>(pet.Set("id", type->Id)));
  }
  context.Player.Guardians = {MakeShared<UserGuardian>(
      Json("{'level': 32, 'evolve': 1, 'level_passive_1': 1}").Set("guardian_id", setup.guardian))};
  battle = makeBattle(setup.mode, context,
                      merged(R"({
    'boss_id': 9, 'level': 1, 'hp': 10000, 'max_hp': 10000, 'damage': 50, 'iq': 7, 'limit_turn': 20, 'is_boss': 1,
    'floor': 4, 'map_diff': 1, 'map_id': 2, 'node': 3, 'branch': 'w', 'id': 7, 'full_name': 'Rival', 'user_id': '55'})",
                             setup.boss));
  battle->AddEventListener([this](const std::string&, const RealtimeObject& reply) { replies.push_back(reply); });
  if (setup.start) Start();
}

// Rolls left over mean that a draw the test counted on never came.
Duel::~Duel() { EXPECT_THAT(dice->script, testing::IsEmpty()) << "Scripted rolls were not used"; }

void Duel::Start() {
  Send("InitGame", request);
  // Dealing the board may draw freely; from here on a draw needs a script.
  dice->lenient = false;
}

Shared<ServerDataEffect> Duel::Put(ServerUserData& bearer, int id, const std::string& data,
                                   ServerUserData& source) const {
  const auto effect = EffectOrigin{&source, source.MainPetId, kRageSkill}.Make(merged("{'turn': 3}", data));
  bearer.Status.AttachEffect(id, effect);
  return effect;
}

RealtimeObject Duel::Send(const std::string& cmd, const RealtimeObject& param) {
  // If a request brings several replies, the last is returned and the others stay in replies. With
  // none the result is an empty object, which tests as false.
  const size_t before = replies.size();
  battle->HandleClientRequest(cmd, param);
  return replies.size() > before ? replies.back() : RealtimeObject();
}

RealtimeObject Duel::Swap(int row1, int col1, int row2, int col2, int prioritySupport) {
  return Send(
      "SwapPiece",
      {{"row_1", row1}, {"col_1", col1}, {"row_2", row2}, {"col_2", col2}, {"priority_support", prioritySupport}});
}

RealtimeObject Duel::MatchThree(int type, const std::vector<int>& rolls, int prioritySupport) {
  const TypeGrid background = Grid({}, type);
  Board().LayOut(Grid({fmt::format("{0}{0}.{0}", type)}, type));
  // The swap closes the line t t . t. The refills are the background's own first pieces, so for
  // type 1 row 0 ends as 2 3 4 4 2 3 4 and nothing cascades. The test's rolls come after these
  // three.
  Rolls({background[0], background[1], background[2]});
  Rolls(rolls);
  return Swap(0, 2, 0, 3, prioritySupport);
}

RealtimeObject Duel::Cast(const std::vector<int>& rolls) {
  // Full rage and no cooldown, so that the cast is not refused for its cost or its wait.
  Me().Ap = Me().MaxAp;
  for (ServerPetSkillData& entry : Me().ListPetSkill) entry.Cooldown = 0;
  Rolls(rolls);
  return Send("ActiveSkill", {{"skill_id", kRageSkill}, {"pet_id", kPet}}).GetObject("res_skill");
}

RealtimeObject Duel::ChangeTurn(const std::vector<int>& rolls) {
  // A dead board would draw numbers for its reshuffle.
  if (!Board().LookForPossibles()) Board().LayOut(Grid({"11.1"}));
  // Each change draws one number before those that a test scripts.
  Rolls({0});
  Rolls(rolls);
  return Send("ChangeTurn");
}

}  // namespace vorn
