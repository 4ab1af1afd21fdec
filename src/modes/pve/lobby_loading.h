#pragma once

#include "core/enums.h"

namespace vorn {

class ServiceHelper;

/// What covers the town while a lobby of the modes against the computer comes: its data, a picture, its screen. From
/// the town it is the waiting overlay, which the request, then what waits on from its answer, then the lobby's load
/// hold, so that it comes down by itself however the opening ends. On the way back from the mode's battle it is the
/// loader of the town that the battle came back to instead, which stays until `End`.
struct LobbyLoading {
  Enums::TypeLoading loading = Enums::TypeLoading::Waiting;

  /// Shows that loader, or readies the waiting overlay for the next command; gives the service to ask.
  ServiceHelper& Ask() const;
  /// Takes that loader down, the lobby being there or not coming. The waiting overlay is its holders'.
  void End() const;
};

/// Takes down the loader of the town that a lobby's battle came back to, which stays until the lobby is there or cannot
/// come; a lobby opened from the town has none, and leaves the waiting overlay to its holders.
void EndBattleReturnLoading();

}  // namespace vorn
