#pragma once

namespace vorn {

/// Replaces the tables of GameStatic, GameConfig and DataUpgradeConfig with the sandbox's, as a start-up would leave
/// them, for tests that need the real pets and stages but no server.
void LoadGameTables();

}  // namespace vorn
