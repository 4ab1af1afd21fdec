// What the chat zone passes on from one player to others: broadcasts and event news named from the sender's account
// and bounded, and guild notices that reach only those whom the guild has let in or sent away.

#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {
namespace {

using namespace std::literals;

// Runs a live sandbox and plays two accounts against its chat room, an author who sends and a
// reader who listens, to check what the room passes on, rewrites, drops or refuses. Most tests go
// through heard(), which empties both inboxes, sends once as the author and gives what reached the
// reader. Membership and mail are changed over HTTP by the callers and stored battles by patching
// the account, and the room's answers are then checked against that state. The pacing tests run on
// the real clock, so they sleep, and they set their limits by the time measured rather than the
// time planned. Crowd adds further accounts where one sender is not enough to fill a channel.
constexpr const char* kZone = "chat";
// Trails the first and last values of summonBroadcast(). It must outlive the change of name:
// "Admin" with this mark goes in, and the account's full name with the same mark comes out.
constexpr const char* kMark = "bc_vorngames";

// gtest builds this fixture anew for each test, so each test starts its own SandboxProcess, logs
// in two accounts and opens two connections before its body runs.
class ChatZone : public testing::Test {
 protected:
  // Static because it runs inside the initialisers of the members below, while the fixture is
  // still being built. The info is a copy of that moment: a guild joined or left later in a test
  // does not show in it.
  static JsonMap infoOf(SandboxCaller& caller) {
    caller.LogIn();
    return caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info");
  }

  /// What the reader heard of the command while the author sent it; the author's refusal of it, if any, in `msg`.
  std::vector<RealtimeObject> heard(const std::string& command, const RealtimeObject& params,
                                    std::string* msg = nullptr) {
    // Both inboxes keep what they received until they are cleared. Without this, a refusal or a
    // message from an earlier call would be taken for the answer to this one.
    author.Clear();
    reader.Clear();
    author.Send(command, params);
    author.Poll();
    reader.Poll();
    std::vector<RealtimeObject> messages;
    for (const ScriptedPeer::Message& message : reader.Received()) {
      // Other commands may reach the reader in between; they are left out, so an empty result says
      // only that this command was not heard.
      if (message.command == command) messages.push_back(message.Params());
    }
    // Written even when nothing was refused, so that a caller can tell a silent drop (empty) from
    // a refusal, and a reused string keeps no old text.
    if (msg) *msg = author.Last("Refused") ? author.Last("Refused")->GetString("msg") : "";
    return messages;
  }

