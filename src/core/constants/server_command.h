/*
 * Holds the command names that the client and the realtime servers use to tell messages apart, and
 * the time limit for a reply. The strings are part of the protocol: both ends must spell a name
 * alike, so a change here needs the same change on the server. The constants are plain character
 * pointers, so compare them by content, for example through std::string_view, since == between two
 * pointers compares addresses.
 */
#pragma once

namespace vorn {

/// Commands sent to and received from the realtime servers.
struct ServerCommand {
  /// How long a request waits for its reply: one sent with a callback then hears an empty object, and one that the
  /// player waits for behind the overlay (`SmartFoxBasic::WaitForReply`) is given up as a failed connection.
  static constexpr double REPLY_TIMEOUT_SECONDS = 30;

  // A separate name from REFUSED below, which is the general answer to a request that is turned
  // down.
  static constexpr const char* LOGIN_OK = "LoginOk";
  /// What the server answers a request that it refuses with, under the request's number: {"command", "msg"}.
  static constexpr const char* REFUSED = "Refused";
  static constexpr const char* PING_SERVER = "PingServer";
  /// A push of what a command or timer of the server took from the player's holdings or gave back to them outside any
  /// HTTP answer: {"balances", "balances_at"}, as an answer carries them.
  static constexpr const char* BALANCES = "Balances";
  static constexpr const char* SERVER_KICK_USER = "ServerKickUser";
  static constexpr const char* CREATE_ROOM_BOSS = "CreateRoomBoss";
  static constexpr const char* CREATE_ROOM_ARENA_PVP = "CreateRoomArenaPVP";
  // Match whole names, not beginnings: "ClientLoadAsset" also begins "ClientLoadAssetComplete", so
  // a prefix test would take the second for the first. The same holds for InitGame and
  // InitGameComplete, and for RequestInitData and RequestInitDataArenaSkill.
  static constexpr const char* CLIENT_LOAD_ASSET = "ClientLoadAsset";
  static constexpr const char* RIVAL_QUIT_GAME = "RivalQuitGame";
  // Arena PVP, arena skill and club war each have a search command and a cancel command of their
  // own, so a cancel has to name the kind of search it ends.
  static constexpr const char* CANCEL_SEARCH_ARENA_PVP = "CancelSearchArenaPVP";
  static constexpr const char* SEARCH_ARENA_PVP = "SearchArenaPVP";
  // Begins with the whole of SEARCH_ARENA_PVP, so it too is told apart only by a full comparison.
  static constexpr const char* SEARCH_ARENA_PVP_TEST = "SearchArenaPVPTest";
  static constexpr const char* CLIENT_LOAD_ASSET_COMPLETE = "ClientLoadAssetComplete";
  static constexpr const char* MESSAGE_CHANGE_MEMBER_GUILD = "MessageChangeMemberGuild";
  static constexpr const char* MESSAGE_TO_USER_GUILD = "MessageToUserGuild";
  // Guild boss, world boss and hell gate each have their own fight command; there is no common one
  // that takes the kind as a parameter.
  static constexpr const char* FIGHT_GUILD_BOSS = "FightGuildBoss";
  static constexpr const char* VIEW_BATTLE_GUILD_BOSS = "ViewBattleGuildBoss";
  static constexpr const char* UPDATE_STATUS_CLUB_BOSS = "UpdateStatusClubBoss";
  static constexpr const char* OTHER_USER_ATTACKING = "OtherUserAttacking";
  static constexpr const char* FIGHT_WORLD_BOSS = "FightWorldBoss";
  static constexpr const char* CANCEL_SEARCH_ARENA_SKILL = "CancelSearchArenaSkill";
  static constexpr const char* SEARCH_ARENA_SKILL = "SearchArenaSkill";
  static constexpr const char* REQUEST_INIT_DATA_ARENA_SKILL = "RequestInitDataArenaSkill";
  static constexpr const char* LOG_CHECK_LOGIC = "LogCheckLogic";
  static constexpr const char* LOG_CHECK_PASS_GAME = "LogCheckPassGame";
  static constexpr const char* GET_SERVER_TIME = "GetServerTime";
  // Pet, campaign and skill configurations are named by separate commands, so asking for one does
  // not ask for the others.
  static constexpr const char* GET_CONFIG_PET = "GetConfigPet";
  static constexpr const char* GET_CONFIG_CAMPAIGN = "GetConfigCampaign";
  static constexpr const char* GET_CONFIG_SKILL = "GetConfigSkill";
  static constexpr const char* ADMIN_BROADCAST = "AdminBroadcast";
  static constexpr const char* NOTIFY_USER_CHECK_INBOX = "NotifyUserCheckInbox";
  static constexpr const char* USER_CHAT = "UserChat";
  // The capital C in the middle counts: "Broadcast" would be a different string, and
  // ADMIN_BROADCAST, which is spelled with a small c, is a command of its own.
  static constexpr const char* BROAD_CAST = "BroadCast";
  static constexpr const char* NOTIFY_IN_EVENT = "NotifyInEvent";
  static constexpr const char* SEND_POPUP_MESSAGE = "SendPopupMessage";
  static constexpr const char* UPDATE_USER_DISPLAY_NAME = "UpdateUserDisplayName";
  static constexpr const char* REQUEST_UPDATE_CLUB_ID = "RequestUpdateClubId";
  static constexpr const char* UPDATE_SERVER_CONFIG = "UpdateServerConfig";
  // The spelling "Acient" belongs to the message name here and in the next line, so it cannot be
  // altered on one side alone.
  static constexpr const char* UPDATE_DATA_ACIENT = "UpdateDataAcient";
  static constexpr const char* UPDATE_CHANGE_RANK_ACIENT = "UpdateChangeRankAcient";
  static constexpr const char* USER_ZARQ = "UserZarq";
  // A different command from EXIT_GAME further down; the two strings are not interchangeable.
  static constexpr const char* END_GAME_BY_USER = "EndGameByUser";
  static constexpr const char* COMPLETE_SKILL = "CompleteSkill";
  static constexpr const char* CHANGE_TURN = "ChangeTurn";
  static constexpr const char* SHOW_HELP_CLIENT = "ShowHelpClient";
  // Shares no prefix with ACTIVE_SKILL or COMPLETE_SKILL, but all three end in "Skill", so a match
  // on the ending would confuse them.
  static constexpr const char* CHANGE_AUTO_SKILL = "ChangeAutoSkill";
  static constexpr const char* ACTIVE_SKILL = "ActiveSkill";
  static constexpr const char* SWAP_PIECE = "SwapPiece";
  static constexpr const char* INIT_GAME = "InitGame";
  static constexpr const char* INIT_SPECTATOR = "InitSpectator";
  static constexpr const char* INIT_GAME_COMPLETE = "InitGameComplete";
  static constexpr const char* AUTO_TEST_SWAP = "AutoTestSwap";
  static constexpr const char* CHAT_EMOTION = "ChatEmotion";
  static constexpr const char* EXIT_GAME = "ExitGame";
  static constexpr const char* AUTO_WIN = "AutoWin";
  static constexpr const char* CANCEL_SEARCH_CLUB_WAR = "CancelSearchClubWar";
  static constexpr const char* SEARCH_CLUB_WAR = "SearchClubWar";
  static constexpr const char* NOTIFY_END_GAME_CLUB_WAR = "NotifyEndGameClubWar";
  static constexpr const char* GET_NEW_TOP_CLUB_WAR = "GetNewTopClubWar";
  static constexpr const char* FIGHT_HELL_GATE = "FightHellGate";
  static constexpr const char* LINEUP_LOCK_HELL_GATE = "LineupLockHellGate";
  static constexpr const char* USE_HELL_GATE_ITEM = "UseHellGateItem";
  static constexpr const char* GET_TOP_HELL_GATE = "GetTopHellGate";
  static constexpr const char* GENERATE_BOSS_HELL_GATE = "GenerateBossHellGate";
  // The general form of the name; REQUEST_INIT_DATA_ARENA_SKILL is its longer counterpart for the
  // arena skill mode.
  static constexpr const char* REQUEST_INIT_DATA = "RequestInitData";
  static constexpr const char* ATTACK_LAND = "AttackLand";
  static constexpr const char* SAVE_DEFENSE_TEAM_LAND_WAR = "SaveDefenseTeamLandWar";
  static constexpr const char* SEND_TO_USER_LAND_BE_ATTACK = "SendToUserLandBeAttack";
  static constexpr const char* SEND_TO_USER_LAND_PEACE = "SendToUserLandPeace";
};

}  // namespace vorn
