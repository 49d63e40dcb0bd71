/*
 * Keeps the process's one work service in a mutex-guarded slot and makes it on first use: a thread
 * pool, or the main-loop service when the build or the environment asks for it. A replacement goes
 * through the same slot. The waker for ended jobs is kept apart, in an atomic, so a worker can
 * read it without the lock.
 */
#include "platform/work/work.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/work/main_loop_work.h"
#include "platform/work/thread_pool.h"

namespace Platform::Work {
namespace {

struct Slot {
  std::mutex mutex;
  std::shared_ptr<WorkService> service;
};

// Never destroyed: work may still be asked for while other statics go at exit.
Slot& TheSlot() {
  static auto* slot = new Slot();
  return *slot;
}

std::atomic<JobEndedWaker> jobEndedWaker{nullptr};

bool MainLoopAsked() {
  const char* choice = std::getenv("TESSELLARY_WORK");
  return choice != nullptr && std::string_view(choice) == "main-loop";
}

}  // namespace

bool BuiltWithThreads() {
#if defined(TESSELLARY_NO_THREADS) || (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
  return false;
#else
  return true;
#endif
}

// The clamp also covers a core count of 0, which the standard library may report: 0 and 1 both
// give 1 worker, while 8 gives 7, cut to kMaxWorkers.
int WorkersFor(unsigned cores) {
  return std::clamp(static_cast<int>(cores) - 1, 1, kMaxWorkers);
}

std::shared_ptr<WorkService> MakeDefault() {
  if (!BuiltWithThreads() || MainLoopAsked()) return std::make_shared<MainLoopWork>();
  return std::make_shared<ThreadPool>(WorkersFor(std::thread::hardware_concurrency()));
}

std::shared_ptr<WorkService> Shared() {
  Slot& slot = TheSlot();
  std::lock_guard lock(slot.mutex);
  if (!slot.service) slot.service = MakeDefault();
  return slot.service;
}

WorkService& Current() {
  return *Shared();  // the slot keeps it alive past the returned copy
}

std::shared_ptr<WorkService> SetShared(std::shared_ptr<WorkService> service) {
  Slot& slot = TheSlot();
  std::lock_guard lock(slot.mutex);
  // The old service is handed out, so its last reference is dropped after the lock is released.
  return std::exchange(slot.service, std::move(service));
}

void SetJobEndedWaker(JobEndedWaker waker) {
  jobEndedWaker.store(waker, std::memory_order_release);
}

void NotifyJobEnded() {
  if (const JobEndedWaker waker = jobEndedWaker.load(std::memory_order_acquire)) waker();
}

}  // namespace Platform::Work
