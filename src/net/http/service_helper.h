#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/json.h"
#include "core/singleton.h"
#include "engine/base/action.h"
#include "net/wait_hold.h"

namespace vorn {

class WebRequest;

/// The client of the game server's HTTP API: one method for each command. A command signs itself, retries a failed
/// transfer and deciphers its answer. Its callback gets the answer's JSON text in a later frame, or is never called
/// when the connection-error alert is shown instead; after that alert no answer still to come for the same callback
/// reaches it. What was under way when an outage was told belongs to it (`Outages`): it sends nothing more and fails
/// without a word, but hands over an answer that it has had. A command is one request through its token, its attempts
/// and its retries, and ends once, however it ends.
class ServiceHelper : public Singleton<ServiceHelper> {
 public:
  using Answer = Action<const std::string&>;
  /// Lets the server choose the game server of a login.
  static constexpr int kAnyServer = -1;
  /// How long a command may take in all, through its token, its attempts and its retries, in real seconds: one
  /// transfer's time-out. A command still under way then gives up as one that timed out.
  static const double kPatience;

  /// Posts the form, or sends a GET when it is absent. A region record replaces the base addresses first.
  Routine CallServerAPI(std::string service, JsonMap param, Answer callback, bool encrypt = false,
                        JsonMap dataURL = {});
  /// Sends a command by its path, signed or not, as the method that states its fields would: for a caller that walks
  /// a list of commands rather than the game's own methods.
  void SendCommand(const Answer& callback, const std::string& path, const JsonMap& fields, bool isSigned, bool encrypt);
  void GetToken(const Answer& callback);
  /// A pass for one realtime login, good for a few seconds: "pass" of the answer's data.
  void GetZonePass(const Answer& callback);
  /// Drops every request that is under way: it is not retried, and reaches neither its callback nor an alert.
  void ResetAPI();
  /// Puts the next command behind the waiting overlay, which it owns: shown now, and taken down when the command ends,
  /// however it ends: after its callback has had the answer, refused or garbled as that may be, or on its time-out, a
  /// lost connection or a reset. A command sent from that callback with `Waited()` holds the same showing on.
  /// `ServiceHelper::Instance().Waited().OnGetDataMailBox(callback);`
  ServiceHelper& Waited();
  /// Lets the next command's failure be its caller's to tell: however it fails, through its token, its attempts and
  /// its retries, `failed` runs once in place of the connection-error alert, and as that alert would, not within an
  /// outage told already. Its callback still hears an answer, refused by the game or not.
  /// `ServiceHelper::Instance().FailingTo(giveUp).UpdateStartGameTower(callback);`
  ServiceHelper& FailingTo(Action<> failed);
  void InsertLog(const std::string& log);
  void InsertLogError(const Answer& callback, const std::string& log);

  std::string lastRequest;
  std::string lastResponse;

  // Login and servers.
  void VornLogin(const Answer& callback, const std::string& typeLogin, const std::string& tokenId,
                 int serverId = kAnyServer);
  void Login(const Answer& callback, const std::string& userName, const std::string& pass, int serverId);
  void GetServerList(const Answer& callback, const std::string& dataLogin);
  void LoginWithAccessToken(const Answer& callback, const std::string& dataLogin);
  void GetServerListByZone(const Answer& callback, const JsonMap& region = {});
  void GetServerListVorn(const Answer& callback);
  void VornSwitchServer(const Answer& callback, int serverId);
  void VornLogOut3rd(const Answer& callback, const std::string& type);
  void BindingAccount(const Answer& callback, const std::string& typeLogin, const std::string& tokenId);

