// The lines that clients report, kept in client.log in the data folder.

#include <filesystem>
#include <fstream>

#include "sandbox/feature.h"
#include "sandbox/frame/options.h"

namespace vorn::sandbox {
namespace {

constexpr uintmax_t kMostFileBytes = 4 << 20;
constexpr size_t kMostEntryBytes = 16 << 10;

Route logRoute(const char* path, const char* level) {
  return Post(path,
              [level](Request& request) {
                const std::string file = options.dataFolder + "/client.log";
                if (std::filesystem::exists(file) && std::filesystem::file_size(file) > kMostFileBytes) {
                  std::filesystem::rename(file, file + ".old");
                }
                // Quoted, so that an entry is one line whatever it holds.
                const std::string entry = JsonValue(request.Text("data").substr(0, kMostEntryBytes)).ToJson();
                std::ofstream log(file, std::ios::app);
                log << Now() << ' ' << level << ' ' << entry << std::endl;
                Require(log.good(), "cannot write the log");
                return JsonValue();
              })
      .Within(BodyBytes::kClientLog);
}

const Routes kRoutes{logRoute(UrlConstant::TRACE_LOG, "log"), logRoute(UrlConstant::TRACE_ERROR_LOG, "error")};

}  // namespace
}  // namespace vorn::sandbox
