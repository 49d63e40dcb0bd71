// Sequences: work that spans frames, written as C++20 coroutines.
//
//   Sequence Blink(Image& image) {
//     for (int i = 0; i < 3; ++i) {
//       image.SetDrawEnabled(!image.DrawEnabled());
//       co_await Seconds(0.5f);
//     }
//   }
//   handle = component.StartSequence(Blink(image));
//
// A sequence belongs to a component. Starting it runs its first step inside the call (a failure
// in that step is thrown to the caller, as a plain call's would be). It ends
// in exactly one way: finished, failed (the exception is logged and only this sequence ends),
// or stopped (by its owner or because the owner was destroyed). A stopped sequence never
// resumes. Waits resume between frames, never in the frame they began.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Platform {

class Engine;
class Component;

// Refers to a started sequence; stays valid (reading as not running) after it ended.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::uint64_t id) : id_(id) {}
  bool IsRunning() const;
  // Stops at once. Stopping an ended or empty handle does nothing.
  void Stop() const;
  std::uint64_t Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  std::uint64_t id_ = 0;
};

struct SequenceWait {
  enum class Kind { NextFrame, ScaledTime, RealTime, Condition, Sequence };
  Kind kind = Kind::NextFrame;
  double until = 0;
  std::function<bool()> condition;
  std::uint64_t other = 0;
};

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    SequenceWait wait;
    std::exception_ptr error;
    std::uint64_t id = 0;  // set by the scheduler when started

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // `co_await OtherSequence(...)` starts the other one on the same owner and waits for it.
    struct ChildAwaiter;
    ChildAwaiter await_transform(Sequence&& child);
    template <class Awaiter>
    Awaiter&& await_transform(Awaiter&& awaiter) {
      return std::forward<Awaiter>(awaiter);
    }
  };

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  ~Sequence();

  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

struct Sequence::promise_type::ChildAwaiter {
  Sequence child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};

inline Sequence::promise_type::ChildAwaiter Sequence::promise_type::await_transform(
    Sequence&& child) {
  return ChildAwaiter{std::move(child)};
}

// Awaiters, named for what they wait for.
struct WaitAwaiter {
  SequenceWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) { handle.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

// The next frame.
WaitAwaiter NextFrame();
// `seconds` of scaled game time.
WaitAwaiter Seconds(double seconds);
// `seconds` of real time, unaffected by the time scale.
WaitAwaiter RealSeconds(double seconds);
// Until `condition` holds, tested once per frame from the next frame on.
WaitAwaiter Until(std::function<bool()> condition);
// Until another sequence has ended.
WaitAwaiter WaitFor(SequenceHandle other);

}  // namespace Platform
