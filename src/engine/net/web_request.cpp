/*
 * Turns forms into URL-encoded text and back, and starts web requests and builds their outcomes.
 * Sending hands one shared request to the current Network and returns that same request to the
 * caller, who watches it for a response. Decoding is lenient: malformed input is kept as text and
 * never reported.
 */
#include "engine/net/web_request.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/net/network.h"

namespace vorn {
namespace {

constexpr int kFirstErrorStatus = 400;

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

/// Every byte but a letter, a digit and `-._~` as `%` and two digits.
std::string encodeUrl(std::string_view text) {
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed, and a byte above 127 would then give a negative index into the
    // digits.
    const auto byte = static_cast<unsigned char>(c);
    const bool isPlain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (isPlain || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHexDigits[byte >> 4];
      encoded += kHexDigits[byte & 15];
    }
  }
  return encoded;
}

/// -1 for a character that is not one.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decodeFormText(std::string_view text) {
  std::string spaced(text);
  // Plus signs become spaces before the escapes are undone, or an escaped plus, %2B, would end up
  // as a space too.
  std::replace(spaced.begin(), spaced.end(), '+', ' ');
  return DecodeUrl(spaced);
}

}  // namespace

std::string EncodeForm(const WebFields& form) {
  std::string text;
  for (const auto& [name, value] : form) {
    if (!text.empty()) text += '&';
    text += encodeUrl(name) + '=' + encodeUrl(value);
  }
  return text;
}

WebFields DecodeForm(std::string_view text) {
  WebFields form;
  while (!text.empty()) {
    const std::string_view field = text.substr(0, text.find('&'));
    // The last field has no & after it, so the cut is limited to what is left.
    text.remove_prefix(std::min(field.size() + 1, text.size()));
    if (field.empty()) continue;
    const size_t equals = field.find('=');
    // A field without = is all name, with an empty value.
    const std::string_view value = equals == field.npos ? "" : field.substr(equals + 1);
    form.emplace_back(decodeFormText(field.substr(0, equals)), decodeFormText(value));
  }
  return form;
}

std::string DecodeUrl(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    // Both digits must be there, else the % stays as text: %2F gives 2 * 16 + 15 = 47, a slash,
    // while 100% and %zz come out unchanged.
    const int high = text[at] == '%' && at + 2 < text.size() ? hexDigit(text[at + 1]) : -1;
    const int low = high >= 0 ? hexDigit(text[at + 2]) : -1;
    if (low < 0) {
      plain += text[at];
      continue;
    }
    plain += static_cast<char>(high * 16 + low);
    at += 2;
  }
  return plain;
}

const char* ToString(WebResult result) {
  // Indexed by the enum's value, so the names must keep the order of WebResult.
  constexpr const char* kNames[] = {"InProgress", "Success", "ConnectionError", "ProtocolError", "DataProcessingError"};
  return kNames[static_cast<int>(result)];
}

WebResponse WebResponse::Answered(int status, std::string body) {
  // Redirects count as success too, and an error keeps the body that came with it.
  if (status < kFirstErrorStatus) return {WebResult::Success, status, std::move(body), ""};
  return {WebResult::ProtocolError, status, std::move(body), fmt::format("HTTP/1.1 {}", status)};
}

WebResponse WebResponse::Failed(std::string error, WebResult result) { return {result, 0, "", std::move(error)}; }

std::shared_ptr<WebRequest> WebRequest::Send(Options options) {
  auto request = std::make_shared<WebRequest>(std::move(options));
  Network::Current().Send(request);
  return request;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return Send({.url = std::move(url)}); }

}  // namespace vorn
