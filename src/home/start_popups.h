#pragma once

namespace vorn {

/// Rebuilds the router's queue of the offers that open by themselves, one after another, from the live-event schedule.
/// The first call of a run that finds the town free also starts it.
void QueueStartPopups(bool promotesNewServer);

}  // namespace vorn
