// The router's openers of the item and text tooltips.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/constants/name_prefab_constant.h"
#include "ui/tooltips/tooltip_item_controller.h"
#include "ui/tooltips/tooltip_text_controller.h"

namespace vorn {
namespace {

constexpr const char* kBundle = "tooltip_item";

}  // namespace

// The callback captures copies of the arguments, since they are references that may be gone by the
// time the screen has opened. The registration comes first, so that the opener finds the screen's
// options in place.
void MainGameController::ShowTooltipItem(const std::string& type, const JsonMap& value, const std::string& note,
                                         const Shared<ParamTooltip>& options) {
  const ScreenSource source{{kBundle}, NamePrefabConstant::TooltipGeneralItem};
  ScreenRegistry::Register(tooltipItemController, {.counted = false});
  OpenScreen(tooltipItemController, source, [=](TooltipItemController& tooltip, bool) {
    // `InitData` does not show the tooltip itself, unlike the text tooltip's `OnShow`.
    tooltip.SetActive(true);
    tooltip.InitData(type, value, note, options);
  });
}

void MainGameController::ShowTooltipText(const std::string& content, Vec2 position, bool showPanel) {
  const ScreenSource source{{kBundle}, NamePrefabConstant::TooltipText};
  // Closing by way of the router runs `HideTooltipText`, so the tooltip's own cleanup in
  // `OnHideTooltip` is not passed over.
  ScreenRegistry::Register(tooltipTextController,
                           {.close = RouterStep(&MainGameController::HideTooltipText), .counted = false});
  OpenScreen(tooltipTextController, source,
             [=](TooltipTextController& tooltip, bool) { tooltip.OnShow(content, position, showPanel); });
}

void MainGameController::HideTooltipText() {
  // Hiding may be asked for before the tooltip was ever opened, when there is no controller yet;
  // then nothing happens.
  if (tooltipTextController) tooltipTextController->OnHideTooltip();
}

SCREEN_WITHOUT_ROUTE(TooltipItemController, "a tap on an item of a screen",
                     {"BagItem", {"BagItemLayout/Shelf/Inset/GridList/Viewport/Content/GeneralItem"}})
SCREEN_WITHOUT_ROUTE(TooltipTextController, "a press on a screen's mark of more information",
                     {"SummonPet", {"SummonPetLayout/cgMain/transPanelBallInfo/ProgressBonus/txtInfoBonus"}})

}  // namespace vorn
