/*
 * Passes game events to the analytics service and turns some of them into attribution tokens.
 * LogEvent adds the user's id, hands the event to its action and then to forwardEvent, which
 * compares it with the rules in `configAFEvent`. The helpers above the methods apply a rule's
 * conditions and turn parameter values into text.
 */
#include <algorithm>

#include "boot/vorn_sdk_controller.h"
#include "core/constants/log_event_key.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"
#include "platform/analytics.h"
#include "platform/platform.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr const char* kUserId = "user_id";

std::string valueText(const ParamEvent& parameter) {
  return std::visit([](const auto& value) { return fmt::to_string(value); }, parameter.Value);
}

/// Lets testers see the events that the marketing reports are built on.
void showToTesters(const std::string& name) {
  const auto nameContains = [&](const char* part) { return name.find(part) != std::string::npos; };
  // The parts may stand anywhere in the name, underscore included: "gold_earn_daily" matches
  // "_earn", but "earn_gold" does not.
  constexpr const char* kEconomyEvents[] = {"rewarded_video_show", "rv_reach_", "_earn", "_spend"};
  if (nameContains("newbie_b")) PopupController::Instance().ShowAlertBubble(name);
  if (std::ranges::any_of(kEconomyEvents, nameContains)) PopupController::Instance().ShowAlertBubble(name);
}

// A rule without "paramValue" accepts any value, and so does an unknown comparison method. "="
// compares texts, so "10" and "10.0" differ, while the other methods compare numbers.
bool satisfies(const JsonMap& rule, const std::string& value) {
  if (!rule.ContainsKey("paramValue")) return true;
  const std::string method = rule.GetString("comparisonMethod");
  if (method == "=") return value == rule.GetString("paramValue");
  const double actual = GameUtilities::ParseStringToDouble(value);
  const double limit = rule.GetDouble("paramValue");
  if (method == ">") return actual > limit;
  if (method == "<") return actual < limit;
  if (method == ">=") return actual >= limit;
  if (method == "<=") return actual <= limit;
  return true;
}

// Without "paramName" all parameters are taken, with "_1" added to their names. For the rule
// "level" ">=" 5, a level of 7 gives the single entry "level" with "7", and a level of 3 gives no
// entry.
VornSDKController::AttributionValues selectValues(const JsonMap& rule, const std::vector<ParamEvent>& parameters) {
  VornSDKController::AttributionValues values;
  for (const ParamEvent& parameter : parameters) {
    const std::string value = valueText(parameter);
    if (!rule.ContainsKey("paramName")) {
      values.emplace(parameter.Name + "_1", value);
    } else if (parameter.Name == rule.GetString("paramName") && satisfies(rule, value)) {
      values.emplace(parameter.Name, value);
    }
  }
  return values;
}

}  // namespace

void VornSDKController::LogEvent(const std::string& name, std::vector<ParamEvent> parameters) {
  if (!GameUtilities::IsServerProduct()) showToTesters(name);
  // Events logged before the user's id is known carry "nonset" instead. The id is added before
  // both calls below, so rules can refer to it too.
  parameters.push_back({kUserId, UserInfo::UserId.empty() ? "nonset" : UserInfo::UserId});
  onActionLogEvent(name, parameters);
  forwardEvent(name, parameters);
}

void VornSDKController::LogEventWithLevel(const std::string& name, std::vector<ParamEvent> parameters) {
  // The level goes in first and LogEvent then adds the id, so a rule can test the level like any
  // other parameter.
  parameters.push_back({LogEventKey::USER_LEVEL, UserInfo::Level});
  LogEvent(name, std::move(parameters));
}

void VornSDKController::SetUserProperties(const std::string& userId, const std::string& level) {
  onActionSetUserProperties(userId, level);
}

void VornSDKController::forwardEvent(const std::string& name, const std::vector<ParamEvent>& parameters) {
  for (const JsonMap& rule : configAFEvent.Maps()) {
    if (rule.GetString("eventName") != name) continue;
    // Several rules may name the same event, and each sends its own token. The rule's conditions
    // decide which values go along, not whether the token is sent.
    onActionAttributionToken(rule.GetString("adjustEventToken"), selectValues(rule, parameters));
  }
}

void VornSDKController::sendEvent(const std::string& name, const std::vector<ParamEvent>& parameters) {
  std::string line = name;
  std::vector<AnalyticsService::Parameter> sent;
  for (const ParamEvent& parameter : parameters) {
    line += fmt::format(" {}={}", parameter.Name, valueText(parameter));
    // The service receives the value in its own type; the text form above is only for the debug
    // log.
    std::visit([&](const auto& value) { sent.push_back({parameter.Name, value}); }, parameter.Value);
  }
  Log::Debug("LogEvent {}", line);
  Platform::Get().Analytics().LogEvent(name, sent);
}

void VornSDKController::sendUserProperties(const std::string& userId, const std::string& level) {
  Platform::Get().Analytics().SetUserProperty(kUserId, userId);
  Platform::Get().Analytics().SetUserProperty(LogEventKey::USER_LEVEL, level);
}

}  // namespace vorn
