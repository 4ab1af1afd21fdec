#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/battle_context.h"
#include "core/json.h"
#include "core/player/user_pet.h"
#include "core/realtime_object.h"
#include "sandbox/battles/hosted_battle.h"
#include "sandbox/battles/line_up.h"
#include "sandbox/frame/account.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {

/// Where a team that goes on from an earlier battle stands ("hp", "mhp", "mp", "mmp", "ap", "map"), under this key
/// of a seat's line-up; "ClientLoadAsset" passes it on as it is.
inline constexpr const char* kStandingSlot = "const_data";
/// One side of a hosted match: a player logged in to the zone, or a team that the computer plays.
struct Seat {
  /// A player's login name; a computer team's name, which the client shows as its player's.
  std::string name;
  std::string userId;
  std::string displayName;
  int level = 0;
  int avatarId = 0;
  /// Pet records under "main" and "1" to "5", a guardian record under "guardian" (see LineUpOfPets), and perhaps a
  /// standing under kStandingSlot.
  JsonMap lineUp;
  bool isBot = false;
  /// A load-test player: it hears the end as a "ChangeTurn" with "data_end_game", and may ask the computer to swap.
  bool isTestPlayer = false;
  /// What the zone wants to remember of the seat until it settles: the elo it came with, the team it chose.
  JsonMap notes = JsonMap::New();
  /// What the seat's player pays as the match opens, a ticket or a turn: held by the player's record of the battle
  /// until the battle counts, and given back when it ends without counting.
  Price price = {};
};

/// The battle's end record in a reply of the rules, where it usually stands: in the reply, its "info_return", or the
/// computer's move; empty when it is not there.
RealtimeObject EndRecordOf(const RealtimeObject& reply);
/// The same, looked for anywhere in the reply, as where an attack decided the end.
RealtimeObject EndRecordAnywhereIn(const RealtimeObject& reply);

/// How a match ended. Seat 0 is team "A", seat 1 team "B".
struct MatchEnd {
  static constexpr const char* kBattle = "battle";
  /// A player sent "ExitGame".
  static constexpr const char* kExit = "exit";
  /// A player's connection ended.
  static constexpr const char* kQuit = "quit";
  /// A player sent no "InitGame" in time, or the battle could not be set up.
  static constexpr const char* kAbsent = "absent";

  /// "A", "B", or "" when nobody won.
  std::string teamWin;
  std::string reason;
  /// The rules' end record, with "team_win", what the zone adds, and "voided" when the end does not count; absent
  /// when the battle never started.
  RealtimeObject dataEndGame;
  /// Whether the end counts for the zone's settle (see MatchRules::settle), judged once as the end is made, so that
  /// what the players are told and what the settle does, when it is tried again later too, are the same.
  std::optional<bool> counts;

  /// The seat that won; npos when nobody did.
  size_t Winner() const;
};

class Match;
}  // namespace vorn::sandbox

namespace vorn {
class ServerGameLogicSolo;
}  // namespace vorn

