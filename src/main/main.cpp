/*
 * Parses the command line and runs one game from window to shutdown. Without --config, play starts
 * a sandbox of local servers and takes the settings file from it; with --config it uses the named
 * file and starts none. Settings are loaded before the engine, and the engine before the Client,
 * which reads both. Failures travel as exceptions to main, which prints them and returns a failing
 * exit code.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <optional>

#include "core/app_settings.h"
#include "engine/application.h"
#include "engine/audio/audio_output.h"
#include "engine/base/faults.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/camera.h"
#include "engine/storage/files.h"
#include "main/client.h"
#include "sandbox/launch/sandbox_child.h"
#include "sandbox/launch/start_time.h"

namespace vorn {
namespace {

constexpr const char* kTitle = "Vorn Pets";

struct Arguments {
  std::string account = "new";
  std::string dataFolder = Files::DataFolder();
  std::string configFile;
  std::string startTime;
  std::pair<int, int> windowSize{Screen::kDesignSize.x, Screen::kDesignSize.y};
  bool verbose = false;
};

void declareOptions(CLI::App& app, Arguments& arguments) {
  constexpr int kSmallestSide = 200;
  constexpr int kLargestSide = 8192;
  auto* account = app.add_option("--account", arguments.account, "Start before the tutorial, or past it and rich")
                      ->check(CLI::IsMember({"new", "veteran"}))
                      ->capture_default_str();
  app.add_option("--data", arguments.dataFolder, "Where progress and settings are kept")->capture_default_str();
  auto* clock = app.add_option("--clock", arguments.startTime,
                               fmt::format("Start the local server's clock at this moment, \"{}\" in UTC",
                                           sandbox::kStartTimeFormat))
                    ->check(sandbox::StartTimeProblem);
  // The exclusions look at options actually given, so the default account does not clash with
  // --config.
  app.add_option("--config", arguments.configFile, "Play on the servers that this file names, without the sandbox")
      ->check(CLI::ExistingFile)
      ->excludes(account)
      ->excludes(clock);
  // The range applies to the width and to the height.
  app.add_option("--size", arguments.windowSize, "The window's width and height")
      ->check(CLI::Range(kSmallestSide, kLargestSide));
  app.add_flag("--verbose", arguments.verbose, "Print the game's log");
}

void printError(std::string_view message) { fmt::print(stderr, "{}\n", message); }

std::string inUseByAnotherWindow(const Arguments& arguments) {
  // Suggests the account that is not in use: if "new" is taken, the message names "veteran" in
  // both places.
  const char* other = arguments.account == "new" ? "veteran" : "new";
  return fmt::format(
      "This account is already being played in another window; to play a second game at the same time, start it with "
      "a data folder of its own (--data FOLDER) or with the {} account (--account {}).",
      other, other);
}

void play(const Arguments& arguments) {
  // Opened first because the engine's start needs the renderer's size.
  AppWindow window(kTitle, arguments.windowSize.first, arguments.windowSize.second);

  // Each kind of account has a world of its own, so that trying one never touches the other's progress.
  const bool ownServers = arguments.configFile.empty();
  // The account "new" keeps its files in "new/sandbox" and "new/client" under the data folder; a
  // game with --config uses "online/client".
  const std::string folder = arguments.dataFolder + "/" + (ownServers ? arguments.account : "online");
  // Declared before the client, so it is destroyed after it and the servers outlive the game that
  // talks to them.
  std::optional<sandbox::SandboxChild> servers;
  if (ownServers) {
    const auto kind = arguments.account == "new" ? sandbox::AccountKind::New : sandbox::AccountKind::Veteran;
    std::vector<std::string> more;
    if (!arguments.startTime.empty()) more = {"--clock", arguments.startTime};
    servers.emplace(sandbox::SandboxChild::Options{folder + "/sandbox", kind, std::move(more)});
  }
  // The sandbox must already be running here, since it supplies the settings file.
  AppSettings::Load(VORN_PROJECT_FOLDER "/config/client.json",
                    servers ? servers->SettingsFile() : arguments.configFile);

  AudioOutput::Open();
  Application::Start(VORN_PROJECT_FOLDER "/content", window.GetRenderer().Size());
  Client client(folder + "/client");
  client.Start();
  if (arguments.verbose) {
    Log::SetLevel(LogLevel::Debug);
  } else if (!Log::Wants(LogLevel::Error)) {
    // A production build has switched its log off, but faults must still be seen.
    Faults::SetListener(printError);
  }
  Application::Run(window);
  Application::Shutdown();
  AudioOutput::Close();
}

}  // namespace
}  // namespace vorn

int main(int argc, char** argv) {
  vorn::Arguments arguments;
  try {
    CLI::App app("Vorn Pets, a match-3 pet battler.");
    vorn::declareOptions(app, arguments);
    // On --help or a bad argument this macro returns from main with the parser's own exit code, so
    // play runs only with accepted arguments.
    CLI11_PARSE(app, argc, argv);
    vorn::play(arguments);
    return EXIT_SUCCESS;
  } catch (const vorn::sandbox::SandboxChild::InUse&) {
    // Handled ahead of the general case, so that the player gets advice on how to start a second
    // game.
    vorn::printError(vorn::inUseByAnotherWindow(arguments));
    return EXIT_FAILURE;
  } catch (const std::exception& error) {
    vorn::printError(error.what());
    return EXIT_FAILURE;
  }
}
