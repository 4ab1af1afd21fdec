#include "engine/net/web_request.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>

#include "engine/net/network.h"

namespace vorn {
namespace {

constexpr int kFirstErrorStatus = 400;

using CurlText = std::unique_ptr<char, decltype(&curl_free)>;

std::string encodeUrl(const std::string& text) {
  const CurlText escaped(curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())), curl_free);
  return escaped ? escaped.get() : "";
}

std::string decodeFormText(std::string_view text) {
  std::string spaced(text);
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
    text.remove_prefix(std::min(field.size() + 1, text.size()));
    if (field.empty()) continue;
    const size_t equals = field.find('=');
    const std::string_view value = equals == field.npos ? "" : field.substr(equals + 1);
    form.emplace_back(decodeFormText(field.substr(0, equals)), decodeFormText(value));
  }
  return form;
}

std::string DecodeUrl(std::string_view text) {
  // The library takes a length of 0 to mean "up to the terminator", which a view does not have.
  if (text.empty()) return "";
  int size = 0;
  const CurlText plain(curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &size), curl_free);
  return plain ? std::string(plain.get(), size) : "";
}

const char* ToString(WebResult result) {
  constexpr const char* kNames[] = {"InProgress", "Success", "ConnectionError", "ProtocolError", "DataProcessingError"};
  return kNames[static_cast<int>(result)];
}

WebResponse WebResponse::Answered(int status, std::string body) {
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
