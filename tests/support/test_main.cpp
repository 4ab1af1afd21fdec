/*
 * Runs the linked GoogleTest tests, logging errors only unless VORN_LOG is set.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  vorn::Log::SetLevel(std::getenv("VORN_LOG") != nullptr ? vorn::LogLevel::Debug : vorn::LogLevel::Error);
  return RUN_ALL_TESTS();
}
