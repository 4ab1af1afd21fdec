#pragma once

#include <cstdint>

#include "core/clamped.h"

namespace vorn::sandbox {

/// How long after a paid start the same start, sent again, is taken for one whose answer the client lost, in every
/// mode: one that the client fights by itself and reports, and one that a zone hosts and sells before it opens it. The
/// client sends it again within seconds, or as its player taps again past the connection alert; a start that comes
/// later, as one after a battle that was left unreported, is a new battle and pays again. A start sent again does not
/// move the window on, so that repeating it cannot keep a battle free.
inline constexpr int kResentStartWindow = 2 * 60;

/// Whether a start of the same battle now is one sent again for the start that paid at that time.
bool IsStartSentAgain(int64_t paidAt);
inline bool IsStartSentAgain(ClampedLong paidAt) { return IsStartSentAgain(paidAt.Value()); }

}  // namespace vorn::sandbox
