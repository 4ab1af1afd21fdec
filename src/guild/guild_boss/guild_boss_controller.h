#pragma once

#include <string>
#include <vector>

#include "battle/screen/fight_wait.h"
#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class GuildBossItem;
class GuildBossRewardItem;
class Image;
class SmartFoxBasic;
struct ClubBossModel;
class Text;
class TimerController;

/// The guild hall's boss panel: the chain of bosses of the guild's difficulty, eight to a page; the current boss with
/// its shared hit points, who is fighting it and the members' damage; the rewards; and the ranking of guilds. It sends
/// the fight on the hall's connection and leaves for the battle what the battle reads.
class GuildBossController : public Component {
 public:
  static constexpr const char* kFree = "free";
  static constexpr const char* kGems = "gems";

  /// How the coming fight is paid: "free" or "gems".
  static inline std::string TYPE_COST;
  /// The chosen boss's damage ranking, while its info shows; absent otherwise.
  static inline JsonList TOP_DAMAGE;
  /// The boss's hit points as last shown.
  static inline ClampedLong CURRENT_HP{};
  static inline int CURRENT_BOSS_ID = 0;
  static void DisposeEvent();

  /// Fetches the boss's information again; set by the hall.
  Action<> ReloadInitData;
  /// Fights that wait for the hall's connection to log in; the hall fires them.
  Action<> OnLoginComplete;
  Action<bool> OnActionCheckNotify;
  /// Runs when the panel closes; the hall takes back its own back action.
  Action<> OnClosed;

  /// `status` is the hall's latest "UpdateStatusClubBoss" or "LoginOk", or absent.
  void InitData(const Ref<SmartFoxBasic>& connection, const RealtimeObject& status, const JsonMap& information);
  void OnUpdateStatus(const RealtimeObject& status);
  /// Back to the choice of bosses, without the reward panel.
  void HideGuildBoss();

  /// The first node of the page that holds the node: nodes 1 to 8 are one page, and node 0 counts as 1.
  static int FirstNodeOfPage(int node);
  /// The whole percent that the bar shows; 1 while any hit point is left.
  static int PercentOfHp(int64_t hp, int64_t fullHp);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void registerListener();
  void handleReponse(const std::string& cmd, const RealtimeObject& params);

  void showNodePage();
  void showPageMarks(int diff, int page);
  void beginCountdowns();
  void onFreeTurnBack();
  void onChooseNode(int diff, int node, int bossId);
  void showBossModel(int bossId);
  Routine loadBossModel(int bossId);
  void showFightState();
  void showHp(ClampedLong hp);
  void refreshFighting();
  void showDamageRanking();

  void onClickFight();
  void onConfirmLineUp();
  void sendFight();
  void onFightAnswered(int sent, const RealtimeObject& reply);
  void onFightLost();
  void onClickView();
  void onClickReward();
  void onClickTopGuild();
  void onTopGuildAnswered(const std::string& result);
  void closeReward();
  void closeInfo();
  void close();
  void closeTopGuild();

  Ref<Node> canvasSelectBoss, canvasInfoBoss, transformStatusHunted, transformBoss, transformUserFighting,
      transformContentTop, transformReward, transformTopGuild, transformContainerTopGuild, transformController;
  std::vector<Ref<GuildBossItem>> guildBossItems;
  std::vector<Ref<Node>> pages;
  std::vector<Ref<GuildBossRewardItem>> guildBossRewardItems;
  Ref<Text> txtDiff, txtTimeResetSeason, txtHP, txtFightFree, txtFightCost, txtTimeResetTurnFight, txtUserNameFighting;
  Ref<Image> iconDiff, imageHp;
  Ref<Button> btnFight, btnView, btnReward, btnTopGuild, btnClose, btnCloseInfoBoss, btnCloseReward, btnCloseTopGuild;
  Ref<Node> prefabDamageRow, prefabTopGuildRow;
  std::vector<Sprite> sprites;
  FIELDS(canvasSelectBoss, canvasInfoBoss, transformStatusHunted, transformBoss, transformUserFighting,
         transformContentTop, transformReward, transformTopGuild, transformContainerTopGuild, transformController,
         guildBossItems, pages, guildBossRewardItems, txtDiff, txtTimeResetSeason, txtHP, txtFightFree, txtFightCost,
         txtTimeResetTurnFight, txtUserNameFighting, iconDiff, imageHp, btnFight, btnView, btnReward, btnTopGuild,
         btnClose, btnCloseInfoBoss, btnCloseReward, btnCloseTopGuild, prefabDamageRow, prefabTopGuildRow, sprites)

  Ref<SmartFoxBasic> _SFSGuild;
  JsonMap currentData;
  Shared<ClubBossModel> currentClubBossModel;
  int currentDiffBoss = 0;
  int currentNodeBoss = 0;
  int currentBossId = 0;
  int cacheBossId = 0;
  std::string userNameFighting;
  ClampedInt currentCostFight{};
  std::string currentTypeFight;
  bool canFight = false;
  FightWait fight;
  /// The fights sent, which tells the answer of each from the others'.
  int fightsSent = 0;
  JsonMap currentTeamSearch;
  std::string timeToResetTurn, timeToResetBoss;
  Ref<TimerController> timerControllerSeason, timerControllerTurn;
};

}  // namespace vorn
