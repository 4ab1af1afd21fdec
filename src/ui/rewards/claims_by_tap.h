#pragma once

#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

/// Something that a tap claims and that shows its gift's item cards: a calendar's card, a milestone, the timed gift.
/// While it can be claimed, a tap anywhere on it claims it, on its gift's cards too, which at other times open their
/// tooltips. The cards ask it whenever the pointer looks for what it hits (`GeneralItem`), so no look has to tell them.
class ClaimsByTap : public Component, public InertTaps {
 public:
  virtual bool CanClaimByTap() const = 0;

  /// Until it can be claimed, a tap on it or on its own button does nothing; its gift's cards show their tooltips.
  std::string_view WhyTapInert() const override { return CanClaimByTap() ? "" : kNotYet; }
  std::string_view WhyTapInertBelow(const Node& control) const override {
    return control.Parent() == GetNode() ? WhyTapInert() : "";
  }

 private:
  static constexpr const char* kNotYet =
      "a tap claims it once its gift can be had; until then its gift's own cards show their tooltips";
};

}  // namespace vorn
