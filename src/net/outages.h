#pragma once

#include <cstdint>
#include <string>

namespace vorn {

/// The outages that the player has been told of. What was under way when one was told belongs to it: it is withdrawn,
/// sends nothing more, and should it fail, fails without another message, as one outage takes one message. Every
/// request, HTTP and realtime alike, and every wait that a screen holds for one, takes a mark as it begins and asks it.
class Outages {
 public:
  /// A moment, for what begins then to hold.
  class Mark {
   public:
    /// Whether the player has been told of an outage since the mark was taken.
    bool Passed() const { return at != told; }

   private:
    int64_t at = told;
  };

  /// The player has been told that the connection failed.
  static void Told() { ++told; }
  /// Tells the player that the connection failed, with the alert that reloads the game, unless an outage told since
  /// `asked` has told it already.
  static void TellFailure(const Mark& asked, const std::string& reason, bool logToServer);

 private:
  static inline int64_t told = 0;
};

}  // namespace vorn
