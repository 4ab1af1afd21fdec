// What one realtime message may make the sandbox read and keep: each command's own bound, declared with it, and a
// login's, and the log's quotes of what callers send.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/url_constant.h"
#include "engine/net/message_socket.h"
#include "sandbox/frame/log.h"
#include "sandbox/frame/zone.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {
namespace {

using sandbox::MessageBytes;

/// Parameters that bring a message past `bytes`.
RealtimeObject paddedPast(size_t bytes) { return {{"padding", std::string(bytes, 'p')}}; }

/// A new player's name in the realtime zones, with the caller that holds its session.
std::string playerOf(SandboxCaller& caller) {
  caller.LogIn();
  return caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id") +
         "_1";
}

TEST(ZoneMessages, EveryCommandDeclaresABoundOfItsOwnAndAMessagePastItIsRefusedUnread) {
  SandboxProcess sandbox;
  SandboxCaller caller(sandbox);
  const std::string player = playerOf(caller);
  const RealtimeObject declared = sandbox.Order({{"op", "zone_commands"}});
  const std::vector<std::string> zones = declared.GetStringArray("zones");
  const std::vector<std::string> names = declared.GetStringArray("names");
  const std::vector<ClampedInt> bounds = declared.GetIntArray("most_bytes");
  ASSERT_FALSE(names.empty());
  ASSERT_EQ(zones.size(), names.size());
  ASSERT_EQ(bounds.size(), names.size());

  std::map<std::string, std::unique_ptr<ScriptedPeer>> peers;
  for (size_t index = 0; index < names.size(); ++index) {
    const std::string command = zones[index] + " " + names[index];
    const size_t bound = static_cast<size_t>(bounds[index]);
    // The wire's own bound is no bound of the command's.
    EXPECT_GT(bound, 0u) << command;
    EXPECT_LT(bound, kMaxMessageBytes) << command << " declares no bound of its own";
    // A connection that sends a few messages past their bounds is closed, as one trying commands.
    std::unique_ptr<ScriptedPeer>& peer = peers[zones[index]];
    if (!peer || !peer->IsOpen()) peer = std::make_unique<ScriptedPeer>(sandbox, zones[index], player);
    ASSERT_TRUE(peer->IsLoggedIn()) << zones[index];

    peer->Clear();
    peer->Send(names[index], paddedPast(bound));
    peer->Poll();
    const std::optional<RealtimeObject> refused = peer->Last("Refused");
    EXPECT_EQ(refused ? refused->GetString("command") + ": " + refused->GetString("msg") : "no refusal",
              names[index] + ": too long")
        << command << " past its bound was read";
  }
}

TEST(ZoneMessages, ALoginPastItsBoundIsRefusedWithAGoodPassAndOneWithinItLetIn) {
  SandboxProcess sandbox;
  SandboxCaller caller(sandbox);
  const std::string player = playerOf(caller);
  const RealtimeObject honest{
      {"display_name", std::string(16 * 4, 'n')}, {"level", 60},    {"avatar_id", 3}, {"club_id", "12345"},
      {"club_name", std::string(16 * 4, 'c')},    {"rd", 123456789}};
  struct Case {
    const char* what;
    RealtimeObject params;
    bool admitted;
  };
  const Case kCases[] = {
      {"the client's fields with the longest names", honest, true},
      {"nearly the wire's bound of parameters", paddedPast(kMaxMessageBytes - 64), false},
      {"parameters just past a login's bound", paddedPast(MessageBytes::kLogin), false},
  };
  for (const Case& login : kCases) {
    const std::string pass = caller.Signed(UrlConstant::ZONE_PASS).GetDictionary("data").GetString("pass");
    ScriptedPeer peer(sandbox, "chat", player, login.params, pass);
    peer.Poll();
    EXPECT_EQ(peer.IsLoggedIn(), login.admitted) << login.what;
  }
}

TEST(SandboxLog, QuotesACallersTextWholeUpToItsBoundAndCutsTheRestAtACharactersEdge) {
  const std::string fits(sandbox::kMostQuotedBytes, 'a');
  EXPECT_EQ(sandbox::Quoted(fits), fits);
  EXPECT_EQ(sandbox::Quoted(""), "");

  struct Case {
    const char* what;
    std::string text;
    std::string kept;
  };
  const std::string twoBytes = "\xc3\xa9";
  const Case kCases[] = {
      {"a byte past", fits + "b", fits},
      {"many times the bound", std::string(64 * sandbox::kMostQuotedBytes, 'z'),
       std::string(sandbox::kMostQuotedBytes, 'z')},
      {"a character across the bound", std::string(sandbox::kMostQuotedBytes - 1, 'a') + twoBytes + "tail",
       std::string(sandbox::kMostQuotedBytes - 1, 'a')},
  };
  for (const Case& cut : kCases) {
    EXPECT_EQ(sandbox::Quoted(cut.text), cut.kept + "... (" + std::to_string(cut.text.size()) + " bytes)") << cut.what;
  }
}

/// Sends what is written to the standard error stream, by this process and by those that it starts meanwhile, to a file
/// of its own, which the processes started keep writing to.
class ErrorStreamToFile {
 public:
  ErrorStreamToFile() { dup2(fileno(file_), STDERR_FILENO); }
  ~ErrorStreamToFile() {
    Restore();
    std::fclose(file_);
  }

  /// Gives this process its own stream back.
  void Restore() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }

  /// The bytes written so far.
  off_t Size() const {
    struct stat status {};
    fstat(fileno(file_), &status);
    return status.st_size;
  }

 private:
  std::FILE* const file_ = std::tmpfile();
  int saved_ = dup(STDERR_FILENO);
};

TEST(SandboxLog, RefusedLoginsAndCallsOfMegabytesWriteALineOfAFewHundredBytesEach) {
  constexpr int kTries = 100;
  ErrorStreamToFile log;
  SandboxProcess sandbox;
  log.Restore();
  const off_t before = log.Size();

  for (int index = 0; index < kTries; ++index) {
    ScriptedPeer stranger(sandbox, std::string(1 << 20, 'z'), std::string(1 << 20, 'n'), RealtimeObject::New(), "");
    EXPECT_FALSE(stranger.IsLoggedIn());
    // The longest path that an HTTP request's head may hold.
    std::string cookie;
    sandbox.Http("/" + std::string(7 << 10, 'p'), std::nullopt, cookie);
    // And with a body that no command takes.
    sandbox.Http("/" + std::string(7 << 10, 'p'), WebFields{{"data", std::string(64 << 10, 'b')}}, cookie);
  }
  EXPECT_LT(log.Size() - before, 2 * kTries * sandbox::kMostLineBytes / 8) << "the log took the callers' texts whole";
}

}  // namespace
}  // namespace vorn
