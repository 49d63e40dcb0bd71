// The game's one work service, and the main loop's share of each frame for it. Where the build
// has threads it is a pool of a few workers; without them (a browser page without shared memory,
// or a build with TESSELLARY_NO_THREADS) it runs on the main loop. TESSELLARY_WORK=main-loop in
// the environment picks the main loop in a threaded build too (tests, benchmarks).
#pragma once

#include <chrono>
#include <memory>

#include "platform/work/work_service.h"

namespace Platform::Work {

// The main loop's share of a frame for background work: with the frame's own work it keeps a
// frame far below 100 ms, and half of a 60 Hz frame for the work.
inline constexpr std::chrono::microseconds kSliceBudget{8000};
// The most workers the pool has: on the desktop as many as keep a page of previews coming; a
// browser page holds a pool of four threads, and one is left for what the runtime itself needs.
#ifdef __EMSCRIPTEN__
inline constexpr int kMaxWorkers = 3;
#else
inline constexpr int kMaxWorkers = 4;
#endif

bool BuiltWithThreads();
// The workers for a machine with this many cores: one core is left to the frame loop.
int WorkersFor(unsigned cores);

// The service in use; callers that outlive a frame keep the pointer they were given.
std::shared_ptr<WorkService> Shared();
WorkService& Current();
// Replaces the service in use (null: the build's own); returns the previous one. Work already
// given to the previous one stays there.
std::shared_ptr<WorkService> SetShared(std::shared_ptr<WorkService> service);
// The build's own choice: the pool, or the main loop where there are no threads.
std::shared_ptr<WorkService> MakeDefault();

// Called on a worker each time one of the pool's jobs ends, so a main loop asleep until its
// next event wakes and takes the result in at once instead of at its next poll. Null: none.
using JobEndedWaker = void (*)();
void SetJobEndedWaker(JobEndedWaker waker);
void NotifyJobEnded();

}  // namespace Platform::Work
