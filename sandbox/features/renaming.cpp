// Changing a character's name.

#include "core/utilities/text.h"
#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr int kNameTaken = -2;
constexpr int kLaterFee = 100;
/// In characters, as the client counts.
constexpr int kShortestName = 4;
constexpr int kLongestName = 16;

/// A name is taken by whoever holds it on the same server.
const DocumentLookup kNames = Account::Lookup("$.info.full_name", /*onServer=*/true);

JsonValue rename(Request& request) {
  const Account player = request.Player();
  const std::string& name = request.Text("full_name");
  const int length = Utf8::Length(name);
  Require(length >= kShortestName && length <= kLongestName, "invalid_name");
  if (!DocumentsHolding(kNames, player.ServerId(), name).empty()) Refuse("change_name_duplicate", kNameTaken);
  player.Charge("gem", player.Info().GetInt("rename_fee"));
  player.Info().Set("full_name", name).Set("rename_fee", kLaterFee);
  return JsonMap{{"rename_fee", kLaterFee}};
}

const Routes kRoutes{
    Signed(UrlConstant::USER_RENAME, rename)
        .Within(BodyBytes::kText)
        .Spends({{"full_name", "Renamed"}}, {{"op", "merge"}, {"json", R"({"info": {"rename_fee": 100}})"}})};

}  // namespace
}  // namespace vorn::sandbox
