#include "core/my_log.h"

#include "core/hooks.h"
#include "core/vorn_logger.h"
#include "engine/base/log_feed.h"

namespace vorn {
namespace {

constexpr size_t kQueueLimit = 16;

}  // namespace

REGISTER_COMPONENT(MyLog)

void MyLog::OnEnable() { LogFeed::OnMessage() += Bind(this, &MyLog::handleLog); }
void MyLog::OnDisable() { LogFeed::OnMessage() -= Bind(this, &MyLog::handleLog); }

void MyLog::handleLog(const LogMessage& message) {
  if (myLogQueue.size() >= kQueueLimit) myLogQueue.pop_front();
  myLog = message.text;
  if (message.level != LogLevel::Error) return;
  const std::string trace = "\n" + myLog;
  myLogQueue.push_back(trace);

  // An error raised by the sending itself is not sent, or it would raise the next.
  if (!message.uncaught || std::exchange(sending, true)) return;
  VornLogger::Log("Exception::: " + trace);
  Guarded("error log", [&] { Hooks::InsertLogError("LogExcep:" + LogExtension::MaskSecrets(trace)); });
  sending = false;
}

}  // namespace vorn
