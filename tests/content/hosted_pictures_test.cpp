#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/config/item_data.h"
#include "core/json.h"
#include "core/utilities/records.h"
#include "engine/scene/node.h"
#include "tests/support/driver/driver.h"
#include "ui/rewards/gift_manager.h"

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

/// Every text and every key, at any depth.
void collectWords(const JsonValue& value, std::set<std::string>& words) {
  if (value.IsText()) words.insert(value.ToString());
  if (value.IsList()) {
    for (const JsonValue& item : value.AsList()) collectWords(item, words);
  }
  if (!value.IsMap()) return;
  for (const auto& [name, item] : value.AsMap()) {
    words.insert(name);
    collectWords(item, words);
  }
}

JsonValue readTable(const std::filesystem::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return JsonValue::Parse(text.str());
}

TEST(Content, TheAssetHostHasEveryPictureThatATableNames) {
  const std::filesystem::path data = Driver::SourceRoot() + "/sandbox/data";
  for (const PictureKey& picture : kPictureKeys) {
    std::vector<std::string> names;
    collect(readTable(data / "tables" / (std::string(picture.table) + ".json")), picture.key, names);
    EXPECT_FALSE(names.empty()) << picture.table << " names no " << picture.key;
    for (const std::string& name : names) {
      if (name.empty()) continue;
      const std::filesystem::path file = data / "asset" / picture.folder / (name + picture.extension);
      EXPECT_TRUE(std::filesystem::is_regular_file(file)) << picture.table << " names " << file;
    }
  }

  // A season item's picture comes from the host, framed and unframed, wherever the item is shown: a price, a gift or
  // a counter of an event's shop.
  const Driver driver;
  Node::Create("Gifts")->Add<GiftManager>();
  int seasonItems = 0;
  for (const auto& table : std::filesystem::directory_iterator(data / "tables")) {
    std::set<std::string> words;
    collectWords(readTable(table.path()), words);
    for (const std::string& word : words) {
      const Shared<ItemData> item = GameUtilities::GetItemDataByKey(word);
      if (!item || !item->IsSeasonItem) continue;
      ++seasonItems;
      for (const char* ending : {".png", "_no_frame.png"}) {
        const std::filesystem::path file = data / "asset/event_season" / (word + ending);
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << table.path().filename() << " names " << file;
      }
    }
  }
  EXPECT_GT(seasonItems, 0);
}

}  // namespace
}  // namespace vorn
