#pragma once

// The steps that every screen's opener is made of:
//
//   void MainGameController::ShowAltar() {
//     if (!PassesLevelGate("altar")) return;
//     AltarController::OnClose += Bind(this, &MainGameController::ShowHome);
//     ScreenRegistry::Register(altarController, {.close = RouterStep(&MainGameController::HideAltar), .counted =
//     false}); OpenScreen(altarController, {{"altar"}, "AltarController"}, [](AltarController& altar, bool created) {
//       altar.SetActive(true);
//       altar.InitData();
//     });
//   }

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "app/screen_ref.h"
#include "app/screen_registry.h"
#include "core/asking.h"
#include "core/enums.h"
#include "core/json.h"
#include "engine/base/action.h"
#include "net/wait_hold.h"

namespace vorn {

class SmartFoxBasic;

/// Where a screen comes from.
struct ScreenSource {
  /// The first holds the template.
  std::vector<std::string> bundles;
  std::string templateName;
  /// `None` loads without an overlay.
  Enums::TypeLoading loading = Enums::TypeLoading::Waiting;
  /// The central controller's node unless given.
  Ref<Node> parent;
  /// Runs when the bundles are in, before the screen is made.
  Action<> onLoaded;
};

class MainGameController;

/// An operation of the router, for a screen's role.
Action<> RouterStep(void (MainGameController::*step)());

/// False, after the "require_level" bubble, when the player's level is below that of the module.
bool PassesLevelGate(const std::string& moduleKey);

/// A request's callback that goes on with the parsed answer when its "code" is 1, and otherwise ends there: a command
/// sent `Waited()` takes its overlay down by itself.
Action<const std::string&> WhenAccepted(Action<const JsonMap&> next);

/// Makes a template of a loaded bundle into an object. When there is none, shows the connection-error alert instead.
Ref<Node> CloneScreen(const std::string& bundleName, const std::string& templateName, const Ref<Node>& parent);

/// Whether the town is what the player sees: its scene is loaded and no battle has been launched from it since.
bool TownHasTheWindow();

/// What a launch does once its lobby has made way: the battle is counted, so nothing asked for before it shows over it,
/// every open screen but those that stay for it gives way, with what stands on a `ShowingLayer`, and then the town's
/// bar. A screen that an answer from before it shows later, by whatever path, closes as it shows (`ScreenShowing`).
void GiveTheWindowToBattle();

/// Registers the slot unless it is known (see `ScreenRegistry`), loads the source's bundles, and then gives `adopt` the
/// new object, or none if the slot has been filled meanwhile. Nothing follows when the game has been reloaded or a
/// battle has been launched since the asking (`Asking`).
void CreateScreen(const ScreenSlot& slot, ScreenSource source, Action<const Ref<Node>&> adopt);

/// Calls `ready` with the screen: at once when it exists, and otherwise when it has been loaded and created; never
/// over a battle launched since the asking. `field` belongs to the central controller or a launcher, which outlive
/// every load.
template <class T>
void OpenScreen(ScreenRef<T>& field, ScreenSource source, std::type_identity_t<Action<T&, bool>> ready) {
  if (field) {
    if (Asking::Now().BattleCameSince()) return;
    return ready(*field.Get(), false);
  }
  CreateScreen(field, std::move(source), [&field, ready](const Ref<Node>& created) {
    if (created) field = created->Get<T>();
    ready(*field.Get(), static_cast<bool>(created));
  });
}

/// Holds the waiting overlay over the town while a realtime lobby opens.
WaitHold HoldTheTownForLobby();
/// Hands that hold to the lobby's connection, which keeps it until the answer that fills the lobby; dropped at once
/// when none is on its way.
void KeepTheTownHeldForLobby(WaitHold town, const Ref<SmartFoxBasic>& connection);
/// Whether the answer that fills a lobby on this connection is on its way.
bool LobbyAnswerComing(const Ref<SmartFoxBasic>& connection);

/// Opens a lobby that fills itself when its realtime login answers. Until then the town waits behind the overlay, on
/// every opening as behind the loader of the first, so that it opens nothing that the late lobby would cover; the
/// overlay goes down with that answer, or with the connection, or with the opening should the lobby not come. A lobby
/// that is still open is entered afresh, so that it logs in again, unless its answer is on its way: that of its login,
/// or of its return after a battle.
template <class T>
void OpenRealtimeLobby(ScreenRef<T>& field, ScreenSource source) {
  OpenScreen(field, std::move(source), [town = HoldTheTownForLobby()](T& lobby, bool created) {
    if (!created && lobby.ActiveSelf() && !LobbyAnswerComing(lobby.GetSmartFoxBasic())) lobby.SetActive(false);
    lobby.SetActive(true);
    KeepTheTownHeldForLobby(town, lobby.GetSmartFoxBasic());
  });
}

/// What the opener of a screen that is not written yet does: it says so, and leaves the game usable.
void ShowNotAvailable();

}  // namespace vorn