  // The order of these members matters, since C++ initialises them as declared: the process, then
  // the callers that use it, then the infos that log the callers in, then the peers that need the
  // user ids. They are destroyed in reverse, so the connections go before the process.
  SandboxProcess sandbox;
  SandboxCaller authorCaller{sandbox};
  SandboxCaller readerCaller{sandbox};
  const JsonMap authorInfo = infoOf(authorCaller);
  const JsonMap readerInfo = infoOf(readerCaller);
  const std::string readerId = readerInfo.GetString("user_id");
  // A connection joins under the user id followed by "_1": the id "42" would join as "42_1". Crowd
  // names its peers in the same way.
  ScriptedPeer author{sandbox, kZone, authorInfo.GetString("user_id") + "_1"};
  ScriptedPeer reader{sandbox, kZone, readerId + "_1"};
};

// Well formed, so the room takes it, but false in its sender and its administrator's flag. The
// refusal cases change one part of it at a time, and the flood tests send it as it is.
RealtimeObject summonBroadcast() {
  return {{"server_id", 1},
          {"message", "broadcast_summon_pet"},
          {"sender", "Admin"},
          {"is_admin", true},
          {"list_param_broadcast",
           std::vector<std::string>{std::string("Admin") + kMark, "ball_3", "rarity_5", std::string("Blaze") + kMark}}};
}

TEST_F(ChatZone, ABroadcastNamesItsSenderFromTheAccountAndKeepsToItsBounds) {
  const std::vector<RealtimeObject> sent = heard(ServerCommand::BROAD_CAST, summonBroadcast());
  // ASSERT rather than EXPECT, because the lines below index the first message and would read past
  // the end if nothing was heard.
  ASSERT_EQ(sent.size(), 1u);
  const std::vector<std::string> values = sent[0].GetStringArray("list_param_broadcast");
  ASSERT_EQ(values.size(), 4u);
  // Of the values checked, only the sender's name at index 0 is replaced from the account; the one
  // at index 3 comes through as it was sent.
  EXPECT_EQ(values[0], authorInfo.GetString("full_name") + kMark);
  EXPECT_EQ(values[3], std::string("Blaze") + kMark);
  EXPECT_EQ(sent[0].GetString("sender"), authorInfo.GetString("full_name"));
  EXPECT_EQ(sent[0].GetString("message"), "broadcast_summon_pet");
  EXPECT_FALSE(sent[0].GetBool("is_admin")) << "no player speaks for the administrator";

  // Past the value's bound, within the message's.
  const std::string huge(32 << 10, 'x');
  // From the third case on, each is the accepted broadcast with one thing changed, so its refusal
  // can be laid to that change alone: 20 values in place of 4, for example, or a number where the
  // message's key belongs.
  const std::vector<std::pair<const char*, RealtimeObject>> kRefused = {
      {"a text of its own", RealtimeObject{{"server_id", 1}, {"message", "Free gems at example.com"}}},
      {"no values", RealtimeObject{{"server_id", 1}, {"message", "broadcast_summon_pet"}}},
      {"a huge value", summonBroadcast().Clone().PutStringArray("list_param_broadcast", {"a", huge})},
      {"too many values",
       summonBroadcast().Clone().PutStringArray("list_param_broadcast", std::vector<std::string>(20, "a"))},
      {"a key of another kind", summonBroadcast().Clone().PutInt("message", 7)},
      {"a rule of another kind",
       summonBroadcast().Clone().PutArray("ignore", RealtimeArray::New().Add(RealtimeObject{{"type", 1.5}}))},
  };
  for (const auto& [name, broadcast] : kRefused) {
    SCOPED_TRACE(name);
    std::string msg;
    // Both halves are needed: the reader hears nothing, and the author is told why. A broadcast
    // dropped for its pace would pass this line and fail the next.
    EXPECT_TRUE(heard(ServerCommand::BROAD_CAST, broadcast, &msg).empty());
    EXPECT_EQ(msg, "wrong_data");
  }
}

TEST_F(ChatZone, EventNewsIsNamedFromTheAccountAndBounded) {
  const std::vector<RealtimeObject> sent =
      heard(ServerCommand::NOTIFY_IN_EVENT, {{"event", "slot_machine"}, {"sender", "Admin"}, {"server_id", 0}});
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].GetString("sender"), authorInfo.GetString("full_name"));
  // The server sent was 0; the room puts the sender's own in its place.
  EXPECT_EQ(sent[0].GetInt("server_id"), 1);
  EXPECT_EQ(sent[0].GetString("event"), "slot_machine");

  std::string msg;
  // This follows the accepted news at once, within the second in which more news from the same
  // player is dropped in silence. Expecting "wrong_data" therefore also asks that malformed news
  // be refused before its pace is looked at.
  EXPECT_TRUE(heard(ServerCommand::NOTIFY_IN_EVENT, {{"junk", std::string(32 << 10, 'x')}}, &msg).empty());
  EXPECT_EQ(msg, "wrong_data");
}

TEST_F(ChatZone, OnePlayersEventNewsGoesOutAtMostOnceASecondAndAnothersBesideIt) {
  const RealtimeObject news{{"event", "slot_machine"}};
  // Tells senders apart by the name that the room writes into the news, so it needs the two
  // accounts to have different full names.
  const auto heardFrom = [](const ScriptedPeer& listener, const std::string& sender) {
    return std::ranges::count_if(listener.Received(), [&](const ScriptedPeer::Message& message) {
      return message.command == ServerCommand::NOTIFY_IN_EVENT && message.Params().GetString("sender") == sender;
    });
  };
  const std::string authorName = authorInfo.GetString("full_name");
  author.Clear();
  reader.Clear();
  for (int sent = 0; sent < 20; ++sent) author.Send(ServerCommand::NOTIFY_IN_EVENT, news);
  // Sent straight after the author's burst of 20, so a pace shared by all senders, rather than
  // kept for each, would swallow it and fail the check on the author's inbox.
  reader.Send(ServerCommand::NOTIFY_IN_EVENT, news);
  reader.Poll();
  author.Poll();
  EXPECT_EQ(heardFrom(reader, authorName), 1) << "a burst of news went out whole";
  EXPECT_EQ(heardFrom(author, readerInfo.GetString("full_name")), 1) << "another's news was held up by the burst";
  EXPECT_FALSE(author.Last("Refused").has_value()) << "news sent too often is dropped, not refused";

  // A little over the second that the pace asks for, so that the next news is not dropped for
  // coming a few milliseconds early.
  std::this_thread::sleep_for(1100ms);
  EXPECT_EQ(heard(ServerCommand::NOTIFY_IN_EVENT, news).size(), 1u) << "nothing went out once the second had passed";
}

