/*
 * Creates screens from bundle templates and takes them away again when a battle begins.
 * CreateScreen registers a slot, loads its bundles and hands the new node to its caller, unless a
 * reload or a battle has come in between. GiveTheWindowToBattle clears what is open at the launch,
 * while ScreenShowing catches what an earlier request shows afterwards. Both rely on the count of
 * launched battles, against which a request's Asking is compared.
 */
#include "app/screen_opener.h"

#include "app/main_game_controller.h"
#include "app/screen_showing.h"
#include "boot/asset_bundle_helper.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "core/constants/game_constants.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/assets/scenes.h"
#include "engine/base/faults.h"
#include "engine/base/log.h"
#include "engine/scene/stage.h"
#include "net/realtime/smart_fox_basic.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(ScreenShowing)
REGISTER_COMPONENT(ShowingLayer)

ScreenSlot::~ScreenSlot() { ScreenRegistry::Forget(*this); }

void ScreenSlot::watch() const {
  // Fetching an existing watcher first means that assigning the same node again does not add a
  // second one.
  if (Exists()) node->GetOrAdd<ScreenShowing>();
}

void ScreenShowing::OnEnable() {
  if (!Asking::Now().BattleCameSince()) return;
  const ScreenRegistry::Entry* registered = ScreenRegistry::Of(GetNode());
  // An unregistered node has no close operation to run, so it is destroyed outright.
  if (!registered) return GetNode()->Destroy();
  if (registered->StaysForBattle()) return;
  // Copied because closing may destroy the screen or change the registry, and the pointer might
  // not survive that.
  const ScreenRegistry::Entry entry = *registered;
  Guarded("giving way to a battle", [&] { entry.Close(); });
  // Hides the screen even if its own close left it showing; a slot without a node ignores this.
  entry.slot->Hide();
}

void ShowingLayer::OnChildAdded(const Ref<Node>& child) { child->GetOrAdd<ScreenShowing>(); }

void ShowingLayer::GiveWayToBattle() {
  for (const Ref<Node>& root : Stage::Roots()) {
    for (const Ref<ShowingLayer>& layer : root->GetAllInChildren<ShowingLayer>(true)) {
      for (const Ref<Node>& child : layer->GetNode()->Children()) {
        // Registered screens are skipped, since ScreenRegistry::GiveWayToBattle deals with them by
        // their own rules.
        if (!ScreenRegistry::Of(child)) child->Destroy();
      }
    }
  }
}

void ScreenSlot::Show() const {
  if (Exists()) node->SetActive(true);
}

void ScreenSlot::Hide() const {
  if (Exists()) node->SetActive(false);
}

void ScreenSlot::Destroy() {
  if (Exists()) node->Destroy();
}

void ScreenSlot::DestroyWithBundle(const std::string& bundleName) {
  if (!Exists()) return;
  AssetBundleHelper::Instance().DestroyAssetByName(bundleName);
  Destroy();
}

bool PassesLevelGate(const std::string& moduleKey) {
  const auto required = GameConfig::RequireLevel().GetInt(moduleKey);
  // The required level itself is enough: for a requirement of 10, level 10 passes and level 9 gets
  // the bubble.
  if (UserInfo::Level >= required) return true;
  PopupController::Instance().ShowAlertBubble(Localised("require_level", required));
  return false;
}

Action<const std::string&> WhenAccepted(Action<const JsonMap&> next) {
  // The owners are held along with the action, so that they last until the answer comes.
  return [next, holds = next.HoldOwners()](const std::string& text) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
    if (answer.GetInt("code") == 1) next(answer);
  };
}

Ref<Node> CloneScreen(const std::string& bundleName, const std::string& templateName, const Ref<Node>& parent) {
  const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName(bundleName);
  // A missing bundle and a missing template end alike: an error in the log, the alert and an empty
  // reference.
  if (const Ref<Node> prefab = bundle ? bundle->LoadTemplate(templateName) : nullptr) {
    return PrefabsHelper::CloneGameObject(prefab, parent);
  }
  Log::Error("No template {} in the bundle {}", templateName, bundleName);
  PopupController::Instance().ShowPopUpAlertConnectionError("", false);
  return {};
}

bool TownHasTheWindow() {
  // The scene's name alone is not enough, because the town stays the active scene while a launched
  // battle is still loading.
  return Scenes::ActiveName() == GameConstants::HOME_SCENE && !GameStatic::TownLoaded.BattleCameSince();
}

void GiveTheWindowToBattle() {
  // Counted first, so that whatever the closing below causes to show is already measured against
  // this battle.
  ++GameStatic::BattlesLaunched;
  ScreenRegistry::GiveWayToBattle();
  ShowingLayer::GiveWayToBattle();
  MainGameController::Instance().HideInfoUser();
}

void CreateScreen(const ScreenSlot& slot, ScreenSource source, Action<const Ref<Node>&> adopt) {
  ScreenRegistry::Add(slot);
  // The slot is captured by reference and must outlive the load. The game's id and the asking are
  // taken now, at the request, to be compared when the bundles are in.
  const auto create = [&slot, source, adopt, gameId = GameStatic::CurrentGameId, asking = Asking::Now()] {
    if (gameId != GameStatic::CurrentGameId || asking.BattleCameSince()) return;
    // Two requests for one screen may load side by side: the first to finish creates it, and the
    // second gets an empty node, which OpenScreen reports as not created.
    if (slot.Exists()) return adopt(nullptr);
    source.onLoaded();
    const Ref<Node> parent = source.parent ? source.parent : MainGameController::Instance().GetNode();
    // When cloning fails, adopt is not called; CloneScreen has already shown the alert.
    if (const Ref<Node> created = CloneScreen(source.bundles.front(), source.templateName, parent)) adopt(created);
  };
  const bool showLoader = source.loading != Enums::TypeLoading::None;
  AssetBundleHelper::Instance().LoadAssetBundle(source.bundles, source.loading, showLoader, create);
}

Action<> RouterStep(void (MainGameController::*step)()) {
  // The router is looked up when the step runs, not when it is made.
  return [step] { (MainGameController::Instance().*step)(); };
}

WaitHold HoldTheTownForLobby() { return WaitHold::Show(); }

void KeepTheTownHeldForLobby(WaitHold town, const Ref<SmartFoxBasic>& connection) {
  if (connection) connection->HoldUntilLobbyAnswer(std::move(town));
}

// No connection counts as no answer coming, so OpenRealtimeLobby enters an open lobby afresh.
bool LobbyAnswerComing(const Ref<SmartFoxBasic>& connection) { return connection && connection->AwaitsLobbyAnswer(); }

void ShowNotAvailable() { PopupController::Instance().ShowAlertBubble(Localised("not_available_yet")); }

}  // namespace vorn
