#include "sandbox/frame/log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "sandbox/frame/options.h"
#include "sandbox/frame/refusal.h"

namespace vorn::sandbox {
namespace {

std::vector<std::string> faults;

}  // namespace

void Log(std::string_view line) {
  if (options.quiet) return;
  std::string plain(line);
  const auto isControl = [](unsigned char letter) { return std::iscntrl(letter) != 0; };
  std::replace_if(plain.begin(), plain.end(), isControl, ' ');
  std::fprintf(stderr, "[sandbox] %s\n", plain.c_str());
}

void LogFailure(const std::string& name, const std::exception& error) {
  if (dynamic_cast<const Refusal*>(&error)) return Log("refused " + name + ": " + error.what());
  const std::string line = name + " failed: " + error.what();
  if (options.testControl) faults.push_back(line);
  Log(line);
}

std::vector<std::string> TakeFaults() { return std::exchange(faults, {}); }

}  // namespace vorn::sandbox
