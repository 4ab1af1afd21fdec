#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The hall of the player's guild.
class GuildHallManager : public BasicModule {
 public:
  /// Runs once, when the hall has opened.
  static inline Action<> OnComplete;
  /// The red dots of its raid and its join requests.
  static inline bool NOTIFY_RAID = false;
  static inline bool NOTIFY_REQUEST = false;
};

}  // namespace vorn
