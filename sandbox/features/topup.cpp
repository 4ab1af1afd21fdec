// "vorn/topup", the one command that credits a store purchase, whatever the feature that sells the product.

#include <algorithm>

#include "core/app_settings.h"
#include "sandbox/feature.h"
#include "sandbox/features/store_products.h"
#include "sandbox/frame/registry.h"

namespace vorn::sandbox {
namespace {

/// The only store whose receipts this server takes. Its receipts are not signed, so their form and uniqueness are all
/// that is checked.
constexpr const char* kTestStore = "test";
// One document per transaction id; a filled one marks a purchase already credited.
constexpr const char* kTransactions = "store_transactions";

struct Receipt {
  std::string transactionId;
  std::string productKey;
};

std::string applicationId() { return AppSettings::Values.GetDictionary("build").GetString("application_id"); }

// One to three digits: "p8" and "p120" pass, "p", "P8" and "p1234" do not.
bool isProductKey(const std::string& key) {
  return key.size() > 1 && key.size() <= 4 && key[0] == 'p' &&
         std::all_of(key.begin() + 1, key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Receipt readReceipt(const std::string& text) {
  // Stays null when the text cannot be parsed, so the check below refuses it like any other bad
  // receipt.
  JsonMap receipt;
  try {
    receipt = JsonValue::Parse(text).AsMap();
  } catch (const JsonError&) {
  }
  Require(receipt && receipt.GetString("Store") == kTestStore, "invalid_receipt");
  const JsonValue transaction = receipt.Get("TransactionID");
  const JsonValue product = receipt.Get("ProductID");
  // A number is refused rather than turned into text. The id must not be empty, since it names the
  // transaction's document.
  Require(transaction.IsText() && product.IsText() && !transaction.ToString().empty(), "invalid_receipt");
  const std::string prefix = applicationId() + ".";
  const std::string productId = product.ToString();
  Require(productId.starts_with(prefix) && isProductKey(productId.substr(prefix.size())), "invalid_product");
  return {transaction.ToString(), productId.substr(prefix.size())};
}

// The first registered product that sells the key wins, so two features should not claim the same
// one.
const StoreProduct& seller(const std::string& key) {
  for (const StoreProduct& product : Registered<StoreProduct>()) {
    if (product.sells(key)) return product;
  }
  Refuse("product_not_sold");
}

JsonValue topUp(Request& request) {
  const Account player = request.Player();
  const Receipt receipt = readReceipt(request.Text("receipt"));
  const StoreProduct& product = seller(receipt.productKey);
  const JsonMap transaction = Document(kTransactions, receipt.transactionId);
  // The id alone decides, so a receipt is refused for every player once one has used it.
  if (!transaction.IsNullOrEmpty()) Refuse("OrderId Exists");

  const Credited credited = product.credit(player, receipt.productKey);
  // Filling the document is what blocks a repeat. It follows the credit, which may still refuse.
  transaction.Set("user", player.Id()).Set("product", receipt.productKey).Set("time", Now());
  AddVipPoints(player, credited.vipPoints);
  Raise(player, {Signal::kPaid, receipt.productKey, credited.gems});
  const JsonMap data{{"package_id", receipt.productKey}};
  // Merged last, so the feature's own values are laid over the answer.
  MergeMaps(data, credited.data);
  return data;
}

const Routes kRoutes{Signed(UrlConstant::VORN_VERIFY_IAP, topUp).Within(BodyBytes::kText)};

}  // namespace

void AddVipPoints(const Account& player, int points) {
  if (points <= 0) return;
  const JsonMap vip = ChildMap(player.Info(), "vip_data");
  const JsonList levels = TableMap("vip").GetList("config");
  int64_t most = 0;
  for (const JsonMap& level : levels.Maps())
    most = std::max<int64_t>(most, static_cast<int64_t>(level.GetInt("point_request")));
  // With 1000 points for the top level, 950 and 100 more make 1000, and the rest is dropped.
  const int64_t total = std::min<int64_t>(most, static_cast<int64_t>(vip.GetLong("vip_point") + points));
  vip.Set("vip_point", total);
  const JsonMap reached = ChildMap(vip, "progress_now");
  int level = 0;
  for (const JsonMap& row : levels.Maps()) {
    // Skips instead of stopping, so the rows may stand in any order.
    if (row.GetInt("point_request") > total) continue;
    level = std::max<int>(level, static_cast<int>(row.GetInt("vip")));
    const std::string key = std::to_string(row.GetInt("vip").Value());
    // Only levels without an entry are opened; a gift whose entry has since changed is not offered
    // again.
    if (!reached.ContainsKey(key)) reached.Set(key, "claim");
  }
  vip.Set("vip", level);
}

StoreProduct::StoreProduct(std::string key, Credit credit)
    : StoreProduct([key = std::move(key)](const std::string& asked) { return asked == key; }, std::move(credit)) {}

StoreProduct::StoreProduct(std::function<bool(const std::string& key)> sells, Credit credit)
    : sells(std::move(sells)), credit(std::move(credit)) {
  // Constructing a product is what puts it on sale. The registry keeps a copy, so both members
  // must be set by now.
  Registered<StoreProduct>().push_back(*this);
}

}  // namespace vorn::sandbox
