#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorn {

/// Named texts in the order in which they are sent: the fields of a form, or headers.
using WebFields = std::vector<std::pair<std::string, std::string>>;

/// The "application/x-www-form-urlencoded" text of a form, and back.
std::string EncodeForm(const WebFields& form);
WebFields DecodeForm(std::string_view text);
/// Undoes the percent escapes of one part of an address.
std::string DecodeUrl(std::string_view text);

/// Error texts that callers tell apart.
struct WebError {
  static constexpr const char* kCannotConnect = "Cannot connect to destination host";
  static constexpr const char* kTls = "Unable to complete SSL connection";
  static constexpr const char* kTimeout = "Request timeout";
};

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
const char* ToString(WebResult result);

/// How a transfer ended.
struct WebResponse {
  /// A server's answer: a success, or a protocol error when the status says so.
  static WebResponse Answered(int status, std::string body);
  static WebResponse Failed(std::string error, WebResult result = WebResult::ConnectionError);

  WebResult result = WebResult::InProgress;
  int status = 0;
  std::string body;
  std::string error;
};

/// One HTTP transfer. It ends in a later frame's network pump, never inside the call that sends it.
class WebRequest {
 public:
  struct Options {
    std::string url;
    /// With a form, even an empty one, the request is a POST.
    std::optional<WebFields> form = {};
    WebFields headers = {};
    /// How long connecting may take, and how long the transfer may then stand still.
    int timeoutSeconds = 30;
  };

  static std::shared_ptr<WebRequest> Send(Options options);
  static std::shared_ptr<WebRequest> Get(std::string url);

  explicit WebRequest(Options options) : options_(std::move(options)) {}

  const Options& Sent() const { return options_; }
  bool IsDone() const { return response_.result != WebResult::InProgress; }
  bool Ok() const { return response_.result == WebResult::Success; }
  WebResult Result() const { return response_.result; }
  /// The HTTP status; 0 when no answer came.
  int Status() const { return response_.status; }
  /// The bytes of the answer.
  const std::string& Text() const { return response_.body; }
  const std::string& Error() const { return response_.error; }
  /// From 0 to 1.
  float Progress() const { return IsDone() ? 1.0f : progress_; }

  // For the network that carries the request.
  void SetProgress(float progress) { progress_ = progress; }
  void Finish(WebResponse response) { response_ = std::move(response); }

 private:
  Options options_;
  WebResponse response_;
  float progress_ = 0;
};

}  // namespace vorn
