#pragma once

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

/// The timed free gift on the home screen.
class GiftTimeController : public Component {
 public:
  void Init(const JsonMap& dataInit);
};

}  // namespace vorn
