/*
 * Registers the connection components, and has one of them join the lobby from its login handler.
 */
#include "net/realtime/spare_connections.h"

#include "engine/base/log.h"

namespace vorn {

REGISTER_COMPONENT(SFSBoss);
REGISTER_COMPONENT(SFSService);
REGISTER_COMPONENT(SFSReport);
REGISTER_COMPONENT(SmartFoxBoss);

void SFSReport::OnLogin(const RealtimeEvent&) {
  Log::Debug("OnLogin");
  JoinLobby();
}

}  // namespace vorn
