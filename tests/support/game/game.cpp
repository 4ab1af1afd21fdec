/*
 * Opens the client against its sandbox and drives it through the server panel to the home scene.
 * The constructors share setUp, which configures the client before opening it; loading the first
 * scene is left to Start, so that a test can still change things or play an earlier run. The waits
 * on the way go through waitWithoutAlert, which turns an alert into an exception. Alerts and
 * bubbles are read from the popup controller, and beforeFrame looks at the bubbles as frames pass.
 */
#include "tests/support/game.h"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <gtest/gtest.h>

#include "boot/language_helper.h"
#include "boot/loading_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/log_event_key.h"
#include "core/player/tutorial_state.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "main/client.h"
#include "platform/desktop/desktop_platform.h"
#include "ui/popup_controller.h"
#include "ui/popups/bubble_alert.h"

namespace vorn {
namespace {

constexpr double kSecondsBetweenRuns = 3600;
constexpr const char* kServerPanel = "btnContinue";

}  // namespace

Game::Game(Account account, Until until, uint64_t seed) : Driver(seed), sandbox(account, seed), network(sandbox) {
  setUp();
  if (until == Until::ServerPanel) RunToServerPanel();
  if (until == Until::Home) RunToHome();
}

// The delegated constructor has finished by the time `prepare` runs, so it gets a complete Game
// whose client is open but not started.
Game::Game(Account account, const std::function<void(Game&)>& prepare) : Game(account, Until::NotStarted) {
  prepare(*this);
  RunToHome();
}

Game::Game(SandboxProcess::Relay relay) : sandbox(std::move(relay)), network(sandbox) { setUp(); }

Game::~Game() = default;

void Game::setUp() {
  static bool created = false;
  // The flag stays set after the Game is destroyed, so a second one later in the same process
  // throws as well. The copy made by PlayEarlierRun calls openClient instead of setUp and does not
  // meet this check.
  if (std::exchange(created, true)) throw std::logic_error("a process has room for one Game; see PlayEarlierRun");
  sandbox.ConfigureClient();
  openClient();
  // Adds 1 for the home scene and 0 for another. A count, unlike a flag, lets RunToHome tell a new
  // load from an earlier one.
  Scenes::OnLoaded += [this](const std::string& scene) { homeLoads += scene == GameConstants::HOME_SCENE; };
}

void Game::openClient() {
  client = std::make_unique<Client>(sandbox.DataFolder() + "/client");
  Services().Device().hasBrowser = false;
}

DesktopPlatform& Game::Services() { return client->Services(); }

void Game::Start() {
  if (std::exchange(started, true)) return;
  client->Start();
  Log::SetLevel(std::getenv("VORN_LOG") ? LogLevel::Debug : LogLevel::Off);
}

void Game::RunToServerPanel() {
  Start();
  waitWithoutAlert([this] { return IsShown(kServerPanel); }, "the server panel");
}

void Game::RunToHome() {
  Start();
  // If home has been loaded once when this is called, the wait is for the second load. A call with
  // no load to come therefore runs into the time limit, even with home on screen.
  const auto isHome = [this, before = homeLoads] { return homeLoads > before; };
  waitWithoutAlert([&] { return isHome() || IsShown(kServerPanel); }, "the server panel or the home scene");
  // Home may come without the panel, and then there is no button to tap.
  if (!isHome()) Tap(kServerPanel);
  waitWithoutAlert(isHome, "the home scene");
  // The splash stays for a second; in the tutorial, until that takes it away.
  Wait(Duration(GameConstants::TIME_LOAD_HOME) + 0.1s);
  if (TutorialState::STEP_TUTORIAL < 0) {
    waitWithoutAlert([] { return !LoadingController::Instance().CheckHaveLoading(); }, "the splash to go");
  }
}

void Game::waitWithoutAlert(const std::function<bool()>& condition, std::string_view what) {
  // An alert ends the wait at once instead of after 30 seconds. The condition is asked again below
  // and wins over an alert that came with it, so it must be one that can be evaluated twice.
  WaitUntil([&] { return condition() || !AlertText().empty(); }, 30s, what);
  if (condition()) return;
  const auto losses = Services().Analytics().EventsNamed(LogEventKey::LOST_CONNECTION);
  const std::string reason = losses.empty() ? "" : losses.back().Value(LogEventKey::REASON);
  throw std::runtime_error(fmt::format("an alert came before {}: {} {:.400}", what, AlertText(), reason));
}

void Game::PlayEarlierRun(const std::function<void()>& play) {
  if (started) throw std::logic_error("the client has started already");
  // An open database must not be carried into another process.
  client = nullptr;
  // Text still in the buffers would be copied by the fork and written twice, once by each process.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    openClient();
    // An exception must not leave this block, or the copy would go on with the rest of the
    // parent's test.
    EXPECT_NO_THROW(play());
    EXPECT_EQ(TakeFaults(), std::vector<std::string>());
    EXPECT_EQ(TakeLoggedErrors(), std::vector<std::string>());
    std::fflush(nullptr);
    // Leaves without running destructors or exit handlers, since the copied objects still belong
    // to the parent. Failures recorded here stay in the copy, so the exit status has to carry
    // them.
    _exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
  }
  // If waitpid stores nothing, -1 counts neither as success nor as SIGKILL, and the expectation
  // below fails.
  int status = -1;
  waitpid(child, &status, 0);
  const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  EXPECT_TRUE(status == 0 || killed) << "The earlier run failed";
  // The copy moved only its own clock. The next run begins 3600 seconds after the time at which
  // the earlier one was started, however long that one played.
  Clock::SetUtcNow(Clock::UtcNow() + kSecondsBetweenRuns);
  sandbox.Restart();
  openClient();
}

