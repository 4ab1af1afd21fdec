/*
 * Maps the names that code uses for sounds to the names of the clips. The clip names follow no
 * single pattern of case or underscores, so a name cannot be built from its identifier and has to
 * be taken from here. A string must match its clip exactly.
 */
#pragma once

namespace vorn {

/// Names of the sound clips.
struct SoundConstant {
  // The same clip as INTRO_0 below. To give the home screen other music, change this line alone;
  // code that compares clip names cannot tell the two constants apart.
  static constexpr const char* HOME = "intro_0";
  // Note the capital P, which this name shares with the arena one, while the two battle names
  // after them have "Gameplay". Copying the wrong form names another clip.
  static constexpr const char* GAME_PLAY = "GamePlay";
  static constexpr const char* GAME_PLAY_ARENA = "GamePlay_Arena";
  static constexpr const char* GAME_PLAY_ARENA_BATTLE = "Gameplay_Battle_Arena";
  static constexpr const char* GAME_PLAY_TOWER_CAMPAIGN = "Gameplay_Battle_Tower_Campaign";
  static constexpr const char* GAME_PLAY_WORLD_BOSS = "WorldBoss_Gameplay";
  static constexpr const char* WIN_GAME = "Victory";
  static constexpr const char* LOSE_GAME = "Defeat";
  static constexpr const char* MATCH_PIECE = "soundmatch";
  static constexpr const char* INTRO_0 = "intro_0";
  static constexpr const char* INTRO_1 = "intro_1";
  // Starts with a small letter, unlike its neighbours, as "forgeEquip" does further down.
  static constexpr const char* LEVEL_UP = "levelUp";
  static constexpr const char* REWARD_1 = "Sound_Reward1";
  static constexpr const char* REWARD_2 = "Sound_Reward2";
  static constexpr const char* START_GAME_PLAY = "Start";
  static constexpr const char* SUMMON_GAME_PLAY = "Summon";
  static constexpr const char* ULTIMATE = "Ultimate";
  static constexpr const char* GEMS_ROW = "Gems_Row";
  static constexpr const char* FORGE_EQUIP = "forgeEquip";
  static constexpr const char* WISHING_WHEEL_HIT = "wishing_wheel_hit";
  // The value omits the "wheel" that the previous name contains, so the two have no common stem to
  // build from.
  static constexpr const char* WISHING_WHEEL_RECEIVE_ITEM = "Wishing_Item";
  static constexpr const char* BUTTON_BATTLE_3 = "Button_Battle_3";
  static constexpr const char* BUTTON_COMMON = "Button_Common";
  static constexpr const char* BUTTON_HEROES_UPGRADE_1 = "Button_Heroes_Upgrade_1";
  static constexpr const char* BUTTON_HEROES_UPGRADE_2 = "Button_Heroes_Upgrade_2";
  static constexpr const char* BUTTON_REWARD_1 = "Button_Reward_1";
  static constexpr const char* BUTTON_REWARD_2 = "Button_Reward_2";
  static constexpr const char* OPENCHEST = "OpenChest";
  static constexpr const char* OPENTCLICKCHEST = "OpentClickChest";
  // The values here and in the next line do not resemble their identifiers, so look a clip up by
  // its string.
  static constexpr const char* AWAKEN_SUCCESS = "Dotpha_Success";
  static constexpr const char* SUMMON_NEW_PET = "TrieuHoi";
  // The six clips of this group have no common prefix in their values: "Devil" or "Get_Item" gives
  // no hint of the group, which only the identifiers show.
  static constexpr const char* SANTA_GIFT_ANGEL = "Angle";
  static constexpr const char* SANTA_GIFT_DEVIL = "Devil";
  static constexpr const char* SANTA_GIFT_GET_ITEM = "Get_Item";
  static constexpr const char* SANTA_GIFT_FROG = "KingFrog";
  static constexpr const char* SANTA_GIFT_MAIN_EVENT = "MainEvent";
  static constexpr const char* SANTA_GIFT_WIN_FINAL = "WinFinal";
  static constexpr const char* GUILD_WAR_GAMEPLAY = "Guild_War_Gameplay";
  static constexpr const char* GUILD_WAR_HOME = "Guild_War_Home";
  static constexpr const char* ARENA_SKILL_GAMEPLAY = "Arena_Skill_Gameplay";
  static constexpr const char* ARENA_SKILL_HOME = "Arena_Skill_Home";
  static constexpr const char* EVENT_ASGARD = "EventAsgard";
  static constexpr const char* EVENT_ASGARD_REWARD_BIG_WIN = "EventAsgard_Reward_BigWin";
  static constexpr const char* EVENT_ASGARD_REWARD_GETREWARD = "EventAsgard_Reward_GetReward";
  static constexpr const char* EVENT_ASGARD_REWARD_LOSE = "EventAsgard_Reward_Lose";
  static constexpr const char* EVENT_ASGARD_REWARD_WIN = "EventAsgard_Reward_Win";
  static constexpr const char* EVENT_ASGARD_SPIN = "EventAsgard_Spin";
  static constexpr const char* EVENT_ASGARD_STOP = "EventAsgard_Stop";
  // The "01" is part of the name; EVENT_ASGARD_SPIN, without it, is another clip.
  static constexpr const char* EVENT_ASGARD_SPIN_1 = "EventAsgard_Spin_01";
  static constexpr const char* EVENT_ANCIENT_CHEST = "Event_AcientChest";
};

}  // namespace vorn
