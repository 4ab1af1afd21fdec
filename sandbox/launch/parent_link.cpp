#include "sandbox/launch/parent_link.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string_view>

namespace vorn::sandbox {
namespace {

/// The sandbox's event loop makes its end non-blocking, and a long message does not pass in one piece.
bool waitedUntilReady(int descriptor, short event) {
  pollfd awaited{descriptor, event, 0};
  return errno == EAGAIN && TEMP_FAILURE_RETRY(poll(&awaited, 1, -1)) > 0;
}

}  // namespace

ParentLink::~ParentLink() { close(descriptor_); }

bool ParentLink::Send(const std::string& message) const {
  const auto size = static_cast<uint32_t>(message.size());
  const std::string frame = std::string(reinterpret_cast<const char*>(&size), sizeof size) + message;
  for (std::string_view rest = frame; !rest.empty();) {
    const ssize_t sent = TEMP_FAILURE_RETRY(send(descriptor_, rest.data(), rest.size(), MSG_NOSIGNAL));
    if (sent < 0 && waitedUntilReady(descriptor_, POLLOUT)) continue;
    if (sent <= 0) return false;
    rest.remove_prefix(sent);
  }
  return true;
}

std::optional<std::string> ParentLink::Receive() const {
  uint32_t size = 0;
  if (!fill(&size, sizeof size)) return std::nullopt;
  std::string message(size, '\0');
  if (!fill(message.data(), size)) return std::nullopt;
  return message;
}

bool ParentLink::fill(void* buffer, size_t size) const {
  for (size_t filled = 0; filled < size;) {
    const ssize_t received = TEMP_FAILURE_RETRY(read(descriptor_, static_cast<char*>(buffer) + filled, size - filled));
    if (received < 0 && waitedUntilReady(descriptor_, POLLIN)) continue;
    if (received <= 0) return false;
    filled += received;
  }
  return true;
}

}  // namespace vorn::sandbox
