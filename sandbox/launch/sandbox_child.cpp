#include "sandbox/launch/sandbox_child.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "net/wire/realtime_wire.h"
#include "sandbox/launch/parent_link.h"

namespace vorn::sandbox {
namespace {

/// The numbers under which the child finds its ends of the link: the pipe on which it hears orders, and the one on
/// which it answers.
constexpr int kChildDescriptor = 3;
constexpr int kChildReplyDescriptor = 4;
/// Room in each pipe for a battle's largest replies, or a document written whole, so that they go in one write.
constexpr int kPipeBytes = 1 << 20;

/// A pipe whose ends close when a program is started, with room for kPipeBytes.
void openPipe(int ends[2]) {
  if (pipe2(ends, O_CLOEXEC) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot link to the sandbox");
  fcntl(ends[0], F_SETPIPE_SZ, kPipeBytes);
}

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

/// Orders and replies go through a pipe each rather than one socket: a pipe costs less to write and to wake the
/// other side through, and wakes its reader only when something comes, so that this side waits in the read itself.
SandboxChild::SandboxChild(const Options& options) {
  int orders[2];
  int replies[2];
  openPipe(orders);
  try {
    openPipe(replies);
  } catch (...) {
    close(orders[0]);
    close(orders[1]);
    throw;
  }
  link_ = std::make_unique<ParentLink>(replies[0], orders[1], ParentLink::Reading::AfterWaiting);
  spawn(commandLine(options), orders[0], replies[1]);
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
  httpPort_ = ready.GetInt("http_port").Value();
  tcpPort_ = ready.GetInt("tcp_port").Value();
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
