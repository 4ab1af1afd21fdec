#include "sandbox/launch/sandbox_child.h"

#include <fcntl.h>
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

/// The numbers under which the child finds its ends of the link: the socket on which it hears orders, and the pipe on
/// which it answers.
constexpr int kChildDescriptor = 3;
constexpr int kChildReplyDescriptor = 4;
/// Room in the pipe for a battle's largest replies, so that the sandbox writes them in one go.
constexpr int kReplyPipeBytes = 1 << 20;

std::vector<std::string> commandLine(const SandboxChild::Options& options) {
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("vorn_sandbox");
  std::vector<std::string> words{program, "--parent-fd", std::to_string(kChildDescriptor), "--reply-fd",
                                 std::to_string(kChildReplyDescriptor)};
  words.insert(words.end(), {"--port", "0", "--tcp-port", "0", "--data", options.dataFolder});
  words.insert(words.end(), {"--account", options.account == AccountKind::New ? "new" : "veteran"});
  words.insert(words.end(), options.arguments.begin(), options.arguments.end());
  return words;
}

}  // namespace

/// Orders go over a socket, which the sandbox's loop reads without asking the system to watch it anew each time, and
/// replies come back through a pipe, in whose read this side waits: a pipe is cheaper for the kilobytes of a battle's
/// replies, and wakes its reader only when they come.
SandboxChild::SandboxChild(const Options& options) {
  int orders[2];
  int replies[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, orders) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot link to the sandbox");
  }
  if (pipe2(replies, O_CLOEXEC) != 0) {
    const int error = errno;
    close(orders[0]);
    close(orders[1]);
    throw std::system_error(error, std::generic_category(), "cannot link to the sandbox");
  }
  fcntl(replies[0], F_SETPIPE_SZ, kReplyPipeBytes);
  link_ = std::make_unique<ParentLink>(replies[0], orders[0], ParentLink::Reading::AfterWaiting);
  spawn(commandLine(options), orders[1], replies[1]);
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

void SandboxChild::spawn(std::vector<std::string> arguments, int orders, int replies) {
  // Above the numbers that they take in the child, so that putting one there cannot overwrite the other.
  const auto above = [](int descriptor) {
    const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, kChildReplyDescriptor + 1);
    close(descriptor);
    return moved;
  };
  const ParentLink childEnd(above(orders), above(replies), ParentLink::Reading::WhenReady);
  std::vector<char*> words;
  for (std::string& argument : arguments) words.push_back(argument.data());
  words.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, childEnd.Descriptor(), kChildDescriptor);
  posix_spawn_file_actions_adddup2(&actions, childEnd.WritingDescriptor(), kChildReplyDescriptor);
  posix_spawn_file_actions_addclosefrom_np(&actions, kChildReplyDescriptor + 1);
  const int error = posix_spawn(&process_, words.front(), &actions, nullptr, words.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start " + arguments.front());
}

void SandboxChild::stop() const {
  kill(process_, SIGKILL);
  TEMP_FAILURE_RETRY(waitpid(process_, nullptr, 0));
}

}  // namespace vorn::sandbox