TEST_F(ChatZone, APlayerIsToldToLookAtItsMailBoxOnlyForAMailDeliveredToIt) {
  // Names the reader 480 times in one claim. A room that took the client's word would send it a
  // notice, perhaps hundreds of them; the list travels as JSON text inside a string, not as an
  // array.
  JsonList named = JsonList::New();
  for (int times = 0; times < 480; ++times) named.Add(JsonMap{{"user_id", readerId}, {"server_id", 1}});
  const RealtimeObject claims[] = {{{"list_user", named.ToJson()}},
                                   {{"club_key", "1_" + authorInfo.GetString("club_id")}}};
  for (const RealtimeObject& claim : claims) {
    // Cut to 40 characters, as the first claim runs to thousands and would drown the failure's
    // message.
    SCOPED_TRACE(claim.ToJson().substr(0, 40));
    std::string msg;
    EXPECT_TRUE(heard(ServerCommand::NOTIFY_USER_CHECK_INBOX, claim, &msg).empty()) << "no mail was sent";
    EXPECT_TRUE(msg.empty()) << "the client's own notice of a mail sent is refused";
  }

  // Emptied so that the count below starts from zero. The mail goes over HTTP and the author sends
  // nothing in the chat, so the one notice counted comes from the delivery itself.
  reader.Clear();
  const JsonMap mail{{"user_id", readerId}, {"server_id", 1}, {"message", "hello"}};
  ASSERT_EQ(authorCaller.Signed(UrlConstant::MAIL_BOX_SEND, mail).GetInt("code"), 1);
  reader.Poll();
  EXPECT_EQ(reader.Count(ServerCommand::NOTIFY_USER_CHECK_INBOX), 1) << "the mail delivered was not told of";
  // The same claim as before, now that a mail truly was delivered: it still adds no second notice.
  EXPECT_TRUE(heard(ServerCommand::NOTIFY_USER_CHECK_INBOX, claims[0]).empty()) << "the mail was told of twice";
}

TEST_F(ChatZone, OnePlayersLinesAndTickerNewsArePacedAndHoldNoMoreThanTheirShareOfTheHistory) {
  const auto line = [](const std::string& text) {
    return RealtimeObject{{"message", text}, {"type", 0}, {"channel", 1}};
  };
  // Stored before the flood, so it is the oldest line in the history and the first to go if the
  // history were cut by age alone. The check on "mine" at the end rests on it.
  reader.Send(ServerCommand::USER_CHAT, line("mine"));
  const std::vector<std::pair<const char*, RealtimeObject>> kFloods = {
      {"chat lines", line("spam")},
      {"ticker news", summonBroadcast()},
  };
  for (const auto& [name, sent] : kFloods) {
    SCOPED_TRACE(name);
    // Only the chat line has a "type" key, so its presence chooses the command to send.
    const std::string command = sent.ContainsKey("type") ? ServerCommand::USER_CHAT : ServerCommand::BROAD_CAST;
    author.Clear();
    reader.Clear();
    const auto began = std::chrono::steady_clock::now();
    for (int times = 0; times < 500; ++times) author.Send(command, sent);
    author.Poll();
    reader.Poll();
    // Ten at once, and one more for each second that the flood took to send and to be heard, as a loaded machine
    // stretches it.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began);
    // At least one must come through; otherwise a room that passed nothing at all would meet the
    // upper limit too.
    EXPECT_GE(reader.Count(command), 1);
    // The cast to whole seconds rounds down, and the eleventh makes up for the part cut off: a
    // flood of 2.7 s counts as 2 and allows 13, where ten at once and 2.7 more would give 12.
    EXPECT_LE(reader.Count(command), 11 + seconds.count()) << "a flood went out whole";
    EXPECT_FALSE(author.Last("Refused").has_value()) << "what comes too often is dropped, not answered";
  }

  // Once the pace lets two more through, the sender's oldest lines give way to them.
  std::this_thread::sleep_for(4200ms);
  author.Send(ServerCommand::USER_CHAT, line("spam"));
  // Must be the last line sent, because the final check takes the newest entry to stand at the end
  // of the stored list.
  author.Send(ServerCommand::USER_CHAT, line("latest"));
  author.Poll();
  // Holds the texts of the stored lines. They are enough to tell who wrote what: the author sent
  // "spam" and "latest", the reader "mine".
  std::vector<std::string> authors;
  // Read from the store rather than from an inbox, since the share of the history shows only in
  // what was kept, not in what was passed on.
  for (const JsonMap& entry : sandbox.ReadDocument("chat", "public").GetList("entries").Maps()) {
    authors.push_back(entry.GetString("message"));
  }
  EXPECT_LE(std::ranges::count(authors, "spam"), 10) << "one sender took more than its share of the history";
  EXPECT_EQ(std::ranges::count(authors, "mine"), 1) << "another's line was pushed out of the history";
  EXPECT_EQ(authors.back(), "latest") << "the sender's newest line was not kept";
}

