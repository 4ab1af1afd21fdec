#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "boot/loading_controller.h"
#include "core/enums.h"
#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/render/sprite.h"
#include "ui/rewards/claims_by_tap.h"

namespace vorn {

class Button;
class FadeGroup;
class Image;
class PetView;
class SFSArenaSkill;
class SmartFoxBasic;
class Text;
class TimerController;

/// One gift of the skill arena's track: free, or on the track that gems unlock.
class ArenaSkillItemProgress : public ClaimsByTap {
 public:
  /// Once the wins have reached it, while it is not claimed, and on the gems' track once that is unlocked.
  bool CanClaimByTap() const override;
  /// Picks the slot's background for its type and state.
  Action<const std::string&, const Ref<Image>&, Enums::StatusReceive> OnLoadBg;
  Action<int> OnActionClick;

  /// `unlocked` becomes true when the entry says that the paid track is open.
  void InitData(const RealtimeObject& gift, ClampedInt wins, bool& unlocked, int index);
  void UpdateGUIAfterReceive();
  void UpdateGUIAfterUnlock();

 private:
  void OnCreate() override;
  void onTap();

  Ref<Image> imgBg;
  Ref<Text> txtWin;
  Ref<Node> giftContainer, effect, lockIcon;
  Ref<Button> button;
  FIELDS(imgBg, txtWin, giftContainer, effect, lockIcon, button)

  std::string currentType;
  ClampedInt currentRequireWin;
  ClampedInt currentUserWin;
  Enums::StatusReceive status = Enums::StatusReceive::None;
  bool currentLock = false;
  int index = 0;
};

/// The skill arena's lobby: a weekend season in which a life pays for a search, the server gives both players a team,
/// and wins open the gifts of a free track and of one that gems unlock. All that it shows comes from the season state
/// on its own realtime connection.
class ArenaSkillController : public BasicModule {
 public:
  /// The season's background, also the battle's.
  static inline std::string CURRENT_BG = "ArenaSkill_1";
  static inline Action<> OnComplete, OnGetDataComplete;
  /// Hears the progress of the battle's loading screen, which the lobby only logs.
  static inline Action<int>& OnShowLoading = LoadingController::OnArenaSkillLoading;
  static void DisposeEvent();

  /// Puts the lobby back to waiting for the season state.
  void InitData();
  void StopSearch();
  /// Hides the content; the lobby stays connected.
  void HideArenaSkill();
  /// Back from a battle, however it ended: the connection rejoins the lobby's room, whose answer fills the lobby again.
  static void ReturnFromBattle();
  void DisConnectSmartfox();
  Ref<SmartFoxBasic> GetSmartFoxBasic() const override;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void handleResponse(const std::string& cmd, const RealtimeObject& params);
  void onLoginComplete(const RealtimeObject& state);

  void showTimeSeason(const RealtimeObject& state);
  void showLife();
  void showProgress(const RealtimeObject& state);
  void showPetDemo(const RealtimeObject& state);
  void onClickPetDemo(bool left, const RealtimeObject& support);
  Routine hideSupportLater(bool left);

  void onStart();
  void onCancelSearch();
  static void onLoadBgItem(const std::string& type, const Ref<Image>& background, Enums::StatusReceive status);
  void startSearch();
  void buyLife();
  void onLifeBought(const std::string& result);
  void onReceiveItem(int index);
  void onUnlockAll();
  void onBuyTicket();
  void showTopBar();
  void showVS(const RealtimeArray& assets);
  void onClientLoadAsset(const RealtimeObject& params);
  void onCloseArenaSkill();

  Ref<Node> transformController, transformSFS, panelVS, nextSeasonBanner, completePanel, previewLeft, previewRight,
      supportLeft, supportRight, supportPanelLeft, supportPanelRight, panelSearch, vsLeftSupports, vsRightSupports,
      prefabPetCard, prefabSupport;
  Ref<FadeGroup> vsLeftGroup, vsRightGroup;
  Ref<PetView> vsLeftMain, vsRightMain;
  Ref<Image> imgProgressFill, imgTimeline, imageBG;
  Ref<Text> txtStartLabel, txtStartTimer, txtEndLabel, txtEndTimer, txtProgress, txtUnlockPrice;
  Ref<Button> btnStart, btnCancelSearch, btnUnlock;
  std::vector<Ref<Image>> lifeImages;
  std::vector<Ref<ArenaSkillItemProgress>> arenaSkillItemProgress;
  int maxLife = 1;
  int timeSearch = 120;
  FIELDS(transformController, transformSFS, panelVS, nextSeasonBanner, completePanel, previewLeft, previewRight,
         supportLeft, supportRight, supportPanelLeft, supportPanelRight, panelSearch, vsLeftSupports, vsRightSupports,
         prefabPetCard, prefabSupport, vsLeftGroup, vsRightGroup, vsLeftMain, vsRightMain, imgProgressFill, imgTimeline,
         imageBG, txtStartLabel, txtStartTimer, txtEndLabel, txtEndTimer, txtProgress, txtUnlockPrice, btnStart,
         btnCancelSearch, btnUnlock, lifeImages, arenaSkillItemProgress)
  OPTIONAL_FIELDS(maxLife, timeSearch)

  Ref<SFSArenaSkill> _SFSArenaSkill;
  RealtimeObject currentResponse;
  ClampedInt currentLife;
  ClampedInt currentCostLife;
  ClampedInt currentCostUnlock;
  Enums::TypeTimer typeTimer = Enums::TypeTimer::ToEnd;
  Ref<TimerController> timerController;
  int curreintIndexReceive = 0;
  std::string recentRival;
  RoutineHandle timerDemoLeft, timerDemoRight;
};

}  // namespace vorn