  // Start-up data and configuration tables.
  void GetInitData(const Answer& callback);
  void GetVersionCacheConfig(const Answer& callback);
  void GetConfigPet(const Answer& callback);
  void GetConfigSkill(const Answer& callback);
  void GetConfigCampaign(const Answer& callback);
  void GetConfigEquip(const Answer& callback);
  void GetConfigLevel(const Answer& callback);
  void GetConfigLineUpTeam(const Answer& callback);
  void GetConfigGuardian(const Answer& callback);
  void OnGetDataConfigAwaken(const Answer& callback);
  void OnGetDataConfigVip(const Answer& callback);
  void OnGetDataConfigExchangePet(const Answer& callback);
  void OnGetDataConfigBranchSoul(const Answer& callback);
  void GetInfoExchangeLegendPet(const Answer& callback);
  void OnGetInfoNodeCampaign(const Answer& callback);
  void GetConfigClubBoss(const Answer& callback);
  void GetConfigAwardClubWar(const Answer& callback);
  void GetConfigLandWar(const Answer& callback);
  void GetConfigAcientTreasure(const Answer& callback);

  // Gift code and rating.
  void CheckGiftCode(const Answer& callback, const std::string& code);
  void OnRating(const Answer& callback, int rating);

  // Test commands.
  void GetTestApi(const Answer& callback);
  void GetTestApiWithParam(const Answer& callback);
  void GetInfoArenaPVPStressTest(const Answer& callback, const std::string& userName, const std::string& userId);
  void EndGameArenaPVPTest(const Answer& callback, const std::string& userId, int level, int powerPoint,
                           const std::string& log);

  // Profile and settings.
  void SaveDataSetting(const Answer& callback, const std::string& setting);
  void OnSetUserAvatar(const Answer& callback, int avatarId);
  void OnRename(const Answer& callback, const std::string& userName);
  void OnGetUserProfile(const Answer& callback, const std::string& userId, int serverId,
                        const std::string& typeProfile);
  void OnGetGiftLevelUp(const Answer& callback);
  void OnReceiveGiftVip(const Answer& callback, int id);

  // Energy, explore income and campaign gifts.
  void GetInfoPower(const Answer& callback);
  void BuyPower(const Answer& callback, int quantity);
  void GetInfoExplore(const Answer& callback);
  void ReceiveGiftExplore(const Answer& callback, bool isAds);
  void OnGetGiftBoxCampaign(const Answer& callback);

  // Bag of items and pet branches.
  void OnGetDataBagItem(const Answer& callback);
  void OnOpenSpecialItem(const Answer& callback, const std::string& type, int quantity);
  void OnSellItemInBag(const Answer& callback, const std::string& idItem, int quantity);
  void OnOpenPieceChoose(const Answer& callback, const std::string& type, const std::string& branch, int idPet,
                         int quantity);
  void OnUpgradeBranchSoul(const Answer& callback, const std::string& branch);

  // Pet upgrades, equipment and runes.
  void OnUpgradePet(const Answer& callback, const std::string& type, int petId, const std::string& pets = "",
                    int isMax = 0, int skillId = 0);
  void OnWearEquipPet(const Answer& callback, int petId, const std::vector<int>& equipId);
  void OnRemoveEquipPet(const Answer& callback, int petId, int type);
  void OnSellEquipPet(const Answer& callback, int equipId, int quantity);
  void OnMergeEquipPet(const Answer& callback, int equipId, int quantity);
  void OnUpgradePetRune(const Answer& callback, int id, const std::string& type, int isMax = 0);
  void OnResetPetRune(const Answer& callback, int id);
  void OnClaimPetStory(const Answer& callback, int petId);

  // Pieces.
  void OnMergePiece(const Answer& callback, int type, const std::string& branch, int quantity);
  void OnMergePieceSuper(const Answer& callback, const std::string& branch, int quantity);
  void OnMergePiece3SR(const Answer& callback, const std::string& branch, int quantity);
  void CallDecayPiece(const Answer& callback, const std::string& pieceJson, const std::string& pieceGuardianJson);

  // Pet exchanges and conversions.
  void GetInfoExchangePet(const Answer& callback);
  void OnExchangePet(const Answer& callback, int idItem);
  void OnConfirmExchangePet(const Answer& callback);
  void OnCancelExchangePet(const Answer& callback);
  void OnExchangeSuperPet(const Answer& callback, int idItem);
  void OnExchangeLegendPet(const Answer& callback, int petId, const std::vector<int>& arrPetRq);

