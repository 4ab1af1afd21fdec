#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace vorn::GameUtilities {

bool IsDeviceSmallRam();
bool IsFullDisk(const std::exception& ex);
/// Whether an HTTP error text means that the host could not be reached.
bool IsNetworkError(std::string_view error);
/// Whether an Apple, Facebook or Google account is linked.
bool CheckHaveSyncAccount();
bool CheckAllowEventWithFirebase(std::string_view eventName);
int GetVersionStore();
/// 1, 0 or -1 as the first dotted version is higher, equal or lower.
int CompareVerson(std::string_view first, std::string_view second);
std::string GetDeviceId();

/// Both ends included.
int RandomRange(int min, int max);
/// Reaches `max` + 1.
float RandomRange(float min, float max);
int64_t GenerateGameId();

}  // namespace vorn::GameUtilities
