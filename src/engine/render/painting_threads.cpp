#include "engine/render/painting_threads.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace vorn {
namespace {

// More would only add fonts and caches of their own.
constexpr unsigned kMostThreads = 3;

class Pool {
 public:
  explicit Pool(unsigned count) {
    for (unsigned i = 0; i < count; ++i) std::thread([this] { work(); }).detach();
    threads = count;
  }

  unsigned Threads() const { return threads; }

  void Post(std::function<void()> job) {
    {
      const std::lock_guard lock(mutex);
      queue.push_back(std::move(job));
    }
    wake.notify_one();
  }

 private:
  [[noreturn]] void work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return !queue.empty(); });
        job = std::move(queue.front());
        queue.pop_front();
      }
      job();
    }
  }

  unsigned threads = 0;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> queue;
};

/// The threads that help with a frame's pictures, and the one that paints large pictures while frames go on: a
/// picture that takes longer than a frame would otherwise hold a helper up, and the frame with it.
struct Pools {
  explicit Pools(unsigned helperCount) : helpers(helperCount), background(1) {}

  Pool helpers;
  Pool background;
};

/// Never destroyed, since its threads outlive the static objects at exit. A forked process has none of its parent's
/// threads, so it makes pools of its own.
Pools& ThePools() {
  static std::vector<Pools*>& all = *new std::vector<Pools*>;
  static pid_t owner = 0;
  if (all.empty() || owner != getpid()) {
    // SDL shares one description of a pixel format among its surfaces, made when first asked for and freed with the
    // last of them. Those that painting uses are made here, before the threads, and kept for good.
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) SDL_AllocFormat(format);
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 2u, kMostThreads + 1) - 1;
    all.push_back(new Pools(helpers));
    owner = getpid();
  }
  return *all.back();
}

double waited = 0;

}  // namespace

void PaintingThreads::RunAll(const std::vector<std::function<void()>>& jobs) {
  struct Batch {
    const std::vector<std::function<void()>>* jobs = nullptr;
    size_t size = 0;
    std::atomic<size_t> next = 0;
    std::atomic<size_t> done = 0;
    std::mutex mutex;
    std::condition_variable finished;
  };
  if (jobs.empty()) return;
  const auto batch = std::make_shared<Batch>();
  batch->jobs = &jobs;
  batch->size = jobs.size();
  // A helper that starts late finds nothing left, and never touches the jobs.
  const auto help = [batch] {
    for (size_t job = batch->next++; job < batch->size; job = batch->next++) {
      (*batch->jobs)[job]();
      if (++batch->done == batch->size) {
        const std::lock_guard lock(batch->mutex);
        batch->finished.notify_all();
      }
    }
  };
  Pool& pool = ThePools().helpers;
  for (size_t helper = 1; helper < std::min<size_t>(jobs.size(), pool.Threads() + 1); ++helper) pool.Post(help);
  help();

  const auto start = std::chrono::steady_clock::now();
  std::unique_lock lock(batch->mutex);
  batch->finished.wait(lock, [&] { return batch->done == batch->size; });
  waited += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void PaintingThreads::Post(std::function<void()> job) { ThePools().background.Post(std::move(job)); }

double PaintingThreads::WaitedMilliseconds() { return waited; }

}  // namespace vorn
