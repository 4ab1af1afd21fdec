#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/screen_ref.h"
#include "app/screens.h"
#include "core/enums.h"
#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class TimerController;
class WaitHold;
struct DataGate;

/// A feature launcher: a child of the central controller that holds and opens the screens of a group of features.
class DevModuleInteface : public Component {
 public:
  /// On a reload: hides its screens and drops what it has cached.
  virtual void ResetModule() = 0;
};

class Dev1Module : public DevModuleInteface {
 public:
  void ResetModule() override {}
};

/// Launches four event screens, and caches the home screen's red dots.
class Dev2Module : public DevModuleInteface {
 public:
  void ResetModule() override;

  // The cache from which a rebuilt home screen takes its red dots. Defined in home/.
  void CacheNotify(Enums::RedDotNotify kind, bool state);
  void ShowNotifyCache();
  void CacheValueNotify(Enums::RedDotNotify kind, JsonValue value);
  void RemoveValueNotify(Enums::RedDotNotify kind);
  JsonValue GetValueNotify(Enums::RedDotNotify kind) const;
  void CheckNotifyNextEvent();
  void LoadListTextureEventSeason(std::vector<std::string> listName, Action<> callback);

  // The land war's red dot. Defined in guild/.
  void CheckNotifyLandWar();
  void InitTimeLandWar(int seconds);
  Routine waitToGetConfigComplete();
  void getInfoAndCheckNotifyLandWar();

  // The customizable bundle. Defined in shop/.
  void LoadAssetDataCustomizableBundle();
  void OpenCustomizableBundle();

  // The tournament, the fame wheel and the lethal heroes. Defined in rewards/.
  void InitEventTournament();
  void ShowEventTournament();
  void HideEventTournament();
  void UpdateNotifyEventTournament();
  void ShowFameWheel();
  void HideFameWheel();
  void ShowLethalHeroes(bool isShow);
  Routine corotineLethalHeroes();
  void GetInfoEventLethalHeroes(Action<const std::string&> callback);

  // The prize rush. Defined in events/.
  void InitPrizeRush();
  void ShowPrizeRush();
  void HideEventPrizeRush();
  void UpdateNotifyEventPrizeRush();
  void HideLethalHeroes() { LethalHeroes.Hide(); }

  ScreenRef<EventTournamentController> EventTournament;
  ScreenRef<PrizeRushController> PrizeRush;
  ScreenRef<FameWheelController> FameWheel;
  ScreenRef<LethalHeroesController> LethalHeroes;

  /// None until a red dot has been cached. In the order in which the kinds were first cached.
  std::optional<std::vector<std::pair<Enums::RedDotNotify, bool>>> DataCacheNotify;
  std::map<Enums::RedDotNotify, JsonValue> DataCacheValueNotify;
  Ref<TimerController> timerControllerLandWar;
  Ref<TimerController> timerPrizeRush;
  bool LoadCustomizableBundleComplete = false;
  std::string dataCustomizableBundle;
};

/// Launches the land war (defined in guild/) and the home screen's event banners (in home/).
class Dev3Module : public DevModuleInteface {
 public:
  void ResetModule() override;
  void GetConfigLand();
  void ShowLandWar();
  void HideLandWar(bool all);
  void InitEventBanner();
  void HideLandWar() { LandWar.Hide(); }
  void getConfigLandWarComplete(const std::string& answer);
  void parseDataLandWar(const std::string& text);
  void onGetInfoLandWarComplete(const std::string& answer);

  ScreenRef<LandWarController> LandWar;
  ScreenRef<EventBannerManager> eventBannerManager;
  bool IsGetConfigLandWarComplete = false;
  /// The configuration could not be read at the last attempt, which ends the waits for it.
  bool IsGetConfigLandWarFailed = false;

 private:
  Routine waitConfigThenGetInfo(WaitHold wait);
};

/// Launches the newbie completion and the mystery land (defined in rewards/) and the pet lore (in pets/).
class Dev4Module : public DevModuleInteface {
 public:
  void ResetModule() override;
  void InitNewbieComplete();
  void InitMysteryLand(const std::vector<DataGate>& gates);
  void InitPetLoreLayout(const std::string& petId);
  void ForceHideMysteryLand() { mysteryLand.Hide(); }
  void ForceHideNewbieComplete() { newbieComplete.Hide(); }
  void ForceHidePetLore() { petLore.Hide(); }

  ScreenRef<Component> newbieComplete;
  ScreenRef<PopupMysteryLand> mysteryLand;
  ScreenRef<PetLoreLayoutController> petLore;
};

}  // namespace vorn
