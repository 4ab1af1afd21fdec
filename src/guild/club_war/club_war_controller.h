#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/render/sprite.h"

namespace vorn {

class Button;
class ClubWarResultEndGame;
class ClubWarReward;
class ClubWarTopClubScroller;
class ClubWarTopMember;
class FadeGroup;
class Image;
class LogoGuild;
class NumberImage;
class SFSClubWar;
class SmartFoxBasic;
class StarSprite;
class Text;
class TimerController;

/// The lobby of the guild war: the season and its countdown, the top guilds, the player's guild with its members, and
/// the search for a rival of another guild with one of three teams. It owns the mode's realtime connection for as
/// long as it lives; a battle borrows it, and the lobby waits hidden meanwhile.
class ClubWarController : public BasicModule {
 public:
  enum class State { NotStart, End, InTime, AnotherClub, NotClub };
  static constexpr int NOT_HAVE_CLUB = -2;
  static constexpr int ANOTHER_CLUB = -3;

  /// The attacks that each team has.
  static inline int MAX_TURN_ATTACK = 0;
  /// Runs once, at the end of every login answer.
  static inline Action<> OnComplete;
  /// The battle hands in the summary of a won battle, which the lobby tells the server.
  static inline Action<const JsonMap&> OnSendResultGameClubWar;
  /// The battle's map: "club_war_" and the season, from 1 to 3.
  static inline std::string CURRENT_BG = "60";
  static void DisposeEvent();

  /// Draws the badge of a rank's tier, which is among `sprites` under the prefix, and the rank on it.
  static void ShowImageRank(const Ref<Image>& image, int rank, const Ref<NumberImage>& number,
                            const std::vector<Sprite>& sprites, const std::string& prefix);
  /// 1 for the first rank and below, then 2 to 10, 11 to 50, 51 to 100, and 5 beyond.
  static int TierOfRank(int rank);

  /// Hides the content; the connection stays.
  void HideClubWar();
  void StopSearch();
  void DisConnectSmartfox();
  Ref<SmartFoxBasic> GetSmartFoxBasic() const override;
  State CurrentState() const { return currentState; }
  int TopClubCount() const;
  /// The next-season panel's close button.
  void OnHideNewSeason_Editor();
  void OnHideEndSeason_Editor();

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void initData();
  void handleResponse(const std::string& cmd, const RealtimeObject& params);

  void onLoginOk(const RealtimeObject& params);
  void showSeason(const RealtimeObject& data);
  void startCountdown(int seconds, Action<int> tick, Action<> end);
  void showClubInfo(const RealtimeObject& info);
  void showOwnRow(const std::string& rank);
  void showTopClub(const RealtimeArray& list);
  void showTopMember(const RealtimeArray& list);
  void showButtonStart();

  void onClickStart();
  void onStartSearch(const RealtimeObject& lineUp, int team);
  void onClientLoadAsset(const RealtimeObject& params);
  void sendResult(const JsonMap& summary);
  void onResultNotice(const RealtimeObject& params);
  void onNewTop(const RealtimeObject& params);
  void onClickReward();
  void onAwardAnswered(const std::string& result);
  void showReward(const JsonMap& award);
  void onEndSeason(const RealtimeObject& message);
  void onClickChat();
  void onClose();

  Ref<Node> transformController, transformSFS, transformSearch, transformNewseason, transformEndSeason,
      transformContentMember;
  Ref<ClubWarTopClubScroller> topClubScroller;
  Ref<Image> rawImageBG, imageTimelineSearch, imageRankEndSeason;
  Ref<FadeGroup> canvasGroupLeftUI, canvasGroupRightUI;
  Ref<Button> btnStart, btnReward, btnChat, btnCancelSearch;
  Ref<Text> txtTimeSeason, txtNextSeasonName, txtTimeNewSeason, txtYourReward, txtClubName, txtClubMember, txtClubElo;
  Ref<StarSprite> starLimit;
  Ref<NumberImage> numberRankEndSeason;
  Ref<LogoGuild> logoClub;
  Ref<ClubWarTopMember> userInClub;
  Ref<ClubWarResultEndGame> clubWarResultEndGame;
  Ref<Node> prefabTopClub, prefabTopMember;
  std::vector<Sprite> sprites, textures;
  FIELDS(transformController, transformSFS, transformSearch, transformNewseason, transformEndSeason,
         transformContentMember, topClubScroller, rawImageBG, imageTimelineSearch, imageRankEndSeason,
         canvasGroupLeftUI, canvasGroupRightUI, btnStart, btnReward, btnChat, btnCancelSearch, txtTimeSeason,
         txtNextSeasonName, txtTimeNewSeason, txtYourReward, txtClubName, txtClubMember, txtClubElo, starLimit,
         numberRankEndSeason, logoClub, userInClub, clubWarResultEndGame, prefabTopClub, prefabTopMember, sprites,
         textures)
  OPERATIONS(OnHideNewSeason_Editor, OnHideEndSeason_Editor)

  Ref<SFSClubWar> _SFSClubWar;
  Ref<Node> effectButtonStart;
  State currentState = State::NotStart;
  ClampedInt lastCode{};
  RealtimeObject currentResponse, lineUp, dataTurn;
  ClampedInt limitStar{-1};
  std::string recentRival, clubName;
  ClampedInt flagIcon{}, flagPattern{}, flagColor{};
  int timeSearch = 120;
  int countGetNewData = 0;
  std::string timeToStart;
  Ref<TimerController> timerController;
  Ref<ClubWarReward> clubWarReward;
  Ref<Node> canvasReward;
};

}  // namespace vorn