namespace vorn::sandbox {

/// What a zone decides about its matches. The hooks run inside the command or timer that calls them, so a refusal in
/// one undoes that command's stored changes. The battle's rules cannot be undone, so what the host tells the room of
/// them goes out even then, and a refused settling is tried again.
struct MatchRules {
  /// Turns of both sides; 0 or less is none.
  int turnLimit = 30;
  /// Adds to the "ClientLoadAsset" of a human seat, whose "list_asset" lists that seat's team first.
  std::function<void(const Match&, size_t seat, const RealtimeObject& push)> loadAsset = {};
  /// Adds the zone's keys to the end record before anyone hears of it.
  std::function<void(const Match&, const MatchEnd&)> endRecord = {};
  /// Pays and charges, once, when a match that counts ends: one whose rules took a player's move (a swap, a skill's
  /// cast or an asked change of turn) before its end record, or, where two players meet, one that a seat won because
  /// the other left or never came. A match that does not count is not given to it: the host voids each player's battle,
  /// which gives back what it took.
  std::function<void(const Match&, const MatchEnd&)> settle = {};
  /// Builds the battle's rules when every human has sent "InitGame"; when empty, seat A fights seat B within the turn
  /// limit. Throwing fails the set-up, as the rules' own failure does.
  std::function<std::unique_ptr<ServerGameLogicSolo>(const Match&, BattleContext)> makeRules = {};
  /// What the player of seat 0 pays for the match with a command of the mode's own, which the client sends once the
  /// match has opened (see PayForMatch); none when the zone charges as it opens the match. Given exactly for the modes
  /// that declare `HostedMode::Rules::paidByStart`. Until it is paid the match takes no move (see Match). A match that
  /// has a charge and was never paid settles as one that never started, whatever its players heard: it counts and pays
  /// nothing.
  std::optional<Price> charge = {};
};

/// A room in which two seats fight one battle under the rules, on the sandbox's clock.
///
/// The host answers the battle protocol of the room: "InitGame" starts the battle once every human has asked, and goes
/// to every human with "game_turn"; "InitGameComplete" goes out once every human has sent it, and the first turn's
/// clock starts only then, as each battle screen opens that turn as it hears it; a swap or skill counts only from the
/// attacker, a swap once a turn and a skill's cast (and "CompleteSkill") once before it, and "SwapPiece" goes to both
/// with "data_swap"; a turn changes once per "game_turn", when every human has asked, 10 seconds after the
/// first did (the attacker, or the rival once the attacker has swapped), or 30 seconds after it began when nobody asks,
/// as when a client hangs after the computer's move; a skill's cast holds the turn's clock until its "CompleteSkill"
/// or kSkillShowWait; "ChatEmotion", one of those that the battle screen offers, carries its sender, one a second from
/// each. A human who sends no "InitGame" in 60 seconds, exits ("ExitGame", and
/// "EndGameByUser" to the rival) or drops out ("RivalQuitGame" to the rival) loses. The battle has begun only once the
/// rules have taken a player's move, a swap, a skill's cast or a change of turn that a player asked for, whatever its
/// clients have said of it; turns that the clock passes while nobody plays begin nothing. One that ends before, however
/// it ends, counts only where two players meet and a seat won it because the other left.
///
/// A match that its start pays for (MatchRules::charge) takes no move before the start is paid: every command of the
/// battle but "InitGame", "InitGameComplete", "ChatEmotion" and "ExitGame" is refused "not_paid" until then, before
/// anything of it is read or played, so that the board, the turn, its clock and the records stay as they were. A start
/// that comes after a refused move is taken as any start is: the refusal showed nothing of the battle.
class Match : public std::enable_shared_from_this<Match> {
 public:
  static constexpr double kInitGameWait = 60;
  static constexpr double kChangeTurnWait = 10;
  /// Longer than the rules' own turn timer and a client's showing of the last move.
  static constexpr double kIdleTurnWait = 30;
  /// The longest that a battle screen takes to show a skill's cast: the summoning of a support, the cast itself, an
  /// ultimate's staging, the effects that follow and the rival's counter attacks take a few seconds. Past it the cast
  /// counts as shown, and the turn's clock runs on as after "CompleteSkill".
  static constexpr double kSkillShowWait = 6;
  /// How long after the battle's start a match with a charge waits for its pay. Shorter than a turn
  /// (ServerGameLogicBasic::MAX_TIME_TURN), so that no turn passes by the clock either before the pay.
  static constexpr double kPayWait = 5;
  /// What a move before the start that pays for the match is refused with.
  static constexpr const char* kNotPaid = "not_paid";

  Match(std::string zone, std::string room, std::vector<Seat> seats, MatchRules rules);
  ~Match();

  const std::string& Zone() const { return zone_; }
  const std::string& Room() const { return room_; }
  const std::vector<Seat>& Seats() const { return seats_; }
  /// npos when the name has no seat.
  size_t SeatOf(const std::string& name) const;
  bool HasEnded() const { return ended_; }
  /// "list_asset" as the seat sees it: its own team first.
  RealtimeArray ListAsset(size_t seat) const;

  /// Puts what the battle stands at, for a test: "board", "pieces_in_turn", "counting_down" and "countdown".
  void Describe(const RealtimeObject& into) const;
  /// Fills the attacker's mana and rage, for a test that casts a skill.
  void FillAttacker();

