#pragma once

namespace vorn {

/// What the rest of the client asks of the chat panel, whether or not it exists yet.
struct ChatNotices {
  static bool IsExpanded();
};

}  // namespace vorn