  // Summoning.
  void OnGetDataSummonPet(const Answer& callback);
  void OnSummonPet(const Answer& callback, int summonId, int quantity, const std::string& type = "");
  void OnRefreshSummonPet(const Answer& callback);
  void OnRefreshPetWeekSummonPet(const Answer& callback);
  void OnGetGiftBonusSummonPet(const Answer& callback);
  void OnGetGiftWeekBonusSummonPet(const Answer& callback);

  // Guardians.
  void OnSummonGuardian(const Answer& callback, int id);
  void OnUpgradeLevelGuardian(const Answer& callback, int petId, int isMax = 0);
  void OnUpgradeEvolveGuardian(const Answer& callback, int petId);
  void OnUpgradeSkillGuardian(const Answer& callback, int petId, int skillId, int isMax = 0);

  // Cash shop and market.
  void OnGetDataCashShop(const Answer& callback);
  void OnBuyGoldByGem(const Answer& callback, const std::string& id);
  void OnGetDataExchangeGold(const Answer& callback);
  void OnGetGiftMonthPackageDaily(const Answer& callback);
  void OnGetGiftWeekPackageDaily(const Answer& callback);
  void OnGetDataMarket(const Answer& callback);
  void OnResetMarketItem(const Answer& callback);
  void OnBuyMarketItem(const Answer& callback, int idItem);
  void OnGetDataRechargePackage(const Answer& callback);
  void OnReceiveGiftRechargePackage(const Answer& callback, const std::string& id);

  // Paid purchases.
  void GetOrderIDPayment(const Answer& callback, const std::string& idPackage);
  void OnCallSDKPayment(const Answer& callback, const std::string& idPackage);
  void ValidIAPAppStore(const Answer& callback, const std::string& receipt);
  void TestPayment(const Answer& callback, const std::string& idPackage);

  // Rewarded-video gifts.
  void GetInfoVideoAds(const Answer& callback);
  void ReceiveGiftVideoAds(const Answer& callback, const std::string& type, bool allow);
  void ReceiveGiftBonusVideoAds(const Answer& callback, int index);
  void UpdateCallAds(const Answer& callback);

  // Tower.
  void GetInfoTower(const Answer& callback);
  /// A start that can be withdrawn carries its number.
  void UpdateStartGameTower(const Answer& callback, int64_t startNumber = 0);
  /// Withdraws the start of that number, which its battle gave up waiting for.
  void WithdrawStartGame(const Answer& callback, int64_t startNumber);
  void EndGameTower(const Answer& callback, int win, int floor, int level, int powerPoint, const std::string& log,
                    const std::string& lastLineUp, bool fastBattle = false);
  void EndGameTowerAds(const Answer& callback, int floor);
  void ResetTower(const Answer& callback, int id);
  void OnBuyItemBonusTower(const Answer& callback, const std::string& items);
  void BuyEnergyTower(const Answer& callback, int quantity);

  // Campaign boss.
  void CallWinBoss(const Answer& callback, int node, int mapId, int mapDiff, int win, const std::string& info,
                   int powerPoint, bool fastBattle = false);

  // Hunt guardian.
  void GetNotifyHuntGuardian(const Answer& callback);
  void GetInfoHuntGuardian(const Answer& callback);
  void BuyTicketHuntGuardian(const Answer& callback, int quantity);
  void UpdateStartGameHuntGuardian(const Answer& callback, int64_t startNumber = 0);
  void EndGameHuntGuardian(const Answer& callback, int64_t hp, int guardianId, int level, int powerPoint,
                           const std::string& log, const std::string& lastLineUp, bool fastBattle = false);

  // World boss.
  void GetInfoWorldBoss(const Answer& callback);
  void UpdateStartGameWorldBoss(const Answer& callback);
  void EndGameWorldBoss(const Answer& callback, int64_t damage, int64_t hp, int node, int week, int season, int level,
                        int powerPoint, const std::string& log, const std::string& lastLineUp);

