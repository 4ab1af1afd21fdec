/*
 * Collects the numbers and names that the rest of the game shares. All are compile-time constants
 * except GAME_KEY and the five server addresses, which start empty and have to be filled from the
 * settings before anything reads them. The only logic maps guardians into the pet ids: guardian 5
 * becomes pet id 1000005, and ids from 1000001 up count as guardians. The sum is made in a
 * ClampedInt, so a huge id stops at the greatest value instead of wrapping to a negative one.
 */
#pragma once

#include <array>
#include <string>

#include "core/constants/pet_branch.h"
#include "core/whole_numbers.h"

namespace vorn {

/// The game's fixed numbers and names.
struct GameConstants {
  static constexpr int SERVER_DEV = 999999;
  // The same number as SERVER_ANDROID, so the id cannot tell the two platforms apart, and a switch
  // cannot have a case for each.
  static constexpr int SERVER_IOS = 999998;
  static constexpr int SERVER_ANDROID = 999998;

  static constexpr int WITDH_CANVAS = 1300;
  static constexpr int HEIGHT_CANVAS = 650;

  static constexpr const char* VERSION_MEDIA = "2";
  static constexpr const char* BAD_WORD = "*****";
  // The same text as kBroadcastLiteralMark in broadcast.h. Change both together, or a literal
  // marked with the one is not recognised by the other.
  static constexpr const char* BROADCAST_KEY = "bc_vorngames";
  /// The client secret that signs requests, from the settings file.
  static inline std::string GAME_KEY;

  /// Added to a guardian id where a pet id is expected.
  static constexpr int RANGE_ID_GUARDIAN = 1000000;
  /// The guardians' table counts them from 1, so the range's own number is no guardian's pet id.
  static constexpr int FIRST_GUARDIAN_ID = 1;
  /// The pet id of a guardian's card. An id from outside may be too great for the sum: it gets the greatest id.
  static constexpr int GuardianPetId(int guardianId) { return (ClampedInt(guardianId) + RANGE_ID_GUARDIAN).Value(); }
  /// Whether a pet id is a guardian's card rather than a pet.
  static constexpr bool IsGuardianPetId(int petId) { return petId >= GuardianPetId(FIRST_GUARDIAN_ID); }

  // Default realtime servers. The addresses come from the settings file.
  static inline std::string IP_REPORT;
  // Being inline, the string is one object for the whole program: an address set in one source
  // file is seen in all of them.
  static inline std::string IP_SERVICE;
  static inline std::string IP_CHAT;
  static inline std::string IP_BOSS;
  static inline std::string IP_ARENA;
  static constexpr int PORT_REPORT = 443;
  static constexpr int PORT_SERVICE = 443;
  static constexpr int PORT_CHAT = 443;
  static constexpr int PORT_BOSS = 443;
  static constexpr int PORT_ARENA = 443;
  // The loopback address reaches only a server on the same machine.
  static constexpr const char* IP_LOCAL = "127.0.0.1";
  static constexpr int PORT_LOCAL = 9912;
  static constexpr const char* ZONE_REPORT = "ReportZone";
  static constexpr const char* ZONE_SERVICE = "ServiceZone";
  static constexpr const char* ZONE_CHAT = "ChatZone";
  static constexpr const char* ZONE_BOSS = "BossZone";
  static constexpr const char* ZONE_ARENA = "ArenaZone";
  static constexpr const char* ZONE = "zone";
  static constexpr const char* LOBBY_ROOM = "The Lobby";

  // Scenes.
  static constexpr const char* INIT_SCENE = "InitScene";
  static constexpr const char* EMPTY_SCENE = "EmptyScene";
  static constexpr const char* VIEW_BOSS_SCENE = "ViewBossScene";
  static constexpr const char* TEST_SERVER_SCENE = "TestServerScene";
  static constexpr const char* HOME_SCENE = "HomeScene";
  static constexpr const char* BOSS_SCENE = "BossScene";
  static constexpr const char* TUTORIAL_SCENE = "TutorialScene";
  static constexpr const char* ARENA_SCENE = "ArenaScene";
  static constexpr const char* TOWER_SCENE = "TowerScene";
  static constexpr const char* WORLD_BOSS_SCENE = "WorldBossScene";
  static constexpr const char* LAND_WAR_SCENE = "LandWarScene";
  static constexpr const char* CLUB_WAR_SCENE = "ClubWarScene";
  static constexpr const char* ARENA_SKILL_SCENE = "ArenaSkillScene";
  static constexpr const char* ACIENT_TREASURE_SCENE = "AcientTreasureScene";
  static constexpr const char* CLUB_BOSS_SCENE = "ClubBossScene";
  static constexpr const char* HUNT_GUARDIAN_SCENE = "HuntGuardianScene";
  static constexpr const char* NEW_PET_EVENT_SCENE = "NewPetEventScene";
  static constexpr const char* ARENA_PVP_SCENE = "ArenaPVPScene";
  static constexpr const char* HELL_GATE_SCENE = "HellGateScene";
  static constexpr const char* SELECT_PET_SCENE = "SelectPetScene";

