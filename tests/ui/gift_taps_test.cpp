// The sweep of the gifts that a tap claims: on the town and on every screen that a button of the town opens, with each
// tab of those screens, every card, milestone or timed gift that a tap claims (`ClaimsByTap`) is tapped on the middle
// of its gift. One that can be claimed sends its claim; one that cannot opens the gift's tooltip or does nothing. Each
// kind of such holder that the client has is claimed so at least once, so a screen or a holder added later is swept
// as soon as the town leads to it.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <set>

#include "core/constants/server_command.h"
#include "engine/scene/component_types.h"
#include "engine/scene/input.h"
#include "engine/scene/stage.h"
#include "engine/ui/toggle.h"
#include "tests/rewards/offer_flags.h"
#include "tests/support/game.h"
#include "tests/support/network/period_records.h"
#include "tests/support/registered_kinds.h"
#include "tests/support/town_walk.h"
#include "ui/rewards/claims_by_tap.h"
#include "ui/rewards/general_item.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

/// Every kind of holder that a tap claims, by the name of its class, as the register of components knows them.
std::set<std::string> holderKinds() {
  return RegisteredKinds([](const Component& sample) { return dynamic_cast<const ClaimsByTap*>(&sample) != nullptr; });
}

bool tooltipShown(Game& game) { return game.IsShown("TooltipGeneralItem"); }

/// A claim shows what it gave in the floating pop-ups of received gifts.
bool giftReceived(Game& game) { return game.IsShown("PopupGift"); }

class GiftSweep {
 public:
  explicit GiftSweep(Game& game) : game(game) {}

  /// Taps the middle of the gift of each holder in sight that has not been tapped yet.
  void TapEachGift(const std::string& where) {
    while (const Ref<ClaimsByTap> holder = nextHolder()) {
      tapped.push_back(holder->GetNode());
      tapGift(holder, where);
    }
  }

  /// Then taps each tab of the counted screens that are open, and the gifts that it shows.
  void TapEachGiftOnEachTab(const std::string& where) {
    TapEachGift(where);
    std::vector<Ref<Node>> tabs;
    const auto nextTab = [&]() -> Ref<Node> {
      for (const ScreenRegistry::Entry& entry : ScreenRegistry::All()) {
        if (!entry.role.counted || !entry.slot->IsOpen()) continue;
        for (const Ref<Toggle>& tab : entry.slot->GetNode()->GetAllInChildren<Toggle>()) {
          const Ref<Node> node = tab->GetNode();
          if (tab->Group() && !tab->IsOn() && std::ranges::find(tabs, node) == tabs.end() && game.CanTap(node))
            return node;
        }
      }
      return {};
    };
    while (const Ref<Node> tab = nextTab()) {
      tabs.push_back(tab);
      const std::string path = tab->Path();
      game.Tap(tab);
      game.Settle();
      game.Wait(1s);
      TapEachGift(fmt::format("{}, tab {}", where, path));
    }
  }

  /// The town's holders may be tapped again.
  void ForgetTheTown() {
    std::erase_if(tapped, [](const Ref<Node>& node) {
      return node && node->IsInside(MainGameController::Instance().homeController->GetNode());
    });
  }

  /// The kinds of holder that a tap on a gift claimed.
  std::set<const ComponentType*> claimed;
  int tooltips = 0;

 private:
  Ref<ClaimsByTap> nextHolder() const {
    for (const Ref<Node>& root : Stage::Roots()) {
      if (!root->ActiveSelf()) continue;
      for (const Ref<ClaimsByTap>& holder : root->GetAllInChildren<ClaimsByTap>()) {
        if (std::ranges::find(tapped, holder->GetNode()) != tapped.end() || !middleOfGift(holder)) continue;
        return holder;
      }
    }
    return {};
  }

  /// The middle of the holder's first gift, when a tap there reaches the holder: no other screen covers it, and it is
  /// not scrolled out of sight.
  static std::optional<Vec2> middleOfGift(const Ref<ClaimsByTap>& holder) {
    const Ref<GeneralItem> gift = holder->GetNode()->GetInChildren<GeneralItem>();
    if (!gift) return std::nullopt;
    const Vec2 middle = gift->GetNode()->ScreenRect().Center();
    const Ref<Node> hit = Input::HitTest(middle);
    if (!hit || !hit->IsInside(holder->GetNode())) return std::nullopt;
    return middle;
  }

  void tapGift(const Ref<ClaimsByTap>& holder, const std::string& where) {
    const std::string kind(ComponentTypes::Of(*holder).name);
    const std::string what = fmt::format("the gift of {} {} on {}", kind, holder->GetNode()->Path(), where);
    const bool claimable = holder->CanClaimByTap();
    const size_t sent = game.Requests().All().size();
    game.TapAt(*middleOfGift(holder));
    game.Settle();
    game.Wait(500ms);
    game.Settle();
    // The game's ping goes on its own clock.
    const auto& requests = game.Requests().All();
    const bool claimed = std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(sent), requests.end(),
                                     [](const auto& request) { return request.name != ServerCommand::PING_SERVER; });
    if (claimable) {
      EXPECT_TRUE(claimed) << "a tap on the middle of " << what << ", which can be claimed, sent no claim";
      EXPECT_FALSE(tooltipShown(game)) << "a tap on the middle of " << what << " opened its tooltip";
      if (claimed) this->claimed.insert(&ComponentTypes::Of(*holder));
    } else {
      EXPECT_FALSE(claimed) << "a tap on the middle of " << what << ", which cannot be claimed, sent "
                            << requests.back().name;
    }
    if (tooltipShown(game)) {
      ++tooltips;
      game.Back();
      game.WaitUntil([&] { return !tooltipShown(game); }, 5s, "the tooltip to close");
    }
    game.WaitUntil([&] { return !giftReceived(game); }, 10s, "the gift's pop-ups to go");
    game.Settle();
  }

  Game& game;
  std::vector<Ref<Node>> tapped;
};