  // New-pet event.
  void OnGetDataNewPetEvent(const Answer& callback);
  void UpdateStartGameNewPetEvent(const Answer& callback, int64_t startNumber = 0);
  void EndGameNewPetEvent(const Answer& callback, int win, const std::string& log);
  void OnGetGiftNewPetEvent(const Answer& callback, int node);
  void BuyBattleTicket(const Answer& callback, int quantity);

  // Hell gate.
  void StartGameHellGate(const Answer& callback);
  void EndGameHellGate(const Answer& callback, const std::string& log, int win);
  void OnGetSweepGiftHellGGate(const Answer& callback);
  void OnGetDataShopHellGate(const Answer& callback);
  void OnBuyShopHellGateItem(const Answer& callback, int idItem);

  // Daily quests.
  void GetInfoQuestDaily(const Answer& callback);
  void CompleteQuestDaily(const Answer& callback, int questId, bool isAds = false);
  void ReceiveBigGiftQuestDaily(const Answer& callback, bool isAds = false);

  // Newcomer's quests and tutorial.
  void GetInfoQuestDailyTutorial(const Answer& callback);
  void CompleteQuestDailyTutorial(const Answer& callback, int questId);
  void DoneQuestDailyTutorial(const Answer& callback, int questId);
  void ReceiveBigGiftQuestDailyTutorial(const Answer& callback);
  void UpdateStepTutorial(const Answer& callback, int stepSave);
  void GetGiftTutorial(const Answer& callback, int step);
  void GetInfoExploreFake(const Answer& callback);
  void ReceiveGiftExploreFake(const Answer& callback);
  void OnPassNewbie(const Answer& callback);

  // Daily check-in.
  void OnGetDataCheckIn(const Answer& callback);
  void OnGetGiftCheckIn(const Answer& callback);
  void OnGetDataCheckInVer2(const Answer& callback);
  void OnGetGiftCheckInVer2(const Answer& callback, int day);

  // Achievements and tournament.
  void OnGetDataAchievement(const Answer& callback);
  void OnReceiveGiftAchievement(const Answer& callback, int idItem, const std::string& key);
  void OnGetDataEventTournament(const Answer& callback);
  void GetBonusGiftTournament(const Answer& callback, int id);
  void GetTopGiftTournament(const Answer& callback);

  // Mailbox.
  void OnGetDataMailBox(const Answer& callback);
  void OnReadMailBox(const Answer& callback, const std::string& id);
  void OnReceiveGiftMailBox(const Answer& callback, const std::string& id);
  void OnReceiveAllGiftMailBox(const Answer& callback);
  void OnDeleteMailBox(const Answer& callback, const std::string& id);
  void OnDeleteAllMailBox(const Answer& callback);
  void OnSendMailBox(const Answer& callback, const std::string& userId, int serverId, const std::string& message);

  // Arena against stored teams.
  void GetArenaStatus(const Answer& callback);
  void GetInfoArena(const Answer& callback);
  void GetTopAllArena(const Answer& callback);
  void GetConfigArenaReward(const Answer& callback);
  void FindRivalArena(const Answer& callback);
  void UpdateLineUpDefendArena(const Answer& callback, const std::string& team, int level, int powerPoint);
  void BuyTicketArena(const Answer& callback, int quantity, bool isAds);
  void EndGameArena(const Answer& callback, const std::string& userId, int win, int level, int powerPoint,
                    const std::string& log, const std::string& lastLineUp);

  // Arena against live players.
  void GetInfoArenaPVP(const Answer& callback);
  void GetTopAllArenaPVP(const Answer& callback);
  void GetTopStreakArenaPVP(const Answer& callback);
  void GetConfigArenaPVPReward(const Answer& callback);
  void BuyTicketArenaPVP(const Answer& callback, int quantity);
  void EndGameArenaPVP(const Answer& callback, int level, int powerPoint, const std::string& log,
                       const std::string& lastLineUp);

  // Skill arena.
  void BuyLifeArenaSkill(const Answer& callback);
  void OnReceiveItemArenaSkill(const Answer& callback, int index);
  void OnUnlockAllItemArenaSkill(const Answer& callback);
  void EndGameArenaSkill(const Answer& callback, const std::string& log);

