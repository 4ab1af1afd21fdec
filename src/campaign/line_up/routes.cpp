/*
 * Opens the two line-up screens on behalf of PopupController and answers its questions about the
 * single-team one. Each Show method registers its screen, then opens it from the shared line-up
 * bundle with a function that passes the arguments to the popup's InitData.
 */
#include "app/screen_opener.h"
#include "boot/localised.h"
#include "campaign/line_up/popup_line_up.h"
#include "campaign/line_up/popup_line_up_team.h"
#include "core/constants/name_asset_bundle.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// Both screens come from the same bundle and hang below the popup controller's node; only the
// template differs.
ScreenSource lineUpSource(const char* templateName) {
  return {.bundles = {NameAssetBundle::LINEUP},
          .templateName = templateName,
          .parent = PopupController::Instance().GetNode()};
}

}  // namespace

void PopupController::ShowLineUp(Action<const JsonMap&> onDone, const std::string& titleKey,
                                 const std::string& buttonKey, const JsonMap& defenceTeam,
                                 const std::string& branchFilter, const std::string& module, int ticketCost,
                                 int starLimit, const std::vector<std::string>& restrictedBranches,
                                 const JsonMap& passRequirement) {
  // The arguments are gathered into one value that the opening function copies, so it does not
  // depend on how long the caller's references live. The title and the button label are translated
  // here, so the popup gets finished text and not keys.
  const PopupLineUp::Request request{.HandleOkay = std::move(onDone),
                                     .title = Localised(titleKey),
                                     .okayLabel = Localised(buttonKey),
                                     .dataTeamDef = defenceTeam,
                                     .branchFilter = branchFilter,
                                     .module = module,
                                     .costTicket = ticketCost,
                                     .limitStar = starLimit,
                                     .restrictBranch = restrictedBranches,
                                     .dataRequirePass = passRequirement};
  ScreenRegistry::Register(popupLineUp, {.counted = false, .main = true});
  OpenScreen(popupLineUp, lineUpSource("PopupLineUp"),
             [request](PopupLineUp& popup, bool) { popup.InitData(request); });
}

void PopupController::ShowLineUpTeam3(Action<const RealtimeObject&, int> onDone, const RealtimeObject& lineUp,
                                      const RealtimeObject& turns, int starLimit) {
  ScreenRegistry::Register(popupLineUpTeam, {.counted = false, .main = true});
  OpenScreen(popupLineUpTeam, lineUpSource("PopupLineUpTeam"),
             [=](PopupLineUpTeam& popup, bool) { popup.InitData(onDone, lineUp, turns, starLimit); });
}

// Without a single-team popup the power reads 0. The three-team popup has no part in this figure.
int PopupController::GetCurrentPowerPointTeam() const { return popupLineUp ? popupLineUp->CurrentPowerPointTeam : 0; }

void PopupController::ResetData() {
  // Resets the single-team popup if there is one, and otherwise does nothing.
  if (popupLineUp) popupLineUp->ResetValue();
}

SCREEN_WITHOUT_ROUTE(PopupLineUp, "a mode's lobby, to set the team before a battle",
                     {"Tower", {"MainGameController/Canvas/Node/btnStart"}})
SCREEN_WITHOUT_ROUTE(PopupLineUpTeam, "the lobby of a mode that fights with three teams",
                     {"ClubWar", {"ClubWarController/transformController/Middle/Start/btnStart"}})

}  // namespace vorn
