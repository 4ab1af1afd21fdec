#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/basic_module.h"
#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "engine/scene/camera.h"
#include "engine/scene/input.h"
#include "engine/scene/stage.h"
#include "tests/support/game.h"
#include "ui/rewards/general_item.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

MainGameController& router() { return MainGameController::Instance(); }

/// The node that a tap at `hit` goes to: the nearest, at or above it, that takes pointer events.
Ref<Node> tapTaker(Ref<Node> hit) {
  for (; hit; hit = hit->Parent()) {
    for (const Ref<Component>& component : hit->Components()) {
      if (component->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(component.Get())) return hit;
    }
  }
  return {};
}

/// The gift's item card and the card, milestone or button under it that takes taps of its own.
struct GiftOnButton {
  Ref<GeneralItem> gift;
  Ref<Node> button;
};

/// Each button that shows a gift's item card in reach, with the first such card. What lies on a whole screen, such as
/// a backdrop, is no button.
std::vector<GiftOnButton> giftsOnButtons() {
  const float screen = Screen::Size().x * Screen::Size().y;
  std::vector<GiftOnButton> found;
  for (const Ref<Node>& root : Stage::Roots()) {
    if (!root->ActiveSelf()) continue;
    for (const Ref<GeneralItem>& gift : root->GetAllInChildren<GeneralItem>()) {
      const Ref<Node> button = gift->GetNode()->Parent() ? tapTaker(gift->GetNode()->Parent()) : nullptr;
      if (!button || button->ScreenRect().width * button->ScreenRect().height > screen / 4) continue;
      const Ref<Node> hit = Input::HitTest(gift->GetNode()->ScreenRect().Center());
      if (!hit || !hit->IsInside(button)) continue;
      const bool known = std::ranges::any_of(found, [&](const GiftOnButton& other) { return other.button == button; });
      if (!known) found.push_back({gift, button});
    }
  }
  return found;
}

/// A point at which a tap goes to the button itself, beside its gifts.
std::optional<Vec2> rimOf(const Ref<Node>& button) {
  const Rect rect = button->ScreenRect();
  constexpr float kStep = 4;
  for (float y = rect.y + 1; y < rect.Max().y; y += kStep) {
    for (float x = rect.x + 1; x < rect.Max().x; x += kStep) {
      const Ref<Node> hit = Input::HitTest({x, y});
      if (hit && tapTaker(hit) == button && !hit->GetInParent<GeneralItem>()) return Vec2{x, y};
    }
  }
  return std::nullopt;
}

bool tooltipShown(Game& game) { return game.IsShown("TooltipGeneralItem"); }

/// A claim shows what it gave in the floating pop-ups of received gifts.
bool giftReceived(Game& game) { return game.IsShown("PopupGift"); }

struct Tally {
  int claimed = 0;
  int tooltips = 0;
};

/// A tap on the middle of the gift claims what it lies on, when that can be claimed, and otherwise opens the gift's
/// tooltip. What can be claimed is told by a tap beside the gift, which claims then.
void tapTheMiddleOfEachGift(Game& game, const std::string& screen, Tally& tally) {
  for (const auto& [gift, button] : giftsOnButtons()) {
    if (!gift || !button || !button->ActiveInTree()) continue;
    const std::string where = fmt::format("{} on {}", button->Path(), screen);
    game.TapMiddle(gift);
    game.WaitUntil([&] { return tooltipShown(game) || giftReceived(game); }, 5s,
                   "a claim or a tooltip from the middle of a gift of " + where);
    game.Settle();
    if (giftReceived(game)) {
      ++tally.claimed;
      game.Wait(500ms);
      EXPECT_FALSE(tooltipShown(game)) << "the middle of a gift of " << where << " claimed it and opened a tooltip";
      game.WaitUntil([&] { return !giftReceived(game); }, 10s, "the gift's pop-ups to go");
      game.Settle();
      continue;
    }
    ++tally.tooltips;
    game.Back();
    game.WaitUntil([&] { return !tooltipShown(game); }, 5s, "the tooltip to close");
    const std::optional<Vec2> rim = rimOf(button);
    if (!rim) continue;
    game.TapAt(*rim);
    game.Settle();
    game.Wait(500ms);
    EXPECT_FALSE(giftReceived(game)) << where
                                     << " claims at its edge, but the middle of its gift opened the gift's tooltip";
    game.WaitUntil([&] { return !giftReceived(game); }, 10s, "the gift's pop-ups to go");
  }
}

/// Ready a minute after the start, the next timed gift waits and is then ready on the home screen.
void timedGiftInAMinute(Game& game) {
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    account.GetDictionary("features")
        .GetDictionary("gift_time")
        .Set("next", 0)
        .Set("ready_at", static_cast<int64_t>(Driver::kStartUtc + 60));
  });
}

struct Visit {
  std::string name;
  std::function<void(Game&)> open;
};

/// The screens that show gifts on what a tap claims, each left again with the back key.
std::vector<Visit> visits() {
  const auto tapAndWait = [](const char* button, const char* shown) {
    return [=](Game& game) {
      game.Tap(button);
      game.WaitFor(shown);
    };
  };
  const auto byRouter = [](std::function<void()> open) {
    return [=](Game& game) {
      open();
      game.Wait(2s);
    };
  };
  return {
      {"the town, with the timed gift waiting", [](Game&) {}},
      {"the check-in", tapAndWait("BtnCheckin", "CheckInVer2Layout/btnClose")},
      {"the seven-day check-in", tapAndWait("EventLeft/ButtonSevenDay", "CheckInSevenDay/btnClose")},
      {"the anniversary check-in", byRouter([] { router().ShowCheckInAnniversary(); })},
      {"the video gifts", tapAndWait("VideosAds", "VideoAdsController/btnWatch")},
      {"the treasure wheel",
       [](Game& game) {
         game.Tap("ButtonEventAccumulate");
         game.WaitFor("EventRechargeLayout/transParentEvent");
         game.Tap("EventRechargeLayout/toggTreasureWheel");
       }},
      {"the summon chess", byRouter([] { router().ShowEventSummonChess(); })},
      {"the treasure hunting", byRouter([] { router().ShowEventTreasureHunting(); })},
      {"the dice board", byRouter([] { router().ShowEventSantaGift(); })},
      {"the yolo", byRouter([] { router().ShowEventYolo(); })},
      {"the town, with the timed gift ready",
       [](Game& game) {
         game.WaitUntil([&] { return game.IsShown("btnGift/transNotify"); }, 70s, "the timed gift to be ready");
       }},
  };
}

bool showsAScreen() {
  return std::ranges::any_of(MainGameController::QueueModule,
                             [](const Ref<BasicModule>& screen) { return screen && screen->ActiveInTree(); });
}

TEST(GiftTaps, TheMiddleOfAGiftOnWhatATapClaimsClaimsItOrOpensTheGiftsTooltip) {
  Game game(Account::Veteran, timedGiftInAMinute);
  Tally tally;
  for (const Visit& visit : visits()) {
    visit.open(game);
    game.Settle();
    tapTheMiddleOfEachGift(game, visit.name, tally);
    for (int press = 0; press < 4 && showsAScreen(); ++press) {
      game.Back();
      game.Wait(1s);
    }
  }
  EXPECT_GT(tally.claimed, 0);
  EXPECT_GT(tally.tooltips, 0);
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_TIME), 1) << "the ready timed gift is claimed from its middle";
}

}  // namespace
}  // namespace vorn
