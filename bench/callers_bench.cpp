// Another player's cheap call beside one player who asks for a costly look again and again from many keep-alive
// connections at once, against the same call in a quiet sandbox.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <chrono>
#include <optional>
#include <thread>

#include "bench/measuring.h"
#include "core/constants/url_constant.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;

constexpr int kConnections = 64;
constexpr int kCalls = 400;

/// A keep-alive connection of a player, opened anew whenever the sandbox closes it.
class KeepAliveCaller {
 public:
  KeepAliveCaller(int port, std::string cookie) : port_(port), cookie_(std::move(cookie)) {}

  /// Whether the sandbox answered. A kept connection that the sandbox has closed meanwhile, for its silence, is tried
  /// again on a new one, as the client's HTTP library does.
  bool Call(const std::string& path) {
    const bool kept = socket_.is_open();
    return exchange(path) || (kept && exchange(path));
  }

 private:
  bool exchange(const std::string& path) {
    boost::system::error_code error;
    if (!socket_.is_open()) {
      socket_.connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(port_)}, error);
      if (error) return false;
      socket_.set_option(asio::ip::tcp::no_delay(true));
    }
    http::request<http::string_body> request{http::verb::get, "/" + path, 11};
    request.set(http::field::host, "x");
    request.set(http::field::cookie, cookie_);
    http::response<http::string_body> answer;
    http::write(socket_, request, error);
    if (!error) http::read(socket_, buffer_, answer, error);
    // An answer that ends its connection is an answer still.
    const bool answered = !error;
    if (answered && answer.keep_alive()) return true;
    socket_.close(error);
    buffer_.clear();
    return answered;
  }

  const int port_;
  const std::string cookie_;
  asio::io_context io_;
  asio::ip::tcp::socket socket_{io_};
  boost::beast::flat_buffer buffer_;
};

std::string sessionCookie(SandboxProcess& sandbox) {
  std::string cookie;
  sandbox.Http("/" + std::string(UrlConstant::VORN_LOGIN), WebFields{{"type", "device_id"}, {"token_id", ""}}, cookie);
  sandbox.Http("/" + std::string(UrlConstant::INIT_DATA_VER_2), std::nullopt, cookie);
  return cookie;
}

std::vector<double> millisecondsOfCalls(KeepAliveCaller& caller, const std::string& path, int calls) {
  std::vector<double> times;
  for (int call = 0; call < calls; ++call) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(caller.Call(path));
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return times;
}

TEST(Bench, CallBesideOnePlayersManyConnections) {
  SandboxProcess sandbox;
  const std::string greedy = sessionCookie(sandbox), honest = sessionCookie(sandbox);
  KeepAliveCaller alone(sandbox.HttpPort(), greedy), player(sandbox.HttpPort(), honest);
  const double lookMs = Median(millisecondsOfCalls(alone, UrlConstant::GET_INFO_ARENA, Rounds(kCalls / 4)));
  const double quietMs = Median(millisecondsOfCalls(player, UrlConstant::GET_DATA_BAG_ITEM, Rounds(kCalls)));

  std::atomic<bool> stop = false;
  std::atomic<int> looks = 0;
  std::vector<std::thread> flood;
  for (int index = 0; index < kConnections; ++index) {
    flood.emplace_back([&] {
      KeepAliveCaller caller(sandbox.HttpPort(), greedy);
      while (!stop) looks += caller.Call(UrlConstant::GET_INFO_ARENA) ? 1 : 0;
    });
  }
  while (looks < kConnections) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::vector<double> beside = millisecondsOfCalls(player, UrlConstant::GET_DATA_BAG_ITEM, Rounds(kCalls));
  stop = true;
  for (std::thread& each : flood) each.join();

  Report("call_beside_connections_ms", Median(beside),
         fmt::format("alone {:.2f} ms, worst beside {:.2f} ms, beside {} connections of a player looking for {:.2f} ms",
                     quietMs, Percentile(beside, 100), kConnections, lookMs));
  Explain(fmt::format("  another player's {} beside them, which should stay within 3 × alone + 5 ms = {:.2f} ms\n",
                      UrlConstant::GET_DATA_BAG_ITEM, 3 * quietMs + 5));
}

}  // namespace
}  // namespace vorn
