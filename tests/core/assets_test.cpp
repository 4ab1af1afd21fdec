/*
 * Checks how the game works out which assets a line-up needs, and how it finds shared pictures and
 * the back bar in loaded bundles. The first test feeds small configs through global state and
 * compares the resource names in order. The second starts the application on a temporary content
 * folder and hands out its bundles through a hook. Both put the globals back, since later tests in
 * the process share them.
 */
#include "core/utilities/assets.h"

#include <gmock/gmock.h>

#include "core/config/pet_model.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/hooks.h"
#include "core/utilities/scene.h"
#include "engine/application.h"
#include "engine/assets/bundle.h"
#include "engine/storage/files.h"

namespace vorn {
namespace {

using testing::ElementsAre;

TEST(Assets, ALineUpNeedsItsModelsAndTheEffectsOfItsSkins) {
  const JsonMap pet = JsonValue::Parse(R"({"id":7,"name":"Seven","skill":{"1":[70],"2":[71,72,71]}})").AsMap();
  GameStatic::ConfigPetModel = {MakeShared<PetModel>(pet)};
  GameConfig::Configs = JsonValue::Parse(R"({"game_play":{"sk_70":[{"name":"effect_1"}],"sk_71":[{"name":"effect_4"}],
                                             "guardian_1000002":[{"name":"effect_101"}]}})")
                            .AsMap();
  // Pet 7 wears skin 2, so skills 71, 72 and 71 count and skill 70 does not. Skill 72 has no
  // effects configured and adds nothing, while the repeated 71 names its effect twice. Pet 404 has
  // no model, yet its own two names are still listed.
  EXPECT_THAT(GameUtilities::GenerenateListResourceByListPet({{7, 2}, {1000002, 1}, {404, 1}}),
              ElementsAre("pet/pet_7_2", "effect/gp_pet_7_2", "effect/gp_effect_4", "effect/gp_effect_4",
                          "pet/pet_1000002_1", "effect/gp_effect_101", "pet/pet_404_1", "effect/gp_pet_404_1"));
  GameStatic::ConfigPetModel.clear();
  GameConfig::Configs = {};
}

TEST(Assets, SharedPicturesAndTheBackBarComeFromWhicheverBundlesAreLoaded) {
  // mkdtemp replaces the six X's in place, so the string must be writable and end with them.
  std::string root = testing::TempDir() + "content-XXXXXX";
  ASSERT_NE(mkdtemp(root.data()), nullptr);
  Files::Write(root + "/art/all.xml",
               R"(<Pictures><Emoji name="face" glyph="🐱"/><Emoji name="iconBranch_f" glyph="🔥"/></Pictures>)");
  Files::Write(root + "/resources/all.xml",
               R"(<Templates><Pictures name="General/Atlas/Branchs" names="iconBranch_f"/></Templates>)");
  Files::Write(root + "/bundles/pet_avatar_2/all.xml", R"(<Templates><Pictures names="face"/></Templates>)");
  Files::Write(root + "/bundles/home/all.xml",
               R"(<Templates><Template name="BackComponent"><Node/></Template></Templates>)");
  Application::Start(root, {1300, 650});
  const Ref<Node> screen = Node::Create("Screen");
  // No bundle has been handed out yet, so there is no back bar to clone.
  EXPECT_FALSE(GameUtilities::CloneBackBar(screen));

  std::map<std::string, Shared<Bundle>> loaded;
  for (const char* name : {"pet_avatar_2", "home"}) loaded[name] = Bundle::OpenShipped(name);
  Hooks::GetAssetBundleByName = [&](const std::string& name) { return loaded[name]; };
  GameUtilities::InitPetAvatar();
  GameUtilities::InitGuardianAvatar();
  GameUtilities::InitGeneralSprite();
  EXPECT_TRUE(PictureCaches::PetAvatars["face"]);
  EXPECT_TRUE(GameUtilities::GetSpriteBranch("f"));
  EXPECT_FALSE(GameUtilities::GetSpriteBranch("w"));
  EXPECT_EQ(GameUtilities::CloneBackBar(screen)->Parent(), screen);

  // The hook holds a reference to the local map, so it goes before the map does.
  Hooks::Reset();
  loaded.clear();
  Application::Shutdown();
  Files::Remove(root);
}

}  // namespace
}  // namespace vorn
