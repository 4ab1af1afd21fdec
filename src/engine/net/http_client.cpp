#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <map>

#include "engine/net/web_request.h"

namespace vorn {
namespace {

constexpr size_t kMaxAnswerBytes = 256 << 20;
constexpr long kMaxRedirects = 8;
constexpr long kMaxConnectionsPerHost = 8;

WebResponse describeFailure(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return WebResponse::Failed(WebError::kCannotConnect);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return WebResponse::Failed(WebError::kTls);
    case CURLE_OPERATION_TIMEDOUT:
      return WebResponse::Failed(WebError::kTimeout);
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_BAD_CONTENT_ENCODING:
      return WebResponse::Failed(curl_easy_strerror(code), WebResult::DataProcessingError);
    default:
      return WebResponse::Failed(curl_easy_strerror(code));
  }
}

/// One request on its way.
class Transfer {
 public:
  Transfer(std::shared_ptr<WebRequest> request, CURLSH* cookies) : request_(std::move(request)) {
    const WebRequest::Options& options = request_->Sent();
    set(CURLOPT_URL, options.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_SHARE, cookies);
    set(CURLOPT_COOKIEFILE, "");
    set(CURLOPT_CONNECTTIMEOUT, long{options.timeoutSeconds});
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, long{options.timeoutSeconds});
    set(CURLOPT_MAXFILESIZE, long{kMaxAnswerBytes});
    set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
    set(CURLOPT_WRITEDATA, this);
    // A proxy named in the environment cannot reach this machine's loopback address.
    if (options.url.starts_with("http://127.0.0.1:") || options.url.starts_with("https://127.0.0.1:"))
      set(CURLOPT_PROXY, "");
    if (options.form) set(CURLOPT_COPYPOSTFIELDS, EncodeForm(*options.form).c_str());
    setHeaders(options.headers);
  }

  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  ~Transfer() {
    curl_easy_cleanup(handle_);
    curl_slist_free_all(headers_);
  }

  CURL* Handle() const { return handle_; }

  void Finish(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    request_->Finish(code == CURLE_OK ? WebResponse::Answered(static_cast<int>(status), std::move(body_))
                                      : describeFailure(code));
  }

 private:
  template <typename Value>
  void set(CURLoption option, Value value) {
    curl_easy_setopt(handle_, option, value);
  }

  void setHeaders(const WebFields& headers) {
    // Without this a large form waits for the server's leave before it is sent.
    headers_ = curl_slist_append(headers_, "Expect:");
    for (const auto& [name, value] : headers) {
      const std::string line = name + ": " + value;
      if (line.find_first_of("\r\n") == line.npos) headers_ = curl_slist_append(headers_, line.c_str());
    }
    set(CURLOPT_HTTPHEADER, headers_);
  }

  static size_t receive(char* data, size_t, size_t size, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    if (transfer.body_.size() + size > kMaxAnswerBytes) return 0;
    transfer.body_.append(data, size);
    transfer.reportProgress();
    return size;
  }

  void reportProgress() {
    curl_off_t total = 0;
    curl_off_t received = 0;
    curl_easy_getinfo(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    curl_easy_getinfo(handle_, CURLINFO_SIZE_DOWNLOAD_T, &received);
    if (total > 0) request_->SetProgress(static_cast<float>(received) / static_cast<float>(total));
  }

  std::shared_ptr<WebRequest> request_;
  CURL* handle_ = curl_easy_init();
  curl_slist* headers_ = nullptr;
  std::string body_;
};

}  // namespace

class HttpClient::Session {
 public:
  Session() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
    cookies_ = curl_share_init();
    curl_share_setopt(cookies_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  }

  ~Session() {
    for (const auto& [handle, transfer] : transfers_) curl_multi_remove_handle(multi_, handle);
    transfers_.clear();
    curl_multi_cleanup(multi_);
    curl_share_cleanup(cookies_);
    curl_global_cleanup();
  }

  void Start(std::shared_ptr<WebRequest> request) {
    auto transfer = std::make_unique<Transfer>(std::move(request), cookies_);
    CURL* handle = transfer->Handle();
    transfers_[handle] = std::move(transfer);
    curl_multi_add_handle(multi_, handle);
  }

  void Pump() {
    if (transfers_.empty()) return;
    int count = 0;
    curl_multi_perform(multi_, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
      if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
    }
  }

 private:
  void finish(CURL* handle, CURLcode code) {
    transfers_.at(handle)->Finish(code);
    curl_multi_remove_handle(multi_, handle);
    transfers_.erase(handle);
  }

  CURLM* multi_;
  CURLSH* cookies_;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

void HttpClient::Send(std::shared_ptr<WebRequest> request) {
  if (!session_) session_ = std::make_unique<Session>();
  session_->Start(std::move(request));
}

void HttpClient::Pump() {
  if (session_) session_->Pump();
}

}  // namespace vorn
