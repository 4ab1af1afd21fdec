#include "sandbox/battles/battle_host.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/variants/server_game_logic_versus.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/player/user_pet.h"
#include "sandbox/battles/hosted_battle.h"
#include "sandbox/battles/line_up.h"
#include "sandbox/frame/clock.h"
#include "sandbox/frame/dice.h"
#include "sandbox/frame/log.h"
#include "sandbox/frame/refusal.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/request.h"
#include "sandbox/frame/store.h"
#include "sandbox/frame/tables.h"
#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

constexpr size_t kNoSeat = std::string::npos;
/// How often the battle's clock catches up with the sandbox's, so that an idle turn runs out.
constexpr double kTickSeconds = 0.5;
constexpr size_t kLongestEmotion = 32;
/// How often a player's emotion goes out: the battle screen shows one for about that long, and a flood of them would
/// only fill the rival's line.
constexpr double kEmotionGapSeconds = 1;
/// How long a match whose settling was refused waits before it tries again.
constexpr double kSettleRetrySeconds = 1;

/// Whether the battle screen offers the id among its emotions, as the client's remote configuration lists them: a
/// picture by its number, or a game text by its key. Any other it would show as the words themselves.
bool isEmotion(const std::string& id) {
  static const std::vector<std::string> offered =
      ClientRemoteConfig().GetDictionary("game_config").GetList("list_chat_emoji").ToStrings();
  return std::ranges::find(offered, id) != offered.end();
}

std::map<std::string, MatchPtr>& rooms() {
  static std::map<std::string, MatchPtr> open;
  return open;
}

/// Who watches which match, by zone and name. A match that has ended stays here for a watcher who has yet to hear it.
std::map<std::pair<std::string, std::string>, MatchPtr>& watched() {
  static std::map<std::pair<std::string, std::string>, MatchPtr> watching;
  return watching;
}

ServerGameLogicVersus::Side sideOf(const Seat& seat) {
  return {.UserName = seat.name,
          .UserId = seat.userId,
          .DisplayName = seat.displayName,
          .Level = seat.level,
          .AvatarId = seat.avatarId,
          .LineUp = seat.lineUp,
          .IsBot = seat.isBot};
}

/// What the client loads for a team: pets by id and skin, the guardian by id.
RealtimeObject assetsOf(const Seat& seat) {
  const RealtimeObject assets = RealtimeObject::New();
  for (const auto& [slot, value] : seat.lineUp) {
    const JsonMap record = value.AsMap();
    if (slot == kStandingSlot) {
      assets.PutObject(slot, RealtimeObject::FromJson(record));
    } else if (slot == kGuardianSlot) {
      assets.PutObject(slot, {{ServerKey::GUARDIAN_ID, record.GetInt(ServerKey::GUARDIAN_ID)}});
    } else {
      assets.PutObject(slot, {{ServerKey::PET_ID, record.GetInt(ServerKey::PET_ID)},
                              {ServerKey::LEVEL, record.GetInt(ServerKey::LEVEL)},
                              {ServerKey::STAR, record.GetInt(ServerKey::STAR)},
                              {ServerKey::SKIN, record.GetInt(ServerKey::SKIN)}});
    }
  }
  return assets;
}

/// The record of the place that holds it, with the winner that the single-player rules name beside it.
RealtimeObject endRecordIn(const RealtimeObject& place) {
  const RealtimeObject record = place.GetObject(ServerKey::DATA_END_GAME);
  if (!record.ContainsKey(ServerKey::TEAM_WIN) && place.ContainsKey(ServerKey::TEAM_WIN)) {
    record.PutString(ServerKey::TEAM_WIN, place.GetString(ServerKey::TEAM_WIN));
  }
  return record;
}

/// The object that holds the end record, searched through the whole reply: an end that an attack decides, as when a
/// shield's reflected damage fells the attacker, sits in that attack's own response.
RealtimeObject placeOfEndRecord(const RealtimeObject& reply) {
  if (!reply) return {};
  if (reply.ContainsKey(ServerKey::DATA_END_GAME)) return reply;
  for (const auto& [key, value] : reply) {
    if (const RealtimeObject place = placeOfEndRecord(value.AsObject())) return place;
    for (const RealtimeObject& item : value.AsArray().Objects()) {
      if (const RealtimeObject place = placeOfEndRecord(item)) return place;
    }
  }
  return {};
}

/// Sends one message to each peer, encoded once; the last to hear takes the bytes themselves.
void sendToEach(const std::vector<PeerPtr>& hearing, const std::string& command, const RealtimeObject& params) {
  if (hearing.empty()) return;
  std::string bytes = Peer::Encode(command, params);
  for (size_t index = 0; index + 1 < hearing.size(); ++index) hearing[index]->SendEncodedEvenIfRefused(bytes);
  hearing.back()->SendEncodedEvenIfRefused(std::move(bytes));
}

}  // namespace

