// The router's openers of the summon screen and of the rate-up list.

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "core/config/pet_boost_model.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/game_static.h"
#include "home/info_user.h"
#include "pets/summon/boost_pet_controller.h"
#include "pets/summon/summon_pet_manager.h"

namespace vorn {
namespace {

constexpr int kTopBarOrder = 100;

// Runs from SummonPetManager::OnStart, and gives the gold and gem buttons of the top bar actions
// that suit the summon screen.
void showSummonCounters() {
  MainGameController& router = MainGameController::Instance();
  const Action<> leaveForShop = [] {
    // Must come before HideSummon: it removes ShowInfoUserInHome from OnClose, so that closing on
    // the way to the shop does not bring back home's counters.
    SummonPetManager::OnClose.Clear();
    MainGameController::Instance().HideSummon();
  };
  // Drops the actions of the screen before, which would otherwise run along with the new ones.
  InfoUser::ClearAction();
  InfoUser::AddAction(InfoUser::Kind::Gold,
                      Bind(&router, &MainGameController::AddActionButtonGoldInModule, leaveForShop));
  InfoUser::AddAction(InfoUser::Kind::Gem, Bind(&router, &MainGameController::addActionButtonGemInHome, leaveForShop));
  router.ShowInfoUserVer2(kTopBarOrder, /*inHome=*/false);
}

void addSummonSounds() {
  SoundController::Instance().AddSoundFromBundle(
      AssetBundleHelper::Instance().GetAssetBundleByName(NameAssetBundle::SUMMON_PET));
}

std::vector<std::string> getListTextureBoostPet() {
  std::vector<std::string> names;
  for (const auto& [petId, boost] : GameStatic::ConfigPetBoost) {
    // Several boosts can share a background. Approved entries with backgrounds a, b and a give the
    // list a, b, so no picture is requested twice.
    const bool isListed = std::find(names.begin(), names.end(), boost->BgName) != names.end();
    if (boost->ApproveBoost() && !isListed) names.push_back(boost->BgName);
  }
  return names;
}

/// Only fills the picture cache.
Routine loadListTextureBoostPet(std::vector<std::string> listName, Action<> callback) {
  // Loads one picture after another, with an empty callback because nothing displays them here.
  // The list is held by value, as the coroutine outlives its caller. With an empty list the final
  // callback still runs.
  for (const std::string& name : listName) co_await AssetURLHelper::LoadTextureBoostPet(name, {});
  callback();
}

}  // namespace

void MainGameController::ShowSummonPet() {
  SummonPetManager::OnStart += showSummonCounters;
  // Assigned rather than added, so a handler left from an earlier opening is replaced.
  SummonPetManager::OnClose = Bind(this, &MainGameController::ShowInfoUserInHome);
  const ScreenSource source{.bundles = {NameAssetBundle::SUMMON_PET},
                            .templateName = NamePrefabConstant::SummonPetLayout,
                            .onLoaded = addSummonSounds};
  ScreenRegistry::Register(SummonPet, {.close = RouterStep(&MainGameController::HideSummon), .counted = false});
  // The screen is switched on before InitData fills it.
  OpenScreen(SummonPet, source, [](SummonPetManager& screen, bool) {
    screen.SetActive(true);
    screen.InitData();
  });
}

void MainGameController::HideSummon() {
  // Does nothing when the screen does not exist. Otherwise the screen closes itself through
  // CallCloseSummon, instead of merely being switched off here.
  if (SummonPet) SummonPet->CallCloseSummon();
}

// The list is filled as soon as it exists, and again when the pictures have arrived, unless it has been closed by then.
void MainGameController::ShowBoostPet(int order) {
  const auto refill = [this, order] {
    if (boostPetController.IsOpen()) boostPetController->InitData(order);
  };
  // Starts before the screen is opened, so pictures and screen can load side by side. If the
  // pictures are there first, the refill finds no open list and is skipped, and the fill below
  // finds them in the cache.
  StartRoutine(loadListTextureBoostPet(getListTextureBoostPet(), refill));
  const ScreenSource source{.bundles = {NameAssetBundle::BOOST_PET},
                            .templateName = NamePrefabConstant::BoostPetController,
                            .loading = Enums::TypeLoading::None};
  OpenScreen(boostPetController, source, [order](BoostPetController& list, bool) { list.InitData(order); });
}

// Routes call the same openers as the game does. The rate-up list gets -1, which keeps the sorting
// order of its template.
SCREEN_ROUTE(SummonPet, SummonPetManager, [] { MainGameController::Instance().ShowSummonPet(); })
SCREEN_ROUTE(BoostPet, BoostPetController, [] { MainGameController::Instance().ShowBoostPet(-1); })

SCREEN_WITHOUT_ROUTE(SummonPetEffectSpecialPiece, "the summon's reveal of a special piece",
                     {.untapped = "only a draw that gives a special piece reveals it, and taps do not choose the draw"})

}  // namespace vorn