  // Layers.
  static constexpr const char* LAYER_DEFAULT = "Default";
  static constexpr const char* UI = "UI";
  static constexpr const char* LAYER_HOME = "Home";
  static constexpr const char* LAYER_MODULE = "Module";
  static constexpr const char* LAYER_PET = "Pet";
  static constexpr const char* LAYER_GAME = "Game";
  static constexpr const char* LAYER_END_GAME = "EndGame";
  static constexpr const char* LAYER_EFFECT_GOLD = "EffectGold";
  static constexpr const char* LAYER_EFFECT = "Effect";
  // A different name from UI above: this text is "LayerUI", that one "UI". The next one, "Effect
  // UI", contains a space, which a lookup by name must keep.
  static constexpr const char* LAYER_UI = "LayerUI";
  static constexpr const char* LAYER_EFFECT_UI = "Effect UI";

  // Separators.
  static constexpr const char* XIEN_TRAI = "/";
  static constexpr const char* GACH_NGANG = "-";
  static constexpr const char* GACH_DUOI = "_";
  static constexpr const char* PHAY = ",";
  // The same sign as GACH_DUOI, as a single character. Adding it to a const char* moves the
  // pointer instead of joining text, so one side has to be a std::string.
  static constexpr char CHAR_GACH_DUOI = '_';
  static constexpr char CHAR_PHAY = ',';
  static constexpr char CHAR_DOT = '.';

  // Styles of floating numbers; avatar sizes.
  static constexpr const char* TYPE_BLOOD = "orange";
  static constexpr const char* TYPE_PLUS = "green";
  static constexpr const char* TYPE_ANGRY = "yellow";
  static constexpr const char* TYPE_MANA = "blue";
  static constexpr const char* TYPE_WHITE = "white";
  static constexpr const char* TYPE_TURN = "number_turn";
  static constexpr const char* TYPE_NUMBER_TIMER = "number_timer";
  static constexpr const char* PET_AVATAR_LARGE = "large";
  static constexpr const char* PET_AVATAR_SMALL = "small";

  // Skill kinds.
  static constexpr int SKILL_BEAT = 1;
  static constexpr int SKILL_SHOOT = 2;
  static constexpr int SKILL_MANA = 3;
  static constexpr int SKILL_ANGRY = 4;
  static constexpr int SKILL_BOTH = 5;
  static constexpr int SKILL_ULTIMATE = 6;
  // The kinds are not consecutive: 7 has no name here and SKILL_FUSION is 502, so they do not
  // serve as array indexes.
  static constexpr int SKILL_EFFECT = 8;
  static constexpr int SKILL_FUSION = 502;

  // Stat coefficients.
  static constexpr float HESO_LEVEL = 0.01f;
  // These are fractions already, unlike the per cent figures in SkillConfig, and must not be
  // divided by 100 again.
  static constexpr float HESO_STAR = 0.2f;
  static constexpr float HESO_ENHANCE = 0.4f;
  static constexpr float HESO_EVOLVE = 0.05f;
  static constexpr float HESO_MOC = 0.2f;

  // Sides: A is the local player.
  static constexpr const char* TEAM_A = "A";
  // Compare a side by its text, through std::string or std::string_view: == on two const char*
  // compares addresses.
  static constexpr const char* TEAM_B = "B";

