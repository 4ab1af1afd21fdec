#pragma once

// All of the GameUtilities namespace that needs no scene; the rest is in utilities/scene.h and timer_controller.h.

#include "core/encrypt_extension.h"
#include "core/utilities/assets.h"
#include "core/utilities/device.h"
#include "core/utilities/elements.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/regions.h"
#include "core/utilities/settings.h"