RealtimeObject EndRecordOf(const RealtimeObject& reply) {
  for (const RealtimeObject& place : {reply, reply.GetObject(ServerKey::INFO_RETURN),
                                      reply.GetObject(ServerKey::BOSS_ACTION).GetObject(ServerKey::INFO_RETURN)}) {
    if (place && place.ContainsKey(ServerKey::DATA_END_GAME)) return endRecordIn(place);
  }
  return {};
}

RealtimeObject EndRecordAnywhereIn(const RealtimeObject& reply) {
  const RealtimeObject place = placeOfEndRecord(reply);
  return place ? endRecordIn(place) : RealtimeObject{};
}

size_t MatchEnd::Winner() const {
  if (teamWin == GameConstants::TEAM_A) return 0;
  if (teamWin == GameConstants::TEAM_B) return 1;
  return kNoSeat;
}

struct Match::Battle {
  explicit Battle(std::unique_ptr<ServerGameLogicSolo> rules) : rules(std::move(rules)) {}

  std::unique_ptr<ServerGameLogicSolo> rules;
  double lastTick = PreciseNow();
};

Match::Match(std::string zone, std::string room, std::vector<Seat> seats, MatchRules rules)
    : zone_(std::move(zone)),
      room_(std::move(room)),
      seats_(std::move(seats)),
      rules_(std::move(rules)),
      askedInit_(seats_.size()),
      completed_(seats_.size()),
      lastEmotion_(seats_.size(), -kEmotionGapSeconds),
      turn_(seats_.size()),
      left_(seats_.size()) {}

Match::~Match() = default;

size_t Match::SeatOf(const std::string& name) const {
  for (size_t seat = 0; seat < seats_.size(); ++seat) {
    if (!seats_[seat].isBot && seats_[seat].name == name) return seat;
  }
  return kNoSeat;
}

RealtimeArray Match::ListAsset(size_t seat) const {
  const RealtimeArray list = RealtimeArray::New();
  list.Add(assetsOf(seats_.at(seat)));
  for (size_t other = 0; other < seats_.size(); ++other) {
    if (other != seat) list.Add(assetsOf(seats_[other]));
  }
  return list;
}

void Match::after(double seconds, std::function<void(Match&)> action) {
  AfterEvenIfRefused(seconds, [weak = std::weak_ptr<Match>(shared_from_this()), action = std::move(action)] {
    if (const MatchPtr match = weak.lock(); match && !match->ended_) action(*match);
  });
}

void Match::Start() {
  for (size_t seat = 0; seat < seats_.size(); ++seat) {
    if (seats_[seat].isBot) continue;
    const PeerPtr peer = FindPeer(zone_, seats_[seat].name);
    Require(peer != nullptr, "the player has gone");
    joinAndLoad(peer, seat);
  }
  // Unlike the battle's own timers, this one goes with a refused opening, and the match with it.
  After(kInitGameWait, [weak = std::weak_ptr<Match>(shared_from_this())] {
    if (const MatchPtr match = weak.lock(); match && !match->ended_) match->timeOutInitGame();
  });
}

void Match::joinAndLoad(const PeerPtr& peer, size_t seat) {
  peer->JoinRoom(room_);
  const RealtimeObject push{{ServerKey::LIST_ASSET, ListAsset(seat)}};
  if (rules_.loadAsset) rules_.loadAsset(*this, seat, push);
  peer->Send(ServerCommand::CLIENT_LOAD_ASSET, push);
}

PeerPtr Match::inRoom(size_t seat) const {
  if (seats_[seat].isBot) return nullptr;
  PeerPtr peer = FindPeer(zone_, seats_[seat].name);
  return peer && peer->Room() == room_ ? peer : nullptr;
}

void Match::sendTo(size_t seat, const std::string& command, const RealtimeObject& params) {
  if (const PeerPtr peer = inRoom(seat)) peer->SendEncodedEvenIfRefused(Peer::Encode(command, params));
}

void Match::sendToHumans(const std::string& command, const RealtimeObject& params, size_t except) {
  std::vector<PeerPtr> hearing;
  hearing.reserve(seats_.size());
  for (size_t seat = 0; seat < seats_.size(); ++seat) {
    if (PeerPtr peer = seat == except ? nullptr : inRoom(seat)) hearing.push_back(std::move(peer));
  }
  sendToEach(hearing, command, params);
}

bool Match::everyHuman(const std::vector<bool>& flags) const {
  for (size_t seat = 0; seat < seats_.size(); ++seat) {
    if (!seats_[seat].isBot && !flags[seat]) return false;
  }
  return true;
}

bool Match::isAttacker(size_t seat) const {
  const auto& rules = *battle_->rules;
  return rules.HasStarted() && !rules.IsEndGame && rules.UserAttack && rules.UserAttack->UserName == seats_[seat].name;
}

