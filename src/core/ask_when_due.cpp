/*
 * Remembers whether the previous answer was due, and refuses a second due one in a row.
 */
#include "core/ask_when_due.h"

#include <utility>

namespace vorn {

bool AskWhenDue::Allows(int secondsLeft) {
  const bool due = secondsLeft <= 0;
  // Answers of 5, 0, 0, 3, 0 give yes, yes, no, yes, yes.
  return !std::exchange(askedWhileDue, due) || !due;
}

}  // namespace vorn
