#pragma once

#include <cstddef>
#include <string>

#include "core/json.h"

namespace vorn {

/// A file of the sandbox's data folder, by its name there without ".json": "tables/guardian".
JsonValue SandboxData(const std::string& name);

/// Replaces the tables of GameStatic, GameConfig and DataUpgradeConfig with the sandbox's, as a start-up would leave
/// them, for tests that need the real pets and stages but no server.
void LoadGameTables();

/// Pets of which only pieces are held, added until that many pets have pieces; the bag's piece tab and the altar's list
/// each show a card for each such pet, whatever the account already holds.
void HoldPiecesOf(size_t count);

}  // namespace vorn