void Match::Receive(const ZoneRequest& request) {
  const size_t seat = SeatOf(request.peer->Name());
  Require(seat != kNoSeat && !ended_, "not in this match");
  const std::string& command = request.command;
  if (command == ServerCommand::INIT_GAME) return initGame(seat);
  // Leaving a battle that has not begun is leaving it, as a dropped line is, so that its price comes back at once.
  if (!battle_ && command == ServerCommand::EXIT_GAME) return Drop(seats_[seat].name);
  if (!battle_) return;
  catchUp();
  if (ended_) return;
  if (command == ServerCommand::INIT_GAME_COMPLETE) return initGameComplete(seat);
  if (command == ServerCommand::CHAT_EMOTION) return chatEmotion(seat, request.params);
  if (command == ServerCommand::EXIT_GAME) return exitGame(seat);
  // Every other command moves the battle, or may: a swap, a skill's cast or its end, a change of turn, one asked of the
  // computer. A battle that its start pays for takes none of them before its pay, and one added later neither.
  Require(!awaitsItsPay(), kNotPaid);
  if (command == ServerCommand::SWAP_PIECE) return swap(seat, request.params);
  if (command == ServerCommand::AUTO_TEST_SWAP) return autoSwap(seat);
  if (command == ServerCommand::CHANGE_TURN) return askChangeTurn(seat, request.params);
  activeSkill(seat, command, request.params);
}

void Match::initGame(size_t seat) {
  askedInit_[seat] = true;
  if (battle_) return;
  for (size_t other = 0; other < seats_.size(); ++other) {
    if (left_[other]) return leftBeforeStart(other);
  }
  if (!everyHuman(askedInit_)) return;
  LoadRulesTables();
  BattleContext context{.ServerTime = [] { return Now(); },
                        .Dice = MakeShared<Random>(static_cast<uint64_t>(Roll(1, 1 << 30))),
                        .WriteLog =
                            [room = room_](LogLevel level, const std::string& line) {
                              if (level >= LogLevel::Error) Log(room + ": " + line);
                            },
                        .TraceLevel = LogLevel::Error};
  std::unique_ptr<ServerGameLogicSolo> made;
  try {
    made = rules_.makeRules ? rules_.makeRules(*this, std::move(context))
                            : std::make_unique<ServerGameLogicVersus>(std::move(context), sideOf(seats_.at(0)),
                                                                      sideOf(seats_.at(1)), rules_.turnLimit);
  } catch (const std::exception& error) {
    Log(room_ + ": the battle cannot start: " + error.what());
    return finish({.reason = MatchEnd::kAbsent});
  }
  battle_ = std::make_unique<Battle>(std::move(made));
  auto& rules = *battle_->rules;
  rules.AddEventListener([this](const std::string& command, const RealtimeObject& reply) { relay(command, reply); });
  bool failed = false;
  rules.OnSetUpFailed = [&failed] { failed = true; };
  gameTurn_ = 1;
  rules.HandleClientRequest(ServerCommand::INIT_GAME, RealtimeObject::New());
  if (failed) return finish({.reason = MatchEnd::kAbsent});
  // A battle screen opens the first turn, and starts its countdown, only as it hears "InitGameComplete", which waits
  // for the slowest screen: the turn's clock waits as long.
  rules.Context.Clock.PauseCountdown();
  turn_.awaitsScreens = true;
  after(kTickSeconds, [](Match& match) { match.tick(); });
  if (rules_.charge) after(kPayWait, [](Match& match) { match.closeUnpaid(); });
}

bool Match::awaitsItsPay() const {
  return rules_.charge && !IsHostedBattlePaid(Account::Find(seats_[0].name).value(), zone_);
}

/// The client pays as it hears "InitGame"; a match still unpaid is left for it, and ends as one that never started.
void Match::closeUnpaid() {
  if (!awaitsItsPay()) return;
  Log(room_ + ": never paid for");
  exitGame(0);
}

void Match::initGameComplete(size_t seat) {
  if (completed_[seat]) return;
  completed_[seat] = true;
  if (!everyHuman(completed_)) return;
  sendToHumans(ServerCommand::INIT_GAME_COMPLETE, RealtimeObject::New());
  openFirstTurn();
}

/// Starts the first turn's clock, unless a move has already stopped it, and its idle bound with it.
void Match::openFirstTurn() {
  if (!std::exchange(turn_.awaitsScreens, false) || turn_.swapped || turn_.cast) return;
  battle_->rules->Context.Clock.ResumeCountdown();
  idleTurnDue_ = PreciseNow() + kIdleTurnWait;
}

/// The rules read a move leniently, as the client reads the host, so they are given one of whole numbers only. They
/// play any two cells of the board, as often as they are asked, so a swap counts only when it is the turn's first and
/// one that the board offers the attacker, as the battle screen offers it: two neighbours that line up a match, with no
/// piece that another fighter's skill holds.
void Match::swap(size_t seat, const RealtimeObject& params) {
  const RealtimeObject move{{ServerKey::ROW_1, SentInt(params, ServerKey::ROW_1)},
                            {ServerKey::COL_1, SentInt(params, ServerKey::COL_1)},
                            {ServerKey::ROW_2, SentInt(params, ServerKey::ROW_2)},
                            {ServerKey::COL_2, SentInt(params, ServerKey::COL_2)}};
  if (!isAttacker(seat)) return;
  Require(!turn_.swapped && isOffered(move), "not_a_move");
  lastSwap_ = move.Clone();
  if (params.ContainsKey(ServerKey::PRIORITY_SUPPORT)) {
    move.PutInt(ServerKey::PRIORITY_SUPPORT, SentInt(params, ServerKey::PRIORITY_SUPPORT));
  }
  // Past the last read that may refuse it: the host's own state is not undone with a refused command.
  turn_.swapped = true;
  play(ServerCommand::SWAP_PIECE, move);
}