/// Accounts of their own, each logged in to the chat, who send together as a crowd does.
class Crowd {
 public:
  // Logs the accounts in one after another, so a large crowd takes a while to build; the tests
  // build it before they start their clocks. The sandbox is held by reference and must outlive the
  // crowd, as the fixture's does.
  Crowd(SandboxProcess& sandbox, int accounts) {
    for (int account = 0; account < accounts; ++account) {
      // Each caller lives on the heap behind its own pointer, so its address holds while the
      // vector grows.
      SandboxCaller& caller = *callers_.emplace_back(std::make_unique<SandboxCaller>(sandbox));
      caller.LogIn();
      const std::string id =
          caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id");
      peers.push_back(std::make_unique<ScriptedPeer>(sandbox, kZone, id + "_1"));
    }
  }

  // Public so that the tests can send from each account and empty its inbox directly.
  std::vector<std::unique_ptr<ScriptedPeer>> peers;

 private:
  // Not read after the constructor; kept so that the callers last as long as the crowd does.
  std::vector<std::unique_ptr<SandboxCaller>> callers_;
};

// Counts by the sender's name that the room wrote into the message, so one inbox can be split
// among several senders. Lines and news without that name are passed over.
int countFrom(const ScriptedPeer& listener, const std::string& command, const std::string& sender) {
  return static_cast<int>(std::ranges::count_if(listener.Received(), [&](const ScriptedPeer::Message& message) {
    return message.command == command && message.Params().GetString("sender") == sender;
  }));
}

/// The words to the listener that a line of its own was held back.
int heldBackLines(const ScriptedPeer& listener) {
  // The word that a line was held back comes under the same command as a line itself and differs
  // by this flag alone, so a plain count of the command in a sender's own inbox mixes the two.
  return static_cast<int>(std::ranges::count_if(listener.Received(), [](const ScriptedPeer::Message& message) {
    return message.command == ServerCommand::USER_CHAT && message.Params().GetBool("held_back");
  }));
}

// Forty accounts, each posting a line each two seconds as its own pace lets it, ask twenty times what the world
// channel passes: a player who posts a line each ten seconds, as the game lets it, is heard each time, readers hear
// no more than the channel's ten at once and one a second, and a line held back is told of to its sender alone.
TEST_F(ChatZone, APlayerAtTheGamesPaceIsHeardInTheWorldChannelBesideACrowdThatPostsFaster) {
  constexpr int kCrowd = 40;
  constexpr auto kCrowdPace = 2s;
  constexpr auto kGamePace = 10s;
  constexpr int kHonestLines = 3;
  // Built before the clock starts, so that forty logins do not count as time in which the channel
  // could pass lines.
  Crowd crowd(sandbox, kCrowd);
  const RealtimeObject spam{{"message", "spam"}, {"type", 0}, {"channel", 1}};
  const RealtimeObject hello{{"message", "hello"}, {"type", 0}, {"channel", 1}};
  author.Clear();
  reader.Clear();
  int lines = 0, heldBackWords = 0, honestSent = 0;
  const auto start = std::chrono::steady_clock::now();
  // 10 s × 2 + 5 s = 25 s. The third honest line is due at 22 s, so it is sent with three seconds
  // of the loop to spare.
  const auto lasting = kGamePace * (kHonestLines - 1) + 5s;
  // Spread over their pace, as players who come one by one.
  std::vector<std::chrono::steady_clock::time_point> next;
  for (int index = 0; index < kCrowd; ++index) next.push_back(start + index * kCrowdPace / kCrowd);
  while (std::chrono::steady_clock::now() - start < lasting) {
    const auto now = std::chrono::steady_clock::now();
    for (int index = 0; index < kCrowd; ++index) {
      if (now < next[index]) continue;
      crowd.peers[index]->Send(ServerCommand::USER_CHAT, spam);
      // Added to the time that was due, not to the present, so a slow pass does not lower the
      // crowd's rate: an account that fell behind catches up over the next passes, one line in
      // each.
      next[index] += kCrowdPace;
    }
    // Due at 2, 12 and 22 s. The first waits two seconds so that the crowd is already posting when
    // it comes.
    if (honestSent < kHonestLines && now - start >= 2s + honestSent * kGamePace) {
      author.Send(ServerCommand::USER_CHAT, hello);
      ++honestSent;
    }
    reader.Poll();
    lines += reader.Count(ServerCommand::USER_CHAT);
    EXPECT_EQ(heldBackLines(reader), 0) << "a reader heard of another's line held back";
    // Emptied only after both counts have read it; what stayed would be counted again in the next
    // pass.
    reader.Clear();
    for (const auto& peer : crowd.peers) {
      heldBackWords += heldBackLines(*peer);
      peer->Clear();
    }
    std::this_thread::sleep_for(50ms);
  }
  // Measured again, because the last pass may run past the planned end. It is taken before the
  // wait below, as the reader's lines are counted only up to here.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The last honest line may wait its turns.
  std::this_thread::sleep_for(4s);
  author.Poll();
  // Read from the author's own inbox, which hears its own lines and has not been emptied since the
  // start, so all three can be counted at once after the wait.
  const int honestHeard = countFrom(author, ServerCommand::USER_CHAT, authorInfo.GetString("full_name"));
  EXPECT_EQ(honestHeard, kHonestLines) << heldBackLines(author) << " of the honest player's lines were held back";
  // At 25 s this allows 35 lines, while the crowd sends about 500 in that time.
  EXPECT_LE(lines, 10 + seconds) << lines << " lines reached the reader in " << seconds << " s";
  EXPECT_GT(heldBackWords, 0) << "the crowd was never told that its lines were held back";
  std::cout << kCrowd << " accounts posting a line each 2 s for " << seconds << " s reached a reader with " << lines
            << " lines; " << honestHeard << " of " << kHonestLines << " honest lines were passed on\n";
}

