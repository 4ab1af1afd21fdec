#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/ask_when_due.h"
#include "core/enums.h"
#include "core/json.h"
#include "engine/render/sprite.h"

namespace vorn {

class Button;
class RankingList;
class Image;
class NumberImage;
class Text;
class TimerController;
class Toggle;
class UserAvatar;

/// The arena against stored teams: the player's elo and rank, the season's countdown, the rankings, the season's
/// rewards, the tickets and the defence team, and the start of a battle against a rival that the server finds.
class ArenaController : public BasicModule {
 public:
  static constexpr const char* BACKGROUND = "ArenaBg_small";
  /// Below this many seconds of season left, a start asks first.
  static constexpr int TIME_WARNING_ARENA_WILL_CLOSE = 180;

  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
  /// The ticket purchase, while the lobby is open; the top bar's "+" runs it.
  static inline Action<> OnBuyTicket;
  static void DisposeEvent();
  /// Forgets the season's rewards.
  static void ClearData();

  /// Fills the lobby from the "data" of "arena/info".
  void InitData(const JsonMap& data);
  /// Close button, back bar and back key.
  void CloseArena();
  /// The reward panel's tabs, by the toggle's name, and its close button.
  void OnSelectRewardType_Editor(const std::string& toggleName);
  void OnHideReward_Editor();

 private:
  void OnCreate() override;

  void showElo();
  void startSeasonTimer(Enums::TypeTimer type, int seconds);
  void onSeasonTick(int seconds);
  void onSeasonEnd();
  void allowStart(bool allow);

  void showTopList();
  void onShowTopServer();
  void onShowTopAll();
  void onTopAllAnswer(const std::string& result);

  void onShowGift();
  void showRewardPanel();
  void showRewardRows(const std::string& toggleName);

  void showTicketBar();
  void buyTicket();
  void onTicketsBought(const std::string& result);

  void checkDefenceTeam();
  void openDefenceTeam();
  void setUpgradeHooks();
  void saveDefenceTeam(const JsonMap& team);
  void onDefenceSaved(const std::string& result);
  void copyDefenceTeam(const JsonMap& team);

  void onStart();
  void checkStart();
  void findRival();
  void onRivalFound(const std::string& result);

  void onShop();
  void onMilestones();
  void onChat();
  void onHelp();

  Ref<NumberImage> eloPoint;
  Ref<Image> eloIcon, imageBG, imgTabServer, imgTabAll;
  Ref<Text> txtPower, txtName, txtRank, txtTicket, txtTimer, txtTabServer, txtTabAll, txtRewardTitle;
  Ref<RankingList> rankingList;
  Ref<Node> panelReward, containerReward, prefabReward, transformNotify;
  Ref<Toggle> toggleDaily, toggleWeek;
  Ref<UserAvatar> userAvatar;
  Ref<Button> btnStart, btnDefence, btnShop, btnGift, btnBuyTicket, btnChat, btnProgress, btnTopServer, btnTopAll;
  /// The back bar has these two unless the screen has its own.
  Ref<Button> btnClose, btnHelp;
  std::vector<Sprite> sprites;
  FIELDS(eloPoint, eloIcon, imageBG, imgTabServer, imgTabAll, txtPower, txtName, txtRank, txtTicket, txtTimer,
         txtTabServer, txtTabAll, txtRewardTitle, rankingList, panelReward, containerReward, prefabReward,
         transformNotify, toggleDaily, toggleWeek, userAvatar, btnStart, btnDefence, btnShop, btnGift, btnBuyTicket,
         btnChat, btnProgress, btnTopServer, btnTopAll)
  OPTIONAL_FIELDS(sprites, btnClose, btnHelp)
  OPERATIONS(OnSelectRewardType_Editor, OnHideReward_Editor)

  Ref<Node> effectButtonStart;

  static inline JsonMap dataReward;

  JsonMap currentData;
  /// The server time at which `currentData` came.
  int64_t dataArrivedAt = 0;
  ClampedInt priceTicket;
  Enums::TypeTimer typeTimer = Enums::TypeTimer::ToEnd;
  std::string strTimePrefix;
  int currentRemainTimer = 0;
  Ref<TimerController> timeController;
  AskWhenDue asksForSeason;
  /// 1 while the server's ranking is shown, 2 for the world's, 0 before the first.
  int currentTypeTop = 0;
  JsonList listTopServer, listTopAll;
  int powerPointOfTeamDef = 0;
  int cfgAdsMultiply = 1;
};

}  // namespace vorn