void Match::Describe(const RealtimeObject& into) const {
  if (!battle_) return;
  const ServerGameLogicSolo& rules = *battle_->rules;
  into.PutArray(ServerKey::BOARD, rules.serverGameBoard->ParseBoardGameList())
      .PutString("pieces_in_turn", rules.serverGameBoard->ParseListPieceInTurnToString())
      .PutBool("counting_down", rules.Context.Clock.IsCountingDown())
      .PutDouble("countdown", rules.Context.Clock.RemainingTime());
}

void Match::FillAttacker() {
  if (!battle_ || !battle_->rules->UserAttack) return;
  ServerUserData& attacker = *battle_->rules->UserAttack;
  attacker.Mp = attacker.MaxMp;
  attacker.Ap = attacker.MaxAp;
}

bool Match::isOffered(const RealtimeObject& move) const {
  const auto row1 = move.GetInt(ServerKey::ROW_1);
  const auto col1 = move.GetInt(ServerKey::COL_1);
  const auto row2 = move.GetInt(ServerKey::ROW_2);
  const auto col2 = move.GetInt(ServerKey::COL_2);
  const MoveList offered = battle_->rules->serverGameBoard->GetAllLookForPossibles(SearchDepth::Moves);
  return std::ranges::any_of(offered.Moves(), [&](const ServerDataOneCase& each) {
    return (each.Row1 == row1 && each.Col1 == col1 && each.Row2 == row2 && each.Col2 == col2) ||
           (each.Row1 == row2 && each.Col1 == col2 && each.Row2 == row1 && each.Col2 == col1);
  });
}

void Match::autoSwap(size_t seat) {
  if (!seats_[seat].isTestPlayer || !isAttacker(seat)) return;
  const auto* versus = dynamic_cast<const ServerGameLogicVersus*>(battle_->rules.get());
  const RealtimeObject move = versus ? versus->ChooseSwapForAttacker() : RealtimeObject{};
  if (move) return swap(seat, move);
  changeTurn(true);
}

void Match::askChangeTurn(size_t seat, const RealtimeObject& params) {
  const int turn = params.ContainsKey(ServerKey::GAME_TURN) ? SentInt(params, ServerKey::GAME_TURN) : gameTurn_;
  if (turn != gameTurn_ && turn != 0) return;
  turn_.asked[seat] = true;
  if (everyHuman(turn_.asked)) return changeTurn(true);
  // The wait cuts the turn short, so the rival starts it only once the attacker has swapped, as its battle screen asks
  // after it has shown the swap.
  if (turn_.waitSet || !(isAttacker(seat) || turn_.swapped)) return;
  turn_.waitSet = true;
  after(kChangeTurnWait, [turn = gameTurn_](Match& match) {
    if (match.gameTurn_ == turn) match.changeTurn(true);
  });
}

void Match::changeTurn(bool asked) {
  // The asks are spent whether or not the rules answer: a battle that has ended changes no turn.
  std::fill(turn_.asked.begin(), turn_.asked.end(), false);
  if (asked) return play(ServerCommand::CHANGE_TURN, RealtimeObject::New());
  battle_->rules->HandleClientRequest(ServerCommand::CHANGE_TURN, RealtimeObject::New());
}

void Match::play(const std::string& command, const RealtimeObject& params) {
  playersMove_ = true;
  battle_->rules->HandleClientRequest(command, params);
  playersMove_ = false;
}

void Match::activeSkill(size_t seat, const std::string& command, const RealtimeObject& params) {
  if (command == ServerCommand::CHANGE_AUTO_SKILL) return;
  Require(command == ServerCommand::ACTIVE_SKILL || command == ServerCommand::COMPLETE_SKILL, "no such command");
  if (command == ServerCommand::COMPLETE_SKILL) {
    if (isAttacker(seat)) skillShown();
    return;
  }
  const RealtimeObject skill{{ServerKey::SKILL_ID, SentInt(params, ServerKey::SKILL_ID)}};
  if (params.ContainsKey(ServerKey::PET_ID)) skill.PutInt(ServerKey::PET_ID, SentInt(params, ServerKey::PET_ID));
  if (!isAttacker(seat)) return;
  // The rules cast whatever skill is ready, as often as they are asked; the battle screen casts one a turn, before the
  // swap, whether or not the rules take it.
  Require(!turn_.cast && !turn_.swapped, "not_a_skill");
  turn_.cast = true;
  play(command, skill);
  // The cast stops the turn's clock until the battle screen has shown it; one that never says so holds it no longer
  // than a showing takes.
  after(kSkillShowWait, [turn = gameTurn_](Match& match) {
    if (match.gameTurn_ != turn) return;
    match.catchUp();
    if (!match.ended_) match.skillShown();
  });
}

