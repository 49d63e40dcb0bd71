// Shuffling a list in place with the platform's global random source.
#pragma once

#include <utility>
#include <vector>

#include "platform/random/random.h"

namespace Utilities::Extensions {

struct IListExtensions {
  // For each i below n - 1, swaps element i with one drawn uniformly from [i, n - 1]. A list of
  // fewer than two elements draws nothing.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n - 1; ++i) {
      const int a = Platform::Random::Range(i, n);
      std::swap(list[i], list[a]);
    }
  }
};

}  // namespace Utilities::Extensions
