/*
 * Sends the commands for daily quests, the tutorial, check-in, achievements, tournaments and mail.
 * Each group mostly pairs a get that loads its data with signed posts that claim or change
 * something. The commands keep no state between them, so a caller that wants fresh data after a
 * claim has to ask for it again. A failed token fetch ends the command before its own post is
 * sent.
 */
#include "core/constants/url_constant.h"
#include "net/http/service_helper.h"

namespace vorn {

void ServiceHelper::GetInfoQuestDaily(const Answer& callback) { get(callback, UrlConstant::QUEST_DAILY_INFO); }

// questId is sent as mission_id, as in the tutorial versions, which leave out the ads field.
void ServiceHelper::CompleteQuestDaily(const Answer& callback, int questId, bool isAds) {
  postSigned(callback, UrlConstant::QUEST_DAILY_RECEIVE_GIFT, {{"mission_id", questId}, {"ads", lowerCase(isAds)}});
}

void ServiceHelper::ReceiveBigGiftQuestDaily(const Answer& callback, bool isAds) {
  postSigned(callback, UrlConstant::RECEIVE_BIG_GIFT_DAILY, {{"ads", lowerCase(isAds)}});
}

void ServiceHelper::GetInfoQuestDailyTutorial(const Answer& callback) {
  get(callback, UrlConstant::QUEST_DAILY_INFO_TUTORIAL);
}

void ServiceHelper::CompleteQuestDailyTutorial(const Answer& callback, int questId) {
  postSigned(callback, UrlConstant::QUEST_DAILY_RECEIVE_GIFT_TUTORIAL, {{"mission_id", questId}});
}

// This posts to the route for completing a quest, whereas CompleteQuestDailyTutorial posts to the
// one that receives its gift, so the two are not interchangeable.
void ServiceHelper::DoneQuestDailyTutorial(const Answer& callback, int questId) {
  postSigned(callback, UrlConstant::QUEST_DAILY_COMPLETE_TUTORIAL, {{"mission_id", questId}});
}

void ServiceHelper::ReceiveBigGiftQuestDailyTutorial(const Answer& callback) {
  postSigned(callback, UrlConstant::RECEIVE_BIG_GIFT_DAILY_TUTORIAL);
}

void ServiceHelper::UpdateStepTutorial(const Answer& callback, int stepSave) {
  postSigned(callback, UrlConstant::UPDATE_STEP_TUTORIAL, {{"step", stepSave}});
}

void ServiceHelper::GetGiftTutorial(const Answer& callback, int step) {
  postSigned(callback, UrlConstant::GET_GIFT_TUTORIAL, {{"step", step}});
}

// Sends the same request as GetGiftTutorial with step 2. It stands in for GetInfoExplore but does
// not use that route, so the callback gets the tutorial gift's answer.
void ServiceHelper::GetInfoExploreFake(const Answer& callback) {
  postSigned(callback, UrlConstant::GET_GIFT_TUTORIAL, {{"step", 2}});
}

// The same route with step 3. Renumbering the tutorial steps means changing both of these fixed
// numbers.
void ServiceHelper::ReceiveGiftExploreFake(const Answer& callback) {
  postSigned(callback, UrlConstant::GET_GIFT_TUTORIAL, {{"step", 3}});
}

void ServiceHelper::OnPassNewbie(const Answer& callback) { postSigned(callback, UrlConstant::PASS_NEWBIE); }

void ServiceHelper::OnGetDataCheckIn(const Answer& callback) { get(callback, UrlConstant::GET_DATA_CHECK_IN); }

void ServiceHelper::OnGetGiftCheckIn(const Answer& callback) { postSigned(callback, UrlConstant::GET_GIFT_CHECK_IN); }

void ServiceHelper::OnGetDataCheckInVer2(const Answer& callback) { get(callback, UrlConstant::GET_DATA_CHECK_IN_VER2); }

// The day is named by the caller, while OnGetGiftCheckIn sends no fields and leaves the day out.
void ServiceHelper::OnGetGiftCheckInVer2(const Answer& callback, int day) {
  postSigned(callback, UrlConstant::GET_GIFT_CHECK_IN_VER2, {{"day", day}});
}

void ServiceHelper::OnGetDataAchievement(const Answer& callback) { get(callback, UrlConstant::GET_DATA_ACHIEVEMENT); }

// Both id and key are sent, so the caller has to supply the two together.
void ServiceHelper::OnReceiveGiftAchievement(const Answer& callback, int idItem, const std::string& key) {
  postSigned(callback, UrlConstant::RECEIVE_GIFT_ACHIEVEMENT, {{"id", idItem}, {"key", key}});
}

void ServiceHelper::OnGetDataEventTournament(const Answer& callback) {
  get(callback, UrlConstant::INFO_EVENT_TOURNAMENT);
}

void ServiceHelper::GetBonusGiftTournament(const Answer& callback, int id) {
  postSigned(callback, UrlConstant::BONUS_GIFT_TOURNAMENT, {{"id", id}});
}

void ServiceHelper::GetTopGiftTournament(const Answer& callback) {
  postSigned(callback, UrlConstant::TOP_GIFT_TOURNAMENT);
}

void ServiceHelper::OnGetDataMailBox(const Answer& callback) { get(callback, UrlConstant::MAIL_BOX_DATA); }

void ServiceHelper::OnReadMailBox(const Answer& callback, const std::string& id) {
  postSigned(callback, UrlConstant::MAIL_BOX_READ, {{"id", id}});
}

// Claims one mail by its id, which is a string here and in the read and delete commands. The
// versions for all mail send no ids, so the caller cannot limit what they cover.
void ServiceHelper::OnReceiveGiftMailBox(const Answer& callback, const std::string& id) {
  postSigned(callback, UrlConstant::MAIL_BOX_RECEIVE, {{"id", id}});
}

void ServiceHelper::OnReceiveAllGiftMailBox(const Answer& callback) {
  postSigned(callback, UrlConstant::MAIL_BOX_RECEIVE_ALL);
}

void ServiceHelper::OnDeleteMailBox(const Answer& callback, const std::string& id) {
  postSigned(callback, UrlConstant::MAIL_BOX_DELETE, {{"id", id}});
}

void ServiceHelper::OnDeleteAllMailBox(const Answer& callback) {
  postSigned(callback, UrlConstant::MAIL_BOX_DELETE_ALL);
}

// The receiver is given by user id and server id together, as in OnGetUserProfile. The message is
// passed on unchanged, with no check here for length or emptiness.
void ServiceHelper::OnSendMailBox(const Answer& callback, const std::string& userId, int serverId,
                                  const std::string& message) {
  postSigned(callback, UrlConstant::MAIL_BOX_SEND,
             {{"user_id", userId}, {"server_id", serverId}, {"message", message}});
}

}  // namespace vorn