void Game::beforeFrame() {
  // Called for its effect: it remembers the newest message before the bubble leaves the list.
  LastBubble();
  if (alongside) alongside();
}

void Game::checkTourPicture(std::string_view name) {
  // Names and numbers also go through the texts and come back as they are; keys are lower case and without spaces.
  std::vector<std::string_view> keys;
  for (const std::string& key : LanguageHelper::MissingKeys) {
    const bool keyLike = std::all_of(key.begin(), key.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    });
    // At least one letter is needed, so a number such as "1.5" is not taken for a key.
    if (keyLike && std::any_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
      keys.push_back(key);
    }
  }
  for (const std::string& text : VisibleTexts()) {
    // A key alone, or one inside a longer text; a key without an underscore may be a plain word as well.
    for (const std::string_view key : keys) {
      // "shop_title" is found inside "Buy shop_title now", while "shop" is reported only when it
      // is the whole text.
      const bool shown =
          text == key || (key.find('_') != std::string_view::npos && text.find(key) != std::string::npos);
      if (shown) ADD_FAILURE() << "the picture " << name << " shows the text key " << key;
    }
  }
}

std::string Game::LastBubble() {
  const Ref<PopupController> popups = PopupController::FindInstance();
  if (popups && !popups->listBubbleAlert.empty()) {
    const Ref<BubbleAlert> newest = popups->listBubbleAlert.back();
    // With no controller or no bubble in the list, the message remembered from an earlier frame
    // stays.
    if (newest) lastBubble = newest->Message();
  }
  return lastBubble;
}

Ref<Node> Game::alertPart(const char* name) const {
  const Ref<PopupController> popups = PopupController::FindInstance();
  return popups && popups->popupAlert.IsOpen() ? popups->popupAlert->GetNode()->FindDeep(name) : nullptr;
}

std::string Game::AlertText() const {
  const Ref<Node> content = alertPart("txtContent");
  return content ? TextOf(content) : "";
}

void Game::ConfirmAlert() { Tap(alertPart("btnConfirm")); }

void Game::CancelAlert() { Tap(alertPart("btnCancel")); }

void Game::Settle() {
  // An answer may lead to the next request a frame or two later.
  constexpr int kQuietFrames = 3;
  int quiet = 0;
  // Passes at the fourth idle check in a row, as the count goes 1, 2, 3, 4; one busy check sets it
  // back to 0.
  WaitUntil([&] { return (quiet = network.IsIdle() ? quiet + 1 : 0) > kQuietFrames; }, 30s, "the network to go quiet");
}

void Game::TapAndSettle(const Locator& target) {
  Tap(target);
  Settle();
  Wait(1s);
}

}  // namespace vorn
