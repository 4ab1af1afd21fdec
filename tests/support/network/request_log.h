#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/net/web_request.h"

namespace vorn {

/// All that the client has sent. A request is named by its command path ("pet/wear"), its start-up file ("url_config"),
/// its realtime command ("UserChat"), or "Login" for the login to a zone.
class RequestLog {
 public:
  struct Entry {
    std::string name;
    /// A form's fields as texts, or a realtime request's parameters; absent for a GET.
    JsonMap params;
    /// Of a realtime request.
    std::string zone = {};
    std::string room = {};
    WebFields headers = {};
    /// Clock::RealTime() when it was sent.
    double time = 0;
  };

  int Count(const std::string& name) const;
  /// The parameters of the latest such request; fails the test when there is none.
  JsonMap Last(const std::string& name) const;
  std::vector<Entry> All(const std::string& name) const;
  const std::vector<Entry>& All() const { return entries_; }
  void Clear() { entries_.clear(); }

  void Add(Entry entry);

 private:
  std::vector<Entry> entries_;
};

}  // namespace vorn
