/*
 * Gives tests a scratch folder of their own for XML tables and gathers each error logged from
 * construction until the destructor takes the listener off and deletes the folder.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace vorn {

/// A scratch content folder, and the errors that were logged while it existed.
class TableFixture : public testing::Test {
 protected:
  TableFixture() {
    Log::SetListener([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
  }

  ~TableFixture() override {
    // The listener captures this, so it has to go before the members do.
    Log::SetListener({});
    std::filesystem::remove_all(root);
  }

  void WriteTable(const std::string& file, const std::string& rows) {
    std::filesystem::create_directories((root / file).parent_path());
    std::ofstream(root / file) << "<Table>\n" << rows << "\n</Table>";
  }

  // The process id keeps test programs that run side by side apart.
  const std::filesystem::path root = testing::TempDir() + "vorn-tables-" + std::to_string(getpid());
  std::vector<std::string> errors;
};

}  // namespace vorn
