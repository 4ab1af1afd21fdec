#pragma once

#include "engine/base/ref.h"

namespace vorn {

class Text;
class UserAvatar;

/// The name panel of one side of the battle screen.
struct PlayerInfo {
  Ref<Text> TxtName;
  Ref<UserAvatar> userAvatar;
};

}  // namespace vorn
