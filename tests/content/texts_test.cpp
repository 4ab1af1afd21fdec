#include <filesystem>
#include <fstream>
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

}  // namespace
}  // namespace vorn
