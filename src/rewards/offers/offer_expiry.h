#pragma once

#include "engine/base/action.h"

namespace vorn {

/// The alert that an offer's time is up. Confirming runs `close` and then asks again for the running events.
void ShowOfferExpired(Action<> close);

}  // namespace vorn
