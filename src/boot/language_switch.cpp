// The part of LanguageHelper that loads files.

#include "app/main_game_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/language_helper.h"
#include "boot/start_up/text_files.h"
#include "core/constants/file_contants.h"
#include "core/constants/prefs_constant.h"
#include "core/utilities/settings.h"
#include "core/vorn_logger.h"
#include "engine/base/log.h"
#include "net/wait_hold.h"

namespace vorn {
namespace {

using TextAction = Action<const std::string&>;

// Chooses what a file holds: key to text for one language, which is merged in, or a whole table,
// which replaces the present one.
bool filesArePerLanguage() { return MainGameController::Instance().USE_LOAD_LANGUAGE_V2; }

// Catches the parse error here, so actions chained after the parse still run. A file that does not
// parse, or is no map, never reaches the taker, and the table keeps its old texts.
void parseFile(const std::string& text, void (*take)(const JsonMap&), const char* settingEmptiedOnFailure) {
  try {
    const JsonMap file = JsonValue::Parse(text).AsMap();
    if (!file) throw JsonError("the file holds no map");
    take(file);
  } catch (const JsonError& error) {
    GameUtilities::SaveDataPref(settingEmptiedOnFailure, "", false);
    Log::Debug("{}", GameExtension::TraceOf(error));
  }
}

// The first action is a copy that gets the second appended, so the completion runs after the table
// has been filled.
TextAction oneAfterTheOther(TextAction first, const TextAction& second) { return first += second; }

}  // namespace

void LanguageHelper::UpdateLanguage(const std::string& language, TextAction onCompleteLanguage,
                                    TextAction onCompleteSkillDetail) {
  // Set before loading, because the merge files the texts under this language. Until they arrive,
  // lookups fall back to English.
  LanguageSetting = language;
  if (DicLoaded.contains(language)) {
    // Both completions run within this call, before it returns, and no overlay is shown.
    onCompleteLanguage("");
    onCompleteSkillDetail("");
    return;
  }
  // The player waits for both tables: each completion holds the overlay until it has run, or is dropped unrun.
  const WaitHold overlay = WaitHold::Show();
  // The appended action does nothing when run; its captured copy of the overlay is what matters.
  const auto holding = [overlay](TextAction complete) { return complete += [overlay](const std::string&) {}; };
  onCompleteLanguage = holding(std::move(onCompleteLanguage));
  onCompleteSkillDetail = holding(std::move(onCompleteSkillDetail));
  AssetBundleHelper& files = AssetBundleHelper::Instance();
  // The downloaded and the cached route both end in the same completion, so the caller need not
  // know which was taken.
  files.InitLanguage(oneAfterTheOther(&initLanguageConfig, onCompleteLanguage),
                     oneAfterTheOther(&parseLanguage, onCompleteLanguage));
  files.InitSkillDetail(oneAfterTheOther(&initSkillDetailConfig, onCompleteSkillDetail),
                        oneAfterTheOther(&parseSkillDetail, onCompleteSkillDetail));
}

void LanguageHelper::initLanguageConfig(const std::string& text) {
  Log::Debug("initLanguageConfig {}", text);
  // Caches the raw text before parsing; if parsing then fails, parseFile empties the matching
  // setting.
  TextFiles::Cache(FileContants::LANGUAGE_CONFIG, text);
  parseLanguage(text);
}

void LanguageHelper::parseLanguage(const std::string& text) {
  parseFile(text, &TakeLanguageFile, PrefsConstant::ASSET_LANGUAGE);
}

void LanguageHelper::initSkillDetailConfig(const std::string& text) {
  TextFiles::Cache(FileContants::SKILL_DETAIL, text);
  parseSkillDetail(text);
}

void LanguageHelper::parseSkillDetail(const std::string& text) {
  parseFile(text, &TakeSkillDetailFile, PrefsConstant::ASSET_SKILL_DETAIL);
}

void LanguageHelper::TakeLanguageFile(const JsonMap& file) { filesArePerLanguage() ? AddDataV2(file) : SetData(file); }

void LanguageHelper::TakeSkillDetailFile(const JsonMap& file) {
  filesArePerLanguage() ? AddSkillDetailV2(file) : SetDataSkillDetail(file);
}

}  // namespace vorn