/// Lets the turn's clock run on after the cast that stopped it, once. After the swap it would start the clock that the
/// swap stopped, and the turn would change while the rival's screen still shows the swap.
void Match::skillShown() {
  if (!turn_.cast || turn_.swapped || turn_.skillShown) return;
  turn_.skillShown = true;
  battle_->rules->HandleClientRequest(ServerCommand::COMPLETE_SKILL, RealtimeObject::New());
}

void Match::chatEmotion(size_t seat, const RealtimeObject& params) {
  const std::string id = SentText(params, ServerKey::ID, kLongestEmotion);
  Require(isEmotion(id), "not_an_emotion");
  const double now = PreciseNow();
  Require(now >= lastEmotion_[seat] + kEmotionGapSeconds, "too_often");
  lastEmotion_[seat] = now;
  sendToHumans(ServerCommand::CHAT_EMOTION, {{ServerKey::ID, id}, {ServerKey::SENDER, seats_[seat].name}});
}

void Match::exitGame(size_t seat) { leave(seat, ServerCommand::EXIT_GAME); }

void Match::leave(size_t seat, const char* command) {
  caller_ = seat;
  callerCommand_ = command;
  battle_->rules->Leave(seats_[seat].name);
  caller_ = kNoSeat;
}

bool Match::callerDropped() const { return caller_ != kNoSeat && callerCommand_ == ServerCommand::RIVAL_QUIT_GAME; }

void Match::Drop(const std::string& name) {
  const size_t seat = SeatOf(name);
  if (seat == kNoSeat || ended_ || left_[seat]) return;
  left_[seat] = true;
  if (!battle_ || !battle_->rules->HasStarted()) {
    // A rival whose battle screen has not asked for the battle yet would not hear it, and is told when it asks.
    const size_t other = 1 - seat;
    if (!seats_[other].isBot && !askedInit_[other] && !left_[other]) return;
    return leftBeforeStart(seat);
  }
  leave(seat, ServerCommand::RIVAL_QUIT_GAME);
}

void Match::leftBeforeStart(size_t seat) {
  const size_t other = 1 - seat;
  sendTo(other, ServerCommand::RIVAL_QUIT_GAME, RealtimeObject::New());
  std::string teamWin;
  if (!left_[other]) teamWin = other == 0 ? GameConstants::TEAM_A : GameConstants::TEAM_B;
  finish({.teamWin = teamWin, .reason = MatchEnd::kQuit});
}

void Match::timeOutInitGame() {
  if (battle_) return;
  const bool readyA = (seats_[0].isBot || askedInit_[0]) && !left_[0];
  const bool readyB = (seats_[1].isBot || askedInit_[1]) && !left_[1];
  std::string teamWin;
  if (readyA != readyB) teamWin = readyA ? GameConstants::TEAM_A : GameConstants::TEAM_B;
  sendToHumans(ServerCommand::RIVAL_QUIT_GAME, RealtimeObject::New());
  finish({.teamWin = teamWin, .reason = MatchEnd::kAbsent});
}

void Match::catchUp() {
  const double now = PreciseNow();
  const double passed = now - battle_->lastTick;
  battle_->lastTick = now;
  if (passed > 0) battle_->rules->Context.Clock.Advance(static_cast<float>(passed));
}

/// One chain of ticks per match: a command catches up without starting another.
void Match::tick() {
  if (!battle_ || ended_) return;
  catchUp();
  if (!ended_) after(kTickSeconds, [](Match& match) { match.tick(); });
}

void Match::awaitIdleTurn(double seconds) {
  idleTimerSet_ = true;
  after(seconds, [](Match& match) { match.idleTurnTimeOut(); });
}

/// Turns mostly change long before they would idle out, so the timer waits on for the turn that has since begun
/// rather than each turn setting one of its own.
void Match::idleTurnTimeOut() {
  idleTimerSet_ = false;
  const double left = idleTurnDue_ - PreciseNow();
  if (left > 0) return awaitIdleTurn(left);
  changeTurn();
}

void Match::relay(const std::string& command, const RealtimeObject& reply) {
  noteReply(command, reply);
  MatchEnd end = endIn(command, reply);
  if (command == ServerCommand::EXIT_GAME && caller_ != kNoSeat) {
    sendTo(caller_, ServerCommand::EXIT_GAME, reply);
    sendToHumans(callerDropped() ? ServerCommand::RIVAL_QUIT_GAME : ServerCommand::END_GAME_BY_USER, reply, caller_);
  } else {
    sendToHumans(command, reply);
  }
  tellWatchers(command, reply, end.dataEndGame);
  if (!end.dataEndGame) return;
  tellTestPlayers(end.dataEndGame);
  finish(std::move(end));
}

