#pragma once

/// Shared enumerations. Their numbers are stored and sent, so members are only ever added at the end.
namespace vorn::Enums {

/// Letter case applied to a localised text: none, first letter upper, each word upper, all upper.
enum class FormatLocalized { None, UpperFirst, UpperWord, UpperAll };

/// Where the application is.
enum class GameState { None, GamePlay, Home, Module };

/// The counters that a screen can show in the top resource bar.
enum class InfoUserView {
  Power,
  Gold,
  Gem,
  StoneWater,
  StoneFire,
  StoneEarth,
  StoneThunder,
  StoneLight,
  StoneDark,
  StoneEvolve,
  TicketGuardian,
  FruitGuardian,
  FlowerGuardian,
  GemSoul,
  ArenaCoin,
  GuildCoin,
  SilverWheel,
  GoldWheel,
  CandyHalloween,
  Elixir,
  ArenaTicket,
  Snowflake,
  OdinCoin,
  CloverCoin,
  Carrot,
  AtlantisCoin,
  OceanCoin,
  Candle,
  Juice,
  CreamCake,
  BattleTicket,
  CandyHalloween2,
  CakeHalloween2,
  JuiceHalloween2,
  CandyXmas,
  CandleXmas,
  BellXmas,
  FaceTiger,
  HeadLion,
  GodOfWealth,
  LegendStone,
  FameWheel
};

/// Screens registered by kind in the central controller's screen table.
enum class Module { ArenaSkill, HellGate };

/// Elements as numbers.
enum class PetBranch { NONE, Fire, Earth, Thunder, Water, Light, Dark };

/// Badge kinds switched by the home screen's badge dispatcher.
enum class RedDotNotify {
  SyncAcc,
  Guild,
  WorldBoss,
  ComebackEvent,
  SevenDay,
  SantaGift,
  ChessMaster,
  FameWheel,
  Expand,
  VipCard,
  ButtonHoard,
  SpecialOfferNewbie,
  NewbieMission,
  SlotMachine,
  ArenaSkill,
  Vip,
  EarthWheel,
  Yolo,
  NewbieSuperWheel,
  AcientTreasure,
  Tree,
  HellGate,
  CheckInAnniversary,
  NewPetEvent,
  SequentialOffer,
  TreasureHunting,
  SpaceGate,
  LandWar,
  Summon,
  PetHouse,
  EventTournament,
  WishingWheel,
  PrizeRush,
  NextEvent,
  BuildingArena
};

/// State of a campaign node.
enum class StatusNode { Block, Pass, Present, RequireLevel };

/// Claim state of a reward row: not yet, claimable, claimed.
enum class StatusReceive { None, Claim, Done };

/// Horizontal alignment of a number picture.
enum class TypeAlignHorizontal { Left, Mid, Right };

/// Vertical alignment of a number picture.
enum class TypeAlignVertical { Mid, Top, Bot };

/// Kinds of chat message.
enum class TypeChat {
  Normal,
  Emoji,
  NotifyBoss,
  JoinClub,
  NotifyArenaPVE,
  NotifyArenaPVP,
  WorldBoss,
  ClubWar,
  SharePet,
  ShareTeam,
  ResultGameClubWar
};

/// Kinds of pet exchange.
enum class TypeExChange { None, Normal, Super, Legend };

/// Kinds of loading overlay.
enum class TypeLoading {
  None,
  Boss,
  Arena,
  Tower,
  Home,
  Waiting,
  Slash,
  CheckingResource,
  HuntGuardian,
  AcientTreasure,
  WorldBoss,
  ClubWar,
  ArenaSkill,
  HellGate,
  LandWar,
  SlashHaveLoading
};

/// Kinds of mail.
enum class TypeMail { None, System, Club, Gift, Message };

/// Shape of a board piece: plain, or clearing a row, a column, a square or all pieces of a type.
enum class TypePiece { Normal, Hor, Ver, Square, All };

/// What a countdown counts to: the end of a period or the start of the next.
enum class TypeTimer { ToEnd, ToNext };

/// Item kinds of the item table and of reward display.
enum class ItemType {
  None,
  PetAvatar,
  PetEquip,
  Gold,
  Experient,
  Stone,
  StoneFire,
  StoneWater,
  StoneThunder,
  StoneEarth,
  StoneLight,
  StoneDark,
  StoneEvolve,
  StoneLegend,
  Piece,
  PieceGeneral,
  Gem,
  ArenaTicket,
  SummonBall,
  Elo,
  EloPvP,
  LineUp,
  FlowerGuardian,
  FruitGuardian,
  TicketGuardian,
  PieceGuardian,
  GemSoul,
  ArenaCoin,
  GuildCoin,
  FullStones,
  Gold6h,
  Gold24h,
  Explore6h,
  Explore24h,
  Stone6h,
  Stone24h,
  StoneEvo6h,
  StoneEvo24h,
  PieceRandom,
  SilverWheel,
  GoldWheel,
  PieceSuper,
  EquipBox2,
  EquipBox3,
  EquipBox4,
  EquipBox5,
  FameCoin,
  PoisonPot,
  PumpkinChest,
  CandyHalloween,
  Elixir,
  PieceSuperRandom,
  EloClubWar,
  PawnWhite,
  PawnBlack,
  RookWhite,
  RookBlack,
  BishopWhite,
  BishopBlack,
  KnightWhite,
  KnightBlack,
  QueenWhite,
  QueenBlack,
  KingWhite,
  KingBlack,
  ChessBox,
  SilverEgg,
  GoldEgg,
  Snowflake,
  ChristmasCandy,
  ChristmasSock,
  Heart,
  OdinCoin,
  IconWinArenaSkill,
  PieceGroup,
  FairyPeach,
  WineGourd,
  HeavenBook,
  CloverCoin,
  RedEnvelop,
  SilverKey,
  GoldKey,
  DiamondKey,
  ThreeKeys,
  Carrot,
  EggGuardian1,
  EggGuardian2,
  EggGuardian3,
  EggGuardian4,
  EggGuardian5,
  EggGuardian6,
  AtlantisCoin,
  PieceChooseSSSR,
  PieceChooseSSR,
  AncientChestBlackKey,
  AncientChestPurpleKey,
  AncientChestRedKey,
  AncientChestThreeKey,
  AccumulateArenaPoint,
  PieceChooseSSSRRandom,
  PieceChooseSSRRandom,
  ExpGuardianChest,
  BranchSoul,
  HellGateItem1,
  HellGateItem2,
  HellGateItem3,
  HellGateItem4,
  OceanCoin,
  AncientChestGoldCard,
  AncientChestSilverCard,
  AncientChestDiamondCard,
  AncientChestThreeCard,
  Candle,
  Juice,
  CreamCake,
  BattleTicket,
  CandyHalloween2,
  CakeHalloween2,
  JuiceHalloween2,
  CandyXmas,
  CandleXmas,
  BellXmas,
  FaceTiger,
  HeadLion,
  GodOfWealth
};

}  // namespace vorn::Enums