  // Arena shop.
  void OnGetDataShopArena(const Answer& callback);
  void OnResetShopArena(const Answer& callback);
  void OnBuyShopArenaItem(const Answer& callback, int idItem);

  // Elo milestones.
  void OnGetDataArenaChallenge(const Answer& callback);
  void OnReceiveGiftArenaChallenge(const Answer& callback, int id);
  void OnBuyGiftArenaChallenge(const Answer& callback, int id);
  void OnGetDataArenaChallengePvp(const Answer& callback);
  void OnReceiveGiftArenaChallengePvp(const Answer& callback, int id);
  void OnBuyGiftArenaChallengePvp(const Answer& callback, int id);

  // Glory event of accumulated wins.
  void OnGetDataAccumulateGlory(const Answer& callback);
  void OnGetGiftAccumulateGlory(const Answer& callback, int type);

  // Guild membership and hall.
  void OnGetDataAllGuild(const Answer& callback);
  void OnCreateNewGuild(const Answer& callback, const JsonMap& data);
  void OnRequestJoinGuild(const Answer& callback, const std::string& idGuild);
  void OnCancelJoinGuild(const Answer& callback, const std::string& idGuild);
  void OnGetRequestJoinGuild(const Answer& callback);
  void OnAcceptNewMemberGuild(const Answer& callback, const std::string& idUser);
  void OnDeclineNewMemberGuild(const Answer& callback, const std::string& idUser);
  void OnGetInfoGuild(const Answer& callback);
  void OnOutGuild(const Answer& callback);
  void OnPromoteMemberGuild(const Answer& callback, const std::string& idUser);
  void OnDemoteMemberGuild(const Answer& callback, const std::string& idUser);
  void OnKickMemberGuild(const Answer& callback, const std::string& idUser);
  void OnRenameGuild(const Answer& callback, const std::string& name);
  void OnEditInfoGuild(const Answer& callback, const JsonMap& data);

  // Guild shop.
  void OnGetDataShopGuild(const Answer& callback);
  void OnResetShopGuild(const Answer& callback);
  void OnBuyShopGuildItem(const Answer& callback, int idItem);

  // Guild boss and club war.
  void GetInfoClubBoss(const Answer& callback);
  void GetTopClubBoss(const Answer& callback);
  void UpdateStartGameClubBoss(const Answer& callback);
  void EndGameClubBoss(const Answer& callback, int64_t damage, int level, int powerPoint, const std::string& log,
                       const std::string& lastLineUp);
  void EndGameClubWar(const Answer& callback, const std::string& log);

  // Land war.
  void GetInfoLandWar(const Answer& callback);
  void GetDetailLandLandWar(const Answer& callback, int idLand);
  void SearchLandWar(const Answer& callback, int pow);
  void UpdateStartGameLandWar(const Answer& callback, const std::string& attackTeam);
  void EndGameLandWar(const Answer& callback, int level, int powerPoint, const std::string& log,
                      const std::string& lastLineUp);
  void UnlockMinerLandWar(const Answer& callback);
  void UpgradeMinerLandWar(const Answer& callback, int idMiner);
  void ClaimMinerLandWar(const Answer& callback, int idMiner);
  void BuyShieldLandWar(const Answer& callback, int idLand, int idShield);
  void CashOutLandWar(const Answer& callback, int idLand);

  // Ancient treasure.
  void GetInfoAcientTreasure(const Answer& callback);
  void OnChooseBranchAcientTreasure(const Answer& callback, const std::string& branch);
  void OnGetTopAcientTreasure(const Answer& callback, const std::string& branch);
  void OnGetConfigRewardAcientTreasure(const Answer& callback, const std::string& branch);
  void BuyLifeAcientTreasure(const Answer& callback, int quantity);
  void OnBuyItemAcientTreasure(const Answer& callback, const std::string& items);
  void StartGameAcientTreasure(const Answer& callback, int64_t startNumber = 0);
  void EndGameAcientTreasure(const Answer& callback, int win, const std::string& branch, int level, int powerPoint,
                             const std::string& log, const std::string& lastLineUp, bool fastBattle = false);

