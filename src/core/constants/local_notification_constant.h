#pragma once

namespace vorn {

/// Channels of local notifications.
struct LocalNotificationConstant {
  static constexpr const char* CHANNEL_PVP = "channel_pvp";
  static constexpr const char* CHANNEL_NOT_OPEN = "channel_not_open";
};

}  // namespace vorn
