#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/scene/node.h"
#include "ui/rewards/general_item.h"

namespace vorn {

/// Fails for each item card of a wheel's sectors that reaches out of its own sector: the wedge of the disc that is
/// centred on the sector's place, between the hub and the rim. The disc's sectors are its equal slices.
inline void ExpectGiftsInsideSectors(const Ref<Node>& disc, const std::vector<Ref<Node>>& sectors, float hubRadius) {
  const float rim = disc->Size().x / 2;
  const float half = std::numbers::pi_v<float> / static_cast<float>(sectors.size());
  const Affine toDisc = disc->WorldMatrix().Inverse();
  for (const Ref<Node>& sector : sectors) {
    const Vec2 place = sector->LocalPosition();
    const float middle = std::atan2(place.y, place.x);
    const std::vector<Ref<GeneralItem>> cards = sector->GetAllInChildren<GeneralItem>();
    EXPECT_FALSE(cards.empty()) << sector->Name() << " shows no gift";
    for (const Ref<GeneralItem>& card : cards) {
      const Affine toCard = toDisc * card->GetNode()->WorldMatrix();
      const Rect box = card->GetNode()->LocalRect();
      for (const Vec2 corner : {box.Min(), box.Max(), Vec2{box.Min().x, box.Max().y}, Vec2{box.Max().x, box.Min().y}}) {
        const Vec2 at = toCard.Apply(corner);
        const float radius = std::hypot(at.x, at.y);
        const float off = std::remainder(std::atan2(at.y, at.x) - middle, 2 * std::numbers::pi_v<float>);
        EXPECT_TRUE(radius >= hubRadius && radius <= rim && std::abs(off) <= half)
            << sector->Name() << ": a card's corner stands at radius " << radius << " and "
            << off * 180 / std::numbers::pi_v<float> << " degrees from the sector's middle, of "
            << half * 180 / std::numbers::pi_v<float>;
      }
    }
  }
}

}  // namespace vorn
