#pragma once

namespace vorn {

/// For a screen that has been opened from the pet house: the house's close action lapses, and a shop that is reached
/// through the top bar closes all the pet screens.
void TakeOverFromPetHouse();

}  // namespace vorn
