/*
 * Checks how bundles and remote pictures are fetched, cached, replaced and unloaded, against a
 * network whose answers each test sets up beforehand. A manifest entry gives a bundle's type,
 * version and size; the type decides when it is fetched and the version whether the cached copy
 * still serves. The bundles hold one text, so reading that note tells which answer a bundle came
 * from. Being in the cache and being loaded in memory are separate states, and several tests move
 * a bundle from one to the other.
 */
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/image_pet_helper.h"
#include "boot/loading_controller.h"
#include "core/game_config.h"
#include "engine/storage/files.h"
#include "net/http/service_helper.h"
#include "tests/boot/boot_fixture.h"
#include "tests/support/zip_file.h"

namespace vorn {
namespace {

/// A zip file with one entry, "note.txt".
std::string bundleWithNote(const std::string& note) { return ZipWithOneFile("note.txt", note); }

JsonMap entry(const char* type, int version, int size = 1) {
  // The hash is the version padded with zeros to 32 digits, so it changes whenever the version
  // does.
  return {{"type", type}, {"version", version}, {"hash", fmt::format("{:032}", version)}, {"s", size}};
}

std::string noteOf(const std::string& bundle) {
  // The bundle must be loaded already; the empty fallback covers only a missing note inside it.
  return AssetBundleHelper::Instance().GetAssetBundleByName(bundle)->LoadText("note.txt").value_or("");
}

/// Gives the flag that its completion sets.
std::shared_ptr<bool> load(std::vector<std::string> names) {
  // The flag is shared with the completion, which may run after a caller has thrown the returned
  // pointer away.
  const auto done = std::make_shared<bool>();
  AssetBundleHelper::Instance().LoadAssetBundle(names, Enums::TypeLoading::None, false, [done] { *done = true; });
  return done;
}

TEST(Bundles, AreDownloadedAtStartThenCachedAndUpdatedByVersion) {
  Game game(Account::Veteran, Game::Until::NotStarted);
  const auto publish = [&](int version, const char* note) {
    game.Network().ReplaceBody("VersionCacheAndroid", JsonMap{{"extra", entry("init", version)}}.ToJson());
    game.Network().ReplaceBody(fmt::format("asset/Android/{}/extra", version), bundleWithNote(note));
  };
  game.PlayEarlierRun([&] {
    publish(1, "first");
    game.RunToHome();
    EXPECT_EQ(noteOf("extra"), "first");
  });

  // The version is unchanged, so this new body must not be fetched. The bundle is not in memory
  // after the start either, and loading it brings the cached "first".
  publish(1, "downloaded again");
  game.RunToHome();
  EXPECT_FALSE(AssetBundleHelper::Instance().CheckExistAssetBundle("extra"));
  load({"extra"});
  EXPECT_EQ(noteOf("extra"), "first");

  AssetBundleHelper::Instance().DestroyAssetByName("extra");
  // A higher version replaces the cached copy at the next start, and the number 2 is saved under
  // the bundle's name.
  publish(2, "second");
  Reload(game);
  EXPECT_EQ(noteOf("extra"), "second");
  EXPECT_EQ(GameUtilities::GetIntPref("extra", false), 2);
}

TEST(Bundles, ANewPlayerDownloadsNothingBeforeHome) {
  Game game(Account::New, [](Game& game) {
    game.Network().ReplaceBody("VersionCacheAndroid", JsonMap{{"extra", entry("init", 1)}}.ToJson());
  });
  // Even a bundle of type "init", which the veteran above got during the start, is left for later.
  EXPECT_EQ(game.Requests().Count("asset/Android/1/extra"), 0);
}

TEST(Bundles, TheDownloadBudgetTakesTheLargestPetsFirst) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  GameConfig::Configs = {{"game_data", JsonMap{{"limit_download", 100}, {"file_download", 20}}}};
  GameUtilities::SaveDataPref("current", 3, false);
  // Pets are taken by size until the budget of 100 is used up: 50 and 40 make 90, so 30 is still
  // taken, and 25 is not. "guild" is no pet, "current" already has version 3, and "shipped" is not
  // downloaded.
  const JsonMap manifest{{"pet/pet_3_1", entry("when_use", 1, 30)}, {"pet/pet_1_1", entry("when_use", 1, 50)},
                         {"pet/pet_2_1", entry("when_use", 1, 40)}, {"pet/pet_4_1", entry("when_use", 1, 25)},
                         {"guild", entry("when_use", 1, 90)},       {"current", entry("init", 3, 500)},
                         {"shipped", entry("in", 1, 500)}};
  AssetBundleHelper& bundles = AssetBundleHelper::Instance();
  bundles.SetFileObect(manifest);
  EXPECT_THAT(bundles.GetListAssetNeedDownLoad(), ElementsAre("pet/pet_1_1", "pet/pet_2_1", "pet/pet_3_1"));
  // The helper sees this change without being given the manifest again, since both share the same
  // map. The outdated bundle needs the whole 100, which leaves no room for pets.
  manifest.Set("current", entry("init", 4, 100));
  EXPECT_THAT(bundles.GetListAssetNeedDownLoad(), ElementsAre("current"));
}

TEST(Bundles, AnUnreachableHostSwitchesToTheBackup) {
  Game game(Account::Veteran, Game::Until::NotStarted);
  game.ExpectLoggedError("error Cannot connect");
  SetInRegion(game, "url_asset_bk", "http://backup/mirror/");
  // The start is run twice, before and after the alert, so the manifest has to be answered each
  // time.
  game.Network().ReplaceBody("VersionCacheAndroid", JsonMap{{"extra", entry("init", 1)}}.ToJson()).Always();
  game.Network().Fail("asset/Android/1/extra").Always();
  game.Network().ReplaceBody("mirror/Android/1/extra", bundleWithNote("mirrored"));
  EXPECT_EQ(RunToAlert(game), Localised("connection_error"));
  // Confirming the alert starts again, now from the backup host, the only one with a working
  // answer for the bundle.
  game.ConfirmAlert();
  game.RunToHome();
  EXPECT_EQ(noteOf("extra"), "mirrored");
}

TEST(Bundles, ThePrivateCopyStandsInButAFailedOneIsNotKept) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  game.ExpectLoggedError("error HTTP/1.1 500");
  game.ExpectLoggedError("error HTTP/1.1 404");
  AssetBundleHelper& bundles = AssetBundleHelper::Instance();
  bundles.SetFileObect({{"a", entry("when_use", 1)}, {"b", entry("when_use", 1)}, {"../c", entry("when_use", 1)}});
  // The first answer fails and the next one succeeds, so the bundle arrives although its first
  // request did not.
  game.Network().ReplaceBody("asset/Android/1/a", "", 500);
  game.Network().ReplaceBody("asset/Android/1/a", bundleWithNote("private"));
  const auto first = load({"../c", "a"});
  const auto second = load({"a"});
  game.WaitUntil([&] { return *second; });
  EXPECT_EQ(noteOf("a"), "private");
  bundles.DestroyAssetByName("a");
  load({"a"});
  game.Settle();
  EXPECT_EQ(noteOf("a"), "private");
  EXPECT_EQ(game.Requests().Count("asset/Android/1/a"), 3);
  // A name that climbs out of its folder is never requested, and it does not keep "a" in the same
  // list from loading.
  EXPECT_EQ(game.Requests().Count("asset/Android/1/../c"), 0);