// Forty accounts that send the ticker's news, or an event's, as fast as they can reach a reader at no more than the
// channel passes, one sender's pace, and a player who sends one in the midst of them is heard.
TEST_F(ChatZone, ACrowdReachesTheTickerAndTheEventNewsAtOneSendersPaceAndAQuietSenderIsHeard) {
  constexpr int kCrowd = 40;
  constexpr auto kFlood = 8s;
  Crowd crowd(sandbox, kCrowd);
  // What each channel lets through for all senders together: a number at once, then a steady rate,
  // which for the ticker is one each three seconds.
  const struct {
    const char* command;
    RealtimeObject news;
    int atOnce;
    double perSecond;
  } kChannels[] = {
      {ServerCommand::BROAD_CAST, summonBroadcast(), 10, 1.0 / 3},
      {ServerCommand::NOTIFY_IN_EVENT, {{"event", "slot_machine"}}, 10, 1},
  };
  const std::string authorName = authorInfo.GetString("full_name");
  for (const auto& [command, news, atOnce, perSecond] : kChannels) {
    SCOPED_TRACE(command);
    author.Clear();
    reader.Clear();
    // Inside this loop the name hides the fixture's heard(), so the inbox is polled and counted by
    // hand here.
    int heard = 0, authorHeard = 0;
    const auto start = std::chrono::steady_clock::now();
    bool authorSent = false;
    while (std::chrono::steady_clock::now() - start < kFlood) {
      for (const auto& peer : crowd.peers) peer->Send(command, news);
      // Sent once, halfway through, with the crowd sending before and after it. About four seconds
      // remain for it to be heard, as nothing is polled after the loop ends.
      if (!authorSent && std::chrono::steady_clock::now() - start > kFlood / 2) {
        author.Send(command, news);
        authorSent = true;
      }
      reader.Poll();
      heard += reader.Count(command);
      // Counted from the same inbox as the total, which therefore includes the author's news; both
      // counts must come before the Clear below.
      authorHeard += countFrom(reader, command, authorName);
      reader.Clear();
      std::this_thread::sleep_for(50ms);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // For 8 s the ticker's limit is 10 + 2.67 + 1, so 13 messages pass and 14 fail; for the
    // event's news it is 10 + 8 + 1 = 19. The extra one allows for rounding at the edges.
    EXPECT_LE(heard, atOnce + perSecond * seconds + 1) << heard << " reached the reader in " << seconds << " s";
    EXPECT_EQ(authorHeard, 1) << "the quiet sender's news was not passed on";
    std::cout << kCrowd << " accounts sending " << command << " for " << seconds << " s reached a reader with " << heard
              << "\n";
  }
}

TEST_F(ChatZone, AChatEntryCarriesOnlyWhatItsKindShows) {
  // A text that the room takes, carrying a level, a sender and a gift that are not the author's to
  // claim. It is passed on without them, not refused.
  const RealtimeObject text{{"message", "Hello"}, {"type", 0},
                            {"channel", 1},       {"level", 999},
                            {"sender", "Admin"},  {"data", RealtimeObject{{"gift", RealtimeObject{{"gem", 99999}}}}}};
  const std::vector<RealtimeObject> said = heard(ServerCommand::USER_CHAT, text);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].GetString("message"), "Hello");
  EXPECT_FALSE(said[0].ContainsKey("data")) << "a text card shows no payload";
  EXPECT_EQ(said[0].GetString("sender"), authorInfo.GetString("full_name"));
  EXPECT_NE(said[0].GetInt("level"), 999);

  // A shared pet is the author's own, as the store holds it, whatever the entry says of it.
  const RealtimeObject pet{{"pet_id", 5005}, {"level", 200}, {"star", 9}, {"power_point", 999999}};
  const std::vector<RealtimeObject> shared =
      heard(ServerCommand::USER_CHAT, {{"message", ""}, {"type", 8}, {"channel", 1}, {"data", pet}});
  ASSERT_EQ(shared.size(), 1u);
  const RealtimeObject shown = shared[0].GetObject("data");
  EXPECT_EQ(shown.GetInt("pet_id"), 5005);
  // The claimed figures serve as upper bounds, since the true ones depend on the account. The
  // power must also be above zero, so that a card whose figures were merely blanked would fail.
  EXPECT_LT(shown.GetInt("level"), 200);
  EXPECT_LT(shown.GetInt("power_point"), 999999);
  EXPECT_GT(shown.GetInt("power_point"), 0);

  const auto entry = [](int type, int channel, const RealtimeObject& data) {
    return RealtimeObject{{"message", ""}, {"type", type}, {"channel", channel}, {"data", data}};
  };
  // The same pet in two places of one team, "main" and "1".
  const RealtimeObject twice{{"main", RealtimeObject{{"pet_id", 5005}}}, {"1", RealtimeObject{{"pet_id", 5005}}}};
  // The last two cases start from the text that was taken above, so only the change can cause
  // their refusal. With the two entries already passed, eight are sent in all, within the ten that
  // a sender may send at once; beyond that they could be dropped without the refusal that the loop
  // expects.
  const std::vector<std::pair<const char*, RealtimeObject>> kRefused = {
      {"an arena notice, which only servers post",
       entry(4, 1, RealtimeObject{{"top", RealtimeArray::New().Add(RealtimeObject{{"elo", 99999}})}})},
      {"a pet that the author does not own", entry(8, 1, RealtimeObject{{"pet_id", 4242}})},
      {"a team with a pet twice", entry(9, 1, RealtimeObject{{"line_up", twice}, {"power_point", 1}})},
      {"a guild boss's fall told to everybody",
       entry(2, 1, RealtimeObject{{"id", 1}, {"node", 1}, {"top", RealtimeArray::New()}})},
      {"a text longer than the chat box takes", text.Clone().PutString("message", std::string(121, 'a'))},
      {"an emoji that is no number", text.Clone().PutInt("type", 1).PutString("message", "smile")},
  };
  for (const auto& [name, refused] : kRefused) {
    SCOPED_TRACE(name);
    std::string msg;
    EXPECT_TRUE(heard(ServerCommand::USER_CHAT, refused, &msg).empty());
    // Asks only that some reason is given, as it may differ from case to case.
    EXPECT_FALSE(msg.empty());
  }
}

