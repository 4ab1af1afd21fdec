#pragma once

namespace vorn::sandbox {

/// How an account starts: before the tutorial, or past it with every feature open and a full purse.
enum class AccountKind { New, Veteran };

}  // namespace vorn::sandbox
