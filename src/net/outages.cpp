/*
 * Tells a failure only while no outage has been told since `asked`.
 */
#include "net/outages.h"

#include "core/hooks.h"

namespace vorn {

void Outages::TellFailure(const Mark& asked, const std::string& reason, bool logToServer) {
  if (!asked.Passed()) Hooks::ShowPopUpAlertConnectionError(reason, logToServer);
}

}  // namespace vorn
