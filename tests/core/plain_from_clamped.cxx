// Compiled by itself by a test and part of no program, hence not a .cpp file: a clamped number, and a counter of the
// player's holdings, turn plain only by a named step, so that the form by a conversion does not compile and the form
// by the value does.
#include "core/clamped.h"
#include "core/holdings.h"

#if defined(FROM_A_COUNTER) && defined(BY_ITS_VALUE)
int plain = vorn::HeldCounter<int>{}.Value();
#elif defined(FROM_A_COUNTER)
int plain = vorn::HeldCounter<int>{};
#elif defined(BY_ITS_VALUE)
int plain = vorn::ClampedInt{}.Value();
#else
int plain = vorn::ClampedInt{};
#endif
