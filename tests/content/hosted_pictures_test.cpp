#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/json.h"
#include "tests/support/driver/driver.h"

namespace vorn {
namespace {

/// A key of a game table whose texts name pictures that the client fetches from the asset host.
struct PictureKey {
  const char* table;
  const char* key;
  /// Where the client looks for it, under the host's "asset/", and the ending that it gives the name.
  const char* folder;
  const char* extension;
};

constexpr PictureKey kPictureKeys[] = {
    {"banner", "item_banner", "event_texture", ".jpg"},
    {"offers", "name_texture", "event_texture", ".jpg"},
    {"hero_packages", "name_texture", "event_texture", ".png"},
    {"new_pet_event", "name_texture", "event_texture", ".png"},
    {"tournament_ranking", "texture_background", "event_season", ".png"},
    {"tournament_ranking", "texture_event", "event_season", ".png"},
    {"summon", "bg", "boost_pet_texture", ".png"},
};

/// Every text under the key, at any depth; an empty one names no picture.
void collect(const JsonValue& value, const std::string& key, std::vector<std::string>& names) {
  if (value.IsList()) {
    for (const JsonValue& item : value.AsList()) collect(item, key, names);
  }
  if (!value.IsMap()) return;
  for (const auto& [name, item] : value.AsMap()) {
    if (name == key && item.IsText()) names.push_back(item.ToString());
    collect(item, key, names);
  }
}

TEST(Content, TheAssetHostHasEveryPictureThatATableNames) {
  const std::filesystem::path data = Driver::SourceRoot() + "/sandbox/data";
  for (const PictureKey& picture : kPictureKeys) {
    std::ostringstream text;
    text << std::ifstream(data / "tables" / (std::string(picture.table) + ".json")).rdbuf();
    std::vector<std::string> names;
    collect(JsonValue::Parse(text.str()), picture.key, names);
    EXPECT_FALSE(names.empty()) << picture.table << " names no " << picture.key;
    for (const std::string& name : names) {
      if (name.empty()) continue;
      const std::filesystem::path file = data / "asset" / picture.folder / (name + picture.extension);
      EXPECT_TRUE(std::filesystem::is_regular_file(file)) << picture.table << " names " << file;
    }
  }
}

}  // namespace
}  // namespace vorn
