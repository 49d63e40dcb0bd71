// The two C++20 library pieces the game uses that libc++ 13 (Debian's Emscripten) lacks:
// std::bit_cast and the ranges form of std::transform. The browser build includes it ahead of
// each of its C++ sources; with a newer standard library it adds nothing.
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <algorithm>
#include <bit>
#include <iterator>

namespace std {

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
