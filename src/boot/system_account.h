#pragma once

#include <string>

namespace vorn {

/// The name and password that a region's game server handed out, as kept on this device. The password is stored
/// enciphered and must never be logged.
struct SystemAccount {
  static constexpr const char* kLoginType = "sys_login";

  static SystemAccount Load(int region);
  /// Gives the region the account of earlier versions, which was tied to none.
  static void AdoptLegacy(int region);

  void Save(int region) const;
  bool IsComplete() const { return !name.empty() && !password.empty(); }
  /// The credential of a login of `kLoginType`.
  std::string Token() const { return name + "," + password; }

  std::string name;
  std::string password;
};

}  // namespace vorn
