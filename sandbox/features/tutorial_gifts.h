#pragma once

#include "sandbox/frame/request.h"

namespace vorn::sandbox {

/// Declares the answer to one "step" of "newbie/gift", the command that several screens use during the tutorial.
struct TutorialGift {
  TutorialGift(int step, Route::Handler handler);
};

/// True only the first time for each step, so that a tutorial that is resumed goes on without paying twice.
bool TakeTutorialGift(const Account& player, int step);

}  // namespace vorn::sandbox
