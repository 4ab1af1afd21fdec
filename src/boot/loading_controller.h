#pragma once

#include <string>

#include "core/enums.h"
#include "core/json.h"
#include "core/singleton.h"
#include "engine/base/action.h"
#include "net/outages.h"

namespace vorn {

class BossLoader;
class Button;
class Image;
class SlashLoader;
class Text;

/// The overlay above every screen: the waiting indicator, the splash and battle loaders and, during the start-up, the
/// server panel. The waiting overlay is up while something holds it (`WaitHold`); of the loaders, the last call wins.
class LoadingController;

/// Gives the holds of the waiting overlay (`WaitHold`) their way to it, through the network's hooks.
struct WaitingHooks {
  static void Wire();
};

class LoadingController : public Singleton<LoadingController> {
 public:
  /// The player has confirmed a server, so a reload skips the region choice.
  static inline bool HAVE_TO_CLICK_CONTINUE = false;
  /// Gets the progress of `TypeLoading::ArenaSkill`; the skill arena knows it as its `OnShowLoading`.
  static inline Action<int> OnArenaSkillLoading;

  // The waiting overlay is up while something holds it: a `WaitHold`, or a command sent `ServiceHelper::Waited` or
  // `SmartFoxBasic::WaitForReply`, which hold one. Nothing else raises it, and only a battle's launch, an outage
  // told or a reload takes it down under its holds.
  /// A battle that launches owns the window: the waiting overlay that is up gives way to its loading view, whatever
  /// holds it. A hold on that showing ends nothing any more, and what waits for a reply from before the battle raises
  /// nothing over it (`Asking`).
  void GiveWayToBattle();
  /// A reload starts the game over from the splash. What the waiting overlay that is up waits for is the last game's,
  /// whose requests the reload drops, and whose screens may hold it still (a purchase whose top-up never came): it
  /// comes down, whatever holds it, so that the next town's load ends with its loader. A hold on that showing ends
  /// nothing any more.
  void StartOver();
  /// The progress is in per cent. `None` and `Waiting` show nothing here: the waiting overlay of a load is the
  /// load's own to hold.
  void ShowLoading(float progress, Enums::TypeLoading type);
  /// Takes the scene's loaders down, and the waiting overlay with them unless something still holds it up (`WaitHold`):
  /// a wait that is held ends only with its last hold.
  void HideLoadingForScene();
  void ShowStatusSlash(const std::string& status);
  void destroyEnumerator() { enumeratorCircleLoader.Stop(); }

  bool CheckWating() const;
  /// Counts the times that the waiting overlay has gone up, so that whoever raised it can tell that showing apart.
  int WaitShowing() const { return waitShowing; }
  bool CheckSlashWating() const;
  bool CheckHaveLoading() const { return CheckWating() || CheckSlashWating(); }
  /// Whether a battle's loading view covers the screen, from its launch until the battle hides it.
  bool CheckBattleLoading() const;

  // The battle loader. Until it has been created these do nothing.
  void InitLoading();
  void ShowImageAndTip(const std::string& module);
  void ShowTipLoader(const std::string& module);
  void ShowImageLoader(const std::string& module);

  void SetTimeScaleSpine(float speed);
  // The status line's running dots while the login is being prepared.
  void ShowLoadingWaitingSDK();
  void HideLoadingWaitingSDK();

  // The server panel.
  void ShowCurrentServer(int region, const std::string& regionName, int serverId, const std::string& serverName);
  /// For the account SDK's server list.
  void ShowCurrentServer();
  void ShowCurrentServerAgain();
  void HideCurrentServer();
  /// Confirms the shown region and server, and starts the start-up files.
  void ContinueLogin_Editor();
  void CallShowServerList();
  void ShowServerList_Editor() { CallShowServerList(); }
  void HideServerList_Editor();
  void onChoseServer(int serverId);

  /// The server list's popup, once opened.
  Ref<Node> serverList;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  friend struct WaitingHooks;

  /// The one way up of the waiting overlay, which blocks input at once and shows the spinner after a second, for a
  /// hold. What was asked for before the battle that has the window now raises nothing (`Asking`): what it waits for
  /// opens nothing over the battle, so no end would take the overlay down. Gives the showing that is up, or 0 when it
  /// raised none.
  int RaiseWaiting();
  /// The one way down of the waiting overlay: the showing `showing` ends, once nothing holds it up (`WaitHold`), or
  /// once an outage has been told since it began, as the alert's OK reloads the game. The scene's loaders and the
  /// start-up's server panel stay; a later showing, or none, is left be.
  void EndWaiting(int showing);
  void Update() override;
  void hideLoaders(Enums::TypeLoading type);
  /// Takes the waiting overlay down alone, and the container with it when no loader of a scene stands in it.
  void takeWaitingDown();
  void startWaiting();
  Routine revealSpinner();
  void showBossLoader(float progress);
  void createBossLoader();

  void onTapPanel();
  void onLogout();
  void showPanel(const std::string& serverLabel);
  void fetchAccountServers(Action<const std::string&> onAnswer);
  void initServerList(const JsonMap& account);
  void openServerList(const JsonMap& listData);
  void onServerPicked(int serverId, const std::string& serverName);
  void onRegionPicked(int region);
  void refreshServers();
  void showServers(const JsonMap& account);

  Ref<Text> txtVersion, txtCurrentServer;
  Ref<Node> transformContainer, circleLoader, circleWaiting;
  Ref<Node> transformCurrentServer, transformClickAny, transformServerList;
  Ref<SlashLoader> slashScreenLoader;
  Ref<Image> imageCircleLoader;
  Ref<Button> btnChangeServer, btnShowNotice, btnLogout;
  FIELDS(txtVersion, txtCurrentServer, transformContainer, circleLoader, circleWaiting, transformCurrentServer,
         transformClickAny, slashScreenLoader, imageCircleLoader, btnChangeServer, btnShowNotice, btnLogout)
  OPTIONAL_FIELDS(transformServerList)
  OPERATIONS(onTapPanel)

  Ref<Node> gameLoading;
  Ref<BossLoader> bossLoader;
  /// The skill arena's battle loads behind its lobby's versus panel, to which this only hands the progress: it stands
  /// for the battle loader there, from the launch until the battle hides the loading.
  bool versusLoading = false;
  RoutineHandle enumeratorCircleLoader;
  bool showWaitingSDK = false;
  int countWaitingSDK = 0;
  int waitShowing = 0;
  /// When the showing that is up began.
  Outages::Mark showingAsked;
  int currentServerId = 0;
  int currentRegion = 0;
  bool showsSdkServer = false;
};

}  // namespace vorn