  const auto failing = load({"b"});
  const auto waiting = load({"b"});
  game.Settle();
  EXPECT_EQ(game.AlertText(), Localised("connection_error"));
  EXPECT_FALSE(*failing);
  // The second caller is released although the download failed. A completed load therefore does
  // not prove that the bundle is there.
  EXPECT_TRUE(*waiting);
  EXPECT_FALSE(bundles.CheckExistAssetBundle("b"));
  // No version is saved for the failed bundle, so it still counts as not downloaded.
  EXPECT_EQ(GameUtilities::GetIntPref("b", false), 0);
}

// An answer that opens a screen from a bundle still to be downloaded: the request's overlay stays up through the
// download and until the screen is there, and comes down once nothing holds it.
TEST(Bundles, AScreenFromARequestsAnswerLoadsBehindTheRequestsOverlay) {
  Game game(Account::Veteran);
  AssetBundleHelper& bundles = AssetBundleHelper::Instance();
  bundles.SetFileObect({{"a", entry("when_use", 1)}});
  game.Network().ReplaceBody("asset/Android/1/a", bundleWithNote("screen")).delay = 3;
  LoadingController& loading = LoadingController::Instance();
  const auto loaded = std::make_shared<bool>();
  ServiceHelper::Instance().Waited().OnGetDataMailBox([loaded](const std::string&) {
    // The completion records whether the overlay was up at the moment it ran, which could not be
    // seen from outside afterwards.
    AssetBundleHelper::Instance().LoadAssetBundle({"a"}, Enums::TypeLoading::Waiting, true,
                                                  [loaded] { *loaded = LoadingController::Instance().CheckWating(); });
  });
  const int showing = loading.WaitShowing();
  bool alwaysUp = true;
  game.WaitUntil(
      [&] {
        // Checked at every poll, because a single look at the end would miss an overlay that
        // closed and opened again; that would also change WaitShowing.
        alwaysUp = alwaysUp && loading.CheckWating() && loading.WaitShowing() == showing;
        return bundles.CheckExistAssetBundle("a");
      },
      10s, "the download");
  game.Settle();
  EXPECT_TRUE(alwaysUp) << "one showing from the request to the screen";
  EXPECT_TRUE(*loaded) << "up when the screen comes";
  game.Wait(1s);
  EXPECT_FALSE(loading.CheckWating()) << "down with nothing holding it";
  EXPECT_EQ(noteOf("a"), "screen");
}

