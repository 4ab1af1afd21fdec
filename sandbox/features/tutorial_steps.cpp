// How far the player has come in the tutorial, skipping it, and the reward for its scripted fight.

#include "sandbox/feature.h"
#include "sandbox/features/tutorial_gifts.h"

namespace vorn::sandbox {
namespace {

constexpr int kFinished = -1;
constexpr int kFightGiftStep = 1;

JsonValue saveStep(Request& request) {
  // Stored as sent. While it holds -1, the finished mark, answerStep and skipTutorial refuse.
  request.Player().Document().Set("step_newbie", request.Int("step"));
  return JsonMap::New();
}

JsonValue skipTutorial(Request& request) {
  const Account player = request.Player();
  Require(player.Info().GetBool("pass_newbie_another_sv") && player.Document().GetInt("step_newbie") != kFinished);
  // Set before the grant, so a repeated request fails the check above.
  player.Document().Set("step_newbie", kFinished);
  player.Grant(TableMap("tutorial_gifts").GetDictionary("skipped"));
  return JsonMap::New();
}

JsonValue payForFight(Request& request) {
  const Account player = request.Player();
  const JsonMap gift = TableMap("tutorial_gifts").GetDictionary("fight");
  // A repeated request gets an empty gift instead of a refusal.
  return JsonMap{{"gift", TakeTutorialGift(player, kFightGiftStep) ? player.Grant(gift) : JsonMap::New()}};
}

const Routes kRoutes{
    Signed(UrlConstant::UPDATE_STEP_TUTORIAL, saveStep),
    Signed(UrlConstant::PASS_NEWBIE, skipTutorial),
};
// This command is not among the routes above: the object registers payForFight under step 1, and
// answerStep in tutorial_gifts.cpp calls it.
const TutorialGift kFightGift{kFightGiftStep, payForFight};

}  // namespace
}  // namespace vorn::sandbox
