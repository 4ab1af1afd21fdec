#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vorn::sandbox {

/// A channel whose every line reaches all its readers (the world chat, the ticker): they hear at most `atOnce` of its
/// lines in a row and then one every `every`, however many senders post. Its room goes first to the lines of the
/// senders who have asked least lately, so that a player who posts at the game's own pace is heard before any number
/// of senders who post faster, each within its own pace. Kept in memory and by the system's clock, as a RateLimit is.
///
/// A line that finds room while none waits is passed at once. Otherwise it waits, one line of a sender at a time, for
/// room to come: each time some does, it goes to the waiting line of the sender who has asked least lately, senders
/// who ask alike taking turns, and a line that has seen `kTurnsALineWaits` turns of room go to others is held back.
class FairChannel {
 public:
  using Clock = std::chrono::steady_clock;

  struct Bounds {
    int atOnce;
    Clock::duration every;
  };

  /// What becomes of a line. Either runs once: inside the offer's command when the line is decided there, and
  /// otherwise as a command of its own.
  struct Line {
    std::function<void()> pass;
    std::function<void()> holdBack = [] {};
  };

  /// How many turns of the channel's room a line waits through: enough for the few quiet senders who post in the
  /// same moment to be heard one after another, and short beside the ten seconds that the game keeps between one
  /// player's posts, so that a sender hears what became of its line before it may post again.
  static constexpr int kTurnsALineWaits = 3;
  /// How long it takes a sender's count of asks to halve. Twice the game's pace of chat lines, so that a sender who
  /// posts one each ten seconds counts about 3.4, and one who posts one each two seconds about 15; and short enough
  /// that a burst is forgotten within a minute or two.
  static constexpr Clock::duration kAskHalfLife = std::chrono::seconds(20);

  explicit FairChannel(Bounds bounds);
  FairChannel(const FairChannel&) = delete;
  FairChannel& operator=(const FairChannel&) = delete;
  ~FairChannel();

  /// Offers the sender's line. A sender whose earlier line still waits has this one held back at once.
  void Offer(const std::string& sender, Line line) { Offer(sender, std::move(line), Clock::now()); }

  // For the server and for a test that keeps a clock of its own.

  void Offer(const std::string& sender, Line line, Clock::time_point now);
  /// Gives the room that has come since to the waiting lines, and takes out those that have waited their turns: what
  /// becomes of each, in order.
  std::vector<std::function<void()>> Due(Clock::time_point now);

 private:
  struct Waiting {
    Line line;
    uint64_t order;
    int turnsPassedOver = 0;
  };
  struct Asks {
    double count = 0;
    Clock::time_point at;
    /// When a line of the sender's was last passed on; never, when it is the clock's start.
    Clock::time_point heardAt = {};
  };

  /// Takes a turn of room, if the channel has one now.
  bool takeRoom(Clock::time_point now);
  double asksOf(const std::string& sender, Clock::time_point now) const;
  void forgetQuietSenders(Clock::time_point now);

  const Bounds bounds_;
  /// When the channel will have all its room again; it has it now when this is past.
  Clock::time_point fullAgainAt_;
  std::map<std::string, Waiting> waiting_;
  uint64_t offers_ = 0;
  std::map<std::string, Asks> asks_;
};

/// Decides the waiting lines of every channel that is due, each as a command of its own: the server calls it as it
/// ticks.
void ServeFairChannels();

}  // namespace vorn::sandbox
