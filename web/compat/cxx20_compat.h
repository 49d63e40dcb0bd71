// The few C++20 library pieces the game uses that libc++ 13 (Debian's Emscripten) lacks: a
// joining thread, bit_cast and the ranges form of transform. Included ahead of every source of the
// browser build only; a newer standard library defines them itself and this header then adds
// nothing.
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <algorithm>
#include <bit>
#include <iterator>
#include <thread>
#include <utility>

namespace std {

// A thread that joins when it is destroyed. The game never asks its workers to stop early, so
// there is no stop token.
class jthread {
 public:
  jthread() noexcept = default;
  template <class F, class... Args>
  explicit jthread(F&& f, Args&&... args)
      : thread_(std::forward<F>(f), std::forward<Args>(args)...) {}
  jthread(jthread&&) noexcept = default;
  jthread& operator=(jthread&& other) noexcept {
    if (thread_.joinable()) thread_.join();
    thread_ = std::move(other.thread_);
    return *this;
  }
  ~jthread() {
    if (thread_.joinable()) thread_.join();
  }
  bool joinable() const noexcept { return thread_.joinable(); }
  void join() { thread_.join(); }
  void detach() { thread_.detach(); }
  std::thread::id get_id() const noexcept { return thread_.get_id(); }
  static unsigned hardware_concurrency() noexcept { return std::thread::hardware_concurrency(); }

 private:
  std::thread thread_;
};

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

namespace ranges {
template <class Range, class Out, class F>
Out transform(Range&& range, Out out, F f) {
  return std::transform(std::begin(range), std::end(range), out, f);
}
}  // namespace ranges

}  // namespace std

#endif
