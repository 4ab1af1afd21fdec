/*
 * Registers the two components that the header defines, all of it inline.
 */
#include "ui/widgets/screen_resolution_helper.h"

namespace vorn {

REGISTER_COMPONENT(ScreenResolutionHelper)
REGISTER_COMPONENT(PrintAwake)

}  // namespace vorn