/// An account of the sweep: what sets it up on top of what every account has, and the kinds of holder that it does not
/// show, with the reason.
struct GiftAccount {
  const char* name;
  std::function<void(const JsonMap&)> patch;
  std::map<std::string, std::string> absent;
};

void PrintTo(const GiftAccount& account, std::ostream* out) { *out << account.name; }

/// Every event runs; the next timed gift is ready a minute after the start; five videos have been watched today, and
/// the treasure hunt has been played long enough for its milestones.
void claimableEverywhere(const JsonMap& account) {
  const JsonMap features = account.GetDictionary("features");
  features.GetDictionary("gift_time").Set("next", 0).Set("ready_at", static_cast<int64_t>(Driver::kStartUtc + 60));
  if (!features.Get("treasure_hunting").IsMap()) features.Set("treasure_hunting", JsonMap::New());
  features.GetDictionary("treasure_hunting").Set("total_flip", 999);
  PeriodRecordToPatch(account, "video_gifts").Set("views", 5);
}

class GiftTaps : public testing::TestWithParam<GiftAccount> {};

TEST_P(GiftTaps, EachGiftThatCanBeClaimedIsClaimedByATapOnItsMiddle) {
  Game game(Account::Veteran, [](Game& game) {
    WithOffers({"all"})(game);
    game.Sandbox().PatchAccount([](const JsonMap& account) {
      claimableEverywhere(account);
      GetParam().patch(account);
    });
  });
  GiftSweep sweep(game);
  CloseWithEscape(game, "the town");
  sweep.TapEachGift("the town, with the timed gift waiting");
  game.WaitUntil([&] { return game.IsShown("btnGift/transNotify"); }, 70s, "the timed gift to be ready");
  sweep.ForgetTheTown();
  sweep.TapEachGift("the town, with the timed gift ready");
  TapEachButtonOfTheTown(game, [&](const std::string& button) {
    sweep.TapEachGiftOnEachTab("what " + button + " opened");
    CloseWithEscape(game, button);
  });

  for (const std::string& kind : holderKinds()) {
    if (GetParam().absent.contains(kind)) continue;
    const bool claimed = std::ranges::any_of(sweep.claimed, [&](const ComponentType* type) { return type->IsA(kind); });
    EXPECT_TRUE(claimed) << "no gift of a " << kind << " was claimed by a tap on its middle";
  }
  EXPECT_GT(sweep.tooltips, 0) << "the gifts that cannot be claimed open their tooltips";
}

class GiftTapsOfRoute : public testing::TestWithParam<ScreenRoute> {};

/// The same on every declared route of a screen, and on what each button of that screen opens.
TEST_P(GiftTapsOfRoute, EachGiftThatCanBeClaimedIsClaimedByATapOnItsMiddle) {
  const ScreenRoute& route = GetParam();
  Game game(Account::Veteran, [&](Game& game) {
    PrepareForRoute(game, route);
    game.Sandbox().PatchAccount(claimableEverywhere);
  });
  GiftSweep sweep(game);
  CloseWithEscape(game, "the town");
  if (!OpenRoute(game, route)) return;
  sweep.TapEachGiftOnEachTab(route.name);
  TapEachButtonOfTheRoute(game, route, [&](const std::string& button) {
    sweep.TapEachGiftOnEachTab(fmt::format("what {} on {} opened", button, route.name));
  });
}

INSTANTIATE_TEST_SUITE_P(Routes, GiftTapsOfRoute, testing::ValuesIn(ScreenRoutes::All()), RouteName);

/// The skill arena's track opens only at the weekend, from the arena's chooser rather than from the town, and its
/// slots can be claimed only after a win there; the skill arena's tour claims one by a tap.
constexpr std::pair<const char*, const char*> kSkillArenaTrack{
    "ArenaSkillItemProgress", "the skill arena's track, which the town does not lead to on a weekday"};

INSTANTIATE_TEST_SUITE_P(
    , GiftTaps,
    testing::Values(
        GiftAccount{"SecondCheckIn",
                    [](const JsonMap&) {},
                    {{"CheckInDayItem", "the first version of the check-in, which this account does not use"},
                     kSkillArenaTrack}},
        GiftAccount{"FirstCheckIn",
                    [](const JsonMap& account) {
                      account.GetDictionary("features").Set("check_in", JsonMap{{"version", 1}});
                    },
                    {{"CheckInItemVer2", "the second version of the check-in, which this account does not use"},
                     kSkillArenaTrack}}),
    [](const testing::TestParamInfo<GiftAccount>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
