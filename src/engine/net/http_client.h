#pragma once

#include <memory>

namespace vorn {

class WebRequest;

/// HTTP and HTTPS over libcurl. Certificates are checked; cookies are shared by all requests and kept in memory only.
class HttpClient {
 public:
  HttpClient();
  ~HttpClient();

  void Send(std::shared_ptr<WebRequest> request);
  void Pump();

 private:
  class Session;
  /// Made for the first request, as starting the library takes a while.
  std::unique_ptr<Session> session_;
};

}  // namespace vorn
