#pragma once

#include <string>

#include "core/json.h"

namespace vorn {

class SandboxProcess;

/// Calls the sandbox's HTTP API without a client, with a session of its own: for what a real client never sends, and
/// for a second player. Every call gives the answer's whole envelope, deciphered.
class SandboxCaller {
 public:
  explicit SandboxCaller(SandboxProcess& sandbox);

  /// As a new user; the first one gets the account that SandboxProcess reads and patches. Gives the answer's "data".
  JsonMap LogIn();
  JsonMap Get(const std::string& path);
  JsonMap Post(const std::string& path, const JsonMap& fields);
  /// `hashSource` is what the "hash" of a battle result signs.
  JsonMap Signed(const std::string& path, const JsonMap& fields = {}, const std::string& hashSource = "");
  /// A fresh "token" and its "sign".
  JsonMap Signature();

 private:
  JsonMap call(const std::string& path, const JsonMap& fields);

  SandboxProcess& sandbox_;
  std::string cookie_;
};

}  // namespace vorn
