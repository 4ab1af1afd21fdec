#pragma once

#include <stdexcept>
#include <string>

#include "core/json.h"

namespace vorn::sandbox {

/// The "code" of an answer.
struct Code {
  static constexpr int kOk = 1;
  static constexpr int kRefused = 0;
  static constexpr int kNotAuthorised = -1;
};

/// The "msg" of a request that no honest client sends.
inline constexpr const char* kWrongData = "wrong_data";

class Refusal : public std::runtime_error {
 public:
  Refusal(const std::string& message, int code, JsonValue data)
      : std::runtime_error(message), code(code), data(std::move(data)) {}

  int code;
  JsonValue data;
};

/// Ends the command. Nothing that it changed is kept and nothing that it pushed is sent.
[[noreturn]] inline void Refuse(const std::string& message, int code = Code::kRefused, JsonValue data = {}) {
  throw Refusal(message, code, std::move(data));
}

/// Refuses unless the condition holds.
inline void Require(bool condition, const std::string& message = kWrongData) {
  if (!condition) Refuse(message);
}

/// JSON text that a client sent; refuses what does not parse.
inline JsonValue ParseSent(const std::string& text) {
  try {
    return JsonValue::Parse(text);
  } catch (const JsonError&) {
    Refuse(kWrongData);
  }
}

}  // namespace vorn::sandbox
