#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace vorn {

class Text;

/// A strip across which messages scroll one after another. It is hidden between them.
class BroadcastTicker : public Component {
 public:
  void Enqueue(std::string message);

 private:
  void scrollNext();
  void onScrolled();

  Ref<Text> txtBroadCast;
  FIELDS(txtBroadCast)

  std::vector<std::string> listMsgBroadCast;  // the first is the one on screen
  bool scrolling = false;
};

}  // namespace vorn
