/*
 * Looks up texts in tables that map a key to its translations, masks listed words in messages, and
 * merges per-language files into the tables. The lookups read the current language from
 * LanguageSetting at each call, so a switch takes effect without touching the tables. Merging
 * files the new texts under that same setting, which must therefore already name the language of
 * the texts.
 */
#include "boot/language_helper.h"

#include <algorithm>

#include "core/constants/game_constants.h"
#include "core/utilities/text.h"
#include "core/vorn_logger.h"

namespace vorn {
namespace {

constexpr const char* kEnglish = "en";

std::string englishText(const JsonMap& entry, std::string_view key) {
  return entry.FindString(kEnglish).value_or(std::string(key));
}

// An empty translation counts as missing here. With "vi" set, an entry of "vi": "" and "en":
// "Shop" gives "Shop", while translation() below gives the empty text.
std::string nonEmptyTranslation(const JsonMap& table, std::string_view key) {
  const JsonMap entry = table.GetDictionary(key);
  std::string text = entry.GetString(LanguageHelper::LanguageSetting);
  return text.empty() ? englishText(entry, key) : text;
}

std::string translation(const JsonMap& table, std::string_view key) {
  const JsonMap entry = table.GetDictionary(key);
  return entry.FindString(LanguageHelper::LanguageSetting).value_or(englishText(entry, key));
}

void mergeCurrentLanguage(std::string_view operation, JsonMap& table, const JsonMap& texts) {
  LanguageHelper::DicLoaded.insert(LanguageHelper::LanguageSetting);
  const auto merge = [&] {
    // The table is a reference to the static member, so a map created here stays in place for
    // later lookups.
    if (!table) table = JsonMap::New();
    for (const auto& [key, text] : texts) {
      // An existing entry is kept and gains one language, so translations merged earlier survive.
      // A text already there for the current language is overwritten.
      if (!table.GetDictionary(key)) table.Set(key, JsonMap::New());
      table.GetDictionary(key).Set(LanguageHelper::LanguageSetting, text.ToString());
    }
  };
  PerfomanceHelper::CheckPerformance(operation, merge, LanguageHelper::LanguageSetting, 0);
}

/// The length in bytes of the word at the start of the text, whatever its letter case; 0 when it is not there.
size_t lengthOfWordAt(std::string_view text, std::string_view upperCaseWord, int characters) {
  const std::string start = Utf8::Substring(text, 0, characters);
  // Returns the size of the original piece, not of the upper-case word, because a letter's two
  // cases can differ in byte length.
  return Utf8::ToUpper(start) == upperCaseWord ? start.size() : 0;
}

std::string maskWord(std::string_view text, std::string_view word) {
  const std::string upperCaseWord = Utf8::ToUpper(word);
  const int characters = Utf8::Length(word);
  std::string masked;
  while (!text.empty()) {
    // An empty word gives length 0 at every position, so the loop copies the text unchanged and
    // still ends.
    if (const size_t length = lengthOfWordAt(text, upperCaseWord, characters)) {
      masked += GameConstants::BAD_WORD;
      // Skips the whole match, so overlapping ones are not masked twice: "aa" in "aaa" masks two
      // letters and leaves the last.
      text.remove_prefix(length);
    } else {
      const std::string character = Utf8::Substring(text, 0, 1);
      masked += character;
      text.remove_prefix(character.size());
    }
  }
  return masked;
}

}  // namespace

std::string LanguageHelper::GetTextByKey(std::string_view key, Enums::FormatLocalized) {
  std::string text = nonEmptyTranslation(dataLanguage, key);
  // A text equal to its key may be a real one, such as "OK" under "OK", so the English entry is
  // checked before the key is recorded.
  if (text == key && !MissingKeys.contains(key) && !dataLanguage.GetDictionary(key).FindString(kEnglish)) {
    MissingKeys.emplace(key);
  }
  return text;
}

std::string LanguageHelper::GetTextLocalNotificationByKey(std::string_view key, Enums::FormatLocalized) {
  return nonEmptyTranslation(dataLocalNotification, key);
}

std::string LanguageHelper::GetTooltipByKey(std::string_view key) { return translation(dataTooltip, key); }

std::string LanguageHelper::GetStoryByKey(std::string_view key) { return translation(dataStory, key); }

std::string LanguageHelper::GetSkillDetail(std::string_view key) { return translation(dataSkillDetail, key); }

std::vector<std::string> LanguageHelper::GetHelpByModule(std::string_view key) {
  const JsonMap entry = dataHelp.GetDictionary(key);
  const JsonList page = entry.GetList(LanguageSetting);
  return (page.IsNullOrEmpty() ? entry.GetList(kEnglish) : page).ToStrings();
}

std::string LanguageHelper::GetLanguageAsset() {
  // With "vi" set this gives "vi"; a language outside the list, such as "fr", gives "en".
  return std::ranges::count(LANGUAGE_ASSET, LanguageSetting) > 0 ? LanguageSetting : kEnglish;
}

std::string LanguageHelper::CheckBadWord(std::string_view message) {
  std::string masked(message);
  // Each word is searched in the result of the previous one, so list order matters: with "ab"
  // before "abc", the text "abc" ends as the mask followed by "c".
  for (const JsonValue& word : listBadWord) masked = maskWord(masked, word.ToString());
  return masked;
}

void LanguageHelper::AddDataV2(const JsonMap& texts) {
  mergeCurrentLanguage("AddDataV2", dataLanguage, texts);
  VornLogger::Log("dataLanguage " + dataLanguage.ToJson());
}

void LanguageHelper::AddSkillDetailV2(const JsonMap& texts) {
  mergeCurrentLanguage("AddSkillDetailV2", dataSkillDetail, texts);
}

}  // namespace vorn
