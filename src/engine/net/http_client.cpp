/*
 * Runs HTTP requests through libcurl without blocking. Send wraps a request in a Transfer, which
 * sets up an easy handle that the session adds to its one multi handle. Pump moves the transfers
 * on and passes those that are done to finish, which reports the answer or the failure to the
 * request and frees the transfer. When libcurl cannot be opened, requests wait in a list and fail
 * at the next Pump.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/base/late_library.h"
#include "engine/net/web_request.h"

namespace vorn {
namespace {

constexpr size_t kMaxAnswerBytes = 256 << 20;
constexpr long kMaxRedirects = 8;
constexpr long kMaxConnectionsPerHost = 8;

/// libcurl's functions. It is opened with the first request: it brings some thirty libraries of its own, which a
/// program that never asks anything over HTTP would load and bind at start for nothing.
struct Curl {
  // Members carry libcurl's names without the curl_ prefix: OpenCurl builds the symbol from the
  // member's name, so easy_init is looked up as curl_easy_init.
  decltype(&curl_global_init) global_init;
  decltype(&curl_global_cleanup) global_cleanup;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_setopt) multi_setopt;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_share_init) share_init;
  decltype(&curl_share_cleanup) share_cleanup;
  decltype(&curl_share_setopt) share_setopt;
};

/// Null when the library cannot be opened.
const Curl* OpenCurl() {
  return OpenLibraryTable<Curl>("libcurl.so.4", [](void* library, Curl& found) {
#define VORN_FIND(name) FindFunction(library, "curl_" #name, found.name)
    return VORN_FIND(global_init) && VORN_FIND(global_cleanup) && VORN_FIND(easy_init) && VORN_FIND(easy_cleanup) &&
           VORN_FIND(easy_setopt) && VORN_FIND(easy_getinfo) && VORN_FIND(easy_strerror) && VORN_FIND(slist_append) &&
           VORN_FIND(slist_free_all) && VORN_FIND(multi_init) && VORN_FIND(multi_cleanup) && VORN_FIND(multi_setopt) &&
           VORN_FIND(multi_add_handle) && VORN_FIND(multi_remove_handle) && VORN_FIND(multi_perform) &&
           VORN_FIND(multi_info_read) && VORN_FIND(share_init) && VORN_FIND(share_cleanup) && VORN_FIND(share_setopt);
#undef VORN_FIND
  });
}

WebResponse describeFailure(const Curl& curl, CURLcode code) {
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
      return WebResponse::Failed(curl.easy_strerror(code), WebResult::DataProcessingError);
    default:
      return WebResponse::Failed(curl.easy_strerror(code));
  }
}

/// One request on its way.
class Transfer {
 public:
  // timeoutSeconds limits the connecting and each later stall below one byte a second, not the
  // whole transfer: with 30, a download of ten minutes goes through as long as bytes keep coming.
  Transfer(const Curl& curl, std::shared_ptr<WebRequest> request, CURLSH* cookies)
      : curl_(curl), request_(std::move(request)) {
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
    // The encoded form is a temporary that is gone after this statement, so libcurl is told to
    // copy it.
    if (options.form) set(CURLOPT_COPYPOSTFIELDS, EncodeForm(*options.form).c_str());
    setHeaders(options.headers);
  }

  // libcurl holds this object's address for receive, so a Transfer must stay where it was made.
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  ~Transfer() {
    curl_.easy_cleanup(handle_);
    // The list goes after the handle, which refers to it without a copy.
    curl_.slist_free_all(headers_);
  }

  CURL* Handle() const { return handle_; }

  // A status such as 404 still comes with CURLE_OK and so counts as answered; only a failed
  // transfer goes to describeFailure. The body is moved out, so this may be called just once.
  void Finish(CURLcode code) {
    long status = 0;
    curl_.easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    request_->Finish(code == CURLE_OK ? WebResponse::Answered(static_cast<int>(status), std::move(body_))
                                      : describeFailure(curl_, code));
  }

 private:
  template <typename Value>
  void set(CURLoption option, Value value) {
    // easy_setopt is variadic and converts nothing: a number option must arrive as a long, which
    // is why callers write 1L or long{...}.
    curl_.easy_setopt(handle_, option, value);
  }

  void setHeaders(const WebFields& headers) {
    // Without this a large form waits for the server's leave before it is sent.
    headers_ = curl_.slist_append(headers_, "Expect:");
    for (const auto& [name, value] : headers) {
      const std::string line = name + ": " + value;
      // A line break would end this header and begin another, so such a field is left out while
      // the rest are sent.
      if (line.find_first_of("\r\n") == line.npos) headers_ = curl_.slist_append(headers_, line.c_str());
    }
    set(CURLOPT_HTTPHEADER, headers_);
  }

  static size_t receive(char* data, size_t, size_t size, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    // Taking fewer bytes than offered makes libcurl end the transfer with CURLE_WRITE_ERROR, so
    // returning 0 stops an answer that would pass the limit even if its length was never
    // announced.
    if (transfer.body_.size() + size > kMaxAnswerBytes) return 0;
    transfer.body_.append(data, size);
    transfer.reportProgress();
    return size;
  }

  void reportProgress() {
    curl_off_t total = 0;
    curl_off_t received = 0;
    curl_.easy_getinfo(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    curl_.easy_getinfo(handle_, CURLINFO_SIZE_DOWNLOAD_T, &received);
    // The total is -1 while the length is unknown, and progress then stays as it was; 50 bytes of
    // 200 give 0.25.
    if (total > 0) request_->SetProgress(static_cast<float>(received) / static_cast<float>(total));
  }

  // Must stay above handle_, whose initializer calls through it.
  const Curl& curl_;
  std::shared_ptr<WebRequest> request_;
  CURL* handle_ = curl_.easy_init();
  curl_slist* headers_ = nullptr;
  std::string body_;
};

}  // namespace

class HttpClient::Session {
 public:
  Session() : curl_(OpenCurl()) {
    if (!curl_) return;
    curl_->global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_->multi_init();
    curl_->multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
    cookies_ = curl_->share_init();
    curl_->share_setopt(cookies_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  }

  ~Session() {
    if (!curl_) return;
    // The order matters: handles leave the multi handle before clear frees them, and the share
    // goes only after the easy handles that use it.
    for (const auto& [handle, transfer] : transfers_) curl_->multi_remove_handle(multi_, handle);
    transfers_.clear();
    curl_->multi_cleanup(multi_);
    curl_->share_cleanup(cookies_);
    curl_->global_cleanup();
  }

  void Start(std::shared_ptr<WebRequest> request) {
    if (!curl_) {
      unsent_.push_back(std::move(request));
      return;
    }
    auto transfer = std::make_unique<Transfer>(*curl_, std::move(request), cookies_);
    CURL* handle = transfer->Handle();
    transfers_[handle] = std::move(transfer);
    curl_->multi_add_handle(multi_, handle);
  }

  // The unsent list is emptied before its requests are finished, so one sent from within Finish
  // waits for the next Pump and the loop never walks a growing vector.
  void Pump() {
    // A request fails in a later frame than the one that sent it, as it would over the network.
    for (const std::shared_ptr<WebRequest>& request : std::exchange(unsent_, {}))
      request->Finish(WebResponse::Failed("The HTTP library cannot be opened"));
    if (transfers_.empty()) return;
    int count = 0;
    curl_->multi_perform(multi_, &count);
    while (const CURLMsg* message = curl_->multi_info_read(multi_, &count)) {
      if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
    }
  }

 private:
  // Finish comes first because it still reads the status from the handle; removal comes before
  // erase, which frees the handle. Removal also makes libcurl's message invalid, so the caller
  // must not read it afterwards.
  void finish(CURL* handle, CURLcode code) {
    transfers_.at(handle)->Finish(code);
    curl_->multi_remove_handle(multi_, handle);
    transfers_.erase(handle);
  }

  const Curl* curl_;
  CURLM* multi_ = nullptr;
  CURLSH* cookies_ = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
  std::vector<std::shared_ptr<WebRequest>> unsent_;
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
