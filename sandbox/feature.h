#pragma once

// All that a file of handlers needs; see README.md.

#include "core/constants/url_constant.h"
#include "core/json.h"
#include "sandbox/frame/account.h"
#include "sandbox/frame/clock.h"
#include "sandbox/frame/dice.h"
#include "sandbox/frame/refusal.h"
#include "sandbox/frame/reported_battles.h"
#include "sandbox/frame/request.h"
#include "sandbox/frame/signals.h"
#include "sandbox/frame/store.h"
#include "sandbox/frame/tables.h"
