#include "modes/arena/stress_test_server.h"

#include <algorithm>

#include "boot/start_up/text_files.h"
#include "core/constants/server_command.h"
#include "core/game_config.h"
#include "core/game_utilities.h"
#include "core/timer_controller.h"
#include "core/utilities/device.h"
#include "core/utilities/parsing.h"
#include "engine/base/log.h"
#include "engine/net/web_request.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "net/http/service_helper.h"
#include "net/realtime/mode_connections.h"

namespace vorn {

REGISTER_COMPONENT(StressTestServer)

namespace {

constexpr int kPowerPoint = 9999;
constexpr int kElo = 2000;
constexpr int kReportLevel = 50;
constexpr int kReportPower = 555;
constexpr float kShortestWait = 1;
constexpr float kLongestWait = 5;  // the draw reaches one more
constexpr float kReconnectWait = 10;

enum Status { kIdle = 0, kSearching = 1, kInMatch = 2 };

Routine fetchServerConfig(Action<bool, const std::string&> onDone) {
  const auto request = WebRequest::Get(StreamingAssetsUrl("server_config"));
  co_await Until([request] { return request->IsDone(); });
  onDone(request->Ok(), request->Ok() ? request->Text() : request->Error());
}

}  // namespace

void StressTestServer::OnFirstFrame() {
  maxUser = std::clamp(maxUser, 0, kMostUsers);
  btnStart->OnClick += Bind(this, &StressTestServer::onStartTest);
  StartRoutine(fetchServerConfig(Bind(this, &StressTestServer::onServerConfig)));
}

/// A failed download leaves the configuration as it was, and the tool says why.
void StressTestServer::onServerConfig(bool ok, const std::string& text) {
  const JsonMap config = ok ? GameUtilities::ParseStringToDictionary(text) : JsonMap();
  if (!config) {
    txtStatus->SetText("server_config: " + text);
    btnStart->SetActive(false);
    return;
  }
  GameConfig::ServerConfig = config;
  ready = true;
}

void StressTestServer::Update() {
  if (ready) txtStatus->SetText(fmt::format("Count connect: {0} - Count Game: {1}", countConnect, countGame / 2));
}

std::string_view StressTestServer::WhyTapInertBelow(const Node& control) const {
  if (&control != btnStart->GetNode().Get()) return {};
  if (textUser->GetText().empty()) return "there is nothing to start from until the first player's number is typed";
  return ready ? "" : "the test starts once the servers' settings have come";
}

void StressTestServer::onStartTest() {
  const std::string input = textUser->GetText();
  if (input.empty() || !ready) return;
  currentIndex = GameUtilities::ParseStringToInt(input);
  btnStart->SetActive(false);
  StartRoutine(createPlayers(currentIndex, maxUser));
}

Routine StressTestServer::createPlayers(ClampedInt first, int count) {
  for (int n = count; n >= 1; --n) {
    const std::string name = fmt::format("{}{}", kTestPrefix, first + n - 1);
    ServiceHelper::Instance().GetInfoArenaPVPStressTest(
        [name](const std::string& answer) { Log::Debug("{} registered: {}", name, answer); }, name, name);
    Player& player = players[name];
    player.row = prefabRow->Clone(containerRow)->Get<Text>();
    const Ref<Node> holder = Node::Create(name, GetNode());
    player.connection = holder->Add<SFSArena>();
    player.connection->IsStressTest = true;
    player.connection->TestName = name + "_1_" + name;
    connect(name);
    refresh(name);
    co_await NextFrame();
  }
}

void StressTestServer::connect(const std::string& name) {
  const Ref<SFSArena>& connection = players.at(name).connection;
  const SmartFoxBasic::ResponseListener listener =
      Bind(this, [this, name](const std::string& cmd, const RealtimeObject& params) { onReply(name, cmd, params); });
  connection->RemoveListenerResponse();
  connection->AddListenerResponse(listener);
  connection->ActionConnectionLost = Bind(this, [this, name](Ref<SmartFoxBasic>) { reconnect(name); });
  connection->ActionLoginComplete = Bind(this, [this, name](const RealtimeObject&) { onLogin(name); });
  connection->ConnectSmartFox();
}

void StressTestServer::onLogin(const std::string& name) {
  sendSearch(name);
  count(name, true);
  refresh(name);
}

/// A player who never logged in is not taken off the count, which would otherwise fall below zero.
void StressTestServer::count(const std::string& name, bool connected) {
  Player& player = players.at(name);
  if (player.counted == connected) return;
  player.counted = connected;
  countConnect += connected ? 1 : -1;
}

void StressTestServer::sendSearch(const std::string& name) {
  const JsonMap team = GameUtilities::ParseStringToDictionary(TestTeam);
  players.at(name).connection->HandleClientRequest(
      ServerCommand::SEARCH_ARENA_PVP_TEST,
      {{"line_up", RealtimeObject::FromJson(team)}, {"power_point", kPowerPoint}, {"elo", kElo}});
}

/// Every reply waits its own while, as a person would.
void StressTestServer::onReply(const std::string& name, const std::string& cmd, const RealtimeObject& params) {
  const float wait = GameUtilities::RandomRange(kShortestWait, kLongestWait);
  StartRoutine(
      GameUtilities::DelayFunction(wait, Bind(this, [this, name, cmd, params] { handle(name, cmd, params); })));
}

void StressTestServer::handle(const std::string& name, const std::string& cmd, const RealtimeObject& params) {
  const auto found = players.find(name);
  if (found == players.end()) return;
  Player& player = found->second;
  const Ref<SFSArena>& connection = player.connection;
  if (cmd == ServerCommand::SEARCH_ARENA_PVP_TEST) {
    player.status = kSearching;
  } else if (cmd == ServerCommand::CLIENT_LOAD_ASSET) {
    connection->HandleClientRequest(ServerCommand::INIT_GAME, {}, nullptr, true);
    player.status = kInMatch;
  } else if (cmd == ServerCommand::INIT_GAME) {
    connection->HandleClientRequest(ServerCommand::AUTO_TEST_SWAP, {}, nullptr, true);
  } else if (cmd == ServerCommand::SWAP_PIECE) {
    connection->HandleClientRequest(ServerCommand::CHANGE_TURN, {{"is_auto_skill", false}}, nullptr, true);
  } else if (cmd == ServerCommand::CHANGE_TURN && !params.ContainsKey("data_end_game")) {
    connection->HandleClientRequest(ServerCommand::AUTO_TEST_SWAP, {}, nullptr, true);
  } else if (cmd == ServerCommand::CHANGE_TURN) {
    const std::string log = params.GetObject("data_end_game").GetObject("log_game").ToJson();
    ServiceHelper::Instance().EndGameArenaPVPTest(Bind(this, [this, name](const std::string&) { addData(name); }), name,
                                                  kReportLevel, kReportPower, log);
    return;
  } else {
    return;
  }
  refresh(name);
}

void StressTestServer::addData(const std::string& name) {
  Player& player = players.at(name);
  ++player.games;
  player.status = kIdle;
  ++countGame;
  player.connection->Disconnect();
  count(name, false);
  refresh(name);
  connect(name);
}

void StressTestServer::reconnect(const std::string& name) {
  count(name, false);
  refresh(name);
  StartRoutine(GameUtilities::DelayFunction(kReconnectWait, Bind(this, [this, name] { connect(name); })));
}

void StressTestServer::refresh(const std::string& name) {
  const Player& player = players.at(name);
  if (!player.row) return;
  const bool connected = player.connection && player.connection->IsConnectSuccess;
  player.row->SetText(fmt::format("{} [Status]: {} [Game]: {} [Connecting]: {} [Room]: {}", name, player.status,
                                  player.games, connected ? "True" : "False",
                                  player.connection ? player.connection->CurrentRoomName : ""));
}

}  // namespace vorn