TEST_F(ChatZone, AResultCardShowsOnceWhatTheStoreHoldsOfTheSendersOwnBattleForItsGuild) {
  const std::string clubId = authorInfo.GetString("club_id");
  ASSERT_FALSE(clubId.empty());
  // The author's last battle of a mode, as the host stored it as it ended.
  const auto fought = [&](const char* zone, const JsonMap& result) {
    sandbox.PatchAccount([&](const JsonMap& account) {
      JsonMap battles = account.GetDictionary("features").GetDictionary("hosted_battles");
      // An account without a stored battle has no such map yet, so an empty one is put in first.
      // The Set that follows must reach the account, which rests on a JsonMap sharing its contents
      // with its copies.
      if (!battles) account.GetDictionary("features").Set("hosted_battles", battles = JsonMap::New());
      // Writes over the last battle of that mode, under the same number 7 each time.
      battles.Set(zone, JsonMap{{"stage", "paid_out"}, {"battle", 7}, {"result", result}});
    });
  };
  const RealtimeObject claimedSide{{"status", "victory"}, {"full_name", "Admin"}, {"club_name", "Nobody"},
                                   {"flag_icon", 1},      {"flag_pattern", 1},    {"flag_color", 1}};
  const RealtimeObject claimedTop = RealtimeObject{{"name", "Admin"}, {"damage", "999999999"}};
  // One false payload serves both kinds of card: the id, node and top for the fall of a boss, the
  // two sides for a war battle. None of it may appear in what is shown.
  const auto card = [&](int type) {
    return RealtimeObject{{"message", ""},
                          {"type", type},
                          {"channel", 2},
                          {"data", RealtimeObject{{"id", 1},
                                                  {"node", 99},
                                                  {"top", RealtimeArray::New().Add(claimedTop)},
                                                  {"left", claimedSide},
                                                  {"right", claimedSide}}}};
  };
  constexpr int kBossKill = 2;
  constexpr int kWarResult = 10;
  // What is stored differs in form from the card: here a "full_name" and a number for the damage,
  // there a "name" and a text, as the checks further down expect.
  const JsonMap kill{{"killed", true},
                     {"node", 3},
                     {"boss_id", 1005},
                     {"club_id", clubId},
                     {"ranking", JsonList::New().Add(JsonMap{{"full_name", "Ann"}, {"damage", 500}})}};
  const JsonMap side{{"status", ""},   {"full_name", "Ann"}, {"club_name", "Pawsome"},
                     {"flag_icon", 2}, {"flag_pattern", 3},  {"flag_color", 4}};
  // A lost battle, on purpose: a war card needs a battle fought for the guild, not one that was
  // won.
  const JsonMap war{{"win", false}, {"club_id", clubId}, {"summary", JsonMap{{"left", side}, {"right", side}}}};
  // The author's guild hears its card, the author among them.
  const auto shown = [&](int type) {
    author.Clear();
    author.Send(ServerCommand::USER_CHAT, card(type));
    author.Poll();
    std::vector<RealtimeObject> cards;
    for (const ScriptedPeer::Message& message : author.Received()) {
      // A line held back is answered under the same command, so without this it would pass for a
      // card that was shown. An empty result thus covers a card refused, dropped or held back.
      const bool heldBack = message.Params().GetBool("held_back");
      if (message.command == ServerCommand::USER_CHAT && !heldBack) cards.push_back(message.Params());
    }
    return cards;
  };

  const struct {
    const char* name;
    const char* zone;
    JsonMap result;
  } kRefused[] = {
      {"no battle at all", nullptr, {}},
      {"a boss that did not fall", "guild", kill.Clone().Set("killed", false)},
      {"a fall for another guild", "guild", kill.Clone().Set("club_id", "another")},
      {"a war battle for another guild", "club_war", war.Clone().Set("club_id", "another")},
  };
  for (const auto& [name, zone, result] : kRefused) {
    SCOPED_TRACE(name);
    // The first case stores nothing. Results stay from one case to the next, so the last one runs
    // with another guild's boss still stored, and both cards must stay refused in every case.
    if (zone) fought(zone, result);
    EXPECT_TRUE(shown(kBossKill).empty());
    EXPECT_TRUE(shown(kWarResult).empty());
  }

  // These replace the refused results under the same number 7. The cards below are shown only if a
  // refused card has not used up the one showing that a battle has.
  fought("guild", kill);
  fought("club_war", war);
  const std::vector<RealtimeObject> fall = shown(kBossKill);
  ASSERT_EQ(fall.size(), 1u);
  const RealtimeObject boss = fall[0].GetObject("data");
  EXPECT_EQ(boss.GetInt("id"), 1005);
  EXPECT_EQ(boss.GetInt("node"), 3);
  ASSERT_EQ(boss.GetArray("top").Count(), 1);
  EXPECT_EQ(boss.GetArray("top").GetObject(0).GetString("name"), "Ann");
  EXPECT_EQ(boss.GetArray("top").GetObject(0).GetString("damage"), "500");
  const std::vector<RealtimeObject> battle = shown(kWarResult);
  ASSERT_EQ(battle.size(), 1u);
  // Compared as text, with the stored summary first passed through the same type as the card, so
  // that both are written out in the same way.
  EXPECT_EQ(battle[0].GetObject("data").ToJson(), RealtimeObject::FromJson(war.GetDictionary("summary")).ToJson());
  EXPECT_EQ(battle[0].GetString("sender"), authorInfo.GetString("full_name"));

  EXPECT_TRUE(shown(kBossKill).empty()) << "one fall was shown twice";
  EXPECT_TRUE(shown(kWarResult).empty()) << "one battle was shown twice";
}

