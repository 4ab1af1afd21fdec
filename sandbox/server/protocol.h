#pragma once

#include <string>

namespace vorn::sandbox {

class Request;

bool IsEnciphered(const std::string& path);
/// Refuses a signed command unless the caller is logged in, its token is fresh and its own, "sign" is right, and so is
/// "hash" where the command has one. Uses the token up.
void CheckSignatures(const std::string& path, const Request& request);

}  // namespace vorn::sandbox