  /// The battle has begun and has not ended.
  bool IsRunning() const;
  /// Lets a player without a seat watch the running battle from side A: moves them into the room and sends their
  /// client "ClientLoadAsset", side A's team first. Their "InitGame" is answered with "InitSpectator", the battle as it
  /// stands, and once they have sent "InitGameComplete" they hear what the players hear, up to the end; they neither
  /// move nor pay. Refuses when the battle is not running.
  void Watch(const PeerPtr& peer);
  /// A command of a watcher: their moves are refused, their turn changes are not counted, and "ExitGame" lets them go.
  void ReceiveFromWatcher(const ZoneRequest& request);
  /// The watcher hears no more of the battle.
  void StopWatching(const std::string& name);

  // For the host's own functions.
  void Start();
  void Receive(const ZoneRequest& request);
  void Drop(const std::string& name);

 private:
  struct Battle;

  void initGame(size_t seat);
  void initGameComplete(size_t seat);
  void openFirstTurn();
  void swap(size_t seat, const RealtimeObject& params);
  /// Whether the swap is among those that the board offers the attacker.
  bool isOffered(const RealtimeObject& move) const;
  void autoSwap(size_t seat);
  void askChangeTurn(size_t seat, const RealtimeObject& params);
  /// Changes the turn, `asked` when a player's ask changes it rather than the battle's clock.
  void changeTurn(bool asked = false);
  /// Has the rules take a player's move, a swap, a skill's cast or an asked change of turn: their answer to it begins
  /// the battle.
  void play(const std::string& command, const RealtimeObject& params);
  void activeSkill(size_t seat, const std::string& command, const RealtimeObject& params);
  void skillShown();
  void chatEmotion(size_t seat, const RealtimeObject& params);
  void exitGame(size_t seat);
  /// The seat's player leaves the battle by the command, and the rules' answer goes to it as the caller's.
  void leave(size_t seat, const char* command);
  /// The rules are answering a player who dropped out.
  bool callerDropped() const;
  void timeOutInitGame();
  /// The match has a charge that has not been paid yet: it takes no move.
  bool awaitsItsPay() const;
  void closeUnpaid();
  /// Ends a match that a player left before its battle began: the other wins, when it is still there.
  void leftBeforeStart(size_t seat);

  struct Watcher {
    std::string name;
    /// Has heard "InitSpectator".
    bool started = false;
    /// Has been answered "InitGameComplete", and hears the battle as it goes.
    bool complete = false;
    /// What happened between the two, which the client could not yet replay.
    std::vector<std::string> held;
    bool heardTheEnd = false;
  };
  /// "InitGame" as a watcher's client sees the battle now.
  RealtimeObject spectatorStart() const;
  /// Passes a reply of the rules on to the watchers; a player's leaving ends their battle as "EndGameByUser".
  void tellWatchers(const std::string& command, const RealtimeObject& reply, const RealtimeObject& dataEndGame);
  void sendToWatcher(const Watcher& watcher, std::string bytes);

  void tick();
  void awaitIdleTurn(double seconds);
  void idleTurnTimeOut();
  /// Brings the battle's clock up to the sandbox's.
  void catchUp();
  /// Passes a reply of the rules on to the room, the watchers and the load-test players, and ends the match on its
  /// end record.
  void relay(const std::string& command, const RealtimeObject& reply);
  /// Keeps what the host needs of a reply, and adds to it the turn's number and the swap.
  void noteReply(const std::string& command, const RealtimeObject& reply);
  /// The end that the reply holds, its record completed by the zone; none when it holds no end record.
  MatchEnd endIn(const std::string& command, const RealtimeObject& reply) const;
  /// Load-test players hear the end as a "ChangeTurn" with "data_end_game".
  void tellTestPlayers(const RealtimeObject& dataEndGame);
  /// Ends the match, once.
  void finish(MatchEnd end);
  /// Pays for the end and closes the room, or tries again later when the command that does so is refused.
  void settle(MatchEnd end);
  /// The end as the zone settles it: one that never started when the match had a charge that was not paid.
  MatchEnd paidEnd(const MatchEnd& end) const;
  /// Judges once whether the end counts for the zone's settle (see MatchRules::settle), and says so in its record.
  void judge(MatchEnd& end) const;
  void sendToHumans(const std::string& command, const RealtimeObject& params, size_t except = std::string::npos);
  /// Moves the peer into the room and sends it "ClientLoadAsset", the seat's team first.
  void joinAndLoad(const PeerPtr& peer, size_t seat);
  /// Whether every human seat has its flag set.
  bool everyHuman(const std::vector<bool>& flags) const;
  /// The seat's player when it is in this room to hear.
  PeerPtr inRoom(size_t seat) const;
  void sendTo(size_t seat, const std::string& command, const RealtimeObject& params);
  bool isAttacker(size_t seat) const;
  void after(double seconds, std::function<void(Match&)> action);

