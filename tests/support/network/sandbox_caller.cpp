/*
 * Turns a path and fields into one HTTP order to the sandbox and opens the envelope that comes
 * back. The session lives in cookie_, which SandboxProcess::Http updates, so calls after LogIn go
 * on as the same user.
 */
#include "tests/support/network/sandbox_caller.h"

#include "core/constants/game_constants.h"
#include "core/constants/url_constant.h"
#include "core/encrypt_extension.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {

SandboxCaller::SandboxCaller(SandboxProcess& sandbox) : sandbox_(sandbox) {
  // Only for the secret and the passphrase: a running client keeps its settings.
  if (GameConstants::GAME_KEY.empty()) sandbox.ConfigureClient();
}

JsonMap SandboxCaller::LogIn() {
  return Post(UrlConstant::VORN_LOGIN, {{"type", "device_id"}, {"token_id", ""}}).GetDictionary("data");
}

JsonMap SandboxCaller::Get(const std::string& path) { return call(path, {}); }

JsonMap SandboxCaller::Post(const std::string& path, const JsonMap& fields) {
  // An absent map would make this a GET, so it becomes an empty form.
  return call(path, fields ? fields : JsonMap::New());
}

JsonMap SandboxCaller::Signed(const std::string& path, const JsonMap& fields, const std::string& hashSource) {
  const JsonMap form = Signature();
  form.Set("hash", GameUtilities::GetHashMD5(hashSource + form.GetString("sign")));
  // Set last, so a caller's field replaces a token, sign or hash of the same name.
  for (const auto& [name, value] : fields) form.Set(name, value);
  return call(path, form);
}

JsonMap SandboxCaller::Signature() {
  // Costs a request of its own each time, before the signed one.
  const std::string token = Get(UrlConstant::TOKEN).GetString("token");
  return {{"token", token}, {"sign", GameUtilities::GetHashMD5(GameConstants::GAME_KEY + token)}};
}

JsonMap SandboxCaller::call(const std::string& path, const JsonMap& fields) {
  std::optional<WebFields> form;
  if (fields) form.emplace();
  for (const auto& [name, value] : fields) form->emplace_back(name, value.ToString());
  return OpenEnvelope(sandbox_.Http('/' + path, form, cookie_).body);
}

}  // namespace vorn
