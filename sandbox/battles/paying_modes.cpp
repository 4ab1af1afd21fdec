// Every mode whose battle a player pays for, hosted or reported, as one list for the tests that sweep them all: a mode
// declared later with a HostedMode or a ReportedMode is in it by that declaration. A hosted mode says whether its start
// pays for its battle, which then takes no move before it; a reported mode whether a loss costs more than its start,
// which a start left unreported then costs too, and the longest that its battle takes.

#include "sandbox/battles/hosted_battle.h"
#include "sandbox/frame/reported_battles.h"
#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

const TestOrder kPayingModes{"paying_modes", [](const RealtimeObject&, const RealtimeObject& reply) {
                               const RealtimeArray modes = RealtimeArray::New();
                               for (const HostedMode& mode : HostedModes()) {
                                 modes.Add(RealtimeObject{{"kind", "hosted"},
                                                          {"name", mode.zone},
                                                          {"players_meet", mode.rules.playersMeet},
                                                          {"paid_by_start", mode.rules.paidByStart}});
                               }
                               for (const ReportedMode& mode : ReportedModes()) {
                                 modes.Add(RealtimeObject{{"kind", "reported"},
                                                          {"name", mode.name},
                                                          {"loss_costs", static_cast<bool>(mode.rules.loss)},
                                                          {"longest_battle", mode.rules.longestBattle}});
                               }
                               reply.PutArray("modes", modes);
                             }};

}  // namespace
}  // namespace vorn::sandbox