  // Treasure wheel.
  void OnGetDataTreasureWheel(const Answer& callback);
  void OnGetGiftTreasureWheel(const Answer& callback, int type);
  void OnGetGiftBonusTreasureWheel(const Answer& callback, int type);
  void OnGetDataTreasureWheelVer2(const Answer& callback);
  void OnGetGiftTreasureWheelVer2(const Answer& callback, int type);
  void OnGetGiftBonusTreasureWheelVer2(const Answer& callback, int type);

  // Wishing wheels.
  void OnGetDataWishingWheelSilver(const Answer& callback);
  void OnGetGiftWishingWheelSilver(const Answer& callback, int quantity);
  void OnResetDataWishingWheelSilver(const Answer& callback, const std::string& type);
  void BuyWishingWheelSilver(const Answer& callback, int quantity);
  void OnGetDataWishingWheelGold(const Answer& callback);
  void OnGetGiftWishingWheelGold(const Answer& callback, int quantity);
  void OnResetDataWishingWheelGold(const Answer& callback, const std::string& type);
  void BuyWishingWheelGold(const Answer& callback, int quantity);

  // Fame wheel and newbie super wheel.
  void OnGetDataFameWheel(const Answer& callback);
  void OnGetGiftFameWheel(const Answer& callback, int quantity);
  void OnGetGiftBonusFameWheel(const Answer& callback, int id);
  void BuyFameCoin(const Answer& callback, int quantity);
  void OnResetPetFameWheel(const Answer& callback);
  void OnGetDataNewbieSuperWheel(const Answer& callback);
  void OnGetGiftNewbieSuperWheel(const Answer& callback);

  // Earth wheel.
  void OnGetDataEarthWheel(const Answer& callback);
  void OnGetGiftEarthWheel(const Answer& callback, int quantity, const std::string& type);
  void OnOpenRewardEarthWheel(const Answer& callback, const std::string& id, int quantity);

  // Summon chess.
  void OnGetDataEventSummonChess(const Answer& callback);
  void OnOpenSummonChessBox(const Answer& callback, const std::string& type, int quantity);
  void OnReceiveBonusSummonChess(const Answer& callback, int id);
  void OnReceiveChessBoxBonus16(const Answer& callback, const std::string& type);
  void OnResetEventChessBox(const Answer& callback);

  // Santa dice board, treasure hunting, slot machine and yolo.
  void OnGetDataEventSantaGift(const Answer& callback);
  void OnRollDiceSantaGift(const Answer& callback, const std::string& type);
  void OnReceiveBonusSantaGift(const Answer& callback, int type);
  void OnGetDataEventTreasureHunting(const Answer& callback);
  void OnFlipTreasureHunting(const Answer& callback, const std::string& type, int id);
  void OnOpenChestTreasureHunting(const Answer& callback);
  void OnReceiveBonusTreasureHunting(const Answer& callback, int checkpoint);
  void OnResetDataTreasureHunting(const Answer& callback);
  void OnGetDataEventSlotMachine(const Answer& callback);
  void OnRunSlotMachine(const Answer& callback, const std::string& type, int quantity);
  void OnGetDataEventYolo(const Answer& callback);
  void OnGetGiftEventYolo(const Answer& callback, const std::string& choose);
  void OnGetBonusEventYolo(const Answer& callback, int id);

  // First payment and the instant-pet event.
  void GetInfoFirstPayment(const Answer& callback);
  void GetGiftFirstPayment(const Answer& callback, const std::string& idGift);
  void GetInfoFirstPaymentGlobal(const Answer& callback);
  void GetGiftFirstPaymentGlobal(const Answer& callback);
  void OnGetDataSuperHeroes(const Answer& callback);
  void OnReceiveGiftSuperHeroes(const Answer& callback);
  void OnGetDataLethalHeroes(const Answer& callback);
  void OnReceiveGiftLethalHeroes(const Answer& callback);