void Match::noteReply(const std::string& command, const RealtimeObject& reply) {
  if (command == ServerCommand::INIT_GAME || command == ServerCommand::CHANGE_TURN) {
    // The rules' own timer changes turns too, and a new turn starts with nobody's ask.
    if (command == ServerCommand::CHANGE_TURN) ++gameTurn_;
    turn_ = Turn(seats_.size());
    reply.PutInt(ServerKey::GAME_TURN, gameTurn_);
    idleTurnDue_ = PreciseNow() + kIdleTurnWait;
    if (!idleTimerSet_) awaitIdleTurn(kIdleTurnWait);
  }
  // Only what a player did begins the battle: a turn that the battle's clock passes while nobody plays, as while a
  // client waits for the answer of its paid start, and the computer's moves in the turns that follow, begin nothing.
  if (playersMove_ && (command == ServerCommand::SWAP_PIECE || command == ServerCommand::ACTIVE_SKILL ||
                       command == ServerCommand::CHANGE_TURN)) {
    played_ = true;
  }
  if (command == ServerCommand::SWAP_PIECE) reply.PutObject(ServerKey::DATA_SWAP, lastSwap_);
  if (command == ServerCommand::INIT_GAME) initReply_ = reply;
  if (reply.ContainsKey(ServerKey::REMAIN_TURN)) remainTurn_ = reply.GetInt(ServerKey::REMAIN_TURN).Value();
}

MatchEnd Match::endIn(const std::string& command, const RealtimeObject& reply) const {
  RealtimeObject dataEndGame = EndRecordOf(reply);
  if (!dataEndGame && battle_ && battle_->rules->IsEndGame) dataEndGame = EndRecordAnywhereIn(reply);
  if (!dataEndGame) return {};
  MatchEnd end{
      .teamWin = dataEndGame.GetString(ServerKey::TEAM_WIN), .reason = MatchEnd::kBattle, .dataEndGame = dataEndGame};
  if (command == ServerCommand::EXIT_GAME) end.reason = callerDropped() ? MatchEnd::kQuit : MatchEnd::kExit;
  if (rules_.endRecord) rules_.endRecord(*this, end);
  judge(end);
  return end;
}

/// The record is the battle's whole log, so it is encoded once for all of them.
void Match::tellTestPlayers(const RealtimeObject& dataEndGame) {
  std::vector<PeerPtr> testPlayers;
  testPlayers.reserve(seats_.size());
  for (size_t seat = 0; seat < seats_.size(); ++seat) {
    if (PeerPtr peer = seats_[seat].isTestPlayer ? inRoom(seat) : nullptr) testPlayers.push_back(std::move(peer));
  }
  sendToEach(testPlayers, ServerCommand::CHANGE_TURN, {{ServerKey::DATA_END_GAME, dataEndGame}});
}

void Match::finish(MatchEnd end) {
  if (ended_) return;
  ended_ = true;
  if (!end.counts) judge(end);
  settle(std::move(end));
}

MatchEnd Match::paidEnd(const MatchEnd& end) const {
  if (!awaitsItsPay()) return end;
  return {.reason = end.reason};
}

// The leaving player's client gives back what it showed as taken on this word alone, so the word is the settle's own.
void Match::judge(MatchEnd& end) const {
  const MatchEnd settled = paidEnd(end);
  const auto mode = std::ranges::find(HostedModes(), zone_, &HostedMode::zone);
  end.counts = (settled.dataEndGame && played_) ||
               (settled.Winner() != kNoSeat && mode != HostedModes().end() && mode->rules.playersMeet);
  if (end.dataEndGame) end.dataEndGame.PutBool(ServerKey::VOIDED, !*end.counts);
}

void Match::settle(MatchEnd end) {
  const MatchEnd settled = paidEnd(end);
  // The zone's settle posts and pays each player's battle that counts, reported or not; whatever it did not post ended
  // without counting, and gives back what it took.
  if (rules_.settle && end.counts.value_or(false)) rules_.settle(*this, settled);
  for (const Seat& seat : seats_) {
    if (!seat.isBot && !seat.isTestPlayer) VoidHostedBattle(Account::Find(seat.name).value(), zone_);
  }
  AfterCommit([room = room_] {
    // The rules may still be answering: the match goes once the command is over.
    rooms().erase(room);
  });
  // The end stands, and its players have heard it, but nothing of its settling was saved: it is tried again by itself
  // until a command saves it, once.
  IfRefused([self = shared_from_this(), end = std::move(end)] {
    Log(self->room_ + ": settling again in a moment");
    After(kSettleRetrySeconds, [self, end] { self->settle(end); });
  });
}

bool Match::IsRunning() const { return battle_ && battle_->rules->HasStarted() && !ended_; }

void Match::Watch(const PeerPtr& peer) {
  Require(IsRunning() && SeatOf(peer->Name()) == kNoSeat, "no_battle");
  StopWatching(peer->Name());
  watchers_.push_back({.name = peer->Name()});
  watched()[{zone_, peer->Name()}] = shared_from_this();
  IfRefused([self = shared_from_this(), name = peer->Name()] { self->StopWatching(name); });
  joinAndLoad(peer, 0);
}

