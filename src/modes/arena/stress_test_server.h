#pragma once

#include <map>
#include <string>

#include "core/realtime_object.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Button;
class SFSArena;
class SmartFoxBasic;
class Text;
class TextInput;

/// A developer's tool that loads the live arena's server with simulated players. Each has an arena connection of its
/// own: it logs in, asks for a test match, lets the server play it, reports it to the game server's test commands and
/// starts over. No screen opens it; it runs wherever it is placed, against the servers of the settings file.
class StressTestServer : public Component, public InertTaps {
 public:
  static constexpr const char* kTestPrefix = "test_";
  static constexpr int kMostUsers = 50;

  int CountConnect() const { return countConnect; }
  int CountGame() const { return countGame; }
  /// The start waits for the number of the first player and for the servers' settings.
  std::string_view WhyTapInertBelow(const Node& control) const override;

 private:
  struct Player {
    int status = 0;
    int games = 0;
    /// It is among those counted as connected.
    bool counted = false;
    Ref<Text> row;
    Ref<SFSArena> connection;
  };

  void OnFirstFrame() override;
  void Update() override;
  void onServerConfig(bool ok, const std::string& text);
  void onStartTest();
  Routine createPlayers(ClampedInt first, int count);
  void connect(const std::string& name);
  void onLogin(const std::string& name);
  void onReply(const std::string& name, const std::string& cmd, const RealtimeObject& params);
  void handle(const std::string& name, const std::string& cmd, const RealtimeObject& params);
  /// A match has been reported: count it, and start over.
  void addData(const std::string& name);
  void reconnect(const std::string& name);
  void refresh(const std::string& name);
  void count(const std::string& name, bool connected);
  void sendSearch(const std::string& name);

  std::string TestTeam;
  int maxUser = 4;
  Ref<Button> btnStart;
  Ref<TextInput> textUser;
  Ref<Text> txtStatus;
  Ref<Node> prefabRow, containerRow;
  FIELDS(TestTeam, maxUser, btnStart, textUser, txtStatus, prefabRow, containerRow)

  ClampedInt currentIndex;
  int countConnect = 0;
  int countGame = 0;
  bool ready = false;
  std::map<std::string, Player> players;
};

}  // namespace vorn
