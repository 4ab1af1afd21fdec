#pragma once

#include <string>

#include "core/json.h"

namespace vorn {

/// Expands the compact drop table of a stage's record in "config/explore" into a gift, whose amounts are all 0.
JsonMap convertDataGift(const JsonMap& stage);

/// An amount per five seconds as "+2.5/5s" or, when it is small, as "+1/17s".
std::string ExploreRateText(float rate);

}  // namespace vorn