RealtimeObject Match::spectatorStart() const {
  const ServerGameLogicSolo& rules = *battle_->rules;
  const RealtimeObject start = initReply_.Clone();
  start.PutArray(ServerKey::BOARD, rules.serverGameBoard->ParseBoardGameList())
      .PutArray(ServerKey::LIST_USER_INFO_POINT, rules.GetListUserInfoPoint(true))
      .PutString(ServerKey::NAME_ATTACK, rules.UserAttack->UserName)
      .PutString(ServerKey::NAME_DEFEND, rules.UserDefend->UserName)
      .PutInt(ServerKey::GAME_TURN, gameTurn_)
      .PutInt(ServerKey::REMAIN_TURN, remainTurn_)
      .PutBool(ServerKey::IS_SPECTATOR, true);
  return start;
}

void Match::ReceiveFromWatcher(const ZoneRequest& request) {
  const auto watcher = std::ranges::find(watchers_, request.peer->Name(), &Watcher::name);
  Require(watcher != watchers_.end(), "not in this match");
  const std::string& command = request.command;
  if (battle_ && !ended_) catchUp();
  if (command == ServerCommand::INIT_GAME) {
    if (watcher->started) return;
    watcher->started = true;
    return sendToWatcher(*watcher, Peer::Encode(ServerCommand::INIT_SPECTATOR, spectatorStart()));
  }
  if (command == ServerCommand::INIT_GAME_COMPLETE) {
    if (!watcher->started || watcher->complete) return;
    watcher->complete = true;
    sendToWatcher(*watcher, Peer::Encode(ServerCommand::INIT_GAME_COMPLETE, RealtimeObject::New()));
    for (std::string& bytes : std::exchange(watcher->held, {})) sendToWatcher(*watcher, std::move(bytes));
    if (!ended_) return;
    // A battle that ended before the watcher came in ends for them now.
    if (!watcher->heardTheEnd) sendToWatcher(*watcher, Peer::Encode(ServerCommand::END_GAME_BY_USER, endForWatchers_));
    return StopWatching(request.peer->Name());
  }
  if (command == ServerCommand::EXIT_GAME) {
    const RealtimeObject points{
        {ServerKey::LIST_USER_INFO_POINT, battle_ ? battle_->rules->GetListUserInfoPoint(true) : RealtimeArray::New()}};
    sendToWatcher(*watcher, Peer::Encode(ServerCommand::EXIT_GAME, points));
    return StopWatching(request.peer->Name());
  }
  // A watcher's client asks for turns as a player's does; they change without it.
  if (command == ServerCommand::CHANGE_TURN || command == ServerCommand::CHANGE_AUTO_SKILL) return;
  Refuse("spectator");
}

void Match::tellWatchers(const std::string& command, const RealtimeObject& reply, const RealtimeObject& dataEndGame) {
  if (dataEndGame) {
    endForWatchers_ = {{ServerKey::LIST_USER_INFO_POINT, battle_->rules->GetListUserInfoPoint(true)},
                       {ServerKey::DATA_END_GAME, dataEndGame}};
  }
  if (command == ServerCommand::INIT_GAME || watchers_.empty()) return;
  // A player who leaves ends the battle for those who watch it as a server's end does.
  const std::string bytes =
      Peer::Encode(command == ServerCommand::EXIT_GAME ? ServerCommand::END_GAME_BY_USER : command, reply);
  std::vector<std::string> done;
  for (Watcher& watcher : watchers_) {
    if (!watcher.started) continue;
    if (dataEndGame) watcher.heardTheEnd = true;
    if (!watcher.complete) {
      watcher.held.push_back(bytes);
      continue;
    }
    sendToWatcher(watcher, bytes);
    if (dataEndGame) done.push_back(watcher.name);
  }
  for (const std::string& name : done) StopWatching(name);
}

void Match::sendToWatcher(const Watcher& watcher, std::string bytes) {
  const PeerPtr peer = FindPeer(zone_, watcher.name);
  if (peer && peer->Room() == room_) peer->SendEncodedEvenIfRefused(std::move(bytes));
}

void Match::StopWatching(const std::string& name) {
  std::erase_if(watchers_, [&](const Watcher& watcher) { return watcher.name == name; });
  if (const auto entry = watched().find({zone_, name}); entry != watched().end() && entry->second.get() == this) {
    watched().erase(entry);
  }
}

MatchPtr WatchedMatch(const std::string& zone, const std::string& name) {
  const auto entry = watched().find({zone, name});
  return entry == watched().end() ? nullptr : entry->second;
}

