/*
 * Keeps analytics events, attribution counts, notifications and review prompts in public fields
 * and small containers that other code can read back. Notification changes are funnelled through
 * two methods: an update goes through Send, and both single removals go through the private helper
 * with the status they aim at.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/analytics.h"
#include "platform/notifications.h"
#include "platform/review.h"

namespace vorn {

/// Writes events to the log and keeps the latest ones.
class DesktopAnalytics final : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    std::vector<Parameter> parameters;

    /// The parameter's value as text, empty when the event lacks it.
    std::string Value(const std::string& parameter) const;
  };

  void CheckDependencies(std::function<void(bool available)> done) override;
  void SetUserId(const std::string& id) override { userId = id; }
  // A second value for the same name replaces the first, so only the latest one is kept.
  void SetUserProperty(const std::string& name, const std::string& value) override { userProperties[name] = value; }
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;

  // The result is a list of copies, so changing a returned event leaves the kept ones as they
  // were.
  std::vector<Event> EventsNamed(const std::string& name) const;

  bool dependenciesAvailable = true;
  std::string userId;
  std::map<std::string, std::string> userProperties;

 private:
  std::vector<Event> events_;
};

class DesktopAttribution final : public AttributionService {
 public:
  void SendEvent(const std::string& name) override;
  void ReportAdRevenue(const AdRevenue& revenue) override;

  // Look names up with find or contains when only reading: indexing a missing name with [] would
  // add it with a count of 0.
  std::map<std::string, int> eventCounts;
  double totalRevenue = 0;
};

/// Notes what would be shown; nothing ever reaches the desktop's own tray.
class DesktopNotifications final : public NotificationService {
 public:
  struct Entry {
    Notification notification;
    // Unknown until it is set, so a freshly made entry counts as neither scheduled nor delivered.
    Status status = Status::Unknown;
  };

  void RegisterChannel(const Channel& channel) override;
  Status GetStatus(int id) const override;
  void Send(const Notification& notification) override;
  // An update is another Send, so both follow the same rules and a change to Send changes updates
  // too.
  void UpdateScheduled(const Notification& notification) override { Send(notification); }
  // The two removals differ only in the status they pass: Scheduled for a notification that is
  // still to come, Delivered for one already displayed.
  void CancelScheduled(int id) override { remove(id, Status::Scheduled); }
  void RemoveDisplayed(int id) override { remove(id, Status::Delivered); }
  void RemoveAllDisplayed() override;
  std::optional<Notification> GetOpeningNotification() const override;

  bool broken = false;
  std::optional<Notification> opening;
  std::map<std::string, Channel> channels;
  std::map<int, Entry> entries;

 private:
  void remove(int id, Status status);
  void requireWorking() const;
};

class DesktopReview final : public ReviewService {
 public:
  void RequestFlow(Done done) override;
  void LaunchFlow(Done done) override;

  int requestError = 0;
  int promptsShown = 0;
};

}  // namespace vorn
