// Compiled by itself by a test and part of no program, hence not a .cpp file: a clamped number turns plain only by a
// named step, so that the first form does not compile and the second does.
#include "core/clamped.h"

#ifdef BY_ITS_VALUE
int plain = vorn::ClampedInt{}.Value();
#else
int plain = vorn::ClampedInt{};
#endif
