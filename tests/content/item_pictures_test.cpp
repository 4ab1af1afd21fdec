// Every kind of item has a picture of its own, so that two kinds are never told apart by their name alone.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/files.h"
#include "tests/support/driver/driver.h"

namespace vorn {
namespace {

constexpr const char* kItemPicture = "goods_";
// The tiles behind the pictures come in a few colours and are shared on purpose.
constexpr const char* kTile = "goods_tile_";

TEST(ItemPictures, NoTwoKindsOfItemShareOne) {
  const std::string table = *Files::Read(Driver::SourceRoot() + "/content/art/items.xml");
  const std::regex row(R"re(<(\w+)\s+name="([^"]+)"([^>]*?)/>)re");
  std::map<std::string, std::vector<std::string>> kindsByLook;
  for (auto match = std::sregex_iterator(table.begin(), table.end(), row); match != std::sregex_iterator(); ++match) {
    const std::string look = (*match)[1].str() + (*match)[3].str();
    std::istringstream names((*match)[2].str());
    for (std::string name; names >> name;) {
      if (name.starts_with(kItemPicture) && !name.starts_with(kTile)) kindsByLook[look].push_back(name);
    }
  }
  ASSERT_GT(kindsByLook.size(), 50u);
  for (const auto& [look, kinds] : kindsByLook) {
    EXPECT_EQ(kinds.size(), 1u) << testing::PrintToString(kinds) << " look alike: " << look;
  }
}

}  // namespace
}  // namespace vorn
