/*
 * Checks how preferences, uploaded settings, the line-up, regions and the application's
 * configuration are read and written. Nearly all of it works on static state, so the Settings
 * fixture resets the user, server and cached settings before each test, while the other tests
 * assign the statics they depend on. Expected values are stored keys, JSON text or joined
 * addresses, which also pins down their exact format.
 */
#include <gmock/gmock.h>

#include "core/app_settings.h"
#include "core/constants/game_constants.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/hooks.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "engine/storage/files.h"
#include "engine/storage/settings_store.h"

namespace vorn {
namespace {

using namespace GameUtilities;
using testing::ElementsAre;
using testing::Pair;

class Settings : public testing::Test {
  void SetUp() override {
    SettingsStore::Close();
    UserInfo::UserId = "u1";
    UserInfo::ServerId = 3;
    UserInfo::Setting = {};
    GameStatic::CacheUserSetting.clear();
  }
  void TearDown() override { Hooks::Reset(); }
};

TEST_F(Settings, PerUserValuesAreAlsoPerServer) {
  EXPECT_EQ(GetAndIncreaseCountRewardAds(), 1);
  EXPECT_EQ(GetAndIncreaseCountRewardAds(), 2);
  // The store holds the next count to hand out, and a missing key counts as 1. User and server are
  // part of the key, so server 4 starts again at 1; passing false leaves both out.
  EXPECT_EQ(SettingsStore::GetInt("VornGames_HP_u1_3_count_reward_video"), 3);
  EXPECT_EQ(GetPlayerPref("news", false), "VornGames_HP_news");
  UserInfo::ServerId = 4;
  EXPECT_EQ(GetAndIncreaseCountRewardAds(), 1);
}

TEST_F(Settings, PasswordsAndTokensAreNotStoredInTheClear) {
  for (const char* name : {"pass_login", "sys_pass", "sys_pass_12", "last_apple_token", "sys_name_12"}) {
    EXPECT_EQ(GetStringPref(name, "default", false), "default");
    SaveDataPref(name, "value", false);
    EXPECT_EQ(GetStringPref(name, "", false), "value");
    // Reading the store directly bypasses GetStringPref, which gives back the plain value for each
    // name. Only sys_name_12 may be found as written; sys_pass_12 shows that a suffix does not
    // exempt a password.
    EXPECT_EQ(SettingsStore::GetString(GetPlayerPref(name, false)) == "value", name == std::string("sys_name_12"));
  }
}

TEST_F(Settings, OnlyChangesAreUploaded) {
  std::vector<std::string> sent;
  Hooks::SaveDataSetting = [&](const std::string& json) { sent.push_back(json); };
  EXPECT_EQ(GetSoundStatus(), 1);
  UpdateSoundStatus(0);
  SaveSetting();
  SaveSetting();
  UpdateDataForModule("general", "pet_id", 5);
  SaveSetting();
  // The second SaveSetting sends nothing, since nothing changed after the first. A later change
  // sends the whole settings again, not just the new pet_id.
  EXPECT_THAT(sent, ElementsAre(R"({"general":{"sound":0}})", R"({"general":{"sound":0,"pet_id":5}})"));
  EXPECT_EQ(GetPetIdByModule("general"), 5);
  EXPECT_EQ(GetPetIdByModule("arena"), -1);
}

TEST_F(Settings, TheLineUpNamesItsCurrentTeam) {
  EXPECT_FALSE(CheckHaveMainPet("all"));
  UserInfo::UserPets = {MakeShared<UserPet>(5, 1)};
  UserInfo::Setting =
      ParseStringToDictionary(R"({"line_up":{"1":{"main":5,"1":7,"2":7,"guardian":9},"f":{"main":6,"3":8}}})");
  // No team is named yet, so "all" means team 1. Its main pet 5 is among the user's pets; pet 7
  // stands in two places but is listed only at the first, and the guardian gets place 0.
  EXPECT_TRUE(CheckHaveMainPet("all"));
  EXPECT_THAT(GetListPetSupportByPetId("all"), ElementsAre(Pair(0, 9), Pair(1, 7)));

  UpdateDataForModule("line_up", "team", "f");
  // Team f has main pet 6, which the user lacks, while team 1 can still be asked for by name.
  EXPECT_FALSE(CheckHaveMainPet("all"));
  EXPECT_TRUE(CheckHaveMainPet("1"));
  EXPECT_THAT(GetListPetSupportByPetId("all"), ElementsAre(Pair(3, 8)));
}

TEST(Regions, TheEnvironmentAndTheStoreDecideWhatIsOffered) {
  GameStatic::ListRegionConfig =
      ParseStringToListObject(R"([{"key":1},{"key":999998},{"key":999999},{"key":2}])").Maps();
  AppSettings::CheckVersion = 105;
  // Sets both statics before asking, so the outcome depends on this pair, the region list and
  // CheckVersion.
  const auto offered = [](ServerGame environment, int storeVersion) {
    AppSettings::Environment = environment;
    GameStatic::StoreVersion = storeVersion;
    return JsonList::From(GetListRegion()).ToJson();
  };
  EXPECT_EQ(offered(ServerGame::DevGlobal, 105), R"([{"key":999999}])");
  EXPECT_EQ(offered(ServerGame::ProductGlobal, 104), R"([{"key":999998}])");
  EXPECT_EQ(offered(ServerGame::ProductGlobal, 105), R"([{"key":1},{"key":2}])");
}

TEST(Regions, AMissingBackupAddressKeepsThePrimary) {
  const JsonMap region{{"url_asset", "asset/"}, {"url_api", "api/"}, {"url_api_bk", "spare/"}};
  SetURLByRegion(region);
  EXPECT_EQ(UrlConstant::URL_API_HTTP, "api/");
  GameStatic::USE_URL_BK = true;
  SetURLByRegion(region);
  // Static, so it is set back for later tests. The region gives a spare for the API only, and the
  // asset address stays the primary one.
  GameStatic::USE_URL_BK = false;
  EXPECT_EQ(UrlConstant::URL_API_HTTP, "spare/");
  EXPECT_EQ(UrlConstant::URL_ASSET, "asset/");
}

TEST(AppSettings, ASecondFileOverridesKeyByKeyAndABrokenOneIsNamed) {
  std::string folder = testing::TempDir() + "settings-XXXXXX";
  // mkdtemp replaces the X's in the string itself, so the paths below must be built after it.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string base = folder + "/base.json";
  const std::string local = folder + "/local.json";
  Files::Write(base,
               R"({"client_secret":"s","passphrase":"p","hosts":{"ProductGlobal":{"url_api":"a","url_host":"h"}}})");
  Files::Write(local, R"({"environment":"DevGlobal","hosts":{"ProductGlobal":{"url_api":"mine"}}})");
  AppSettings::Load(base, local);
  EXPECT_EQ(AppSettings::Environment, ServerGame::DevGlobal);
  // The override replaces url_api alone: "mine" is local, while "h" and the key "s" remain from
  // the base file.
  EXPECT_EQ(UrlConstant::URL_API_HTTP + UrlConstant::URL_HOST + GameConstants::GAME_KEY, "minehs");

  // Cut off, not an object, and an unknown environment: each error must begin with the path of the
  // file at fault.
  for (const char* broken : {"{", "[]", R"({"environment":"Mars"})"}) {
    Files::Write(local, broken);
    EXPECT_THAT([&] { AppSettings::Load(base, local); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith(local)));
  }
  Files::Remove(folder);
  AppSettings::Environment = ServerGame::ProductGlobal;
}

}  // namespace
}  // namespace vorn