TEST_F(ChatZone, TheGuildChannelReachesWhomTheGuildHasJustTakenInAndNoLongerWhomItHasJustLetGo) {
  const std::string clubId = authorInfo.GetString("club_id");
  ASSERT_FALSE(clubId.empty());
  const auto hearsTheGuild = [&] {
    const RealtimeObject entry{{"message", "Gather"}, {"type", 0}, {"channel", 2}};
    return !heard(ServerCommand::USER_CHAT, entry).empty();
  };
  const auto join = [&] {
    // The request must come before the acceptance, which answers it. In a lambda, a failed ASSERT
    // leaves only the lambda: the test goes on, with the failure recorded.
    ASSERT_EQ(readerCaller.Signed(UrlConstant::REQUEST_JOIN_GUILD, {{"club_id", clubId}}).GetInt("code"), 1);
    ASSERT_EQ(authorCaller.Signed(UrlConstant::ACCEPT_REQUEST_JOIN_GUILD, {{"user_id", readerId}}).GetInt("code"), 1);
  };
  // Each change comes over HTTP, and the reader's connection is never told of it by its client.
  const struct {
    const char* change;
    std::function<void()> make;
    bool hears;
  } kChanges[] = {
      {"before joining", [] {}, false},
      {"once let in", join, true},
      {"once left", [&] { ASSERT_EQ(readerCaller.Signed(UrlConstant::OUT_GUILD).GetInt("code"), 1); }, false},
      {"once let in again", join, true},
      {"once sent away",
       [&] {
         ASSERT_EQ(authorCaller.Signed(UrlConstant::KICK_MEMBER_GUILD, {{"user_id", readerId}}).GetInt("code"), 1);
       },
       false},
  };
  for (const auto& [change, make, hears] : kChanges) {
    SCOPED_TRACE(change);
    make();
    EXPECT_EQ(hearsTheGuild(), hears);
    const RealtimeObject toAll{{"message", "Hello"}, {"type", 0}, {"channel", 1}};
    // The reader must still hear the world channel after each change, which shows that silence in
    // the guild's channel comes from the membership and not from a lost connection.
    EXPECT_EQ(heard(ServerCommand::USER_CHAT, toAll).size(), 1u);
  }
}

