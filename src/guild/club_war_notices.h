#pragma once

#include <string>
#include <vector>

#include "core/realtime_object.h"
#include "engine/base/action.h"
#include "engine/render/sprite.h"

namespace vorn {

class Image;
class NumberImage;

/// What the chat shares with the club war's lobby.
struct ClubWarNotices {
  /// The chat record that ends a season.
  static inline Action<const RealtimeObject&> OnReceiveMessageEndSeason;

  /// Draws the badge of a rank's tier, which is among `sprites` under the prefix, and the rank on it.
  static void ShowImageRank(const Ref<Image>& image, int rank, const Ref<NumberImage>& number,
                            const std::vector<Sprite>& sprites, const std::string& prefix);
};

}  // namespace vorn
