#pragma once

#include "engine/scene/component.h"

namespace vorn {

/// Something that a tap claims and that shows its gift's item cards: a calendar's card, a milestone, the timed gift.
/// While it can be claimed, a tap anywhere on it claims it, on its gift's cards too, which at other times open their
/// tooltips. The cards ask it whenever the pointer looks for what it hits (`GeneralItem`), so no look has to tell them.
class ClaimsByTap : public Component {
 public:
  virtual bool CanClaimByTap() const = 0;
};

}  // namespace vorn