  // Base piece types, and what a special piece adds to its base type.
  static constexpr int PIECE_BEAT = 1;
  static constexpr int PIECE_HP = 2;
  static constexpr int PIECE_MANA = 3;
  static constexpr int PIECE_SHOOT = 4;
  static constexpr int PIECE_ANGRY = 5;
  // The base types stay below 100, so the sum can be taken apart again. PIECE_SHOOT, 4, plus
  // DISTANCE_SQUARE, 300, is 304: the remainder by 100 is the base type and the rest is the kind
  // of special piece. A base type of 100 or more would break this.
  static constexpr int DISTANCE_HOR = 100;
  static constexpr int DISTANCE_VER = 200;
  static constexpr int DISTANCE_SQUARE = 300;
  static constexpr int DISTANCE_ALL_TYPE = 400;

  // Battle multipliers.
  static constexpr float ANGRY_BONUS_VALUE = 1.8f;
  // A factor on the whole value, not an addition to it: 200 becomes 300, and 360 with
  // ANGRY_BONUS_VALUE.
  static constexpr float CRITICAL_BONUS_VALUE = 1.5f;
  static constexpr int PER_MANA = 40;
  static constexpr int PER_ANGRY = 30;

  // The five elements.
  static constexpr int METAL = 1;
  // A numbering apart from PetBranch: the branches listed at the end include Thunder, Dark and
  // Light, which have no number here, so the two must not be mixed.
  static constexpr int WOOD = 2;
  static constexpr int WATER = 3;
  static constexpr int FIRE = 4;
  static constexpr int EARTH = 5;

  // Caps.
  static constexpr int MAX_BUFF_HP = 25000000;
  static constexpr int MAX_BUFF_HP_2 = 50000000;
  // Twice MAX_BUFF_HP_2, which is twice MAX_BUFF_HP. An int holds 21 times this cap but not 22
  // times, so longer sums of capped values need a wider type.
  static constexpr int MAX_BUFF_HP_3 = 100000000;
  static constexpr int MAX_DAMAGE_THANH_KIEM = 50000000;
  static constexpr int MAX_ELO = 99999;

  // Delays in seconds.
  static constexpr float TIME_LOAD_HOME = 1.0f;
  static constexpr float DELAY_ENDGAME = 1.5f;

  // Sources of an attack or a change of hit points.
  static constexpr const char* TYPE_PIECE = "piece";
  static constexpr const char* TYPE_PIECE_BUFF = "piece_buff";
  static constexpr const char* TYPE_BEAT = "beat";
  static constexpr const char* TYPE_SHOOT = "shoot";
  static constexpr const char* TYPE_SKILL = "skill";
  static constexpr const char* TYPE_GUARDIAN = "guardian";
  static constexpr const char* TYPE_GUARDIAN_BUFF = "guardian_buff";
  static constexpr const char* TYPE_BUFF = "buff";
  // Ends in an underscore, unlike the sources above, so a text built from it has to be matched by
  // its start and not by equality.
  static constexpr const char* TYPE_EFFECT = "effect_";

  // Guild roles.
  static constexpr int ROLE_GUILD_MASTER = 1;
  // The number grows as the rank falls, so a higher role is the smaller number.
  static constexpr int ROLE_GUILD_DEPUTY = 2;
  static constexpr int ROLE_GUILD_LEADER = 3;
  static constexpr int ROLE_GUILD_MEMBER = 4;

  // Store products.
  static constexpr const char* PACKAGE_ID_1 = "com.tamsel.orbalix.p1";
  // A store finds a product by its exact identifier, so a text changed here must match the one
  // registered there.
  static constexpr const char* PACKAGE_ID_2 = "com.tamsel.orbalix.p2";
  static constexpr const char* PACKAGE_ID_3 = "com.tamsel.orbalix.p3";
  static constexpr const char* PACKAGE_ID_4 = "com.tamsel.orbalix.p4";
  static constexpr const char* PACKAGE_ID_5 = "com.tamsel.orbalix.p5";
  static constexpr const char* PACKAGE_ID_6 = "com.tamsel.orbalix.p6";
  static constexpr const char* PACKAGE_ID_7 = "com.tamsel.orbalix.p7";
  static constexpr const char* PACKAGE_ID_8 = "com.tamsel.orbalix.p8";
  static constexpr const char* PACKAGE_ID_9 = "com.tamsel.orbalix.p9";

  /// Dark comes before light here, unlike everywhere else.
  static constexpr std::array ARRAY_ALL_BRANCH = {PetBranch::Fire,  PetBranch::Earth, PetBranch::Thunder,
                                                  PetBranch::Water, PetBranch::Dark,  PetBranch::Light};
};

}  // namespace vorn