  std::string zone_;
  std::string room_;
  std::vector<Seat> seats_;
  MatchRules rules_;
  std::unique_ptr<Battle> battle_;
  std::vector<bool> askedInit_;
  std::vector<bool> completed_;
  /// When each seat's last emotion went out.
  std::vector<double> lastEmotion_;
  int gameTurn_ = 0;
  /// Who sent the request that the rules are answering, and which one.
  size_t caller_ = std::string::npos;
  std::string callerCommand_;
  RealtimeObject lastSwap_;
  /// What has happened in the turn that "game_turn" numbers; made anew as each turn begins, so nothing of one is left
  /// for the next.
  struct Turn {
    explicit Turn(size_t seats) : asked(seats) {}
    /// The seats whose players have asked for the change of turn.
    std::vector<bool> asked;
    /// The attacker has swapped: the board plays one swap a turn, and the battle screen asks for the change of turn
    /// after it.
    bool swapped = false;
    /// The attacker has asked for a skill's cast, which the battle screen does once, before its swap.
    bool cast = false;
    /// The cast has been shown, or its showing has taken as long as it may: the turn's clock runs again.
    bool skillShown = false;
    /// A player's ask has started the wait after which the turn changes without the other's.
    bool waitSet = false;
    /// The first turn's clock waits until every human's battle screen has said that it has laid the battle out.
    bool awaitsScreens = false;
  };
  Turn turn_;
  /// When the current turn changes by itself if nobody has moved it on; one timer at a time waits for it.
  double idleTurnDue_ = 0;
  bool idleTimerSet_ = false;
  bool ended_ = false;
  /// The rules have taken a player's move, a swap, a skill's cast or a change of turn that a player asked for: the
  /// host's own record that the battle has begun, which no client can leave out. A turn that the battle's clock passes
  /// while nobody plays begins nothing: a client waiting for the answer of its paid start plays nothing, and gives the
  /// battle up when the answer is too long in coming.
  bool played_ = false;
  /// The rules are answering a player's move.
  bool playersMove_ = false;
  std::vector<Watcher> watchers_;
  /// The "InitGame" reply, and the turns left since, from which a watcher's start is made.
  RealtimeObject initReply_;
  int remainTurn_ = 0;
  /// The end as a watcher who comes late hears it: the points and the end record.
  RealtimeObject endForWatchers_;
  /// The seats whose players dropped out.
  std::vector<bool> left_;
};

using MatchPtr = std::shared_ptr<Match>;

/// Opens a room for two seats, the humans first, moves the humans into it and sends each its "ClientLoadAsset".
MatchPtr OpenMatch(const std::string& zone, std::vector<Seat> seats, MatchRules rules);
/// The match in which the player sits: running, or ended and not yet settled, since a settling that was refused is
/// tried again, and until it is saved the player's record of the battle is still this match's. Empty when there is
/// none.
MatchPtr MatchOf(const std::string& zone, const std::string& name);
/// The match of any zone in which the player sits, as MatchOf; empty when there is none. A player sits in one match at
/// a time: OpenMatch refuses a second, and a search passes over a searcher who has since been matched elsewhere.
MatchPtr MatchAnywhere(const std::string& name);
/// The battle protocol of a zone's rooms, which a HostedMode declares among its zone's commands.
std::vector<ZoneCommands::Command> BattleCommands();
/// The zones whose rooms the host serves: every hosted mode's.
std::vector<std::string> HostedZones();
/// The match that the player watches in the zone; empty when there is none.
MatchPtr WatchedMatch(const std::string& zone, const std::string& name);
/// For a zone's onLeave: a player who drops out of a running match loses it.
void LeaveMatch(const PeerPtr& peer);
/// For the mode's command that pays for the player's running match in the zone: takes the match's charge, once, which
/// the player's record of the battle holds until the battle counts. A start sent again for the same match, as by a
/// client that lost the answer, is answered as the first was and takes nothing. Refuses when the player has no running
/// match there.
void PayForMatch(const Account& player, const std::string& zone);

/// A human seat for the account, with that line-up.
Seat SeatOf(const Account& player, const JsonMap& lineUp);

}  // namespace vorn::sandbox
