#pragma once

// All of the GameExtension namespace that needs no scene; the rest is in utilities/views.h and timer_controller.h.
// The typed reads are members of JsonMap and JsonValue.

#include "core/utilities/collections.h"
#include "core/utilities/parsing.h"
#include "core/utilities/text.h"
#include "core/vorn_logger.h"