MatchPtr OpenMatch(const std::string& zone, std::vector<Seat> seats, MatchRules rules) {
  Require(seats.size() == 2 && !seats[0].isBot, "a match has two seats, a human first");
  for (const Seat& seat : seats) Require(seat.isBot || !MatchAnywhere(seat.name), "already in a match");
  if (HostedModeOf(zone).rules.paidByStart != rules.charge.has_value()) {
    throw std::logic_error("the match of " + zone + " has a charge exactly when its mode is paid by its start");
  }
  const std::string room = zone + "_match_" + std::to_string(NextNumber("battle_room"));
  for (size_t seat = 0; seat < seats.size(); ++seat) {
    if (seats[seat].isBot || seats[seat].isTestPlayer) continue;
    OpenHostedBattle(Account::Find(seats[seat].name).value(), zone, seats[seat].price,
                     seat == 0 ? rules.charge : std::nullopt, seats[seat].notes);
  }
  const auto match = std::make_shared<Match>(zone, room, std::move(seats), std::move(rules));
  rooms()[room] = match;
  // A refused opening leaves no match behind for its players to be found in, or to lose when they leave.
  const auto close = [room, weak = std::weak_ptr<Match>(match)] {
    if (const auto open = rooms().find(room); open != rooms().end() && open->second == weak.lock()) {
      rooms().erase(open);
    }
  };
  IfRefused(close);
  try {
    match->Start();
  } catch (...) {
    close();
    throw;
  }
  return match;
}

MatchPtr MatchOf(const std::string& zone, const std::string& name) {
  for (const auto& [room, match] : rooms()) {
    if (match->Zone() == zone && match->SeatOf(name) != kNoSeat) return match;
  }
  return nullptr;
}

MatchPtr MatchAnywhere(const std::string& name) {
  for (const auto& [room, match] : rooms()) {
    if (match->SeatOf(name) != kNoSeat) return match;
  }
  return nullptr;
}

namespace {

/// The one handler of the battle protocol, by which the host knows the zones that it serves.
void handleBattleCommand(const ZoneRequest& request) {
  const PeerPtr& peer = request.peer;
  if (const MatchPtr match = MatchOf(peer->Zone(), peer->Name()); match || !WatchedMatch(peer->Zone(), peer->Name())) {
    // Leaving a battle whose match has not opened gives up the one bought: its price comes back.
    if (!match && request.command == ServerCommand::EXIT_GAME)
      return VoidBoughtHostedBattle(request.Player(), peer->Zone());
    Require(match && peer->Room() == match->Room(), "not in a match");
    return match->Receive(request);
  }
  const MatchPtr watching = WatchedMatch(peer->Zone(), peer->Name());
  Require(peer->Room() == watching->Room(), "not in a match");
  watching->ReceiveFromWatcher(request);
}

}  // namespace

std::vector<ZoneCommands::Command> BattleCommands() {
  std::vector<ZoneCommands::Command> commands;
  for (const char* name : {ServerCommand::INIT_GAME, ServerCommand::INIT_GAME_COMPLETE, ServerCommand::SWAP_PIECE,
                           ServerCommand::CHANGE_TURN, ServerCommand::ACTIVE_SKILL, ServerCommand::CHANGE_AUTO_SKILL,
                           ServerCommand::COMPLETE_SKILL, ServerCommand::CHAT_EMOTION, ServerCommand::EXIT_GAME,
                           ServerCommand::AUTO_TEST_SWAP}) {
    commands.push_back({name, MessageBytes::kFewFields, handleBattleCommand});
  }
  return commands;
}

std::vector<std::string> HostedZones() {
  std::vector<std::string> zones;
  for (const HostedMode& mode : HostedModes()) zones.push_back(mode.zone);
  return zones;
}

void LeaveMatch(const PeerPtr& peer) {
  if (const MatchPtr match = MatchOf(peer->Zone(), peer->Name())) match->Drop(peer->Name());
  if (const MatchPtr watching = WatchedMatch(peer->Zone(), peer->Name())) watching->StopWatching(peer->Name());
}

void PayForMatch(const Account& player, const std::string& zone) {
  const MatchPtr match = MatchOf(zone, player.Id());
  Require(match && !match->HasEnded(), "no_fight");
  PayHostedBattle(player, zone);
}

Seat SeatOf(const Account& player, const JsonMap& lineUp) {
  const JsonMap info = player.Info();
  return {.name = player.Id(),
          .userId = player.UserId(),
          .displayName = player.Name(),
          .level = player.Level(),
          .avatarId = info.GetInt("avatar_id").Value(),
          .lineUp = lineUp};
}

namespace {

MatchPtr orderedMatch(const RealtimeObject& order) {
  const MatchPtr match = MatchOf(order.GetString("zone"), order.GetString("name"));
  Require(match != nullptr, "not in a match");
  return match;
}

const TestOrder kHostedZones{"hosted_zones", [](const RealtimeObject&, const RealtimeObject& reply) {
                               reply.PutStringArray("zones", HostedZones());
                             }};

/// What a player's running battle stands at: its board, the attacker's countdown and the pieces counted in the turn.
const TestOrder kHostedBattle{"hosted_battle", [](const RealtimeObject& order, const RealtimeObject& reply) {
                                orderedMatch(order)->Describe(reply);
                              }};

const TestOrder kFillAttacker{
    "fill_attacker", [](const RealtimeObject& order, const RealtimeObject&) { orderedMatch(order)->FillAttacker(); }};

}  // namespace

}  // namespace vorn::sandbox
