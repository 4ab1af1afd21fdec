/*
 * Holds a queue behind a mutex and empties it in one swap, so the work runs with the lock released
 * and may itself post; such work waits for the next run.
 */
#include "engine/scene/main_thread.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/faults.h"

namespace vorn {
namespace {

std::mutex mutex;
std::vector<std::function<void()>> posted;

std::vector<std::function<void()>> takePosted() {
  const std::lock_guard lock(mutex);
  return std::exchange(posted, {});
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
  const std::lock_guard lock(mutex);
  posted.push_back(std::move(work));
}

void MainThread::RunPosted() {
  for (const auto& work : takePosted()) Guarded("posted work", work);
}

void MainThread::DropPosted() { takePosted(); }

}  // namespace vorn
