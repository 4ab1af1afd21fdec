/*
 * Answers the tutorial's gift command by passing each request to the handler registered for its
 * "step", and counts per player which steps have paid.
 */
#include "sandbox/features/tutorial_gifts.h"

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

// The map is created on first use, because TutorialGift objects register during static
// initialization, whose order across source files is not fixed.
std::map<int, Route::Handler>& handlers() {
  static std::map<int, Route::Handler> byStep;
  return byStep;
}

JsonValue answerStep(Request& request) {
  const auto found = handlers().find(request.Int("step"));
  Require(found != handlers().end() && request.Player().Document().GetInt("step_newbie") != -1);
  return found->second(request);
}

const Routes kRoutes{Signed(UrlConstant::GET_GIFT_TUTORIAL, answerStep)};

}  // namespace

TutorialGift::TutorialGift(int step, Route::Handler handler) { handlers()[step] = std::move(handler); }

bool TakeTutorialGift(const Account& player, int step) {
  return Increase(player.State("tutorial_gifts"), std::to_string(step)) == 1;
}

}  // namespace vorn::sandbox
