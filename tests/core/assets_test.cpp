#include "core/utilities/assets.h"

#include <gmock/gmock.h>

#include "core/config/pet_model.h"
#include "core/game_config.h"
#include "core/game_static.h"

namespace vorn {
namespace {

using testing::ElementsAre;

TEST(Assets, ALineUpNeedsItsModelsAndTheEffectsOfItsSkins) {
  const JsonMap pet = JsonValue::Parse(R"({"id":7,"name":"Seven","skill":{"1":[70],"2":[71,72,71]}})").AsMap();
  GameStatic::ConfigPetModel = {MakeShared<PetModel>(pet)};
  GameConfig::Configs = JsonValue::Parse(R"({"game_play":{"sk_70":[{"name":"effect_1"}],"sk_71":[{"name":"effect_4"}],
                                             "guardian_1000002":[{"name":"effect_101"}]}})")
                            .AsMap();
  EXPECT_THAT(GameUtilities::GenerenateListResourceByListPet({{7, 2}, {1000002, 1}, {404, 1}}),
              ElementsAre("pet/pet_7_2", "effect/gp_pet_7_2", "effect/gp_effect_4", "effect/gp_effect_4",
                          "pet/pet_1000002_1", "effect/gp_effect_101", "pet/pet_404_1", "effect/gp_pet_404_1"));
  GameStatic::ConfigPetModel.clear();
  GameConfig::Configs = {};
}

}  // namespace
}  // namespace vorn
