#pragma once

// Where the "go" buttons of quests and missions lead.

#include <string>

#include "engine/base/action.h"

namespace vorn {

/// Opens the screen on which the daily quest is done. `closeQuests` runs when that has loaded, and the quest screen
/// comes back when it closes.
void GoToQuest(const std::string& questKey, const Action<>& closeQuests);

/// Opens the screen on which the newbie mission is done, and then closes the missions: with `close` when the home
/// screen stays visible behind the destination, otherwise with `closeQuietly`.
void GoToMission(const std::string& type, const Action<>& close, const Action<>& closeQuietly);

/// Opens the screen on which the achievement advances, and closes the achievements with `close` once it has loaded.
void GoToAchievement(const std::string& key, const Action<>& close);

}  // namespace vorn
