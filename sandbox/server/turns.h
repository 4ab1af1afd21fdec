#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace vorn::sandbox {

/// Serves what the callers ask on the one thread in turn, by caller rather than by connection: each caller that has
/// something waiting has one request served in each round, in the order in which the callers came, so that a caller
/// who asks from many connections at once takes no more of the thread than one who asks from one. The caller served
/// last goes behind those whose requests came before the next is served, so that a caller who had nothing waiting
/// waits for no more than the request that was being served when it came. A caller's own requests are served in the
/// order in which they came.
class Turns {
 public:
  using Step = std::function<void()>;

  Turns() = default;
  Turns(const Turns&) = delete;

  /// Serves the request in the caller's turn.
  void Queue(const std::string& caller, Step serve);
  /// Serves the next request; false when none waits. What has come meanwhile is queued before it is called again.
  bool ServeNext();
  /// How many requests wait.
  size_t Waiting() const { return waiting_; }

 private:
  std::unordered_map<std::string, std::deque<Step>> queues_;
  /// The callers that have a request waiting, the next to be served first.
  std::deque<std::string> round_;
  /// The caller whose request was served last, which is in the round again only at the next.
  std::optional<std::string> lastServed_;
  size_t waiting_ = 0;
};

}  // namespace vorn::sandbox
