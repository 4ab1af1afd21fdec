#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vorn {

/// The chat panel's emoji picker.
class ChatEmotion : public Component {
 public:
  /// The emoji's id in decimal.
  Action<std::string> OnChose;

 private:
  void choose(std::string id) {
    OnChose(id);
    close();
  }
  void close() { SetActive(false); }
  OPERATIONS(choose, close)
};

}  // namespace vorn
