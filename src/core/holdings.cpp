/*
 * Reads counts out of answers and reports those that cannot be applied. The width checks sit in
 * the header's templates; the functions here turn a failed check into a refused answer.
 */
#include "core/holdings.h"

#include <fmt/format.h>

#include "core/json.h"
#include "core/realtime_object.h"
#include "core/utilities/parsing.h"

namespace vorn {

HoldingCount ReadCount(const JsonValue& value) { return HoldingCount(value.ToLong().Value()); }

HoldingCount ReadCount(const JsonMap& answer, std::string_view key) { return ReadCount(answer.Get(key)); }

HoldingCount ReadCount(const RealtimeObject& message, std::string_view key) {
  return HoldingCount(message.GetLong(key).Value());
}

void RefuseCountBeyondWidth(std::string_view holding, int64_t held, int64_t amount) {
  GameUtilities::RefuseAnswer(fmt::format("{} beyond its width: {} + {}", holding, held, amount));
}

bool Spendable(std::string_view holding, SpendCount spend) {
  if (spend.Amount() >= 0) return true;
  GameUtilities::RefuseAnswer(fmt::format("{} spent by a negative count: {}", holding, spend.Amount()));
  return false;
}

// Note stores only the first count that does not fit, so one call reports one refusal, and a
// second call would report it again.
bool HoldingTrial::Passes() const {
  if (refusal) RefuseCountBeyondWidth(refusal->holding, refusal->held, refusal->amount);
  return !refusal;
}

}  // namespace vorn
