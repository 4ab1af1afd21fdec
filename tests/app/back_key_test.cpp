// Where the back key goes from the screens that another screen opens in place of itself, or inside itself.

#include <gtest/gtest.h>

#include <functional>

#include "app/main_game_controller.h"
#include "pets/house/pet_house_controller.h"
#include "pets/house/pet_house_item.h"
#include "tests/support/game.h"
#include "tests/support/town_walk.h"

namespace vorn {
namespace {

void openPetHouse(Game& game) { game.TapAndSettle("PetHouse/Button"); }

/// A way to an inner screen, and the screen that the back key leaves open there; none for the town.
struct InnerScreen {
  const char* name;
  std::function<void(Game&)> reach;
  const char* backTo;
};

void PrintTo(const InnerScreen& screen, std::ostream* out) { *out << screen.name; }

class BackFrom : public testing::TestWithParam<InnerScreen> {};

TEST_P(BackFrom, AnInnerScreenGoesWhereItsOwnCloseGoes) {
  Game game;
  CloseWithEscape(game, "the town");
  GetParam().reach(game);
  ASSERT_FALSE(OpenScreens::Now().Empty());
  game.Back();
  game.Settle();
  game.Wait(1s);
  if (const char* screen = GetParam().backTo) {
    EXPECT_TRUE(game.IsShown(screen)) << "the back key from " << GetParam().name << " leaves " << screen << " open";
    EXPECT_FALSE(MainGameController::Instance().homeController->HomeIsActive()) << "the town stays behind " << screen;
  } else {
    EXPECT_TRUE(OpenScreens::Now().Empty()) << testing::PrintToString(OpenCountedScreens());
    EXPECT_TRUE(MainGameController::Instance().homeController->HomeIsActive());
  }
}

INSTANTIATE_TEST_SUITE_P(
    , BackFrom,
    testing::Values(
        // The pet house closes as the summon screen opens, and the exchange screen once it has its data; each of
        // them closes to the town.
        InnerScreen{"SummonFromThePetHouse",
                    [](Game& game) {
                      openPetHouse(game);
                      game.TapAndSettle("btnGetPet");
                    },
                    nullptr},
        InnerScreen{"ExchangeFromThePetHouse",
                    [](Game& game) {
                      openPetHouse(game);
                      game.TapAndSettle("btnExchangPet");
                    },
                    nullptr},
        // The world map closes the campaign, whether or not a lobby is open over it.
        InnerScreen{"CampaignMapFromTheLobby",
                    [](Game& game) {
                      game.TapAndSettle("Campaign/Button");
                      game.WaitFor("buttonMap");
                      game.Wait(1s);
                      game.TapAndSettle("buttonMap");
                    },
                    nullptr},
        // The VIP screen's way back from its shop is that of its own opening, here the lobby's, whatever an earlier
        // opening from the town left undone.
        InnerScreen{"CashShopOfTheLobbysVipAfterTheTownsVip",
                    [](Game& game) {
                      game.TapAndSettle("VipIconTitle");
                      game.WaitFor("VipLayout/btnShop");
                      game.Back();
                      game.Settle();
                      game.TapAndSettle("Campaign/Button");
                      game.WaitFor("buttonMap");
                      game.Wait(1s);
                      game.TapAndSettle("vipBadge");
                      game.TapAndSettle("VipLayout/btnShop");
                      ASSERT_TRUE(game.IsShown("CashShopLayout"));
                    },
                    "buttonMap"},
        // The stats are a part of the pet's screen, which closes back to the pet house that opened it.
        InnerScreen{"PetStatsFromThePetHouse",
                    [](Game& game) {
                      openPetHouse(game);
                      const Ref<PetHouseController> house = game.Get<PetHouseController>();
                      game.TapAndSettle(house->GetSelectPetFrameById(5005)->TransformImagePet());
                      game.WaitFor("btnInfoPet");
                      game.TapAndSettle("btnInfoPet");
                      ASSERT_TRUE(game.IsShown("infoHeart"));
                    },
                    "PetHouseLayout"}),
    [](const testing::TestParamInfo<InnerScreen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