  // Growth fund and recharge events.
  void OnGetDataMatureFund(const Answer& callback);
  void OnGetGiftMatureFund(const Answer& callback, int level, int isBonus);
  void OnGetDataRechargeDaily(const Answer& callback);
  void OnGetGiftRechargeDaily(const Answer& callback, int type);
  void OnGetDataRechargeDailyVer2(const Answer& callback);
  void OnGetGiftRechargeDailyVer2(const Answer& callback, int type);
  void OnGetDataHoardLimit(const Answer& callback);
  void OnGetGiftHoardLimit(const Answer& callback, int type);
  void OnGetDataHoardLimitVer2(const Answer& callback);
  void OnGetGiftHoardLimitVer2(const Answer& callback, int type);
  void OnGetDataRevolveWeekly(const Answer& callback);
  void OnGetGiftRevolveWeekly(const Answer& callback, int id);
  void OnGetDataRechargeContinuously(const Answer& callback);
  void OnGetGiftRechargeContinuously(const Answer& callback, int id);
  void OnGetBonusRechargeContinuously(const Answer& callback, int id, int day);

  // General accumulation events and prize rush.
  void OnGetDataAccumulateGeneral(const Answer& callback, const std::string& typeEvent = "");
  void OnGetGiftAccumulateGeneral(const Answer& callback, int id, const std::string& type,
                                  const std::string& typeGift = "normal");
  void OnGetDataPrizeRush(const Answer& callback);
  void OnGetGiftPrizeRush(const Answer& callback, int id);

  // Discounted gifts and offers.
  void OnGetDataGiftEventDiscount(const Answer& callback);
  void OnGetGiftEventDiscount(const Answer& callback, int id);
  void OnGetDataGiftEventDiscountVer2(const Answer& callback);
  void OnGetGiftEventDiscountVer2(const Answer& callback, int id);
  void OnGetDataSpecialOffer(const Answer& callback);
  void OnReceiveGiftSpecialOffer(const Answer& callback, const std::string& id);
  void OnGetDataSpecialOfferNewbie(const Answer& callback);
  void OnReceiveGiftSpecialOfferNewbie(const Answer& callback, const std::string& id);
  void OnGetDataSequentialOffer(const Answer& callback);
  void OnReceiveGiftSequentialOffer(const Answer& callback, const std::string& id);
  void GetInfoComebackInfo(const Answer& callback);
  void ReceiveGiftComebackInfo(const Answer& callback, const std::string& packageId);
  void OnGetDataCustomizableBundle(const Answer& callback);
  void OnReceiveGiftCustomizableBundle(const Answer& callback, const std::vector<int>& listSelected);

  // Event list, check-ins, timed gift, missions and VIP.
  void OnGetDataAllEvent(const Answer& callback);
  void GetInfoCheckInSevenDay(const Answer& callback);
  void ReceiveDayGiftCheckInSevenDay(const Answer& callback, int day);
  void OnGetDataCheckInAnniversary(const Answer& callback);
  void OnGetGiftCheckInVAnniversary(const Answer& callback, int day);
  void OnGetDataGiftTime(const Answer& callback);
  void OnGetGiftTime(const Answer& callback);
  void OnGetDataInfoNewbieMission(const Answer& callback);
  void OnReceiveGiftNewbieMission(const Answer& callback, int id);
  void GetInfoEventVip(const Answer& callback);
  void ReceiveRewardEventVip(const Answer& callback, int vip);

  // Gold purchase, secret shopping and event banners.
  void OnGetDataBuyGold(const Answer& callback);
  void OnReceiveBuyGold(const Answer& callback, int idItem, bool allow);
  void OnGetDataSecretShopping(const Answer& callback);
  void OnReceiveGiftSecretShopping(const Answer& callback, const std::vector<int>& listSelected);
  void GetInfoEventBanner(const Answer& callback);
  void BuyEventBanner(const Answer& callback, const std::string& typeEvent);

  // Seasonal shops.
  void OnGetDataShopHalloween(const Answer& callback);
  void OnBuyShopHalloweenItem(const Answer& callback, int idItem);
  void OnGetDataShopHalloween2(const Answer& callback);
  void OnBuyShopHalloweeItem2(const Answer& callback, int idItem, int quantity = 1);
  void OnGetDataShopAnniversary(const Answer& callback);
  void OnBuyShopAnniversaryItem(const Answer& callback, int idItem, int quantity = 1);

