/*
 * Records analytics, attribution, notifications and rating prompts in memory, where they can be
 * read back. Callbacks are answered through the main thread, with the result copied at the time of
 * the call. Setting `broken` makes the notification methods that call requireWorking throw.
 */
#include "platform/desktop/desktop_reporting.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/scene/main_thread.h"

namespace vorn {
namespace {

constexpr size_t kEventsKept = 2000;

}  // namespace

// Gives the value as text whatever its type, so the integer 5 becomes "5". The first parameter of
// that name counts; a missing one gives an empty string.
std::string DesktopAnalytics::Event::Value(const std::string& parameter) const {
  for (const Parameter& candidate : parameters) {
    if (candidate.name != parameter) continue;
    return std::visit([](const auto& value) { return fmt::format("{}", value); }, candidate.value);
  }
  return "";
}

void DesktopAnalytics::CheckDependencies(std::function<void(bool)> done) {
  MainThread::Post([done, available = dependenciesAvailable] { done(available); });
}

void DesktopAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  Log::Debug("analytics: {}", name);
  // At 2000 events the oldest 1000 go in one step, so the new event makes 1001. Removing them in
  // blocks avoids shifting the whole vector at each event.
  if (events_.size() >= kEventsKept) events_.erase(events_.begin(), events_.begin() + kEventsKept / 2);
  events_.push_back({name, parameters});
}

std::vector<DesktopAnalytics::Event> DesktopAnalytics::EventsNamed(const std::string& name) const {
  std::vector<Event> named;
  for (const Event& event : events_) {
    if (event.name == name) named.push_back(event);
  }
  // These are copies in logging order, so they stay valid when old events are dropped.
  return named;
}

void DesktopAttribution::SendEvent(const std::string& name) {
  Log::Debug("attribution: {}", name);
  ++eventCounts[name];
}

void DesktopAttribution::ReportAdRevenue(const AdRevenue& revenue) {
  Log::Debug("attribution: {} {} from {}", revenue.revenue, revenue.currency, revenue.adNetwork);
  totalRevenue += revenue.revenue;
}

void DesktopNotifications::RegisterChannel(const Channel& channel) {
  requireWorking();
  // Registering an id again replaces its channel.
  channels[channel.id] = channel;
}

NotificationService::Status DesktopNotifications::GetStatus(int id) const {
  requireWorking();
  const auto entry = entries.find(id);
  return entry == entries.end() ? Status::Unknown : entry->second.status;
}

void DesktopNotifications::Send(const Notification& notification) {
  requireWorking();
  Log::Debug("notification at {}: {}", notification.fireTime, notification.title);
  // An entry with the same id is replaced and counts as scheduled again, even if it had been
  // delivered.
  entries[notification.id] = {notification, Status::Scheduled};
}

void DesktopNotifications::RemoveAllDisplayed() {
  // Scheduled notifications stay.
  std::erase_if(entries, [](const auto& entry) { return entry.second.status == Status::Delivered; });
}

std::optional<NotificationService::Notification> DesktopNotifications::GetOpeningNotification() const {
  requireWorking();
  return opening;
}

void DesktopNotifications::remove(int id, Status status) {
  // Erases only an entry in the expected state, so removing a scheduled id spares one already
  // delivered. GetStatus also brings the check for a broken service.
  if (GetStatus(id) == status) entries.erase(id);
}

void DesktopNotifications::requireWorking() const {
  if (broken) throw std::runtime_error("the notification service is not available");
}

void DesktopReview::RequestFlow(Done done) {
  MainThread::Post([done, error = requestError] { done(error); });
}

void DesktopReview::LaunchFlow(Done done) {
  Log::Debug("review: a store would show its rating prompt now");
  ++promptsShown;
  // Launching reports 0 whatever requestError holds; that field affects RequestFlow.
  MainThread::Post([done] { done(0); });
}

}  // namespace vorn
