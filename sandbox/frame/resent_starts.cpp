#include "sandbox/frame/resent_starts.h"

#include "sandbox/frame/clock.h"

namespace vorn::sandbox {

bool IsStartSentAgain(int64_t paidAt) { return Now() - paidAt <= kResentStartWindow; }

}  // namespace vorn::sandbox
