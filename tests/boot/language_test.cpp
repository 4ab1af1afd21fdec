/*
 * Checks the text tables, placeholder filling, word masking and language switching, mostly without
 * a running game. LanguageHelper keeps its tables, current language and missing keys in static
 * members, so the first test sets what it reads before it looks anything up. The last test runs a
 * whole game, because a switch downloads tables and its result has to reach a label that is
 * already on screen.
 */
#include <gtest/gtest-spi.h>

#include "boot/language_helper.h"
#include "boot/loading_controller.h"
#include "boot/localized_key.h"
#include "tests/boot/boot_fixture.h"

namespace vorn {
namespace {

TEST(Language, LookupsFallBackToEnglishAndThenToTheKey) {
  const JsonMap table = JsonValue::Parse(R"json({
    "full": {"en": "Hello", "vi": "Xin chào"}, "blank": {"en": "Bye", "vi": ""}, "english": {"en": "Yes"},
    "foreign": {"fr": "Oui"}, "broken": 5})json")
                            .AsMap();
  LanguageHelper::SetData(table);
  LanguageHelper::SetDataTooltip(table);
  // The Vietnamese list exists but is empty, and help treats that like a missing one: the English
  // list is expected below.
  LanguageHelper::SetDataHelp({{"tower", JsonMap{{"en", JsonList{"Climb", "Win"}}, {"vi", JsonList::New()}}}});
  LanguageHelper::LanguageSetting = "vi";
  LanguageHelper::MissingKeys.clear();
  // The columns are key, text and tooltip. The two lookups differ only on a blank translation: for
  // "blank" the text falls back to "Bye", while the tooltip stays empty.
  const char* cases[][3] = {{"full", "Xin chào", "Xin chào"}, {"blank", "Bye", ""},
                            {"english", "Yes", "Yes"},        {"foreign", "foreign", "foreign"},
                            {"broken", "broken", "broken"},   {"unknown", "unknown", "unknown"}};
  for (const auto& [key, text, tooltip] : cases) {
    EXPECT_EQ(LanguageHelper::GetTextByKey(key), text);
    EXPECT_EQ(LanguageHelper::GetTooltipByKey(key), tooltip);
  }
  EXPECT_THAT(LanguageHelper::GetHelpByModule("tower"), ElementsAre("Climb", "Win"));
  EXPECT_THAT(LanguageHelper::GetHelpByModule("unknown"), ElementsAre());
  // The loop asked for "foreign" before "broken" and for both twice, so the collection is sorted
  // and holds a key once.
  EXPECT_THAT(LanguageHelper::MissingKeys, ElementsAre("broken", "foreign", "unknown")) << "those without English";
}

TEST(Language, ATourPictureThatShowsARawKeyFails) {
  Game game;
  game.Show(R"(<Label key="tour_text_that_is_missing"/>)");
  testing::TestPartResultArray failures;
  {
    // The reporter catches the expected failure, which would otherwise fail this test. The inner
    // block ends its life before the assertions below, whose own failures must count.
    const testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    game.TourPicture("raw_key");
  }
  ASSERT_EQ(failures.size(), 1);
  EXPECT_THAT(failures.GetTestPartResult(0).message(), HasSubstr("tour_text_that_is_missing"));
}

TEST(Language, PlaceholdersWithoutAnArgumentStay) {
  // An inserted argument is not scanned again, so the "{0}" that replaces {1} stays, and doubled
  // braces give a literal "{0}".
  EXPECT_EQ(FillPlaceholders("{1} {0}{0} {2} {x} {{0}} {", {"a", "{0}"}), "{0} aa {2} {x} {0} {");
}

TEST(Language, BadWordsAreMaskedInAnyCaseAndInsideWords) {
  LanguageHelper::SetBadWord(JsonList{"bad", "", "đồ"});
  // The mask is five asterisks whatever the length of the word, and the empty entry matches
  // nothing.
  EXPECT_EQ(LanguageHelper::CheckBadWord("BAD sinBad ĐỒ ba"), "***** sin***** ***** ba");
}

TEST(Language, SwitchingLoadsALanguagesOwnFilesOnceAndRefreshesTexts) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  MainGameController::Instance().USE_LOAD_LANGUAGE_V2 = true;
  for (const std::string language : {"en", "vi"}) {
    GameStatic::ListRegionConfig[0].Set("version_dir_language_config/language_config_" + language, 1);
    GameStatic::ListRegionConfig[0].Set("version_dir_skill_detail/skill_detail_" + language, 1);
  }
  game.RunToHome();
  const Ref<Node> label = game.Show(R"(<Label component="LocalizedKey"/>)");
  label->Get<LocalizedKey>()->ChangeKey("user_banned", {"May"});
  game.Network().ReplaceBody("dir_language_config/language_config_vi", R"({"user_banned": "Cấm đến {0}"})");

  int completions = 0;
  const auto count = [&](const std::string&) { ++completions; };
  LanguageHelper::UpdateLanguage("vi", count, count);
  EXPECT_TRUE(LoadingController::Instance().CheckWating());
  game.WaitUntil([&] { return completions == 2; });
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating()) << "the switch's wait ends with its two tables";
  LocalizedManager::Instance().ChangeAllText();
  EXPECT_EQ(game.TextOf(label), "Cấm đến May");

  LanguageHelper::UpdateLanguage("en", count, count);
  // The count goes from 2 to 4 with no wait in between, so both callbacks for an already loaded
  // language run before the call returns.
  EXPECT_EQ(completions, 4);
  LocalizedManager::Instance().ChangeAllText();
  // ChangeKey got one argument, which fills {0}; {1} has none and stays visible.
  EXPECT_EQ(game.TextOf(label), "This account is banned until May.\nReason: {1}");
}

}  // namespace
}  // namespace vorn
