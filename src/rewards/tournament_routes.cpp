// The launcher's operations for the tournament screen.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/game_utilities.h"
#include "net/http/service_helper.h"
#include "net/wait_hold.h"
#include "rewards/event_tournament_controller.h"

namespace vorn {

// Runs in three steps, each started by the one before: the server's answer, the loading of its
// pictures, then the opening of the screen. The screen gets the answer's raw text, not the parsed
// map.
void Dev2Module::ShowEventTournament() {
  ServiceHelper::Instance().Waited().OnGetDataEventTournament([](const std::string& result) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    // A refusal ends the operation here: no picture is loaded, no close handler is added and no
    // screen opens.
    if (answer.GetInt("code") != 1) return;
    const JsonMap data = answer.GetDictionary("data");
    std::vector<std::string> pictures;
    for (const char* key : {"texture_background", "texture_event"}) {
      // An empty name is left out, so the list holds from zero to two names.
      if (!data.GetString(key).empty()) pictures.push_back(data.GetString(key));
    }
    // The callback below keeps its own copy of this reference, since it can run after this one has
    // returned.
    const Ref<Dev2Module> launcher = MainGameController::Instance().dev2Module;
    // The answer's wait goes on through the pictures and the screen's load.
    launcher->LoadListTextureEventSeason(pictures, [launcher, result, hold = WaitHold::Join()] {
      MainGameController& router = MainGameController::Instance();
      EventTournamentController::OnClose += Bind(&router, &MainGameController::ShowHome);
      OpenScreen(launcher->EventTournament,
                 {{"event_tournament"}, "EventTournamentLayout", Enums::TypeLoading::Waiting, launcher->GetNode()},
                 [result](EventTournamentController& screen, bool) { screen.Init(result); });
      router.HideHandFocusHome();
    });
  });
}

void Dev2Module::HideEventTournament() { EventTournament.Hide(); }

SCREEN_ROUTE(EventTournament, EventTournamentController,
             [] { MainGameController::Instance().dev2Module->ShowEventTournament(); })

}  // namespace vorn
