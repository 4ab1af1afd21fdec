#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "core/realtime_object.h"

namespace vorn {

class Button;
class RankingList;
class Image;
class NumberImage;
class SFSArena;
class SmartFoxBasic;
class Text;
class TimerController;
class Toggle;
class UserAvatar;

/// The arena against live players: the player's elo, the rankings and rewards, the tickets, the arena's opening
/// window, and the search for a rival on the lobby's own realtime connection. A battle borrows the connection, so
/// the lobby lives on, hidden, while it lasts.
class ArenaPVPController : public BasicModule {
 public:
  static constexpr int TIME_WARNING_ARENA_WILL_CLOSE = 180;
  static constexpr const char* BACKGROUND = "ArenaThachDau";

  /// Each runs once: when the lobby has been filled, and when it closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();
  static void ClearData();

  /// Fills the lobby from the "data" of "arena/info/pvp".
  void InitData(const JsonMap& data);
  /// Ends a search, telling the server.
  void StopSearch();
  /// Hides or shows the content while the lobby keeps its connection.
  void HideArena();
  void ReshowArena();
  /// Forgets what waited for the login, drops every listener and disconnects.
  void DisConnectSmartfox();
  Ref<SmartFoxBasic> GetSmartFoxBasic() const override;
  /// After the battle, on the way back from the home scene.
  void ReLoadArena();
  /// The reward panel's tabs, by the toggle's name, and its close button.
  void OnSelectRewardType_Editor(const std::string& toggleName);
  void OnHideReward_Editor();

 private:
  void OnCreate() override;
  void OnEnable() override;
  void handleResponse(const std::string& cmd, const RealtimeObject& params);
  void whenLoggedIn(Action<> action);

  void initTimer();
  void initTimerEndDay();
  void onLobbyTimeUp();
  void onWindowClosed();
  void allowButtonStart(bool allow);
  bool checkTimeBattle() const;

  void onShowTeam();
  void onStartGame();
  void confirmStartGame();
  void startSearch();
  void timeoutSearch();
  void onCancelSearch();
  void sendSearch();
  void onClientLoadAsset(const RealtimeObject& params);
  void onRivalQuitGame();

  void showTopList();
  void onShowTopServer();
  void onShowTopAll();
  void onShowGift();
  void showRewardPanel();
  void showRewardTab(const std::string& toggleName);
  void onBuyTicket();
  void onTicketsBought(const std::string& result);
  void onOpenChallenge();
  void onUpdateGUIProgress();
  void onShowChat();
  void onShowGiftX2();
  void onCloseArena();

  Ref<Node> transformController, transformSFS, panelSearch, transformNotify, transformX2Weekend, panelSunday, leftPanel,
      rightPanel, panelReward, panelGame, panelWeek, containerGame, containerReward, prefabReward, progressGift;
  Ref<RankingList> rankingList;
  Ref<Image> imgTimeline, imgTabServer, imgTabAll, eloIcon, imgProgressFill, imgProgressFrame, imageBG;
  Ref<NumberImage> eloPoint;
  Ref<Text> txtPower, txtName, txtTicket, txtRank, txtEndTime, txtDay, txtTabServer, txtTabAll;
  Ref<Toggle> toggleGame, toggleWeek;
  Ref<UserAvatar> userAvatar;
  Ref<Button> btnStart, btnCancelSearch, btnBuyTicket, btnGift, btnProgress, btnChat, btnTopServer, btnTopAll,
      btnSunday;
  std::string dataGiftGame;
  int timeSearch = 120;
  FIELDS(transformController, transformSFS, panelSearch, transformNotify, transformX2Weekend, panelSunday, leftPanel,
         rightPanel, panelReward, panelGame, panelWeek, containerGame, containerReward, prefabReward, rankingList,
         progressGift, imgTimeline, imgTabServer, imgTabAll, eloIcon, imgProgressFill, imgProgressFrame, imageBG,
         eloPoint, txtPower, txtName, txtTicket, txtRank, txtEndTime, txtDay, txtTabServer, txtTabAll, toggleGame,
         toggleWeek, userAvatar, btnStart, btnCancelSearch, btnBuyTicket, btnGift, btnProgress, btnChat, btnTopServer,
         btnTopAll, btnSunday)
  OPTIONAL_FIELDS(dataGiftGame, timeSearch)
  OPERATIONS(OnSelectRewardType_Editor, OnHideReward_Editor)

  Ref<Node> effectButtonStart;

  static inline JsonMap dataReward;

  Ref<SFSArena> _SFSArena;
  Action<> onLoginComplete;
  JsonMap currentTeamSearch;
  int timerReset = 10;
  Ref<TimerController> timerController, timerControllerDay;
  int currentRemainTimer = 0;
  ClampedInt priceTicket;
  std::string recentRival;
  JsonList listTopServer, listTopAll;
  int currentTypeTop = 0;
  std::string timeToEnd, timeToStart;
  bool searchBackAction = false;
  /// A match has been found and its battle holds the lobby.
  bool inBattle = false;
  /// The lobby's time ran out during a battle: it closes once the battle is left.
  bool closeAfterBattle = false;
  bool sundayOpen = false;
};

}  // namespace vorn
