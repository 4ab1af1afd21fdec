#include "ui/popups/gem_purchase.h"

#include <optional>
#include <utility>

#include "core/constants/gift_key.h"
#include "core/player/user_info.h"
#include "ui/rewards/gift_reveal.h"

namespace vorn::GemPurchase {
namespace {

/// The price of the order whose answer is being handled, while it is.
std::optional<int64_t> answering;

/// The player's gems that the answer's balance stands for: the gems that reveals hold are counted in it already.
ClampedLong balanceShown(const JsonMap& data) { return data.GetLong(GiftKey::GEM) - GiftReveal::GemsHeld(); }

}  // namespace

Action<const std::string&> Priced(int64_t gems, Action<const std::string&> onAnswer) {
  return [gems, onAnswer, holds = onAnswer.HoldOwners()](const std::string& result) {
    const std::optional<int64_t> outer = std::exchange(answering, gems);
    struct Restore {
      std::optional<int64_t> outer;
      ~Restore() { answering = outer; }
    } restore{outer};
    onAnswer(result);
  };
}

int64_t Cost(const JsonMap& data) {
  if (answering) return *answering;
  if (!data.ContainsKey(GiftKey::GEM)) return 0;
  return (UserInfo::Gem.Value() - balanceShown(data)).Value();
}

void Charge(const JsonMap& data, const std::string& module, const std::string& item) {
  if (answering) {
    UserInfo::RemoveGem(SaturatedCast<int>(*answering), module, item);
  } else if (data.ContainsKey(GiftKey::GEM)) {
    UserInfo::SpendGemDownTo(balanceShown(data), module, item);
  }
}

}  // namespace vorn::GemPurchase
