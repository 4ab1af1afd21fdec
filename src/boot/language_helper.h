#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "boot/localised.h"
#include "core/enums.h"
#include "core/json.h"
#include "engine/base/action.h"

namespace vorn {

/// Every text that the player sees, by key and language. A lookup never fails: a missing translation falls back to
/// English, and an unknown key comes back as it is.
struct LanguageHelper {
  /// The languages that have pictures and videos of their own.
  static constexpr std::array LANGUAGE_ASSET = {"vi", "en"};

  /// The languages whose per-language files have been merged in.
  static inline std::set<std::string> DicLoaded;
  static inline std::string LanguageSetting;

  // Key to language code to text; in `dataHelp`, to a list of paragraphs.
  static inline JsonMap dataLocalNotification;
  static inline JsonMap dataLanguage;
  static inline JsonMap dataHelp;
  static inline JsonMap dataTooltip;
  static inline JsonMap dataStory;
  static inline JsonMap dataSkillDetail;
  static inline JsonList listBadWord;
  /// The keys of `GetTextByKey` that have no text, each once: a text that shows one shows a raw key.
  static inline std::set<std::string, std::less<>> MissingKeys;

  // In these two an empty translation also falls back to English. The style leaves the text unchanged.
  static std::string GetTextByKey(std::string_view key, Enums::FormatLocalized style = {});
  static std::string GetTextLocalNotificationByKey(std::string_view key, Enums::FormatLocalized style = {});

  static std::string GetTooltipByKey(std::string_view key);
  static std::string GetStoryByKey(std::string_view key);
  static std::string GetSkillDetail(std::string_view key);
  /// Empty when the module has no help page.
  static std::vector<std::string> GetHelpByModule(std::string_view key);
  static std::string GetLanguageAsset();

  /// The message with every listed word masked, in any letter case and also inside longer words.
  static std::string CheckBadWord(std::string_view message);

  /// Switches the language when each has files of its own, and loads them behind the waiting overlay if need be. The
  /// caller hides the overlay once both completions have run.
  static void UpdateLanguage(const std::string& language, Action<const std::string&> onCompleteLanguage,
                             Action<const std::string&> onCompleteSkillDetail);

  // The init forms take a downloaded file, and cache it; the parse forms take a cached one.
  static void initLanguageConfig(const std::string& text);
  static void parseLanguage(const std::string& text);
  static void initSkillDetailConfig(const std::string& text);
  static void parseSkillDetail(const std::string& text);

  // These merge the texts of the current language, given as key to text.
  static void AddDataV2(const JsonMap& texts);
  static void AddSkillDetailV2(const JsonMap& texts);

  // These take a parsed file in the form that the game is set to use.
  static void TakeLanguageFile(const JsonMap& file);
  static void TakeSkillDetailFile(const JsonMap& file);

  static void SetData(JsonMap table) { dataLanguage = std::move(table); }
  static void SetDataLocalNotification(JsonMap table) { dataLocalNotification = std::move(table); }
  static void SetDataHelp(JsonMap table) { dataHelp = std::move(table); }
  static void SetDataTooltip(JsonMap table) { dataTooltip = std::move(table); }
  static void SetDataStory(JsonMap table) { dataStory = std::move(table); }
  static void SetDataSkillDetail(JsonMap table) { dataSkillDetail = std::move(table); }
  static void SetBadWord(JsonList words) { listBadWord = std::move(words); }
  static JsonMap GetDataTooltip() { return dataTooltip; }
  static JsonMap GetDataHelp() { return dataHelp; }
  static JsonMap GetDataSkillDetail() { return dataSkillDetail; }
};

}  // namespace vorn
