#pragma once

#include "engine/anim/tween.h"
#include "engine/scene/reflection.h"

namespace vorn {

/// So that a template can name a curve of a component's field: animationCurve="outCubic".
ENUM_NAMES(Ease,
           "linear inSine outSine inOutSine inQuad outQuad inOutQuad inCubic outCubic inOutCubic inQuart outQuart "
           "inOutQuart inQuint outQuint inOutQuint inExpo outExpo inOutExpo inCirc outCirc inOutCirc inBack outBack "
           "inOutBack inElastic outElastic inOutElastic inBounce outBounce inOutBounce")

}  // namespace vorn
