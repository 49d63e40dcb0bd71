/*
 * Keeps started coroutines in one list ordered by id and takes each from Start through Resume to
 * Finish. Start runs the first step at once; RunDue later tests the wait stored in each promise
 * and resumes the ones that are ready. Finish lowers the owner's count and destroys the coroutine
 * frame, but the entry stays listed as ended until Compact drops it. Because ending never erases,
 * a body may start or stop sequences while RunDue walks the list.
 */
#include "platform/core/sequence_scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/core/component.h"
#include "platform/errors/contract.h"
#include "platform/errors/describe_exception.h"
#include "platform/log/log.h"

namespace Platform {

struct SequenceScheduler::Entry {
  std::uint64_t id = 0;
  Sequence::Handle handle;
  Component* owner = nullptr;
  std::string ownerName;
  long suspendedFrame = 0;
  bool running = false;
  bool stopRequested = false;
  bool ended = false;
};

SequenceScheduler::SequenceScheduler(const FrameTime& time) : time_(time) {}

// Destroys the frames directly rather than through Finish, so no owner is touched. Ended entries
// have a null handle and are skipped.
SequenceScheduler::~SequenceScheduler() {
  for (auto& entry : entries_)
    if (entry->handle) entry->handle.destroy();
}

SequenceHandle SequenceScheduler::Start(Component& owner, std::string ownerName,
                                        Sequence sequence) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->handle = sequence.Release();
  PLATFORM_CHECK(entry->handle != nullptr, "starting an empty sequence");
  // Set before the first step, so the body can already be looked up by its id while it runs.
  entry->handle.promise().id = entry->id;
  entry->owner = &owner;
  entry->ownerName = std::move(ownerName);
  ++owner.liveSequences_;
  // The entry lives on the heap, so this reference survives the list growing when the first step
  // starts further sequences.
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  const std::uint64_t id = ref.id;
  // The first step runs on the caller's stack, so its failure is the caller's, as a plain
  // call's would be; later steps fail on their own.
  if (std::exception_ptr error = Resume(ref, /*propagate=*/true)) std::rethrow_exception(error);
  return SequenceHandle(id);
}

// Runs the body to its next suspension, then either ends the entry or records the frame it paused
// in. While `running` is set, Stop only leaves a request, since a frame must not be destroyed
// while it executes.
std::exception_ptr SequenceScheduler::Resume(Entry& entry, bool propagate) {
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  auto& promise = entry.handle.promise();
  if (promise.error) {
    // Copied out first: Finish destroys the promise that holds it.
    std::exception_ptr error = promise.error;
    if (!propagate)
      Log::Error(DescribeException(error) + " (in a sequence of " + entry.ownerName + ")");
    Finish(entry);
    return propagate ? error : nullptr;
  }
  if (entry.handle.done() || entry.stopRequested)
    Finish(entry);
  else
    entry.suspendedFrame = time_.frameCount;
  return nullptr;
}

void SequenceScheduler::Finish(Entry& entry) {
  if (entry.ended) return;
  // Marked before anything is destroyed, so two sequences waiting on each other don't stop each
  // other endlessly.
  entry.ended = true;
  --entry.owner->liveSequences_;
  // Copied because the promise goes with the frame on the next line.
  const SequenceWait wait = entry.handle.promise().wait;
  entry.handle.destroy();
  entry.handle = nullptr;
  // A sequence stopped while it waits for a child takes the child with it.
  if (wait.kind == SequenceWait::Kind::Sequence) Stop(wait.other);
}

SequenceScheduler::Entry* SequenceScheduler::Find(std::uint64_t id) const {
  // Ids grow with the start order, and so does the list: a binary search finds one.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const auto& e, std::uint64_t value) { return e->id < value; });
  return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

bool SequenceScheduler::IsRunning(std::uint64_t id) const {
  const Entry* e = Find(id);
  return e != nullptr && !e->ended;
}

void SequenceScheduler::Stop(std::uint64_t id) {
  Entry* e = Find(id);
  if (e == nullptr || e->ended) return;
  if (e->running)
    e->stopRequested = true;  // it ends when it next suspends and never resumes
  else
    Finish(*e);
}

void SequenceScheduler::StopOwnedBy(const Component& owner) {
  if (owner.liveSequences_ == 0) return;
  // The count reaching zero ends the scan early; a running sequence keeps its share until it
  // suspends.
  for (std::size_t i = 0; i < entries_.size() && owner.liveSequences_ > 0; ++i) {
    Entry& e = *entries_[i];
    if (e.owner == &owner && !e.ended) Stop(e.id);
  }
}

const Component* SequenceScheduler::Owner(std::uint64_t id) const {
  const Entry* e = Find(id);
  return e != nullptr ? e->owner : nullptr;
}

std::size_t SequenceScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->ended; }));
}

void SequenceScheduler::RunDue() {
  // Fixed before the loop, so sequences started during this pass are not visited in it. Compact
  // must not run inside the pass, as it would shift the indexes.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    // A sequence that paused in frame 10 is skipped while the count is 10 and first tested in
    // frame 11.
    if (e.ended || e.running || e.suspendedFrame >= time_.frameCount) continue;
    const SequenceWait& wait = e.handle.promise().wait;
    bool ready = false;
    switch (wait.kind) {
      case SequenceWait::Kind::NextFrame:
        ready = true;
        break;
      case SequenceWait::Kind::ScaledTime:
        ready = time_.time >= wait.until;
        break;
      case SequenceWait::Kind::RealTime:
        ready = time_.realtimeSinceStartup >= wait.until;
        break;
      case SequenceWait::Kind::Condition:
        try {
          ready = wait.condition();
        } catch (...) {
          Log::Error(DescribeException(std::current_exception()) + " (in a sequence of " +
                     e.ownerName + ")");
          // The sequence is still suspended here, so its body never sees the exception; its frame
          // is simply destroyed.
          Finish(e);
          continue;
        }
        break;
      case SequenceWait::Kind::Sequence:
        // An id no longer listed counts as ended. A child has a higher id than its parent and is
        // visited later, so the parent resumes in the pass after the one where the child ends.
        ready = !IsRunning(wait.other);
        break;
    }
    if (ready) Resume(e, /*propagate=*/false);
  }
}

namespace {
double WaitEndsIn(const SequenceWait& wait, const FrameTime& time, double conditionPoll) {
  switch (wait.kind) {
    case SequenceWait::Kind::NextFrame:
      return 0;
    case SequenceWait::Kind::ScaledTime:
      // Turns game time into real time: 2 scaled seconds left at scale 0.5 take 4 real ones. At
      // scale 0 the wait cannot end by itself, hence infinity.
      return time.timeScale > 0 ? std::max(0.0, (wait.until - time.time) / time.timeScale)
                                : std::numeric_limits<double>::infinity();
    case SequenceWait::Kind::RealTime:
      return std::max(0.0, wait.until - time.realtimeSinceStartup);
    case SequenceWait::Kind::Condition:
      return conditionPoll;
    case SequenceWait::Kind::Sequence:
      break;  // the awaited sequence has a wait of its own
  }
  return std::numeric_limits<double>::infinity();
}
}  // namespace

double SequenceScheduler::SecondsUntilDue(double conditionPoll) const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& e : entries_)
    if (!e->ended && !e->running)
      soonest = std::min(soonest, WaitEndsIn(e->handle.promise().wait, time_, conditionPoll));
  return soonest;
}

void SequenceScheduler::Compact() {
  // Erasing keeps the remaining order, which Find's binary search relies on.
  std::erase_if(entries_, [](const auto& e) { return e->ended && !e->running; });
}

}  // namespace Platform