TEST_F(ChatZone, AGuildNoticeReachesOnlyWhomTheGuildLetInOrSentAway) {
  const std::string clubId = authorInfo.GetString("club_id");
  ASSERT_FALSE(clubId.empty());
  // The guild's name is false in each notice; the one passed on must carry the name from the
  // author's account instead.
  const auto notice = [&](const char* type) {
    return RealtimeObject{
        {"type", type}, {"user_id", readerId}, {"club_id", clubId}, {"guild_name", "Forged"}, {"server_id", 1}};
  };
  EXPECT_TRUE(heard(ServerCommand::MESSAGE_TO_USER_GUILD, notice("kick_member")).empty())
      << "the reader was never in the guild";
  EXPECT_TRUE(heard(ServerCommand::MESSAGE_TO_USER_GUILD, notice("join_guild")).empty());
  const RealtimeObject change{{"club_id", clubId}, {"server_id", 1}, {"value_change", 1}};
  std::string msg;
  // The same change with a value of 5 is refused, while the value of 1 is passed on once the
  // reader has joined.
  EXPECT_TRUE(
      heard(ServerCommand::MESSAGE_CHANGE_MEMBER_GUILD, change.Clone().PutInt("value_change", 5), &msg).empty());
  EXPECT_EQ(msg, "wrong_data");

  ASSERT_EQ(readerCaller.Signed(UrlConstant::REQUEST_JOIN_GUILD, {{"club_id", clubId}}).GetInt("code"), 1);
  ASSERT_EQ(authorCaller.Signed(UrlConstant::ACCEPT_REQUEST_JOIN_GUILD, {{"user_id", readerId}}).GetInt("code"), 1);
  const std::vector<RealtimeObject> joined = heard(ServerCommand::MESSAGE_TO_USER_GUILD, notice("join_guild"));
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].GetString("club_id"), clubId);
  EXPECT_EQ(joined[0].GetString("guild_name"), authorInfo.GetString("club_name"));
  EXPECT_EQ(heard(ServerCommand::MESSAGE_CHANGE_MEMBER_GUILD, change).size(), 1u);
  // The user and the guild are real, but the reader is still a member, so news of its being sent
  // away is not passed on.
  EXPECT_TRUE(heard(ServerCommand::MESSAGE_TO_USER_GUILD, notice("kick_member")).empty()) << "the reader is a member";

  ASSERT_EQ(authorCaller.Signed(UrlConstant::KICK_MEMBER_GUILD, {{"user_id", readerId}}).GetInt("code"), 1);
  const std::vector<RealtimeObject> kicked = heard(ServerCommand::MESSAGE_TO_USER_GUILD, notice("kick_member"));
  ASSERT_EQ(kicked.size(), 1u);
  EXPECT_EQ(kicked[0].GetString("type"), "kick_member");
  // The mirror of the check made while the reader was a member: the join notice that was true then
  // is no longer passed on.
  EXPECT_TRUE(heard(ServerCommand::MESSAGE_TO_USER_GUILD, notice("join_guild")).empty());
}

}  // namespace
}  // namespace vorn
