#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vorn {

/// Local and pushed notifications. The operations throw when the system's service fails.
class NotificationService {
 public:
  struct Channel {
    static constexpr int kImportanceHigh = 4;
    static constexpr int kVisibilityPrivate = 0;

    std::string id;
    std::string name;
    std::string description;
    int importance = 0;
    int lockScreenVisibility = kVisibilityPrivate;
    bool showsBadge = false;
    bool lights = false;
    bool vibrates = false;
    bool bypassesDoNotDisturb = false;
  };

  struct Notification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    std::string largeIcon;
    int64_t fireTime = 0;  // Unix seconds
  };

  enum class Status { Unknown, Scheduled, Delivered, Unavailable };

  virtual ~NotificationService() = default;
  virtual void RegisterChannel(const Channel& channel) = 0;
  virtual Status GetStatus(int id) const = 0;
  virtual void Send(const Notification& notification) = 0;
  virtual void UpdateScheduled(const Notification& notification) = 0;
  virtual void CancelScheduled(int id) = 0;
  virtual void RemoveDisplayed(int id) = 0;
  virtual void RemoveAllDisplayed() = 0;
  /// The notification from which the application was opened.
  virtual std::optional<Notification> GetOpeningNotification() const = 0;

  /// A local notification fell due while the application was running.
  std::function<void(const Notification&)> onReceived;
  std::function<void()> onPushTokenChanged;
  std::function<void(const std::string& sender)> onPushMessage;
};

}  // namespace vorn
