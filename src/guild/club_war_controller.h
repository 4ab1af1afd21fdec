#pragma once

#include "guild/club_war/club_war_controller.h"
