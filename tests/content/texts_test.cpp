#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/support/game.h"

namespace vorn {
namespace {

/// The keys that the source gives to `call` as a whole literal.
std::vector<std::string> literalKeys(const std::string& source, const std::string& call) {
  std::vector<std::string> keys;
  for (size_t at = source.find(call); at != std::string::npos; at = source.find(call, at + 1)) {
    const size_t first = at + call.size();
    const size_t end = source.find('"', first);
    if (source[end + 1] == ')' || source[end + 1] == ',') keys.push_back(source.substr(first, end - first));
  }
  return keys;
}

TEST(Content, EveryKeyThatTheCodeNamesHasAText) {
  Game game;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Driver::SourceRoot() + "/src")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ostringstream source;
    source << std::ifstream(entry.path()).rdbuf();
    for (const char* call : {"Localised(\"", "SetKey(\""}) {
      for (const std::string& key : literalKeys(source.str(), call)) {
        EXPECT_NE(Localised(key), key) << "in " << entry.path();
      }
    }
  }
}

/// The English texts, by key, of the sandbox's text files; a list gives each of its texts under its own key.
void forEachEnglishText(const std::function<void(const std::string& key, const std::string& text)>& visit) {
  const std::function<void(const std::string&, const JsonValue&)> walk = [&](const std::string& key,
                                                                             const JsonValue& value) {
    if (value.IsText()) return visit(key, value.ToString());
    if (value.IsList()) {
      for (const JsonValue& item : value.AsList()) walk(key, item);
    }
    if (value.IsMap()) {
      for (const auto& [name, item] : value.AsMap()) walk(std::string(name), item);
    }
  };
  for (const auto& entry : std::filesystem::directory_iterator(Driver::SourceRoot() + "/sandbox/data/texts/en")) {
    std::ostringstream file;
    file << std::ifstream(entry.path()).rdbuf();
    walk("", JsonValue::Parse(file.str()));
  }
}

// "from 1 prizes": a count is put where the text reads the same whatever it is, such as after a colon.
TEST(Content, NoTextPutsACountBeforeAPluralNoun) {
  // Their placeholders are names and levels, not counts.
  const std::set<std::string> kNotCounts = {"branch_cannot_join", "vip_privilege"};
  const std::set<std::string> kVerbs = {"has", "is", "was", "s"};
  const std::regex tag("<[^>]*>");
  const std::regex counted(R"(\{\d\}%? ?([a-z]+)(?: ([a-z]+))?)");
  forEachEnglishText([&](const std::string& key, const std::string& text) {
    if (kNotCounts.contains(key)) return;
    const std::string plain = std::regex_replace(text, tag, "");
    for (std::sregex_iterator match(plain.begin(), plain.end(), counted), end; match != end; ++match) {
      for (int word = 1; word <= 2; ++word) {
        const std::string next = (*match)[word];
        EXPECT_TRUE(next.empty() || !next.ends_with('s') || kVerbs.contains(next)) << key << ": " << text;
      }
    }
  });
}

}  // namespace
}  // namespace vorn
