#include "sandbox/launch/sandbox_child.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <system_error>

#include "net/wire/realtime_wire.h"
#include "sandbox/launch/parent_link.h"

namespace vorn::sandbox {
namespace {

/// The number under which the child finds its end of the link.
constexpr int kChildDescriptor = 3;

std::vector<std::string> commandLine(const SandboxChild::Options& options) {
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("vorn_sandbox");
  std::vector<std::string> words{program, "--parent-fd", std::to_string(kChildDescriptor)};
  words.insert(words.end(), {"--port", "0", "--tcp-port", "0", "--data", options.dataFolder});
  words.insert(words.end(), {"--account", options.account == AccountKind::New ? "new" : "veteran"});
  words.insert(words.end(), options.arguments.begin(), options.arguments.end());
  return words;
}

}  // namespace

SandboxChild::SandboxChild(const Options& options) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot link to the sandbox");
  }
  link_ = std::make_unique<ParentLink>(ends[0], ParentLink::Reading::AfterWaiting);
  spawn(commandLine(options), ends[1]);
  const std::optional<std::string> greeting = link_->Receive();
  if (!greeting) {
    stop();
    throw std::runtime_error("the sandbox did not start");
  }
  const RealtimeObject ready = DecodeObject(*greeting);
  if (ready.GetBool("in_use")) {
    stop();
    throw InUse(options.dataFolder + " is in use by another sandbox");
  }
  settingsFile_ = ready.GetString("settings_file");
  httpPort_ = ready.GetInt("http_port");
  tcpPort_ = ready.GetInt("tcp_port");
}

SandboxChild::~SandboxChild() { stop(); }

void SandboxChild::spawn(std::vector<std::string> arguments, int linkDescriptor) {
  const ParentLink childEnd(linkDescriptor);
  std::vector<char*> words;
  for (std::string& argument : arguments) words.push_back(argument.data());
  words.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, childEnd.Descriptor(), kChildDescriptor);
  posix_spawn_file_actions_addclosefrom_np(&actions, kChildDescriptor + 1);
  const int error = posix_spawn(&process_, words.front(), &actions, nullptr, words.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start " + arguments.front());
}

void SandboxChild::stop() const {
  kill(process_, SIGKILL);
  TEMP_FAILURE_RETRY(waitpid(process_, nullptr, 0));
}

}  // namespace vorn::sandbox
