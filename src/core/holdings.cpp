#include "core/holdings.h"

#include <fmt/format.h>

#include "core/utilities/parsing.h"

namespace vorn {

void RefuseCountBeyondWidth(std::string_view holding, int64_t held, int64_t amount) {
  GameUtilities::RefuseAnswer(fmt::format("{} beyond its width: {} + {}", holding, held, amount));
}

}  // namespace vorn
