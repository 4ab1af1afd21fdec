// The router's opener of the forge.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "home/info_user.h"
#include "pets/forge/forge_equip_manager.h"

namespace vorn {
namespace {

constexpr int kTopBarOrder = 100;

}  // namespace

void MainGameController::ShowForgeEquip() {
  // Queued before OpenScreen, because InitData runs OnComplete while the screen is opening. The
  // forge takes the handlers out as it runs them, so adding them at every opening does not pile up
  // those that have run.
  ForgeEquipManager::OnComplete += Bind(this, [this] {
    InfoUser::ClearAction();
    ShowInfoUserVer2(kTopBarOrder, /*inHome=*/false);
  });
  ForgeEquipManager::OnClose += Bind(this, &MainGameController::ShowInfoUserInHome);
  const auto open = [this](ForgeEquipManager& forge, bool) {
    forge.SetActive(true);
    forge.InitData();
    // Home is hidden last, when the forge is already active and filled, so there is no empty
    // moment between the two.
    HideHome();
  };
  ScreenRegistry::Register(forgeEquipManager, {.counted = false});
  OpenScreen(forgeEquipManager,
             {{NameAssetBundle::FORGE_EQUIP, NameAssetBundle::TOOLTIP_ITEM}, NamePrefabConstant::ForgeEquipLayout},
             Bind(this, open));
}

SCREEN_ROUTE(ForgeEquip, ForgeEquipManager, [] { MainGameController::Instance().ShowForgeEquip(); })

}  // namespace vorn