TEST(Bundles, TheEndOfABattleUnloadsPetsAndEffects) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  AssetBundleHelper& bundles = AssetBundleHelper::Instance();
  for (const char* name : {"home", "pet/pet_1032_1", "pet/pet_x_1", "effect/gp_pet_7_1"}) {
    bundles.AddAssetBundle(name, Bundle::FromBytes(name, bundleWithNote("")));
  }
  bundles.DestroyAssetGamePlay();
  // Only "home" remains. Of the bundles that went, just 1032 is listed: "x" is not a number, and
  // the effect bundle is not a pet's own.
  EXPECT_EQ(bundles.ParseDicToListTesting().size(), 1);
  EXPECT_THAT(GameStatic::LIST_PET_UNLOADED, ElementsAre(1032));
}

TEST(RemotePictures, AreKeptAndFailAsTheirKindDoes) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  std::vector<bool> received;
  const auto note = [&](const Sprite& picture) { received.push_back(static_cast<bool>(picture)); };
  const auto run = [&](Routine loader) {
    received.clear();
    Routines::Start(std::move(loader));
    game.Settle();
    // The result is a copy of the flags; an empty list means that the callback was not called at
    // all.
    return received;
  };
  game.Network().ReplaceBody("asset/event_texture/sale.jpg", R"(<svg width="4" height="4"></svg>)");
  EXPECT_THAT(run(AssetURLHelper::LoadTextureEvent("sale", note)), ElementsAre(true));
  // Only sale.jpg has been given an answer, and the picture kept from the first call serves this
  // one too.
  EXPECT_THAT(run(AssetURLHelper::LoadTextureEventPNG("sale", note)), ElementsAre(true));
  EXPECT_THAT(run(AssetURLHelper::LoadTextureEventSeason("missing", note)), ElementsAre(false));
  // An unknown avatar stays silent, while a missing event picture above calls back with an empty
  // one.
  EXPECT_THAT(run(ImagePetHelper::LoadPetAvatar(1, "unheard_of", note)), ElementsAre());

  game.Requests().Clear();
  // This name would lead out of the picture folder, so the loader reports failure without sending
  // a request.
  EXPECT_THAT(run(AssetURLHelper::LoadTextureEvent("../../user/token?", note)), ElementsAre(false));
  EXPECT_TRUE(game.Requests().All().empty());
}

}  // namespace
}  // namespace vorn