 protected:
  void OnCreate() override;

 private:
  struct Call;
  struct Request;
  using RequestPtr = std::shared_ptr<Request>;
  static constexpr bool kPlain = false;
  static constexpr bool kEnciphered = true;

  void get(const Answer& callback, const std::string& path, bool encrypt = kPlain);
  void post(const Answer& callback, const std::string& path, const JsonMap& fields, bool encrypt = kPlain);
  /// Makes the command that follows at once go on whatever the player is told meanwhile and through the reload that
  /// follows: for what the server must hear because a request failed, as a start given up is withdrawn.
  ServiceHelper& lasting();
  /// Fetches a token first, and puts it and its signature before the fields.
  void postSigned(const Answer& callback, const std::string& path, const JsonMap& fields = {}, bool encrypt = kPlain);
  /// Marks the place of a signed form's "hash", which signs these values.
  static JsonEntry resultHash(std::initializer_list<JsonValue> values);
  /// For the commands that want "true" where the others send "True".
  static const char* lowerCase(bool value);
  /// {"token", "sign"} for a token answer; empty when it holds no token.
  JsonMap createParamWithTokenData(const std::string& result);

  /// A request of its own for `answers`, known to a give-up of the same callback from now on, sent as `next` says,
  /// which it takes whole: the request keeps what tells its failure and whether it lasts, and `hold` is handed the
  /// overlay that it is sent behind.
  RequestPtr newRequest(const Answer& answers, WaitHold& hold);
  /// Sends a token request for the command, holding the command's overlay.
  void fetchToken(const Answer& callback, const WaitHold& hold, RequestPtr request);
  Routine attempt(Call call);
  void retry(Call call);
  /// What may still come of a request, decided here for every step of it.
  enum class Standing {
    /// It goes on.
    Open,
    /// Under way when an outage was told, which speaks for it: it sends nothing more and fails without a word, but
    /// hands over an answer that it has had.
    Withdrawn,
    /// Its player has been told that it failed, or a reset dropped it: nothing more of it is sent, heard or told.
    Over,
  };
  Standing standing(const Request& request) const;
  /// The two ends of a call, one of which each call meets once: its callback runs at most once, and its overlay comes
  /// down with it. An answer that the server refused ends as a failure.
  void answered(Call& call, const std::string& answer);
  /// Hands the balances that a spending answer carries to the holdings.
  static void takeBalances(const std::string& answer, const std::string& command);
  /// The player is told that the request failed, unless it is withdrawn or over: whatever else is under way for the
  /// same callback then is over with it.
  void failed(Call& call, const std::string& reason, bool logToServer);
  /// Nothing when a garbled cipher gives no answer.
  std::optional<std::string> openAnswer(const Call& call, const WebRequest& request);
  /// Every request under way for the callback.
  template <class Mark>
  void eachFor(const Answer& callback, Mark mark);

  std::string sceneName;
  /// How often ResetAPI has run; a request belongs to the count at which it began.
  int resetCount = 0;
  /// How the next command is sent, as `Waited()`, `FailingTo()` and `lasting()` set it. The command sent next takes
  /// it whole, and whatever no command has taken by the end of the frame is dropped.
  struct Sending {
    /// The overlay that `Waited()` has shown.
    WaitHold hold;
    /// What tells its failure in place of the connection-error alert (`FailingTo()`).
    Action<> failure;
    /// It goes on through an outage told and a reset (`lasting()`).
    bool lasting = false;
  };
  Sending next;
  bool nextDropPosted = false;
  /// `next`, for one of its parts to be set; the first part set in a frame has the whole dropped at its end.
  Sending& sendingNext();
  /// The requests begun, for a give-up to find those under way for its callback; each is freed with its last call, and
  /// its callback with it.
  std::vector<std::weak_ptr<Request>> requests;
};

}  // namespace vorn
